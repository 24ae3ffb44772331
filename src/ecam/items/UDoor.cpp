/*
 * Draws two kinds of door symbol, each with a side of 0 or 1 and an optional mirrored form. Layout
 * turns the item's rectangle into stored geometry for both sides, and the drawing methods pick the
 * half that belongs to side_. The side can therefore change without a new layout, while the
 * mirrored flag has to be set before Layout. The first class shows the state by colour alone; the
 * second also changes the door line between closed and open.
 */
#include "ecam/items/UDoor.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"

namespace {

const char* const kRevisionHeaderA330 = "%Z% UDoor QN7301 UDoor.h $Revision: 1.2 $";
const char* const kRevisionSourceA330 = "%Z% UDoor QN7301 UDoor.cpp $Revision: 1.2 $";
const char* const kRevisionHeader = "%Z% UDoor QN7301 UDoor.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% UDoor QN7301 UDoor.cpp $Revision: 1.1 $";

// Keeps the side usable as an array index: -3 becomes 0 and 7 becomes 1.
int ClampSide(int side)
{
    return side < 0 ? 0 : (side > 1 ? 1 : side);
}

DisplayLine LineOf(DisplayPoint a, DisplayPoint b)
{
    return {a.x, a.y, b.x, b.y};
}

} // namespace

// ---- UDoorA330 ----------------------------------------------------------------

UDoorA330::UDoorA330() : CBaseDisplayItem(kRevisionSourceA330, kRevisionHeaderA330) {}

UDoorA330::~UDoorA330() = default;

UDoorA330& UDoorA330::SetSide(int side)
{
    side_ = ClampSide(side);
    return *this;
}

// Takes effect at the next Layout, and cannot be switched off again through this class.
UDoorA330& UDoorA330::SetMirrored()
{
    mirrored_ = true;
    return *this;
}

void UDoorA330::Layout()
{
    frame_ = rect_;
    const int l = rect_.left;
    const int t = rect_.top;
    const double w = SaturatingSpan(l, rect_.right);
    const double h = SaturatingSpan(t, rect_.bottom);
    // Maps fractions of the rectangle to a point, with an extra shift in x. Left 100, width 80 and
    // fraction 0.25 give x 120.
    auto at = [&](double fx, double fy, int dx) {
        return DisplayPoint{SaturatingAdd(SaturatingAdd(l, SaturateToInt(fx * w)), dx),
                            SaturatingAdd(t, SaturateToInt(fy * h))};
    };
    // Entries 0 to 3 of hatch_ belong to side 0 and 4 to 7 to side 1. The depths grow from left to
    // right for side 0 and shrink for side 1, following the slope of each side's diagonal.
    if (!mirrored_) {
        const double x[4] = {0.2, 0.4, 0.6, 0.8};
        const double y0[4] = {0.2, 0.35, 0.55, 0.75};
        const double y1[4] = {0.75, 0.55, 0.35, 0.2};
        for (int n = 0; n < 4; ++n) {
            hatch_[n] = at(x[n], y0[n], 0);
            hatch_[4 + n] = at(x[n], y1[n], 0);
        }
    } else {
        const double x[4] = {0.1, 0.25, 0.45, 0.65};
        const double y0[4] = {0.0, 0.25, 0.45, 0.65};
        const double y1[4] = {0.85, 0.65, 0.45, 0.25};
        for (int n = 0; n < 4; ++n) {
            hatch_[n] = at(x[n], y0[n], 0);
            // Side 1 is shifted right by one thin pen width, so that width must be set before
            // Layout runs.
            hatch_[4 + n] = at(x[n], y1[n], thinPenWidth_);
        }
    }
}

// Returns false and leaves the colour untouched for states other than 0, 1 and 3; Draw then paints
// nothing.
bool UDoorA330::StateColour(int state, COLORREF& colour)
{
    switch (state) {
    case 0: colour = kGreen; return true;
    case 1:
    case 3: colour = kRed; return true;
    default: return false;
    }
}

void UDoorA330::Draw(int state)
{
    COLORREF colour = 0;
    if (context_ == nullptr || !StateColour(state, colour)) {
        return;
    }
    const int l = frame_.left;
    const int t = frame_.top;
    const int r = frame_.right;
    const int b = frame_.bottom;
    auto line = [&](int x1, int y1, int x2, int y2) { context_->DrawLine({x1, y1, x2, y2}, thinPenWidth_, colour); };
    line(l, t, r, t);
    // Top edge, one upright and a diagonal form a triangle. Side 0 has its upright on the right,
    // side 1 on the left.
    if (side_ == 0) {
        line(r, t, r, b);
        line(l, t, r, b);
    } else {
        line(l, t, l, b);
        line(r, t, l, b);
    }
    for (int n = 0; n < 4; ++n) {
        // Each hatch stroke drops from the top edge to its stored point. Side 1 with n = 2 reads
        // entry 6.
        const DisplayPoint p = hatch_[side_ * 4 + n];
        line(p.x, t, p.x, p.y);
    }
}

// ---- UDoor --------------------------------------------------------------------

UDoor::UDoor() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

UDoor::~UDoor() = default;

UDoor& UDoor::SetSide(int side)
{
    side_ = ClampSide(side);
    return *this;
}

// Set it before Layout, which chooses the geometry by it; DrawInColours reads it too, to leave out
// the stub.
UDoor& UDoor::SetMirrored()
{
    mirrored_ = true;
    return *this;
}

void UDoor::Layout()
{
    frame_ = rect_;
    const int l = rect_.left;
    const int t = rect_.top;
    const int r = rect_.right;
    const int b = rect_.bottom;
    // The height of the rectangle sets the size of the hinge circle and the length of the short
    // lines beside it.
    const int h = SaturatingSpan(t, b);
    auto p = [this](double a, double c) {
        DisplayPoint q;
        PercentToPoint(a, c, q);
        return q;
    };
    if (!mirrored_) {
        const int x75 = p(75, 0).x;
        const int x25 = p(25, 0).x;
        // The hinge box is h wide and centred on the top edge: with t 100, b 110 and h 10 it spans
        // y 95 to 105.
        hinge_[0] = {x75, t - h / 2, x75 + h, b - h / 2};
        hingeLine_[0] = {x75 + h, t, r, t};
        openDoor_[0] = LineOf(p(75, 0), p(90, 530));
        // The stub sits at the end opposite the hinge, outside the rectangle.
        stub_[0] = {l - h, t, l, t};
        hinge_[1] = {x25 - h, t - h / 2, x25, b - h / 2};
        hingeLine_[1] = {x25 - h, t, l, t};
        openDoor_[1] = LineOf(p(25, 0), p(10, 530));
        stub_[1] = {r + h, t, r, t};
        closedDoor_ = {r, t, l, t};
    } else {
        hinge_[0] = {l - h, t - h / 2, l, b - h / 2};
        // Runs outward from the hinge for twice its width; with l 100 and h 10, from x 90 to x 70.
        hingeLine_[0] = {l - h, t, l - 3 * h, t};
        openDoor_[0] = LineOf(p(0, 0), p(40, 500));
        hinge_[1] = {r, t - h / 2, r + h, b - h / 2};
        hingeLine_[1] = {r + h, t, r + 3 * h, t};
        openDoor_[1] = LineOf(p(100, 0), p(60, 500));
        // The mirrored form has no stubs; clearing them removes values left by an earlier
        // unmirrored layout.
        stub_[0] = stub_[1] = {};
        closedDoor_ = {l, t, r, t};
    }
}

void UDoor::Draw(int state)
{
    DrawInColours(kGreen, kWhite, state);
}

// An open door is amber whatever colour the page gives its doors.
void UDoor::DrawInColours(COLORREF doorColour, COLORREF hingeColour, int state)
{
    if (context_ == nullptr) {
        return;
    }
    // States 0 and 2 count as closed; any other value, including unknown ones, is drawn as open.
    // The closed line is the same for both sides, the open one depends on side_.
    if (state == 0 || state == 2) {
        context_->DrawLine(closedDoor_, thinPenWidth_, doorColour);
    } else {
        context_->DrawLine(openDoor_[side_], thinPenWidth_, kAmber);
    }
    context_->DrawEllipse(hinge_[side_], thinPenWidth_, hingeColour);
    context_->DrawLine(hingeLine_[side_], thinPenWidth_, hingeColour);
    if (!mirrored_) {
        context_->DrawLine(stub_[side_], thinPenWidth_, hingeColour);
    }
}
