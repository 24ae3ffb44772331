/*
 * Draws a landing gear triangle, apex down, whose colour gives the gear state. Layout works out
 * the outline, hatch lines and stubs from the box. DrawFrame and DrawHatched both go through
 * Begin, which checks the context, draws the invalid symbol itself when needed and picks the
 * colour; they continue only if it returns true. Layout has to run before either of them.
 */
#include "ecam/items/GearPosInd.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/Units.h"

#include <cmath>

namespace {

// The gear symbols report under the door component.
const char* const kRevisionHeader = "%Z% UDoor QN7301 GearPosInd.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% UDoor QN7301 GearPosInd.cpp $Revision: 1.1 $";

constexpr int kTriangleApexDown = 5;

} // namespace

GearPosInd::GearPosInd() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

GearPosInd::~GearPosInd() = default;

void GearPosInd::Layout()
{
    const int l = rect_.left;
    const int t = rect_.top;
    const int r = rect_.right;
    const int b = rect_.bottom;
    const int width = SaturatingSpan(l, r);
    const int height = SaturatingSpan(t, b);
    const double w = 0.125 * width;
    // The slope of the sides; a flat box gives NaN, saturated to 0 below.
    const double k =
        std::tan((90.0 - std::atan((width / 2.0) / height) / kDegToRad) * kDegToRad);
    const int cx = SaturatingAdd(l, width / 2);

    frame_ = rect_;
    top_ = {l, t, r, t};
    leftSide_ = {l, t, cx, b};
    rightSide_ = {r, t, cx, b};
    // Each hatch line drops from the top edge to a slanted side. With width 80 and height 60, w is
    // 10 and k is 60 / 40 = 1.5, so the left lines at 10, 20 and 30 are about 15, 30 and 45 long;
    // the right ones mirror them in slots 3 to 5.
    for (int n = 1; n <= 3; ++n) {
        const int y = SaturatingAdd(t, SaturateToInt(n * w * k));
        const int xLeft = SaturatingAdd(l, SaturateToInt(n * w));
        const int xRight = SaturatingAdd(l, SaturateToInt(width - n * w));
        hatch_[n - 1] = {xLeft, t, xLeft, y};
        hatch_[n + 2] = {xRight, t, xRight, y};
    }
    const int mx = SaturatingAdd(l, SaturateToInt(width / 2.0));
    centreLine_ = {mx, t, mx, b};
    // The stubs stand in for the full sides when the state is invalid.
    leftStub_ = {l, t, l + width / 9, t + height / 5};
    rightStub_ = {r, t, r - width / 9, t + height / 5};
    xxPoint_ = {cx, t};
}

bool GearPosInd::StateColour(int state, COLORREF& colour)
{
    switch (state) {
    case 0: colour = kGreen; return true;
    case 1:
    case 3: colour = kRed; return true;
    // Other states leave the colour untouched, and the false makes the callers draw nothing.
    default: return false;
    }
}

void GearPosInd::Line(const DisplayLine& line, COLORREF colour)
{
    context_->DrawLine(line, thinPenWidth_, colour);
}

bool GearPosInd::Begin(int state, bool valid, COLORREF& colour)
{
    if (context_ == nullptr) {
        return false;
    }
    // Validity is tested before the state, so an invalid gear shows the amber symbol whatever its
    // state number; returning false keeps the caller from drawing over it.
    if (!valid) {
        context_->DrawTextCentred(xxPoint_, "XX", kBlack, kAmber, kXxFont);
        Line(top_, kAmber);
        Line(leftStub_, kAmber);
        Line(rightStub_, kAmber);
        return false;
    }
    return StateColour(state, colour);
}

void GearPosInd::DrawFrame(int state, bool valid)
{
    COLORREF colour = 0;
    if (!Begin(state, valid, colour)) {
        return;
    }
    Line(top_, colour);
    Line(leftSide_, colour);
    Line(rightSide_, colour);
}

void GearPosInd::DrawHatched(int state, bool valid)
{
    COLORREF colour = 0;
    if (!Begin(state, valid, colour)) {
        return;
    }
    // The black triangle has to come first, since the outline and hatching are drawn over it.
    context_->DrawTriangle(frame_, kTriangleApexDown, kBlack);
    Line(top_, colour);
    Line(leftSide_, colour);
    Line(rightSide_, colour);
    for (const DisplayLine& hatch : hatch_) {
        Line(hatch, colour);
    }
    Line(centreLine_, colour);
}
