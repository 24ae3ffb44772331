#include "platform/FontCache.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Used when a description asks for the default height: 12 points.
constexpr double kDefaultEmPixels = 16.0;

struct FontKey {
    std::string family;
    double emPixels;
    bool bold;
    bool italic;
};

struct Entry {
    FontKey key;
    CachedFont font;
};

struct Cache {
    std::mutex mutex;
    std::vector<std::unique_ptr<Entry>> entries;

    ~Cache()
    {
        for (auto& entry : entries)
            cairo_scaled_font_destroy(entry->font.scaledFont);
    }
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

cairo_font_face_t* MakeFace(const std::string& family, bool bold, bool italic)
{
    return cairo_toy_font_face_create(family.c_str(), italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                      bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
}

cairo_scaled_font_t* MakeScaledFont(cairo_font_face_t* face, double emPixels, bool hinted)
{
    cairo_matrix_t fontMatrix;
    cairo_matrix_t identity;
    cairo_matrix_init_scale(&fontMatrix, emPixels, emPixels);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    // Grey-scale smoothing; unhinted outlines with whole-pixel metrics, so
    // advances are integers as they were on the platform and do not move
    // with the FreeType version's hinter.
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, hinted ? CAIRO_HINT_METRICS_ON : CAIRO_HINT_METRICS_OFF);
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &fontMatrix, &identity, options);
    cairo_font_options_destroy(options);
    return font;
}

// Pixels of em per pixel of cell height (ascent + descent) for a face.
double EmPerCellPixel(cairo_font_face_t* face)
{
    cairo_scaled_font_t* probe = MakeScaledFont(face, 1000.0, false);
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(probe, &extents);
    cairo_scaled_font_destroy(probe);
    const double cell = extents.ascent + extents.descent;
    return cell > 0.0 ? 1000.0 / cell : 1.0;
}

void FillEntry(Entry& entry, cairo_font_face_t* face)
{
    CachedFont& font = entry.font;
    font.emPixels = entry.key.emPixels;
    font.family = entry.key.family.c_str();
    font.scaledFont = MakeScaledFont(face, entry.key.emPixels, true);

    cairo_font_extents_t extents;
    cairo_scaled_font_extents(font.scaledFont, &extents);
    font.metrics.ascent = static_cast<int>(std::lround(extents.ascent));
    font.metrics.descent = static_cast<int>(std::lround(extents.descent));
    font.metrics.height = font.metrics.ascent + font.metrics.descent;

    for (int byte = 0; byte < 256; ++byte) {
        char utf8[5] = {};
        const char32_t code = DcByteToCodePoint(static_cast<unsigned char>(byte));
        if (code < 0x80) {
            utf8[0] = static_cast<char>(code);
        } else if (code < 0x800) {
            utf8[0] = static_cast<char>(0xC0 | (code >> 6));
            utf8[1] = static_cast<char>(0x80 | (code & 0x3F));
        } else {
            utf8[0] = static_cast<char>(0xE0 | (code >> 12));
            utf8[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8[2] = static_cast<char>(0x80 | (code & 0x3F));
        }
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        unsigned long index = 0;
        // The terminator itself has no glyph; give it the missing-glyph box.
        if (byte != 0 &&
            cairo_scaled_font_text_to_glyphs(font.scaledFont, 0, 0, utf8, -1, &glyphs, &count, nullptr, nullptr,
                                             nullptr) == CAIRO_STATUS_SUCCESS &&
            count > 0) {
            index = glyphs[0].index;
        }
        cairo_glyph_free(glyphs);
        cairo_glyph_t glyph = {index, 0, 0};
        cairo_text_extents_t glyphExtents;
        cairo_scaled_font_glyph_extents(font.scaledFont, &glyph, 1, &glyphExtents);
        font.glyph[byte] = index;
        font.advance[byte] = static_cast<int>(std::lround(glyphExtents.x_advance));
    }
    font.metrics.averageCharWidth = font.advance[static_cast<unsigned char>('x')];
}

}  // namespace

const GlyphMask& CachedFont::Mask(unsigned char byte) const
{
    std::call_once(maskMade_[byte], [this, byte] {
        std::lock_guard lock(ScaledFontMutex());
        // The glyph drawn alone, opaque, onto an empty alpha surface with
        // room to spare all round: what is left there is its coverage.
        cairo_glyph_t one = {glyph[byte], 0.0, 0.0};
        cairo_text_extents_t extents;
        cairo_scaled_font_glyph_extents(scaledFont, &one, 1, &extents);
        const int margin = 4 + static_cast<int>(std::ceil(emPixels / 4.0));
        const int penX = margin - static_cast<int>(std::floor(extents.x_bearing));
        const int penY = margin - static_cast<int>(std::floor(extents.y_bearing));
        const int width = static_cast<int>(std::ceil(extents.width)) + 2 * margin + 2;
        const int height = static_cast<int>(std::ceil(extents.height)) + 2 * margin + 2;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
        cairo_t* cr = cairo_create(surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_scaled_font(cr, scaledFont);
        cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
        one.x = penX;
        one.y = penY;
        cairo_show_glyphs(cr, &one, 1);
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        int left = width, top = height, right = -1, bottom = -1;
        for (int y = 0; data && y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (data[static_cast<size_t>(y) * stride + x]) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        GlyphMask& mask = masks_[byte];
        if (right >= 0) {
            mask.left = left - penX;
            mask.top = top - penY;
            mask.width = right - left + 1;
            mask.height = bottom - top + 1;
            mask.alpha.resize(static_cast<size_t>(mask.width) * mask.height);
            for (int y = 0; y < mask.height; ++y)
                std::memcpy(&mask.alpha[static_cast<size_t>(y) * mask.width],
                            data + static_cast<size_t>(top + y) * stride + left, static_cast<size_t>(mask.width));
        }
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    });
    return masks_[byte];
}

int CachedFont::TextWidth(std::string_view text) const
{
    int width = 0;
    for (char c : text)
        width += advance[static_cast<unsigned char>(c)];
    return width;
}

const char* FontFamilyFor(std::string_view face)
{
    static const struct {
        const char* face;
        const char* family;
    } pinned[] = {
        {"Arial", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},
        {"Times New Roman", "Liberation Serif"},
    };
    for (const auto& pin : pinned) {
        if (face.size() == std::strlen(pin.face) && strncasecmp(face.data(), pin.face, face.size()) == 0)
            return pin.family;
    }
    return nullptr;
}

const CachedFont& LookupFont(const FontDesc& desc)
{
    const std::string_view faceName(desc.face, strnlen(desc.face, FontDesc::kFaceSize));
    const char* pinned = FontFamilyFor(faceName);
    const bool bold = desc.weight >= 600;
    const bool italic = desc.italic;

    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);

    // The common case, a negative or default height, needs no face to find
    // the entry.
    double emPixels = desc.height < 0 ? -static_cast<double>(desc.height) : kDefaultEmPixels;
    cairo_font_face_t* face = nullptr;
    std::string family = pinned ? std::string(pinned) : std::string(faceName);
    if (desc.height > 0) {
        face = MakeFace(family, bold, italic);
        emPixels = std::round(desc.height * EmPerCellPixel(face) * 64.0) / 64.0;
    }
    for (const auto& entry : cache.entries) {
        const FontKey& key = entry->key;
        if (key.emPixels == emPixels && key.bold == bold && key.italic == italic && key.family == family) {
            if (face)
                cairo_font_face_destroy(face);
            return entry->font;
        }
    }
    if (!face)
        face = MakeFace(family, bold, italic);
    auto entry = std::make_unique<Entry>();
    entry->key = {std::move(family), emPixels, bold, italic};
    FillEntry(*entry, face);
    cairo_font_face_destroy(face);
    cache.entries.push_back(std::move(entry));
    return cache.entries.back()->font;
}

void ReleaseFontResources()
{
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    for (auto& entry : cache.entries)
        cairo_scaled_font_destroy(entry->font.scaledFont);
    cache.entries.clear();
    cairo_debug_reset_static_data();
    // fontconfig comes in with Cairo and is not linked here: look it up.
    using Fini = void (*)();
    if (auto fini = reinterpret_cast<Fini>(dlsym(RTLD_DEFAULT, "FcFini")))
        fini();
}

std::mutex& ScaledFontMutex()
{
    return TheCache().mutex;
}

int FontCacheSize()
{
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    return static_cast<int>(cache.entries.size());
}

char32_t DcByteToCodePoint(unsigned char byte)
{
    // 0x80..0x9F of Windows-1252; 0 where the code page has no character.
    static const char16_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    if (byte >= 0x80 && byte < 0xA0)
        return high[byte - 0x80] ? high[byte - 0x80] : 0xFFFD;
    return byte;
}
