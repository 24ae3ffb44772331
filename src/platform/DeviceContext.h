// The drawing surface every display draws through: a device context in the
// manner the displays were written for (selected pen, brush and font, text
// and background colours, current position), with integer pixel geometry.
// CairoDeviceContext draws into an Image; RecordingDeviceContext keeps a
// list of the calls for tests.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

class Image;

// Colours above the platform layer stay 0x00BBGGRR, red in the low byte.
using COLORREF = uint32_t;

constexpr COLORREF RGB(uint8_t red, uint8_t green, uint8_t blue)
{
    return COLORREF(red) | (COLORREF(green) << 8) | (COLORREF(blue) << 16);
}
constexpr uint8_t GetRValue(COLORREF colour) { return uint8_t(colour & 0xFF); }
constexpr uint8_t GetGValue(COLORREF colour) { return uint8_t((colour >> 8) & 0xFF); }
constexpr uint8_t GetBValue(COLORREF colour) { return uint8_t((colour >> 16) & 0xFF); }

// What GetPixel answers for a point outside the surface.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Image pixels are 0x00RRGGBB; these convert at the surface boundary.
constexpr uint32_t ColourToPixel(COLORREF colour)
{
    return (uint32_t(GetRValue(colour)) << 16) | (uint32_t(GetGValue(colour)) << 8) | GetBValue(colour);
}
constexpr COLORREF PixelToColour(uint32_t pixel)
{
    return RGB(uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel));
}

struct DcPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const DcPoint&, const DcPoint&) = default;
};

struct DcSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const DcSize&, const DcSize&) = default;
};

// Right and bottom are outside the rectangle, as for every area operation.
struct DcRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const DcRect&, const DcRect&) = default;
};

enum class PenStyle : uint8_t {
    Solid,
    Dash,  // 18 on, 6 off; the gaps take the background colour when opaque
    Null,  // draws nothing
};

enum class LineCap : uint8_t { Round, Square, Flat };
enum class LineJoin : uint8_t { Round, Bevel, Miter };

// A cosmetic pen (geometric false) of width 0 or 1 draws one pixel wide;
// wider pens draw round-capped and round-joined. A geometric pen uses its
// own cap and join.
struct PenDesc {
    PenStyle style = PenStyle::Solid;
    int width = 1;
    COLORREF colour = 0;
    bool geometric = false;
    LineCap cap = LineCap::Round;
    LineJoin join = LineJoin::Round;

    static constexpr PenDesc Solid(int width, COLORREF colour) { return {PenStyle::Solid, width, colour}; }
    static constexpr PenDesc Dashed(COLORREF colour) { return {PenStyle::Dash, 1, colour}; }
    static constexpr PenDesc Geometric(int width, COLORREF colour, LineCap cap = LineCap::Square,
                                       LineJoin join = LineJoin::Round)
    {
        return {PenStyle::Solid, width, colour, true, cap, join};
    }
    static constexpr PenDesc Null() { return {PenStyle::Null, 0, 0}; }
    friend bool operator==(const PenDesc&, const PenDesc&) = default;
};

enum class BrushStyle : uint8_t {
    Solid,
    Null,  // hollow: shapes are outlined only
};

struct BrushDesc {
    BrushStyle style = BrushStyle::Solid;
    COLORREF colour = 0xFFFFFF;

    static constexpr BrushDesc Solid(COLORREF colour) { return {BrushStyle::Solid, colour}; }
    static constexpr BrushDesc Null() { return {BrushStyle::Null, 0}; }
    friend bool operator==(const BrushDesc&, const BrushDesc&) = default;
};

// Screen resolution that point sizes are converted with.
constexpr int kDcPixelsPerInch = 96;

// A logical-font description. height < 0: character (em) height in pixels;
// height > 0: cell height (ascent + descent); 0: the default height (16 px,
// 12 points).
// escapement: direction of the text in tenths of a degree, counter-clockwise
// on the screen (so -10 x i turns it clockwise by i degrees).
struct FontDesc {
    static constexpr int kFaceSize = 32;
    char face[kFaceSize] = "Arial";
    int height = 0;
    int escapement = 0;
    int weight = 400;  // 700 is bold
    bool italic = false;
    bool underline = false;

    friend bool operator==(const FontDesc& a, const FontDesc& b);
};

// Windows' MulDiv: a * b / c rounded half away from zero; -1 when c is 0.
int DcMulDiv(int a, int b, int c);

// Logical height of a point font of `tenths` tenths of a point at 96 dpi
// (213 -> -28).
int PointTenthsToHeight(int tenths);

// A point font: face (truncated to 31 characters), size in tenths of a
// point, escapement in tenths of a degree, weight.
FontDesc PointFont(std::string_view face, int tenths, int escapement = 0, int weight = 400);

struct DcFontMetrics {
    int height = 0;   // ascent + descent: the height of every text extent
    int ascent = 0;   // top of the cell to the base line
    int descent = 0;
    int averageCharWidth = 0;  // advance of "x"
};

enum class BkMode : uint8_t { Transparent = 1, Opaque = 2 };

// Raster operations of block transfers; values as the platform numbered them.
enum class Rop : uint32_t {
    SrcCopy = 0x00CC0020,
    SrcPaint = 0x00EE0086,   // source OR destination
    SrcAnd = 0x008800C6,     // source AND destination
    SrcInvert = 0x00660046,  // source XOR destination
    PatCopy = 0x00F00021,    // the selected brush
    PatInvert = 0x005A0049,  // brush XOR destination
    DstInvert = 0x00550009,
    Blackness = 0x00000042,
    Whiteness = 0x00FF0062,
};

// The state that a fresh device context starts with: black 1 px pen, white
// brush, "Arial" at the default height, black text on white, opaque, current
// position (0, 0).
class DeviceContext {
public:
    virtual ~DeviceContext() = default;

    // Size of the surface drawn into (0 x 0 when there is none).
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // The picture behind the context, when it has one (memory contexts).
    virtual Image* GetImage() = 0;
    virtual const Image* GetImage() const = 0;

    // Selection: each returns what was selected before.
    virtual PenDesc SelectPen(const PenDesc& pen) = 0;
    virtual BrushDesc SelectBrush(const BrushDesc& brush) = 0;
    virtual FontDesc SelectFont(const FontDesc& font) = 0;
    virtual const PenDesc& GetPen() const = 0;
    virtual const BrushDesc& GetBrush() const = 0;
    virtual const FontDesc& GetFont() const = 0;

    virtual COLORREF SetTextColor(COLORREF colour) = 0;
    virtual COLORREF SetBkColor(COLORREF colour) = 0;
    virtual BkMode SetBkMode(BkMode mode) = 0;
    virtual COLORREF GetTextColor() const = 0;
    virtual COLORREF GetBkColor() const = 0;
    virtual BkMode GetBkMode() const = 0;

    // Lines with the selected pen. LineTo draws from the current position to
    // the point, leaving out the end point's pixel, and moves there.
    virtual DcPoint MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual DcPoint GetCurrentPosition() const = 0;
    virtual void Polyline(std::span<const DcPoint> points) = 0;

    // Shapes: outlined with the selected pen, filled with the selected brush.
    virtual void Polygon(std::span<const DcPoint> points) = 0;
    virtual void Rectangle(const DcRect& rect) = 0;
    virtual void Ellipse(const DcRect& rect) = 0;

    // Arcs of the ellipse inscribed in rect, drawn counter-clockwise on the
    // screen from the start direction to the end direction, both points taken
    // as directions from the centre. Equal points give the whole ellipse.
    // Chord closes the arc with a straight line, Pie with two radii; both
    // are filled with the selected brush.
    virtual void Arc(const DcRect& rect, DcPoint start, DcPoint end) = 0;
    virtual void Chord(const DcRect& rect, DcPoint start, DcPoint end) = 0;
    virtual void Pie(const DcRect& rect, DcPoint start, DcPoint end) = 0;

    // Area fills with a given brush, selection untouched; a null brush
    // fills nothing. FrameRect draws a 1 px border inside rect.
    virtual void FillRect(const DcRect& rect, const BrushDesc& brush) = 0;
    virtual void FrameRect(const DcRect& rect, const BrushDesc& brush) = 0;

    // Text with its top-left corner at (x, y) in the selected font, text
    // colour and background (the cell is painted in the background colour
    // when the mode is opaque); a font with an escapement turns the text
    // about that corner.
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    // Width and height of the text in the selected font, unturned.
    virtual DcSize GetTextExtent(std::string_view text) const = 0;
    virtual DcFontMetrics GetTextMetrics() const = 0;

    // Block transfers. The copy is clipped to both surfaces (corners move
    // together). Source-less operations (PatCopy, PatInvert, DstInvert,
    // Blackness, Whiteness) ignore source; the others need one with a
    // picture and do nothing without. Return false when nothing was copied.
    virtual bool BitBlt(int x, int y, int width, int height, const DeviceContext* source, int sourceX,
                        int sourceY, Rop rop) = 0;
    // One source block copied to many places in turn, as BitBlt for each
    // block; a context may do it in one pass.
    struct Block {
        int x, y, width, height;
    };
    virtual void BitBltEach(std::span<const Block> blocks, const DeviceContext* source, int sourceX, int sourceY,
                            Rop rop);
    // Scales the source rectangle onto the target rectangle (nearest pixel).
    virtual bool StretchBlt(int x, int y, int width, int height, const DeviceContext* source, int sourceX,
                            int sourceY, int sourceWidth, int sourceHeight, Rop rop) = 0;
    // The selected brush over the rectangle with a brush operation.
    virtual bool PatBlt(int x, int y, int width, int height, Rop rop) = 0;
    // A whole picture copied unscaled with its top-left at (x, y), as
    // control bitmaps are drawn.
    virtual void DrawImage(int x, int y, const Image& image) = 0;

    // Single pixels: CLR_INVALID outside the surface; SetPixel returns the
    // colour set (CLR_INVALID when outside).
    virtual COLORREF GetPixel(int x, int y) const = 0;
    virtual COLORREF SetPixel(int x, int y, COLORREF colour) = 0;
};
