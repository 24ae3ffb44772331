#include "platform/DeviceContext.h"
#include "platform/FontCache.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

TEST(DeviceContextValues, ColourConversions)
{
    constexpr COLORREF amber = 0x2D8DFB;
    EXPECT_EQ(GetRValue(amber), 0xFB);
    EXPECT_EQ(GetGValue(amber), 0x8D);
    EXPECT_EQ(GetBValue(amber), 0x2D);
    EXPECT_EQ(RGB(0xFB, 0x8D, 0x2D), amber);
    // Pictures hold red in the high byte: red 0x0000FF is pixel 0xFF0000.
    EXPECT_EQ(ColourToPixel(0x0000FF), 0xFF0000u);
    EXPECT_EQ(ColourToPixel(amber), 0xFB8D2Du);
    EXPECT_EQ(PixelToColour(0xFB8D2D), amber);
    EXPECT_EQ(PixelToColour(0xFFFB8D2D), amber);
}

TEST(DeviceContextValues, MulDivRoundsHalfAwayFromZero)
{
    struct Case {
        int a, b, c, expected;
    } cases[] = {
        {96, 213, 720, 28}, {96, 160, 720, 21}, {96, 200, 720, 27}, {96, 266, 720, 35}, {96, 193, 720, 26},
        {96, 140, 720, 19}, {96, 240, 720, 32}, {96, 270, 720, 36}, {1, 1, 2, 1},       {-1, 1, 2, -1},
        {3, 1, -2, -2},     {5, 5, 0, -1},      {INT_MAX, INT_MAX, 1, -1},              {INT_MAX, 2, 2, INT_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DcMulDiv(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
}

TEST(DeviceContextValues, PointFontsTakeTheCharacterHeightAt96Dpi)
{
    EXPECT_EQ(PointTenthsToHeight(213), -28);
    EXPECT_EQ(PointTenthsToHeight(160), -21);
    EXPECT_EQ(PointTenthsToHeight(-213), -28);
    EXPECT_EQ(PointTenthsToHeight(0), 0);

    const FontDesc font = PointFont("Courier New", 200, -450, 700);
    EXPECT_STREQ(font.face, "Courier New");
    EXPECT_EQ(font.height, -27);
    EXPECT_EQ(font.escapement, -450);
    EXPECT_EQ(font.weight, 700);

    // The face field keeps at most 31 characters and stays terminated.
    const FontDesc longFace = PointFont(std::string(40, 'A'), 100);
    EXPECT_EQ(std::strlen(longFace.face), 31u);
    EXPECT_FALSE(longFace == PointFont(std::string(30, 'A'), 100));
    EXPECT_TRUE(PointFont("Arial", 160) == PointFont("Arial", 160));
    EXPECT_FALSE(PointFont("Arial", 160) == PointFont("Arial", 160, 10));
}

TEST(FontCache, FacesArePinnedToLiberation)
{
    EXPECT_STREQ(FontFamilyFor("Arial"), "Liberation Sans");
    EXPECT_STREQ(FontFamilyFor("arial"), "Liberation Sans");
    EXPECT_STREQ(FontFamilyFor("Courier New"), "Liberation Mono");
    EXPECT_EQ(FontFamilyFor("Arial Black"), nullptr);

    EXPECT_STREQ(LookupFont(PointFont("Arial", 213)).family, "Liberation Sans");
    EXPECT_STREQ(LookupFont(PointFont("Courier New", 200)).family, "Liberation Mono");
}

TEST(FontCache, OneEntryPerFaceAndSizeWhateverTheEscapement)
{
    const CachedFont& upright = LookupFont(PointFont("Arial", 266));
    const int entries = FontCacheSize();
    for (int degrees = 0; degrees < 360; ++degrees)
        EXPECT_EQ(&LookupFont(PointFont("Arial", 266, -10 * degrees)), &upright);
    EXPECT_EQ(FontCacheSize(), entries);

    EXPECT_NE(&LookupFont(PointFont("Arial", 266, 0, 700)), &upright);
    EXPECT_NE(&LookupFont(PointFont("Arial", 160)), &upright);
}

TEST(FontCache, MetricsOfTheStandardFont)
{
    // 21.3 points at 96 dpi: a 28 px character height in a 32 px cell.
    const CachedFont& font = LookupFont(PointFont("Arial", 213));
    EXPECT_DOUBLE_EQ(font.emPixels, 28.0);
    EXPECT_EQ(font.metrics.ascent, 26);
    EXPECT_EQ(font.metrics.descent, 6);
    EXPECT_EQ(font.metrics.height, 32);
    // Digits share one advance (tabular figures), as tape labels rely on.
    for (char digit = '1'; digit <= '9'; ++digit)
        EXPECT_EQ(font.TextWidth(std::string(1, digit)), font.TextWidth("0"));
    EXPECT_EQ(font.TextWidth("0"), 16);
    EXPECT_EQ(font.TextWidth("XXX"), 3 * font.TextWidth("X"));
    EXPECT_EQ(font.TextWidth(""), 0);

    // Courier New is fixed pitch.
    const CachedFont& mono = LookupFont(PointFont("Courier New", 200));
    EXPECT_EQ(mono.TextWidth("i"), mono.TextWidth("W"));

    // A positive height asks for the cell height; zero for the default.
    FontDesc cell = PointFont("Arial", 0);
    cell.height = 32;
    EXPECT_NEAR(LookupFont(cell).metrics.height, 32, 1);
    EXPECT_DOUBLE_EQ(LookupFont(PointFont("Arial", 0)).emPixels, 16.0);
}

TEST(FontCache, BytesAreWindows1252)
{
    EXPECT_EQ(DcByteToCodePoint('A'), U'A');
    EXPECT_EQ(DcByteToCodePoint(0xB0), U'\u00B0');  // degree sign
    EXPECT_EQ(DcByteToCodePoint(0x80), U'\u20AC');
    EXPECT_EQ(DcByteToCodePoint(0x81), U'\uFFFD');
    const CachedFont& font = LookupFont(PointFont("Arial", 213));
    EXPECT_NE(font.glyph[0xB0], font.glyph[0x81]);
}
