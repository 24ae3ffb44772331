// Process-wide cache of the faces behind logical fonts. A face is resolved
// through fontconfig once per (family, pixel size, weight, slant); its
// metrics and the glyph and advance of every byte are kept with it, so that
// measuring and drawing text never goes back to fontconfig. The escapement
// is not part of the key: turned text is drawn by turning the context.
#pragma once

#include "platform/DeviceContext.h"

#include <cairo.h>

#include <mutex>
#include <string_view>
#include <vector>

// The smoothed coverage of one glyph as Cairo draws it with its pen point on
// a whole pixel: alpha bytes, rows top down, the box placed relative to the
// pen point on the base line.
struct GlyphMask {
    int left = 0;  // from the pen point, pixels
    int top = 0;   // from the base line, pixels (negative: above it)
    int width = 0;
    int height = 0;
    std::vector<unsigned char> alpha;
};

struct CachedFont {
    cairo_scaled_font_t* scaledFont = nullptr;  // unturned, owned by the cache
    const char* family = "";  // the family asked of fontconfig
    double emPixels = 0.0;
    DcFontMetrics metrics;
    unsigned long glyph[256] = {};
    int advance[256] = {};

    // Unturned width of the text: the sum of its bytes' advances.
    int TextWidth(std::string_view text) const;

    // The mask of a byte's glyph, made on first use.
    const GlyphMask& Mask(unsigned char byte) const;

private:
    mutable std::once_flag maskMade_[256];
    mutable GlyphMask masks_[256];
};

// The entry for a description; never null, lives until the process ends.
// Faces are pinned: "Arial" is "Liberation Sans", "Courier New" is
// "Liberation Mono", "Times New Roman" is "Liberation Serif"; any other face
// name is asked of fontconfig as it stands.
const CachedFont& LookupFont(const FontDesc& font);

// The family a face name is looked up as.
const char* FontFamilyFor(std::string_view face);

// Lets go of every cached face and of what Cairo and fontconfig keep for
// the whole run, so that leak checkers see a clean exit. Only when no
// context, font or surface of Cairo is left: tests call it once all drawing
// is over (the cache fills again if drawing goes on).
void ReleaseFontResources();

// Number of entries made so far (each made entry is one fontconfig match).
int FontCacheSize();

// Held around every use of a cached face's Cairo font outside the cache:
// Cairo's scaled fonts and their glyph caches do not stand being used by
// two threads at once, though they are meant to.
std::mutex& ScaledFontMutex();

// Text bytes are Windows-1252: the Unicode code point of a byte.
char32_t DcByteToCodePoint(unsigned char byte);
