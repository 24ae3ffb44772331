#include "support/PictureCheck.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>

std::string WritePictureSheet(const Image& image, const std::string& name)
{
    if (image.Empty())
        return {};
    std::error_code error;
    std::filesystem::create_directories(OSTREL_PICTURES, error);
    const std::string path = std::string(OSTREL_PICTURES) + "/" + name + ".png";
    image.Data();  // finishes pending drawing
    if (cairo_surface_write_to_png(image.Surface(), path.c_str()) != CAIRO_STATUS_SUCCESS)
        return {};
    return path;
}

namespace {

// One flag per pixel: inside a text box or not.
std::vector<bool> TextMask(int width, int height, const std::vector<DcRect>& boxes)
{
    std::vector<bool> mask(static_cast<std::size_t>(width) * height, false);
    for (const DcRect& box : boxes) {
        const int left = std::max(box.left, 0), right = std::min(box.right, width);
        const int top = std::max(box.top, 0), bottom = std::min(box.bottom, height);
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                mask[static_cast<std::size_t>(y) * width + x] = true;
    }
    return mask;
}

int ChannelDifference(uint32_t a, uint32_t b)
{
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8)
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

std::string At(int x, int y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

}  // namespace

GoldenResult CompareWithGolden(const Image& image, const std::string& goldenFolder, const std::string& name,
                               const std::vector<DcRect>& textBoxes, TextTolerance tolerance)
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
        const std::vector<bool> inText = TextMask(image.Width(), image.Height(), textBoxes);
        int outside = 0, textOff = 0;
        std::string firstOutside, firstInText;
        for (int y = 0; y < image.Height(); ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
            for (int x = 0; x < image.Width(); ++x) {
                const int difference = ChannelDifference(row[x] & 0xFFFFFF, image.GetPixel(x, y));
                if (difference == 0)
                    continue;
                if (!inText[static_cast<std::size_t>(y) * image.Width() + x]) {
                    if (outside++ == 0)
                        firstOutside = At(x, y);
                } else if (difference > tolerance.channel) {
                    if (textOff++ == 0)
                        firstInText = At(x, y);
                }
            }
        }
        result.ok = outside == 0 && textOff <= tolerance.pixels;
        result.message = std::to_string(outside) + " pixels outside text differ from " + path;
        if (outside > 0)
            result.message += ", first at " + firstOutside;
        result.message += "; " + std::to_string(textOff) + " in text boxes differ by more than " +
                          std::to_string(tolerance.channel) + " (" + std::to_string(tolerance.pixels) + " allowed)";
        if (textOff > 0)
            result.message += ", first at " + firstInText;
    }
    cairo_surface_destroy(golden);
    return result;
}

void TextBoxDeviceContext::TextOut(int x, int y, std::string_view text)
{
    CairoDeviceContext::TextOut(x, y, text);
    if (text.empty())
        return;
    const DcSize size = GetTextExtent(text);
    // Escapement turns counter-clockwise on the screen, about (x, y).
    const double angle = GetFont().escapement * std::numbers::pi / 1800.0;
    const double c = std::cos(angle), s = std::sin(angle);
    double left = x, right = x, top = y, bottom = y;
    for (const auto& [dx, dy] : {std::pair{size.cx, 0}, std::pair{0, size.cy}, std::pair{size.cx, size.cy}}) {
        const double px = x + dx * c + dy * s;
        const double py = y - dx * s + dy * c;
        left = std::min(left, px);
        right = std::max(right, px);
        top = std::min(top, py);
        bottom = std::max(bottom, py);
    }
    boxes_.push_back({int(std::floor(left)) - kMargin, int(std::floor(top)) - kMargin,
                      int(std::ceil(right)) + kMargin, int(std::ceil(bottom)) + kMargin});
}

std::vector<DcRect> TextBoxDeviceContext::TextBoxesAnd(const std::vector<DcRect>& more) const
{
    std::vector<DcRect> all = boxes_;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}
