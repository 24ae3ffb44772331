#include "support/PictureCheck.h"

#include <cairo.h>

#include <cstdlib>
#include <filesystem>

std::string WritePictureSheet(const Image& image, const std::string& name)
{
    if (image.Empty())
        return {};
    std::error_code error;
    std::filesystem::create_directories("pictures", error);
    const std::string path = "pictures/" + name + ".png";
    image.Data();  // finishes pending drawing
    if (cairo_surface_write_to_png(image.Surface(), path.c_str()) != CAIRO_STATUS_SUCCESS)
        return {};
    return path;
}

GoldenResult CompareWithGolden(const Image& image, const std::string& goldenFolder, const std::string& name,
                               int channelTolerance, int maxOffPixels)
{
    const std::string path = goldenFolder + "/" + name + ".png";
    if (!std::filesystem::exists(path)) {
        if (std::getenv("OSTREL_WRITE_GOLDEN") == nullptr)
            return {false, "no golden picture " + path + " (set OSTREL_WRITE_GOLDEN=1 to write it)"};
        image.Data();
        if (cairo_surface_write_to_png(image.Surface(), path.c_str()) != CAIRO_STATUS_SUCCESS)
            return {false, "cannot write " + path};
        return {true, "wrote " + path};
    }
    cairo_surface_t* golden = cairo_image_surface_create_from_png(path.c_str());
    GoldenResult result;
    if (cairo_surface_status(golden) != CAIRO_STATUS_SUCCESS) {
        result.message = "cannot read " + path;
    } else if (cairo_image_surface_get_width(golden) != image.Width() ||
               cairo_image_surface_get_height(golden) != image.Height()) {
        result.message = "size differs from " + path;
    } else {
        cairo_surface_flush(golden);
        const unsigned char* data = cairo_image_surface_get_data(golden);
        const int stride = cairo_image_surface_get_stride(golden);
        int off = 0;
        int firstX = -1, firstY = -1;
        for (int y = 0; y < image.Height(); ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
            for (int x = 0; x < image.Width(); ++x) {
                const uint32_t want = row[x] & 0xFFFFFF, got = image.GetPixel(x, y);
                for (int shift = 0; shift < 24; shift += 8) {
                    const int a = (want >> shift) & 0xFF, b = (got >> shift) & 0xFF;
                    if (std::abs(a - b) > channelTolerance) {
                        if (off++ == 0) {
                            firstX = x;
                            firstY = y;
                        }
                        break;
                    }
                }
            }
        }
        result.ok = off <= maxOffPixels;
        result.message = std::to_string(off) + " pixels differ from " + path;
        if (off > 0)
            result.message += ", first at (" + std::to_string(firstX) + ", " + std::to_string(firstY) + ")";
    }
    cairo_surface_destroy(golden);
    return result;
}
