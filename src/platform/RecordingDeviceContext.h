// A device context that keeps a record of every call, in order, for tests
// that check what was drawn rather than the pixels.
//
// Each drawing record carries the state it drew with: the pen, the brush
// (for FillRect, FrameRect and PatBlt the brush it was given or used), the
// font, the text and background colours and the background mode. Optionally
// every call is also passed on to another context (a CairoDeviceContext to
// get the picture as well); pixel reads, the picture and the return values of
// the block transfers then come from it.
//
// Text extents and metrics come from the same cached faces as the Cairo
// context (FontCache), so measured layouts match the drawn ones.
#pragma once

#include "platform/DeviceContext.h"

#include <string>
#include <vector>

enum class DcOp : uint8_t {
    SelectPen,
    SelectBrush,
    SelectFont,
    SetTextColor,
    SetBkColor,
    SetBkMode,
    MoveTo,
    LineTo,
    Polyline,
    Polygon,
    Rectangle,
    Ellipse,
    Arc,
    Chord,
    Pie,
    FillRect,
    FrameRect,
    TextOut,
    BitBlt,
    StretchBlt,
    PatBlt,
    DrawImage,
    SetPixel,
};

const char* DcOpName(DcOp op);

struct DcRecord {
    DcOp op = DcOp::MoveTo;
    // MoveTo: {to}; LineTo: {from, to}; Polyline, Polygon: the points;
    // Arc, Chord, Pie: {start, end}; TextOut, DrawImage, SetPixel: {at};
    // BitBlt, StretchBlt: {target corner, source corner}.
    std::vector<DcPoint> points;
    // Shapes and fills: the rectangle; blits: the target (left, top,
    // left + width, top + height); StretchBlt also has source.
    DcRect rect;
    DcRect source;
    const DeviceContext* sourceContext = nullptr;
    Rop rop = Rop::SrcCopy;
    // SetTextColor, SetBkColor, SetPixel: the colour given.
    COLORREF colour = 0;
    BkMode bkMode = BkMode::Opaque;  // SetBkMode: the mode given
    std::string text;                // TextOut
    DcSize extent;                   // TextOut: the text's extent

    // State at the call (after it, for the selection calls).
    PenDesc pen;
    BrushDesc brush;
    FontDesc font;
    COLORREF textColour = 0;
    COLORREF bkColour = 0;
    BkMode mode = BkMode::Opaque;
};

// One line describing a record, for failure messages and dumps.
std::string DescribeRecord(const DcRecord& record);

class RecordingDeviceContext : public DeviceContext {
public:
    // Records only; the surface is width x height for GetPixel's bounds
    // (reads give black inside it).
    explicit RecordingDeviceContext(int width = 800, int height = 800);
    // Records and passes every call on to target (not owned).
    explicit RecordingDeviceContext(DeviceContext* target);

    const std::vector<DcRecord>& Records() const { return records_; }
    void Clear() { records_.clear(); }
    // The records of one operation, in order.
    std::vector<const DcRecord*> Of(DcOp op) const;
    // The texts written, in order.
    std::vector<std::string> Texts() const;
    // Every record, one line each.
    std::string Dump() const;

    int Width() const override;
    int Height() const override;
    Image* GetImage() override;
    const Image* GetImage() const override;

    PenDesc SelectPen(const PenDesc& pen) override;
    BrushDesc SelectBrush(const BrushDesc& brush) override;
    FontDesc SelectFont(const FontDesc& font) override;
    const PenDesc& GetPen() const override { return pen_; }
    const BrushDesc& GetBrush() const override { return brush_; }
    const FontDesc& GetFont() const override { return font_; }

    COLORREF SetTextColor(COLORREF colour) override;
    COLORREF SetBkColor(COLORREF colour) override;
    BkMode SetBkMode(BkMode mode) override;
    COLORREF GetTextColor() const override { return textColour_; }
    COLORREF GetBkColor() const override { return bkColour_; }
    BkMode GetBkMode() const override { return bkMode_; }

    DcPoint MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    DcPoint GetCurrentPosition() const override { return position_; }
    void Polyline(std::span<const DcPoint> points) override;

    void Polygon(std::span<const DcPoint> points) override;
    void Rectangle(const DcRect& rect) override;
    void Ellipse(const DcRect& rect) override;
    void Arc(const DcRect& rect, DcPoint start, DcPoint end) override;
    void Chord(const DcRect& rect, DcPoint start, DcPoint end) override;
    void Pie(const DcRect& rect, DcPoint start, DcPoint end) override;

    void FillRect(const DcRect& rect, const BrushDesc& brush) override;
    void FrameRect(const DcRect& rect, const BrushDesc& brush) override;

    void TextOut(int x, int y, std::string_view text) override;
    DcSize GetTextExtent(std::string_view text) const override;
    DcFontMetrics GetTextMetrics() const override;

    bool BitBlt(int x, int y, int width, int height, const DeviceContext* source, int sourceX, int sourceY,
                Rop rop) override;
    bool StretchBlt(int x, int y, int width, int height, const DeviceContext* source, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight, Rop rop) override;
    bool PatBlt(int x, int y, int width, int height, Rop rop) override;
    void DrawImage(int x, int y, const Image& image) override;

    COLORREF GetPixel(int x, int y) const override;
    COLORREF SetPixel(int x, int y, COLORREF colour) override;

private:
    DcRecord& Add(DcOp op);

    DeviceContext* target_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::vector<DcRecord> records_;

    PenDesc pen_;
    BrushDesc brush_;
    FontDesc font_;
    COLORREF textColour_ = 0x000000;
    COLORREF bkColour_ = 0xFFFFFF;
    BkMode bkMode_ = BkMode::Opaque;
    DcPoint position_;
};
