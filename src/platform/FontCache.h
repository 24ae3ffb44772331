// Process-wide cache of the faces behind logical fonts. A face is resolved
// through fontconfig once per (family, pixel size, weight, slant); its
// metrics and the glyph and advance of every byte are kept with it, so that
// measuring and drawing text never goes back to fontconfig. The escapement
// is not part of the key: turned text is drawn by turning the context.
#pragma once

#include "platform/DeviceContext.h"

#include <cairo.h>

#include <string_view>

struct CachedFont {
    cairo_scaled_font_t* scaledFont = nullptr;  // unturned, owned by the cache
    const char* family = "";  // the family asked of fontconfig
    double emPixels = 0.0;
    DcFontMetrics metrics;
    unsigned long glyph[256] = {};
    int advance[256] = {};

    // Unturned width of the text: the sum of its bytes' advances.
    int TextWidth(std::string_view text) const;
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

// Text bytes are Windows-1252: the Unicode code point of a byte.
char32_t DcByteToCodePoint(unsigned char byte);
