#include "platform/RecordingDeviceContext.h"

#include "platform/FontCache.h"
#include "platform/Image.h"

#include <cstdio>
#include <utility>

const char* DcOpName(DcOp op)
{
    switch (op) {
    case DcOp::SelectPen: return "SelectPen";
    case DcOp::SelectBrush: return "SelectBrush";
    case DcOp::SelectFont: return "SelectFont";
    case DcOp::SetTextColor: return "SetTextColor";
    case DcOp::SetBkColor: return "SetBkColor";
    case DcOp::SetBkMode: return "SetBkMode";
    case DcOp::MoveTo: return "MoveTo";
    case DcOp::LineTo: return "LineTo";
    case DcOp::Polyline: return "Polyline";
    case DcOp::Polygon: return "Polygon";
    case DcOp::Rectangle: return "Rectangle";
    case DcOp::Ellipse: return "Ellipse";
    case DcOp::Arc: return "Arc";
    case DcOp::Chord: return "Chord";
    case DcOp::Pie: return "Pie";
    case DcOp::FillRect: return "FillRect";
    case DcOp::FrameRect: return "FrameRect";
    case DcOp::TextOut: return "TextOut";
    case DcOp::BitBlt: return "BitBlt";
    case DcOp::StretchBlt: return "StretchBlt";
    case DcOp::PatBlt: return "PatBlt";
    case DcOp::DrawImage: return "DrawImage";
    case DcOp::SetPixel: return "SetPixel";
    }
    return "?";
}

namespace {

const char* PenStyleName(PenStyle style)
{
    switch (style) {
    case PenStyle::Solid: return "solid";
    case PenStyle::Dash: return "dash";
    case PenStyle::Null: return "null";
    }
    return "?";
}

void Append(std::string& out, const char* format, auto... values)
{
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, values...);
    out += buffer;
}

}  // namespace

std::string DescribeRecord(const DcRecord& r)
{
    std::string out = DcOpName(r.op);
    if (!r.points.empty()) {
        out += " points";
        for (const DcPoint& p : r.points)
            Append(out, " (%d,%d)", p.x, p.y);
    }
    switch (r.op) {
    case DcOp::Rectangle:
    case DcOp::Ellipse:
    case DcOp::Arc:
    case DcOp::Chord:
    case DcOp::Pie:
    case DcOp::FillRect:
    case DcOp::FrameRect:
    case DcOp::BitBlt:
    case DcOp::StretchBlt:
    case DcOp::PatBlt:
    case DcOp::DrawImage:
        Append(out, " rect {%d,%d,%d,%d}", r.rect.left, r.rect.top, r.rect.right, r.rect.bottom);
        break;
    default:
        break;
    }
    if (r.op == DcOp::StretchBlt)
        Append(out, " source {%d,%d,%d,%d}", r.source.left, r.source.top, r.source.right, r.source.bottom);
    if (r.op == DcOp::BitBlt || r.op == DcOp::StretchBlt || r.op == DcOp::PatBlt)
        Append(out, " rop 0x%08X", static_cast<unsigned>(r.rop));
    if (r.op == DcOp::SetTextColor || r.op == DcOp::SetBkColor || r.op == DcOp::SetPixel)
        Append(out, " colour 0x%06X", r.colour);
    if (r.op == DcOp::SetBkMode)
        out += r.bkMode == BkMode::Opaque ? " opaque" : " transparent";
    if (r.op == DcOp::TextOut) {
        out += " \"" + r.text + "\"";
        Append(out, " extent %dx%d", r.extent.cx, r.extent.cy);
    }
    Append(out, " | pen %s %d 0x%06X%s", PenStyleName(r.pen.style), r.pen.width, r.pen.colour,
           r.pen.geometric ? " geometric" : "");
    Append(out, " brush %s0x%06X", r.brush.style == BrushStyle::Null ? "null " : "", r.brush.colour);
    Append(out, " font %s %d esc %d", r.font.face, r.font.height, r.font.escapement);
    Append(out, " text 0x%06X bk 0x%06X %s", r.textColour, r.bkColour,
           r.mode == BkMode::Opaque ? "opaque" : "transparent");
    return out;
}

RecordingDeviceContext::RecordingDeviceContext(int width, int height) : width_(width), height_(height) {}

RecordingDeviceContext::RecordingDeviceContext(DeviceContext* target) : target_(target)
{
    if (target_) {
        pen_ = target_->GetPen();
        brush_ = target_->GetBrush();
        font_ = target_->GetFont();
        textColour_ = target_->GetTextColor();
        bkColour_ = target_->GetBkColor();
        bkMode_ = target_->GetBkMode();
        position_ = target_->GetCurrentPosition();
    }
}

std::vector<const DcRecord*> RecordingDeviceContext::Of(DcOp op) const
{
    std::vector<const DcRecord*> found;
    for (const DcRecord& record : records_) {
        if (record.op == op)
            found.push_back(&record);
    }
    return found;
}

std::vector<std::string> RecordingDeviceContext::Texts() const
{
    std::vector<std::string> texts;
    for (const DcRecord& record : records_) {
        if (record.op == DcOp::TextOut)
            texts.push_back(record.text);
    }
    return texts;
}

std::string RecordingDeviceContext::Dump() const
{
    std::string out;
    for (const DcRecord& record : records_)
        out += DescribeRecord(record) + "\n";
    return out;
}

DcRecord& RecordingDeviceContext::Add(DcOp op)
{
    DcRecord& record = records_.emplace_back();
    record.op = op;
    record.pen = pen_;
    record.brush = brush_;
    record.font = font_;
    record.textColour = textColour_;
    record.bkColour = bkColour_;
    record.mode = bkMode_;
    return record;
}

int RecordingDeviceContext::Width() const
{
    return target_ ? target_->Width() : width_;
}

int RecordingDeviceContext::Height() const
{
    return target_ ? target_->Height() : height_;
}

Image* RecordingDeviceContext::GetImage()
{
    return target_ ? target_->GetImage() : nullptr;
}

const Image* RecordingDeviceContext::GetImage() const
{
    return target_ ? static_cast<const DeviceContext*>(target_)->GetImage() : nullptr;
}

PenDesc RecordingDeviceContext::SelectPen(const PenDesc& pen)
{
    const PenDesc previous = std::exchange(pen_, pen);
    Add(DcOp::SelectPen);
    if (target_)
        target_->SelectPen(pen);
    return previous;
}

BrushDesc RecordingDeviceContext::SelectBrush(const BrushDesc& brush)
{
    const BrushDesc previous = std::exchange(brush_, brush);
    Add(DcOp::SelectBrush);
    if (target_)
        target_->SelectBrush(brush);
    return previous;
}

FontDesc RecordingDeviceContext::SelectFont(const FontDesc& font)
{
    const FontDesc previous = std::exchange(font_, font);
    Add(DcOp::SelectFont);
    if (target_)
        target_->SelectFont(font);
    return previous;
}

COLORREF RecordingDeviceContext::SetTextColor(COLORREF colour)
{
    const COLORREF previous = std::exchange(textColour_, colour & 0xFFFFFF);
    Add(DcOp::SetTextColor).colour = colour & 0xFFFFFF;
    if (target_)
        target_->SetTextColor(colour);
    return previous;
}

COLORREF RecordingDeviceContext::SetBkColor(COLORREF colour)
{
    const COLORREF previous = std::exchange(bkColour_, colour & 0xFFFFFF);
    Add(DcOp::SetBkColor).colour = colour & 0xFFFFFF;
    if (target_)
        target_->SetBkColor(colour);
    return previous;
}

BkMode RecordingDeviceContext::SetBkMode(BkMode mode)
{
    const BkMode previous = std::exchange(bkMode_, mode);
    Add(DcOp::SetBkMode).bkMode = mode;
    if (target_)
        target_->SetBkMode(mode);
    return previous;
}

DcPoint RecordingDeviceContext::MoveTo(int x, int y)
{
    const DcPoint previous = std::exchange(position_, DcPoint{x, y});
    Add(DcOp::MoveTo).points = {{x, y}};
    if (target_)
        target_->MoveTo(x, y);
    return previous;
}

void RecordingDeviceContext::LineTo(int x, int y)
{
    Add(DcOp::LineTo).points = {position_, {x, y}};
    position_ = {x, y};
    if (target_)
        target_->LineTo(x, y);
}

void RecordingDeviceContext::Polyline(std::span<const DcPoint> points)
{
    Add(DcOp::Polyline).points.assign(points.begin(), points.end());
    if (target_)
        target_->Polyline(points);
}

void RecordingDeviceContext::Polygon(std::span<const DcPoint> points)
{
    Add(DcOp::Polygon).points.assign(points.begin(), points.end());
    if (target_)
        target_->Polygon(points);
}

void RecordingDeviceContext::Rectangle(const DcRect& rect)
{
    Add(DcOp::Rectangle).rect = rect;
    if (target_)
        target_->Rectangle(rect);
}

void RecordingDeviceContext::Ellipse(const DcRect& rect)
{
    Add(DcOp::Ellipse).rect = rect;
    if (target_)
        target_->Ellipse(rect);
}

void RecordingDeviceContext::Arc(const DcRect& rect, DcPoint start, DcPoint end)
{
    DcRecord& record = Add(DcOp::Arc);
    record.rect = rect;
    record.points = {start, end};
    if (target_)
        target_->Arc(rect, start, end);
}

void RecordingDeviceContext::Chord(const DcRect& rect, DcPoint start, DcPoint end)
{
    DcRecord& record = Add(DcOp::Chord);
    record.rect = rect;
    record.points = {start, end};
    if (target_)
        target_->Chord(rect, start, end);
}

void RecordingDeviceContext::Pie(const DcRect& rect, DcPoint start, DcPoint end)
{
    DcRecord& record = Add(DcOp::Pie);
    record.rect = rect;
    record.points = {start, end};
    if (target_)
        target_->Pie(rect, start, end);
}

void RecordingDeviceContext::FillRect(const DcRect& rect, const BrushDesc& brush)
{
    DcRecord& record = Add(DcOp::FillRect);
    record.rect = rect;
    record.brush = brush;
    if (target_)
        target_->FillRect(rect, brush);
}

void RecordingDeviceContext::FrameRect(const DcRect& rect, const BrushDesc& brush)
{
    DcRecord& record = Add(DcOp::FrameRect);
    record.rect = rect;
    record.brush = brush;
    if (target_)
        target_->FrameRect(rect, brush);
}

void RecordingDeviceContext::TextOut(int x, int y, std::string_view text)
{
    DcRecord& record = Add(DcOp::TextOut);
    record.points = {{x, y}};
    record.text.assign(text);
    record.extent = GetTextExtent(text);
    if (target_)
        target_->TextOut(x, y, text);
}

DcSize RecordingDeviceContext::GetTextExtent(std::string_view text) const
{
    if (target_)
        return target_->GetTextExtent(text);
    const CachedFont& font = LookupFont(font_);
    return {font.TextWidth(text), font.metrics.height};
}

DcFontMetrics RecordingDeviceContext::GetTextMetrics() const
{
    if (target_)
        return target_->GetTextMetrics();
    return LookupFont(font_).metrics;
}

bool RecordingDeviceContext::BitBlt(int x, int y, int width, int height, const DeviceContext* source,
                                    int sourceX, int sourceY, Rop rop)
{
    DcRecord& record = Add(DcOp::BitBlt);
    record.points = {{x, y}, {sourceX, sourceY}};
    record.rect = {x, y, x + width, y + height};
    record.source = {sourceX, sourceY, sourceX + width, sourceY + height};
    record.sourceContext = source;
    record.rop = rop;
    if (target_)
        return target_->BitBlt(x, y, width, height, source, sourceX, sourceY, rop);
    return width > 0 && height > 0;
}

bool RecordingDeviceContext::StretchBlt(int x, int y, int width, int height, const DeviceContext* source,
                                        int sourceX, int sourceY, int sourceWidth, int sourceHeight, Rop rop)
{
    DcRecord& record = Add(DcOp::StretchBlt);
    record.points = {{x, y}, {sourceX, sourceY}};
    record.rect = {x, y, x + width, y + height};
    record.source = {sourceX, sourceY, sourceX + sourceWidth, sourceY + sourceHeight};
    record.sourceContext = source;
    record.rop = rop;
    if (target_)
        return target_->StretchBlt(x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, rop);
    return width > 0 && height > 0 && sourceWidth > 0 && sourceHeight > 0;
}

bool RecordingDeviceContext::PatBlt(int x, int y, int width, int height, Rop rop)
{
    DcRecord& record = Add(DcOp::PatBlt);
    record.rect = {x, y, x + width, y + height};
    record.rop = rop;
    if (target_)
        return target_->PatBlt(x, y, width, height, rop);
    return width > 0 && height > 0;
}

void RecordingDeviceContext::DrawImage(int x, int y, const Image& image)
{
    DcRecord& record = Add(DcOp::DrawImage);
    record.points = {{x, y}};
    record.rect = {x, y, x + image.Width(), y + image.Height()};
    if (target_)
        target_->DrawImage(x, y, image);
}

COLORREF RecordingDeviceContext::GetPixel(int x, int y) const
{
    if (target_)
        return target_->GetPixel(x, y);
    return x >= 0 && y >= 0 && x < width_ && y < height_ ? 0 : CLR_INVALID;
}

COLORREF RecordingDeviceContext::SetPixel(int x, int y, COLORREF colour)
{
    DcRecord& record = Add(DcOp::SetPixel);
    record.points = {{x, y}};
    record.colour = colour & 0xFFFFFF;
    if (target_)
        return target_->SetPixel(x, y, colour);
    return x >= 0 && y >= 0 && x < width_ && y < height_ ? (colour & 0xFFFFFF) : CLR_INVALID;
}
