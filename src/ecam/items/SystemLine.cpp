/*
 * Draws the straight lines and small triangles of the diagrams. The line's offset and percent
 * setters convert their coordinates and end in SetLine, which stores the ends, the context and the
 * arrow size that the drawing methods read, so one of these setters comes before any drawing. All
 * line strokes go through DrawLineWidth; the arrow methods add a chevron at one end. The triangle
 * is drawn inside the bounding rectangle of its base class and carries one or two labels, which
 * StoreLabels copies and measures beforehand.
 */
#include "ecam/items/SystemLine.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"

namespace {

const char* const kLineRevisionHeader = "%Z% SystemLine QN-P-0001-03-1103 SystemLine.h $Revision: 1.1 $";
const char* const kLineRevisionSource = "%Z% SystemLine QN-P-0001-03-1103 SystemLine.cpp $Revision: 1.1 $";
const char* const kTriangleRevisionHeader = "%Z% SystemTriangle QN-P-0001-03-1105 SystemLine.h $Revision: 1.1 $";
const char* const kTriangleRevisionSource = "%Z% SystemTriangle QN-P-0001-03-1105 SystemLine.cpp $Revision: 1.1 $";

constexpr double kDesignSquare = 800.0;

int PercentPixels(double percent, double scale, int origin)
{
    return SaturatingAdd(origin, SaturateToInt(percent / 100.0 * kDesignSquare * scale));
}

} // namespace

SystemLine::SystemLine() : CBaseDisplayItem(kLineRevisionSource, kLineRevisionHeader) {}

SystemLine::~SystemLine() = default;

// Stores the end points unscaled; the scale affects only pen widths and arrow size. The other two
// placement setters rely on this method for straightening the line.
void SystemLine::SetLine(const LinePlacement& placement)
{
    x1_ = placement.x1;
    y1_ = placement.y1;
    x2_ = placement.x2;
    y2_ = placement.y2;
    vertical_ = placement.vertical ? 1 : 0;
    // The first end wins, so the line cannot come out slanted. A horizontal line given as (10,20)
    // to (50,90) is stored as (10,20) to (50,20).
    if (vertical_) {
        x2_ = x1_;
    } else {
        y2_ = y1_;
    }
    context_ = placement.context;
    scale_ = placement.scale;
    SetPenWidths(placement.scale);
    // The comparisons are strict: a scale of exactly 0.75 gets the 12 by 8 arrow, and exactly 0.5
    // gets the smallest one.
    if (placement.scale > 0.75) {
        arrowLength_ = 20;
        arrowHalfWidth_ = 18;
    } else if (placement.scale > 0.5) {
        arrowLength_ = 12;
        arrowHalfWidth_ = 8;
    } else {
        arrowLength_ = 8;
        arrowHalfWidth_ = 5;
    }
}

// Moves both ends by the same offset, which is not multiplied by the scale, and leaves the rest to
// SetLine.
void SystemLine::SetLineOffset(const LineOffsetPlacement& placement)
{
    LinePlacement p;
    p.scale = placement.scale;
    p.x1 = SaturatingAdd(placement.x1, placement.offsetX);
    p.y1 = SaturatingAdd(placement.y1, placement.offsetY);
    p.x2 = SaturatingAdd(placement.x2, placement.offsetX);
    p.y2 = SaturatingAdd(placement.y2, placement.offsetY);
    p.vertical = placement.vertical;
    p.context = placement.context;
    SetLine(p);
}

// Each end is converted on its own against the shared origin. The scale is used twice: here for
// the coordinates and again in SetLine for pens and arrows.
void SystemLine::SetLinePercent(const LinePercentPlacement& placement)
{
    LinePlacement p;
    p.scale = placement.scale;
    p.x1 = PercentPixels(placement.x1, placement.scale, placement.originX);
    p.y1 = PercentPixels(placement.y1, placement.scale, placement.originY);
    p.x2 = PercentPixels(placement.x2, placement.scale, placement.originX);
    p.y2 = PercentPixels(placement.y2, placement.scale, placement.originY);
    p.vertical = placement.vertical;
    p.context = placement.context;
    SetLine(p);
}

// Replaces the ends exactly as given, without the straightening done by SetLine. The vertical
// flag, context and arrow size stay as they were, so the new ends must keep the same direction for
// the arrow methods to fit.
SystemLine& SystemLine::SetEnds(int x1, int y1, int x2, int y2)
{
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    return *this;
}

// The caller provides room for four ints. After SetLine these are the straightened ends, not
// necessarily the ones passed in.
void SystemLine::GetEnds(int out[4]) const
{
    out[0] = x1_;
    out[1] = y1_;
    out[2] = x2_;
    out[3] = y2_;
}

// Holds the null check for the plain drawing methods, which can therefore be called before a
// context is set and then draw nothing.
void SystemLine::DrawLineWidth(COLORREF colour, int width)
{
    if (context_ == nullptr) {
        return;
    }
    context_->DrawLine({x1_, y1_, x2_, y2_}, width, colour);
}

void SystemLine::Draw(COLORREF colour)
{
    DrawLineWidth(colour, thinPenWidth_);
}

void SystemLine::DrawIf(COLORREF colour, bool on)
{
    if (on) {
        Draw(colour);
    }
}

// Every bit of the mask must be set in the word. Mask 0x06 with word 0x02 draws nothing, with word
// 0x07 it draws; a zero mask is always met.
void SystemLine::DrawIfBits(COLORREF colour, unsigned short word, unsigned short mask)
{
    if ((word & mask) == mask) {
        Draw(colour);
    }
}

// When off, nothing is painted at all, so pixels from an earlier draw are not erased here.
void SystemLine::DrawWithPen(COLORREF colour, bool on, bool thick)
{
    if (on) {
        DrawLineWidth(colour, thick ? thickPenWidth_ : thinPenWidth_);
    }
}

void SystemLine::DrawByStatus(int status)
{
    // Magenta remains for any status without a case, such as 2 or 3, so an unexpected value shows
    // up on the display. Status 1 still draws, in black.
    COLORREF colour = kMagenta;
    switch (status) {
    case 0:
        colour = kGreen;
        break;
    case 1:
        colour = kBlack;
        break;
    case 4:
        colour = kAmber;
        break;
    case 5:
        colour = kRed;
        break;
    default:
        break;
    }
    Draw(colour);
}

// Does nothing on a horizontal line. The context is checked here as well because the chevron call
// uses it directly, outside DrawLineWidth.
void SystemLine::DrawWithArrowUp(COLORREF colour)
{
    if (!vertical_ || context_ == nullptr) {
        return;
    }
    Draw(colour);
    // Smaller y is higher on the display, so the tip is found whichever end was given first: ends
    // at y 90 and 20 put it at 20.
    const int tipY = y1_ < y2_ ? y1_ : y2_;
    // Barbs run down from the tip.
    context_->DrawChevronDown(x1_, tipY, thinPenWidth_, arrowLength_, arrowHalfWidth_, colour);
}

void SystemLine::DrawWithArrowDown(COLORREF colour)
{
    if (!vertical_ || context_ == nullptr) {
        return;
    }
    Draw(colour);
    // The lower end has the larger y. As with the upward arrow, the chevron's name is the opposite
    // of the arrow's direction.
    const int tipY = y1_ > y2_ ? y1_ : y2_;
    context_->DrawChevronUp(x1_, tipY, thinPenWidth_, arrowLength_, arrowHalfWidth_, colour);
}

// Horizontal lines only; y1_ serves for the tip because SetLine gives both ends the same y.
void SystemLine::DrawWithArrowLeft(COLORREF colour)
{
    if (vertical_ || context_ == nullptr) {
        return;
    }
    Draw(colour);
    const int tipX = x1_ < x2_ ? x1_ : x2_;
    context_->DrawChevronRight(tipX, y1_, thinPenWidth_, arrowLength_, arrowHalfWidth_, colour);
}

void SystemLine::DrawWithArrowRight(COLORREF colour)
{
    if (vertical_ || context_ == nullptr) {
        return;
    }
    Draw(colour);
    // The right end is the larger x, regardless of the order of the ends.
    const int tipX = x1_ > x2_ ? x1_ : x2_;
    context_->DrawChevronLeft(tipX, y1_, thinPenWidth_, arrowLength_, arrowHalfWidth_, colour);
}

SystemTriangle::SystemTriangle() : CBaseDisplayItem(kTriangleRevisionSource, kTriangleRevisionHeader) {}

SystemTriangle::~SystemTriangle() = default;

// The code is stored unchecked; drawing ignores values outside 0 to 7.
SystemTriangle& SystemTriangle::SetOrientation(int code)
{
    orientation_ = code;
    return *this;
}

// Common path of the four label setters. A null text becomes an empty one. With a single label the
// old second text stays in label2_, but twoLabels_ keeps it from being drawn.
void SystemTriangle::StoreLabels(const char* text1, const char* text2, bool two, bool above)
{
    SafeStrCopy(label1_, text1 ? text1 : "", kLabelLength);
    if (two) {
        SafeStrCopy(label2_, text2 ? text2 : "", kLabelLength);
    }
    twoLabels_ = two ? 1 : 0;
    above_ = above ? 1 : 0;
    labelsOn_ = 1;
    // Measured once, with the context of this moment. Set the labels after the context, otherwise
    // the height is 0 and labels above the triangle lose their clearance.
    labelHeight_ = context_ ? context_->TextHeight(kFontSmall, label1_) : 0;
}

void SystemTriangle::SetLabel(const char* text)
{
    StoreLabels(text, nullptr, false, false);
}

void SystemTriangle::SetLabels(const char* text1, const char* text2)
{
    StoreLabels(text1, text2, true, false);
}

void SystemTriangle::SetLabelSide(const char* text, bool above)
{
    StoreLabels(text, nullptr, false, above);
}

void SystemTriangle::SetLabelsSide(const char* text1, const char* text2, bool above)
{
    StoreLabels(text1, text2, true, above);
}

void SystemTriangle::Draw(COLORREF colour)
{
    DrawWithLabelColour(colour, kWhite);
}

// An orientation outside 0 to 7 or a null context suppresses the labels along with the triangle.
void SystemTriangle::DrawWithLabelColour(COLORREF colour, COLORREF labelColour)
{
    if (context_ == nullptr || orientation_ < 0 || orientation_ > 7) {
        return;
    }
    labelColour_ = labelColour;
    DisplayRect r;
    CalcBoundingRect(r);
    // Half the span is added to the left edge; left 10 and right 31 give 10 + 21 / 2 = 20.
    const int cx = r.left + (r.right - r.left) / 2;
    const int cy = r.top + (r.bottom - r.top) / 2;
    const int w = thinPenWidth_;
    auto outline = [&](DisplayPoint a, DisplayPoint b, DisplayPoint c) {
        context_->DrawLine({a.x, a.y, b.x, b.y}, w, colour);
        context_->DrawLine({b.x, b.y, c.x, c.y}, w, colour);
        context_->DrawLine({c.x, c.y, a.x, a.y}, w, colour);
    };
    // Even codes draw an outline with the apex at the top, bottom, left or right for 0, 2, 4 and
    // 6. Odd codes draw a filled triangle, which does not use the pen width.
    switch (orientation_) {
    case 0:
        outline({cx, r.top}, {r.right, r.bottom}, {r.left, r.bottom});
        break;
    case 1:
        context_->DrawFilledTriangle(r, 1, 4, colour);
        break;
    case 2:
        outline({cx, r.bottom}, {r.left, r.top}, {r.right, r.top});
        break;
    case 3:
        context_->DrawFilledTriangle(r, 1, 5, colour);
        break;
    case 4:
        outline({r.left, cy}, {r.right, r.top}, {r.right, r.bottom});
        break;
    case 5:
        context_->DrawFilledTriangle(r, 1, 9, colour);
        break;
    case 6:
        outline({r.right, cy}, {r.left, r.bottom}, {r.left, r.top});
        break;
    // Only 7 can arrive here, given the range check at the start.
    default:
        context_->DrawFilledTriangle(r, 1, 8, colour);
        break;
    }

    if (!labelsOn_) {
        return;
    }
    // Leaves a gap of 2 between triangle and label. With top 100 and label height 12 the label
    // above goes to y 86; with bottom 130 the one below goes to 132.
    int y = above_ ? SaturatingAdd(r.top, -SaturatingAdd(labelHeight_, 2)) : SaturatingAdd(r.bottom, 2);
    context_->DrawTextCentred({cx, y}, label1_, kBlack, labelColour_, kFontSmall);
    if (twoLabels_) {
        // Above the triangle the second label stacks over the first: continuing the example, 86 -
        // 12 = 74.
        if (above_) {
            y = SaturatingAdd(y, -labelHeight_);
        } else {
            y = SaturatingAdd(y, context_->TextHeight(kFontLarge, label2_));
        }
        context_->DrawTextCentred({cx, y}, label2_, kBlack, labelColour_, kFontSmall);
    }
}

// Copies the current thick width over the thin one, so call it after the pen widths are set.
// Nothing in this class restores the thin width.
SystemTriangle& SystemTriangle::UseThickPen()
{
    thinPenWidth_ = thickPenWidth_;
    return *this;
}
