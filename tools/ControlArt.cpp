#include "ControlArt.h"

#include "ArtCommon.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// A picture of one bitmap, drawn on a fresh surface; null when Cairo fails.
cairo_surface_t* Render(const ControlBitmap& bitmap, std::string& error)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, bitmap.width, bitmap.height);
    cairo_t* cr = cairo_create(surface);
    bitmap.draw(cr);
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = bitmap.path + ": " + cairo_status_to_string(status);
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

} // namespace

bool WriteControlArt(const std::string& folder, std::string& error)
{
    namespace fs = std::filesystem;
    for (const ControlBitmap& bitmap : ControlBitmaps()) {
        const fs::path path = fs::path(folder) / bitmap.path;
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        if (ec) {
            error = path.parent_path().string() + ": " + ec.message();
            return false;
        }
        cairo_surface_t* surface = Render(bitmap, error);
        if (!surface)
            return false;
        const bool ok = WriteBmp24(path.string(), surface, error);
        cairo_surface_destroy(surface);
        if (!ok)
            return false;
    }
    return true;
}

bool WriteContactSheet(const std::string& pngPath, std::string& error)
{
    constexpr int kScale = 2;
    constexpr int kGap = 8;
    constexpr int kCaption = 12;
    constexpr int kSheetWidth = 2400;
    const std::vector<ControlBitmap> bitmaps = ControlBitmaps();

    // Bitmaps of one folder stay together; a folder starts a new row when
    // it does not fit the rest of the current one.
    struct Placed {
        size_t index;
        int x, y;
    };
    struct Heading {
        std::string text;
        int x, y;
    };
    std::vector<Placed> placed;
    std::vector<Heading> headings;
    int x = kGap, y = kGap, rowHeight = 0, width = 0;
    for (size_t i = 0; i < bitmaps.size();) {
        const std::string folder = bitmaps[i].path.substr(0, bitmaps[i].path.rfind('/'));
        size_t end = i;
        int groupWidth = 0, groupHeight = 0;
        while (end < bitmaps.size() && bitmaps[end].path.compare(0, folder.size() + 1, folder + "/") == 0 &&
               bitmaps[end].path.find('/', folder.size() + 1) == std::string::npos) {
            groupWidth += std::max(bitmaps[end].width * kScale, 60) + kGap;
            groupHeight = std::max(groupHeight, bitmaps[end].height * kScale);
            ++end;
        }
        if (x > kGap && x + groupWidth > kSheetWidth) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        headings.push_back({folder, x, y + 10});
        int cx = x;
        for (size_t k = i; k < end; ++k) {
            if (cx > x && cx + bitmaps[k].width * kScale > kSheetWidth) {
                // A folder wider than the sheet wraps onto further rows.
                cx = x;
                y += groupHeight + kCaption + 14;
            }
            placed.push_back({k, cx, y + 14});
            cx += std::max(bitmaps[k].width * kScale, 60) + kGap;
        }
        width = std::max(width, cx);
        x = cx + kGap * 2;
        rowHeight = std::max(rowHeight, 14 + groupHeight + kCaption);
        i = end;
    }
    const int height = y + rowHeight + kGap;

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(width, 1), height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.18);
    cairo_paint(cr);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 11);
    cairo_set_source_rgb(cr, 1, 0.85, 0.4);
    for (const Heading& h : headings) {
        cairo_move_to(cr, h.x, h.y);
        cairo_show_text(cr, h.text.c_str());
    }
    bool ok = true;
    for (const Placed& p : placed) {
        const ControlBitmap& b = bitmaps[p.index];
        cairo_surface_t* picture = Render(b, error);
        if (!picture) {
            ok = false;
            break;
        }
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_scale(cr, kScale, kScale);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(picture);
        const std::string name = b.path.substr(b.path.rfind('/') + 1);
        cairo_set_font_size(cr, 9);
        cairo_set_source_rgb(cr, 0.85, 0.87, 0.9);
        cairo_move_to(cr, p.x, p.y + b.height * kScale + 10);
        cairo_show_text(cr, name.substr(0, name.size() - 4).c_str());
    }
    cairo_destroy(cr);
    if (ok) {
        const cairo_status_t status = cairo_surface_write_to_png(sheet, pngPath.c_str());
        if (status != CAIRO_STATUS_SUCCESS) {
            error = pngPath + ": " + cairo_status_to_string(status);
            ok = false;
        }
    }
    cairo_surface_destroy(sheet);
    return ok;
}
