#include "pfd/AltitudeStrips.h"

#include "display/QnBitMap.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include <cstdio>

namespace {

constexpr COLORREF kDigitGreen = 0x00FF00;

// Glyph centres of the digit strip sit where the rolling-digit copy centres
// its window: value p at y = 209 - 16 p.
constexpr int kZeroDigitCentre = 209;
// The tens drum: value v at y = (200 - v) x height / 300.
constexpr double kTensTopValue = 200.0;
constexpr double kTensSpan = 300.0;

// Text is smoothed when drawn; the strips are two-coloured.
void Threshold(Image& image)
{
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const uint32_t pixel = image.GetPixel(x, y);
            image.SetPixel(x, y, ((pixel >> 8) & 0xFF) >= 0x80 ? ColourToPixel(kDigitGreen) : 0);
        }
    }
}

void DrawCentredText(CairoDeviceContext& dc, int width, int centreY, const char* text)
{
    const DcSize extent = dc.GetTextExtent(text);
    const DcFontMetrics metrics = dc.GetTextMetrics();
    // Digits stand on the base line and reach about 0.72 of the em up.
    const int digitHeight = (metrics.ascent * 79) / 100;
    dc.TextOut((width - extent.cx) / 2, centreY - metrics.ascent + digitHeight / 2, text);
}

void PrepareContext(CairoDeviceContext& dc, int emPixels)
{
    FontDesc font;
    font.height = -emPixels;
    dc.SelectFont(font);
    dc.SetTextColor(kDigitGreen);
    dc.SetBkMode(BkMode::Transparent);
}

} // namespace

bool DrawAltitudeDigitStrip(Image& image)
{
    if (!image.Create(kDigitStripWidth, kDigitStripHeight)) {
        return false;
    }
    image.Fill(0);
    {
        CairoDeviceContext dc(&image);
        PrepareContext(dc, 16);
        for (int p = -5; p <= 14; ++p) {
            const char text[2] = {char('0' + (p % 10 + 10) % 10), '\0'};
            DrawCentredText(dc, kDigitStripWidth, kZeroDigitCentre - kDigitStripPitch * p, text);
        }
    }
    Threshold(image);
    return true;
}

bool DrawAltitudeTensStrip(Image& image)
{
    if (!image.Create(kTensStripWidth, kTensStripHeight)) {
        return false;
    }
    image.Fill(0);
    {
        CairoDeviceContext dc(&image);
        PrepareContext(dc, 11);
        const double pixelsPerFoot = kTensStripHeight / kTensSpan;
        for (int k = -1; k <= 16; ++k) {
            const int value = static_cast<int>(kTensTopValue) - 20 * k;
            char text[4];
            std::snprintf(text, sizeof text, "%02d", (value % 100 + 100) % 100);
            const int y = static_cast<int>(20 * k * pixelsPerFoot + 0.5);
            DrawCentredText(dc, kTensStripWidth, y, text);
        }
    }
    Threshold(image);
    return true;
}

void RegisterAltitudeStrips()
{
    Image strip;
    if (DrawAltitudeDigitStrip(strip)) {
        QnBitMap::RegisterResource(kAltitudeDigitStripId, strip);
    }
    if (DrawAltitudeTensStrip(strip)) {
        QnBitMap::RegisterResource(kAltitudeTensStripId, strip);
    }
}

void RecolourStrip(Image& image, COLORREF colour)
{
    if (image.Empty()) {
        return;
    }
    const uint32_t pixel = ColourToPixel(colour);
    uint8_t* data = image.Data();
    for (int y = 0; y < image.Height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * image.Stride());
        for (int x = 0; x < image.Width(); ++x) {
            if ((row[x] & 0xFFFFFF) != 0) {
                row[x] = pixel;
            }
        }
    }
    image.MarkDirty();
}

COLORREF FindStripColour(const Image& image)
{
    for (int x = 0; x < image.Width(); ++x) {
        for (int y = 0; y < image.Height(); ++y) {
            const COLORREF colour = PixelToColour(image.GetPixel(x, y) & 0xFFFFFF);
            if (colour != 0) {
                if (colour > 0xFF) {
                    return colour;
                }
                break;
            }
        }
    }
    return 0;
}
