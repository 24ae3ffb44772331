// Drawing context: lines, arcs, shapes, fills and strip copies.
#include "display/CBaseDisplay.h"

#include "display/PixelMath.h"
#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "platform/Image.h"

#include <cmath>

namespace {

// Pointer convention: angle 0 straight up, clockwise on the screen.
DcPoint PointerPoint(DcPoint centre, int r, double degrees)
{
    // PolarToXY returns y growing upwards, while screen y grows downwards, so y is negated here.
    // With r = 100, 0 degrees gives a point 100 above the centre and 90 degrees one 100 to its
    // right. The sums saturate, so a centre near the int limits does not wrap round.
    const DcPoint offset = CBaseDisplay::PolarToXY(r, degrees * kDegToRad);
    return {SaturatingAdd(centre.x, offset.x), SaturatingAdd(centre.y, -offset.y)};
}

} // namespace

// Sine goes to x and cosine to y, the reverse of the usual polar form, so angle 0 lies along
// positive y and the angle grows towards positive x. The result is an offset from the centre, not
// a screen point; PointerPoint adds the centre and flips y.
DisplayPoint CBaseDisplay::PolarToXY(double radius, double angleRadians)
{
    return {SaturateToInt(radius * std::sin(angleRadians)), SaturateToInt(radius * std::cos(angleRadians))};
}

// Draws with whatever pen is selected, so callers select theirs first. The empty list is turned
// away because the first point is read unconditionally. A single point only moves the position.
void CBaseDisplay::DrawPolyline(std::initializer_list<DcPoint> points)
{
    if (dc_ == nullptr || points.size() == 0) {
        return;
    }
    const DcPoint* p = points.begin();
    dc_->MoveTo(p->x, p->y);
    for (++p; p != points.end(); ++p) {
        dc_->LineTo(p->x, p->y);
    }
}

// An outline through the points and back to the first one.
void CBaseDisplay::DrawClosed(int width, COLORREF colour, std::initializer_list<DcPoint> points)
{
    if (dc_ == nullptr || points.size() == 0) {
        return;
    }
    SelectPen(0, width, colour);
    DrawPolyline(points);
    // Relies on DrawPolyline having left the current position at the last point; this line then
    // closes the figure. Anything that moves the position in between would break the outline.
    dc_->LineTo(points.begin()->x, points.begin()->y);
}

// ---------------------------------------------------------------- lines and rectangles

void CBaseDisplay::DrawLine(const DisplayLine& line, int width, COLORREF colour)
{
    if (dc_ == nullptr) {
        return;
    }
    SelectPen(0, width, colour);
    dc_->MoveTo(line.x1, line.y1);
    dc_->LineTo(line.x2, line.y2);
}

// The width is ignored: the colour alone picks one of the prepared dashed pens. Blue shares the
// cyan pen, and a colour with no case of its own comes out in dashed amber.
void CBaseDisplay::DrawLineColour(const DisplayLine& line, int /*width*/, COLORREF colour)
{
    if (dc_ == nullptr) {
        return;
    }
    // In GDI the gaps of a dashed pen are painted in the background colour when the background
    // mode is opaque, so black is set before the line is drawn. It is not put back afterwards.
    dc_->SetBkColor(kBlack);
    switch (colour) {
    case kWhite: SelectPenDesc(dashedWhite_); break;
    case kGreen: SelectPenDesc(dashedGreen_); break;
    case kCyan:
    case kBlue: SelectPenDesc(dashedCyan_); break;
    default: SelectPenDesc(dashedAmber_); break;
    }
    dc_->MoveTo(line.x1, line.y1);
    dc_->LineTo(line.x2, line.y2);
}

// Uses only pens prepared beforehand. The width matters just for green and grey, where 2 or less
// takes the thinner choice and 3 or more the other.
void CBaseDisplay::DrawLinePrepared(const DisplayLine& line, int width, COLORREF colour)
{
    if (dc_ == nullptr) {
        return;
    }
    const PenDesc* pen = nullptr;
    switch (colour) {
    case kBlue: pen = &geoBlue4_; break;
    case kCyan: pen = &geoCyan3_; break;
    case kWhite: pen = &geoWhite1_; break;
    case kMagenta: pen = &geoMagenta4_; break;
    case kYellow: pen = &geoYellow3_; break;
    case kGreen: pen = width <= 2 ? &geoGreen1_ : &geoGreen6_; break;
    case kGrey: pen = width <= 2 ? &geoGrey2_ : &geoGrey6_; break;
    // A colour without a prepared pen draws nothing, and the selected pen and current position
    // stay as they were.
    default: return;
    }
    SelectPenDesc(*pen);
    dc_->MoveTo(line.x1, line.y1);
    dc_->LineTo(line.x2, line.y2);
}

void CBaseDisplay::DrawRectOutline(const DisplayRect& rect, int width, COLORREF colour)
{
    SelectPen(0, width, colour);
    DrawRectLines(rect);
}

void CBaseDisplay::DrawRectOutlineMedium(const DisplayRect& rect, COLORREF colour)
{
    DrawRectOutline(rect, 3, colour);
}

void CBaseDisplay::DrawRectLines(const DisplayRect& rect)
{
    // The first corner is repeated as a fifth point to close the box, since DrawPolyline leaves
    // its figure open.
    DrawPolyline({{rect.left, rect.top},
                  {rect.right, rect.top},
                  {rect.right, rect.bottom},
                  {rect.left, rect.bottom},
                  {rect.left, rect.top}});
}

// ---------------------------------------------------------------- circles, ellipses, arcs

void CBaseDisplay::DrawCircle(int x, int y, int r, int width, COLORREF colour)
{
    if (dc_ == nullptr) {
        return;
    }
    SelectPen(0, width, colour);
    // The ellipse call fills as well as outlines, so the black brush wipes whatever was inside the
    // circle.
    SelectColourBrush(kBlack);
    dc_->Ellipse({x - r, y - r, x + r, y + r});
}

void CBaseDisplay::DrawFilledEllipse(const DisplayRect& rect, COLORREF colour)
{
    if (dc_ == nullptr) {
        return;
    }
    SelectPen(0, 1, colour);
    SelectColourBrush(colour);
    dc_->Ellipse(rect);
}

// Selects a pen but no brush, so the inside is filled with the brush left by the previous call:
// black after FillRect, but the fill colour after DrawFilledCircle or DrawFilledEllipse. Use
// DrawEllipseOutline when the inside must be kept.
void CBaseDisplay::DrawEllipse(const DisplayRect& rect, int width, COLORREF colour)
{
    if (dc_ == nullptr) {
        return;
    }
    SelectPen(0, width, colour);
    dc_->Ellipse(rect);
}

void CBaseDisplay::DrawEllipseOutline(const DisplayRect& rect, int width, COLORREF colour)
{
    if (dc_ == nullptr) {
        return;
    }
    SelectPen(0, width, colour);
    const DcPoint corner{rect.left, rect.top};
    // In GDI an arc whose start and end points coincide is the complete ellipse. Unlike Ellipse,
    // Arc does not fill, so the picture inside survives.
    dc_->Arc(rect, corner, corner);
}

void CBaseDisplay::DrawThinEllipseOutline(const DisplayRect& rect, COLORREF colour)
{
    DrawEllipseOutline(rect, 1, colour);
}

void CBaseDisplay::DrawArc(const DisplayRect& rect, DisplayPoint start, DisplayPoint end, int width,
                           COLORREF colour)
{
    if (dc_ == nullptr) {
        return;
    }
    SelectPen(0, width, colour);
    dc_->Arc(rect, start, end);
}

// The width is ignored here too. Red, amber and white have dashed pens; any other colour is drawn
// in red at width 1, whatever the caller passed.
void CBaseDisplay::DrawArcColour(const DisplayRect& rect, DisplayPoint start, DisplayPoint end,
                                 int /*width*/, COLORREF colour)
{
    if (dc_ == nullptr) {
        return;
    }
    switch (colour) {
    case kRed: SelectPenDesc(dashedRed_); break;
    case kAmber: SelectPenDesc(dashedAmber_); break;
    case kWhite: SelectPenDesc(dashedWhite_); break;
    default: SelectPen(0, 1, kRed); break;
    }
    dc_->Arc(rect, start, end);
}

// ---------------------------------------------------------------- pointers

void CBaseDisplay::DrawRadialLine(DisplayPoint centre, int r, double angle, int width, COLORREF colour)
{
    // The angle is clamped, not wrapped: -10 becomes 0 and 370 becomes 360, which both point
    // straight up. Callers with negative angles must add 360 first, as DrawPercentPointer does.
    const double a = Limit(0.0, angle, 360.0);
    const DcPoint tip = PointerPoint(centre, r, a);
    DrawLine({centre.x, centre.y, tip.x, tip.y}, width, colour);
}

void CBaseDisplay::DrawPointerArrow(DisplayPoint centre, int r, double angle, int width, COLORREF colour)
{
    // Clamped here as well as in DrawRadialLine because DrawArrowBarbs does not limit its angle;
    // without it the barbs could part from the shaft.
    const double a = Limit(0.0, angle, 360.0);
    DrawRadialLine(centre, r, a, width, colour);
    DrawArrowBarbs(centre, r, 3 * width, a, width, colour);
}

void CBaseDisplay::DrawPercentPointer(DisplayPoint centre, int r, double percent, int width,
                                      COLORREF colour)
{
    // Spreads 0 to 100 percent over a quarter circle centred on straight up: 0 gives -45, 50 gives
    // 0 and 100 gives 45 degrees. Values outside the range stop at the ends.
    double a = Limit(0.0, percent, 100.0) / 100.0 * 90.0 - 45.0;
    // DrawRadialLine would clamp a negative angle to 0, so every value below 50 percent would
    // point straight up. Adding 360 keeps the direction: 0 percent becomes 315 degrees.
    if (a < 0.0) {
        a += 360.0;
    }
    DrawRadialLine(centre, r, a, width, colour);
    DrawArrowBarbs(centre, r, 4 * width, a, width, colour);
}

// The barbs end on a circle headLength inside the tip, 15 degrees to either side as seen from the
// pointer's centre, not from the tip. Their spread therefore grows with r: with r = 100 and a head
// of 6 they end about 24 pixels off the shaft. Angles below 0 or above 360 do no harm, as sine and
// cosine repeat.
void CBaseDisplay::DrawArrowBarbs(DisplayPoint centre, int r, int headLength, double angle, int width,
                                  COLORREF colour)
{
    const DcPoint tip = PointerPoint(centre, r, angle);
    const int inner = SaturateToInt(static_cast<double>(r) - headLength);
    const DcPoint barb1 = PointerPoint(centre, inner, angle + 15.0);
    const DcPoint barb2 = PointerPoint(centre, inner, angle - 15.0);
    // The barbs use the prepared pens, so a colour DrawLinePrepared does not know leaves the shaft
    // without a head.
    DrawLinePrepared({tip.x, tip.y, barb1.x, barb1.y}, width, colour);
    DrawLinePrepared({tip.x, tip.y, barb2.x, barb2.y}, width, colour);
}

// ---------------------------------------------------------------- fills

void CBaseDisplay::FillRect(const DisplayRect& rect, COLORREF colour)
{
    if (dc_ == nullptr) {
        return;
    }
    const BrushDesc& brush = SelectColourBrush(colour);
    dc_->FillRect(rect, brush);
    // Leaves black selected, so a later shape that picks no brush of its own is filled black.
    SelectColourBrush(kBlack);
}

void CBaseDisplay::FillWithColour(const DisplayRect& rect, COLORREF colour)
{
    if (dc_ == nullptr) {
        return;
    }
    // The brush is remembered twice, as the currentBrush_ pointer and as the one selected in the
    // device context. Both are put back at the end so that they go on describing the same brush.
    // The pen is not restored.
    const BrushDesc* previousCurrent = currentBrush_;
    SelectPen(0, 1, colour);
    // Taken as a copy before the new brush is selected, so it still holds the old one when it is
    // put back.
    const BrushDesc previous = dc_->GetBrush();
    SelectColourBrush(colour);
    dc_->Rectangle(rect);
    dc_->SelectBrush(previous);
    currentBrush_ = previousCurrent;
}

void CBaseDisplay::DrawFilledCircle(int x, int y, int r, int width, COLORREF colour, COLORREF fillColour)
{
    if (dc_ == nullptr) {
        return;
    }
    SelectPen(0, width, colour);
    SelectColourBrush(fillColour);
    dc_->Ellipse({x - r, y - r, x + r, y + r});
}

void CBaseDisplay::DrawDashedCircle(int x, int y, int r)
{
    if (dc_ == nullptr) {
        return;
    }
    SelectPenDesc(dashedWhite_);
    SelectColourBrush(kBlack);
    dc_->Ellipse({x - r, y - r, x + r, y + r});
}

// Passes a brush straight to the fill without selecting it, so the current brush and currentBrush_
// are untouched.
void CBaseDisplay::FillRectTempBrush(const DisplayRect& rect, COLORREF colour)
{
    if (dc_ != nullptr) {
        dc_->FillRect(rect, BrushDesc::Solid(colour));
    }
}

// PatBlt in GDI works with the selected brush, so the caller has to select it beforehand if the
// raster operation uses a pattern.
void CBaseDisplay::PatternFill(int x, int y, int width, int height, Rop rasterOperation)
{
    if (dc_ != nullptr) {
        dc_->PatBlt(x, y, width, height, rasterOperation);
    }
}

// ---------------------------------------------------------------- triangles, chevrons, diamond

void CBaseDisplay::DrawArrowHead(int x, int y, int width, int l, int h, COLORREF colour)
{
    DrawClosed(width, colour, {{x, y}, {x + l, y - h}, {x + l, y + h}});
}

// Half of the DrawArrowHead shape, cut along its axis: the part above the axis when upper is set,
// otherwise the part below.
void CBaseDisplay::DrawArrowHeadDir(bool upper, int x, int y, int width, int l, int h, COLORREF colour)
{
    DrawClosed(width, colour, {{x, y}, {x + l, upper ? y - h : y + h}, {x + l, y}});
}

// Here (x, y) is the middle of the base and the apex lies v above it. In DrawTriangleDown (x, y)
// is the apex, so the two are not mirror images about the same point.
void CBaseDisplay::DrawTriangleUp(int x, int y, int width, int v, int w, COLORREF colour)
{
    DrawClosed(width, colour, {{x - w, y}, {x + w, y}, {x, y - v}});
}

void CBaseDisplay::DrawTriangleDown(int x, int y, int width, int v, int w, COLORREF colour)
{
    DrawClosed(width, colour, {{x, y}, {x - w, y - v}, {x + w, y - v}});
}

void CBaseDisplay::DrawTriangleRight(int x, int y, int width, int l, int h, COLORREF colour)
{
    DrawClosed(width, colour, {{x, y}, {x - l, y - h}, {x - l, y + h}});
}

void CBaseDisplay::DrawTriangleLeft(int x, int y, int width, int l, int h, COLORREF colour)
{
    DrawClosed(width, colour, {{x, y}, {x + l, y - h}, {x + l, y + h}});
}

// In the four chevrons (x, y) is the vertex and the name tells which way the arms run from it.
// Here they run left, so the vertex is the rightmost point.
void CBaseDisplay::DrawChevronLeft(int x, int y, int width, int l, int h, COLORREF colour)
{
    DrawLine({x, y, x - l, y - h}, width, colour);
    DrawLine({x, y, x - l, y + h}, width, colour);
}

void CBaseDisplay::DrawChevronRight(int x, int y, int width, int l, int h, COLORREF colour)
{
    DrawLine({x, y, x + l, y - h}, width, colour);
    DrawLine({x, y, x + l, y + h}, width, colour);
}

void CBaseDisplay::DrawChevronDown(int x, int y, int width, int v, int w, COLORREF colour)
{
    DrawLine({x, y, x + w, y + v}, width, colour);
    DrawLine({x, y, x - w, y + v}, width, colour);
}

void CBaseDisplay::DrawChevronUp(int x, int y, int width, int v, int w, COLORREF colour)
{
    DrawLine({x, y, x + w, y - v}, width, colour);
    DrawLine({x, y, x - w, y - v}, width, colour);
}

// (x, y) is the centre; v and w are half the height and half the width.
void CBaseDisplay::DrawDiamond(int x, int y, int width, int v, int w, COLORREF colour)
{
    DrawClosed(width, colour, {{x, y + v}, {x - w, y}, {x, y - v}, {x + w, y}});
}

void CBaseDisplay::DrawFilledTriangle(const DisplayRect& rect, int width, int code, COLORREF colour)
{
    // The code indexes the table of ten shapes below, so anything outside 0 to 9 must stop here.
    if (dc_ == nullptr || code < 0 || code > 9) {
        return;
    }
    const int L = rect.left;
    const int T = rect.top;
    const int R = rect.right;
    const int B = rect.bottom;
    const int mx = L + (R - L) / 2;
    const int my = T + (B - T) / 2;
    const int h = (R - L) / 2;
    // Codes 0 to 3 are right-angled, with the right angle at the bottom left, bottom right, top
    // left and top right. Codes 4, 5, 8 and 9 point up, down, right and left. Codes 6 and 7 reach
    // half a width left of the rectangle and need room there.
    const DcPoint shapes[10][3] = {
        {{L, B}, {L, T}, {R, B}},
        {{R, B}, {R, T}, {L, B}},
        {{L, T}, {R, T}, {L, B}},
        {{R, T}, {R, B}, {L, T}},
        {{L, B}, {mx, T}, {R, B}},
        {{L, T}, {R, T}, {mx, B}},
        {{L - h, B}, {L, T}, {R - h, B}},
        {{L - h, T}, {R, T}, {R - h, B}},
        {{L, B}, {L, T}, {R, my}},
        {{R, B}, {R, T}, {L, my}},
    };
    SelectPen(0, width, colour);
    SelectColourBrush(colour);
    dc_->Polygon(shapes[code]);
    SelectColourBrush(kBlack);
}

void CBaseDisplay::DrawTriangle(const DisplayRect& rect, int code, COLORREF colour)
{
    DrawFilledTriangle(rect, 1, code, colour);
}

// States 1 and 4 draw a vertical bar in the circle, 2 and 3 a horizontal one, and 10 a diagonal
// with an amber pen instead of lineColour. Any other state draws nothing, not even the circle.
void CBaseDisplay::DrawValveSymbol(int x, int y, int state, int d, COLORREF lineColour,
                                   COLORREF fillColour)
{
    if (dc_ == nullptr) {
        return;
    }
    const bool vertical = state == 1 || state == 4;
    const bool horizontal = state == 2 || state == 3;
    const bool failed = state == 10;
    if (!vertical && !horizontal && !failed) {
        return;
    }
    const DcRect square{x - d / 2, y - d / 2, x + d / 2, y + d / 2};
    // The pen grows with the symbol: d = 30 gives 2. Below 15 the division gives 0, which GDI
    // draws one pixel wide.
    SelectPen(0, d / 15, failed ? kAmber : lineColour);
    SelectColourBrush(fillColour);
    dc_->Ellipse(square);
    if (vertical) {
        DrawPolyline({{x, square.top}, {x, square.bottom}});
    } else if (horizontal) {
        DrawPolyline({{square.left, y}, {square.right, y}});
    } else {
        // The corners of the square lie outside the circle, so the diagonal is pulled in. With d =
        // 50 its ends are 15 across and 15 up or down from the centre, about 21 away and inside
        // the radius of 25.
        const int inset = d / 5;
        DrawPolyline({{square.left + inset, square.bottom - inset}, {square.right - inset, square.top + inset}});
    }
}

// a is half the side, not the whole. Unlike DrawValveSymbol, a state without a bar still draws the
// square: amber for 5, green for the others.
void CBaseDisplay::DrawValveSquare(DisplayPoint centre, int a, int width, int state)
{
    if (dc_ == nullptr) {
        return;
    }
    const DcRect square{centre.x - a, centre.y - a, centre.x + a, centre.y + a};
    SelectPen(0, width, state == 5 ? kAmber : kGreen);
    SelectColourBrush(kBlack);
    dc_->Rectangle(square);
    if (state == 1 || state == 4) {
        DrawPolyline({{centre.x, square.top}, {centre.x, square.bottom}});
    } else if (state == 2 || state == 3) {
        DrawPolyline({{square.left, centre.y}, {square.right, centre.y}});
    }
}

// ---------------------------------------------------------------- strip copies

int CBaseDisplay::BitmapWidth(const ScrollStripRecord& strip) const
{
    return strip.bitmap != nullptr ? strip.bitmap->Width() : 0;
}

int CBaseDisplay::BitmapHeight(const ScrollStripRecord& strip) const
{
    return strip.bitmap != nullptr ? strip.bitmap->Height() : 0;
}

// Each direction uses only one of the inputs: a vertical strip takes the ready sourceOffsetY and
// ignores value, a horizontal one works from value and ignores sourceOffsetY.
void CBaseDisplay::BlitScrollStrip(double value, const ScrollStripRecord& strip, int sourceOffsetY)
{
    if (dc_ == nullptr) {
        return;
    }
    const DcRect& dst = strip.destination;
    if (strip.vertical) {
        dc_->BitBlt(dst.left, dst.top, BitmapWidth(strip), dst.Height(), strip.source, 0, sourceOffsetY,
                    Rop::SrcCopy);
    } else {
        // With 4 pixels per unit and a reference of 100, a value of 110 starts the copy 40 pixels
        // into the strip.
        const int sourceX = SaturateToInt(strip.pixelsPerUnit * (value - strip.reference));
        dc_->BitBlt(dst.left, dst.top, dst.Width(), BitmapHeight(strip), strip.source, sourceX, 0,
                    Rop::SrcCopy);
    }
}

void CBaseDisplay::BlitScrollStripCentred(double value, const ScrollStripRecord& strip)
{
    // On a vertical strip higher values lie nearer the top, and half the span is taken off to
    // bring the value to the middle of the window. With 2 pixels per unit, reference 100, span 40
    // and value 30 the copy starts at 100, and the value's own row, 140, is 40 further down.
    // Horizontal strips ignore this offset.
    const int offset = SaturateToInt(strip.pixelsPerUnit * (strip.reference - value - strip.span / 2.0));
    BlitScrollStrip(value, strip, offset);
}

// Shows one digit of a value and rolls it towards the next during the last part of each step, as a
// drum counter does. rollWindow is the length of that part in units of the value and digitStep the
// value of one digit. Both are divisors and must not be zero.
void CBaseDisplay::BlitRollingDigit(double value, const ScrollStripRecord& strip)
{
    if (dc_ == nullptr) {
        return;
    }
    const double a = strip.rollWindow;
    const double b = strip.digitStep;
    // t is the fraction of a step during which the digit stands still; k stretches the rest so
    // that the roll covers exactly one digit, as (1 - t) * k = 1. This makes the roll meet the
    // next digit without a jump.
    const double t = (b - a) / b;
    const double k = b / a;
    const int n = SaturateToInt(value / b);
    const double f = (value - n * b) / b;
    // Reducing by 10 while 10 or more is the remainder; negative indices stay.
    const int d = n >= 10 ? n % 10 : n;
    // With a window of 8 and a step of 10, t is 0.2 and k is 1.25. A value of 31 has f = 0.1 and
    // stays at 3; 34 has f = 0.4 and gives 3.25. From digit 9 the position runs on towards 10
    // instead of back to 0, so the strip needs a picture beyond the 9.
    const double p = f > t ? (f - t) * k + d : d;
    const DcRect& dst = strip.destination;
    if (strip.vertical) {
        // The same centring as in BlitScrollStripCentred, with the rolled digit position in place
        // of the value.
        const int sourceY = SaturateToInt(strip.pixelsPerUnit * (strip.reference - p - strip.span / 2.0));
        dc_->BitBlt(dst.left, dst.top, BitmapWidth(strip), dst.Height(), strip.source, 0, sourceY,
                    Rop::SrcCopy);
    } else {
        const int sourceX = SaturateToInt(strip.pixelsPerUnit * (p - strip.reference));
        dc_->BitBlt(dst.left, dst.top, BitmapWidth(strip), dst.Height(), strip.source, sourceX, 0,
                    Rop::SrcCopy);
    }
}

// Scales the whole bitmap to the destination's size, whereas BlitStripWhole keeps the bitmap's
// size and takes only the corner from the destination.
void CBaseDisplay::StretchStrip(const ScrollStripRecord& strip)
{
    if (dc_ == nullptr) {
        return;
    }
    const DcRect& dst = strip.destination;
    dc_->StretchBlt(dst.left, dst.top, dst.Width(), dst.Height(), strip.source, 0, 0, BitmapWidth(strip),
                    BitmapHeight(strip), Rop::SrcCopy);
}

void CBaseDisplay::BlitStripWhole(const ScrollStripRecord& strip)
{
    if (dc_ == nullptr) {
        return;
    }
    const DcRect& dst = strip.destination;
    dc_->BitBlt(dst.left, dst.top, BitmapWidth(strip), BitmapHeight(strip), strip.source, 0, 0, Rop::SrcCopy);
}

// Copies between equal coordinates, so the source must be laid out like the target; CopyRectFrom
// takes a separate source corner.
void CBaseDisplay::CopyRect(const DisplayRect& rect, DeviceContext* source)
{
    CopyRectFrom(rect, {rect.left, rect.top}, source);
}

void CBaseDisplay::CopyRectFrom(const DisplayRect& rect, DisplayPoint sourcePoint, DeviceContext* source)
{
    if (dc_ != nullptr) {
        dc_->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), source, sourcePoint.x, sourcePoint.y,
                    Rop::SrcCopy);
    }
}

// ---------------------------------------------------------------- debug aids

void CBaseDisplay::DrawDebugScaleX(int length)
{
    char text[8];
    // Labels run from 0 to 95 in steps of 5; 100 is left out, so the text never exceeds two
    // digits.
    for (int percent = 0; percent < 100; percent += 5) {
        SafeFormat(text, sizeof text, "%d", percent);
        DrawTextXY(10, SaturateToInt(PercentOf(percent, length)), text, kBlack, kCyan, kFontLarge);
    }
}

void CBaseDisplay::DrawDebugScaleY(int length)
{
    char text[8];
    for (int percent = 0; percent < 100; percent += 5) {
        SafeFormat(text, sizeof text, "%d", percent);
        DrawTextXY(SaturateToInt(PercentOf(percent, length)), 90, text, kBlack, kCyan, kFontLarge);
    }
}
