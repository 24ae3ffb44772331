/*
 * Lays out and draws a circle with one straight stub that leaves it sideways or downward. The
 * length and direction setters return the item so that calls can be chained. Layout turns the
 * item's box into a circle and three candidate stubs, and the draw methods pick one of them. A new
 * length therefore needs another Layout, while a new direction shows at the next draw.
 */
#include "ecam/a320/A320FuelXfr.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"

#include <algorithm>

namespace {

const char* const kRevisionSource = "%Z% A320FuelXfr QN-P-0001-03-1118 A320FuelXfr.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% A320FuelXfr QN-P-0001-03-1118 A320FuelXfr.h $Revision: 1.1 $";

} // namespace

A320FuelXfr::A320FuelXfr() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}
A320FuelXfr::~A320FuelXfr() = default;

A320FuelXfr& A320FuelXfr::SetLength(int factor)
{
    factor_ = factor;
    return *this;
}

A320FuelXfr& A320FuelXfr::SetDirection(int direction)
{
    // Clamped because the value indexes sideStubs_: 5 becomes 1 and -3 becomes 0.
    direction_ = std::clamp(direction, 0, 1);
    return *this;
}

void A320FuelXfr::Layout()
{
    const DisplayRect& r = rect_;
    const int w = SaturatingSpan(r.left, r.right);
    // Multiplied as double so that a large factor cannot overflow int before the result is
    // saturated. A width of 20 with factor 4 gives a stub of 80.
    const int length = SaturateToInt(static_cast<double>(w) * factor_);
    const int half = w / 2;
    circle_ = r;
    // Half the width is also used downward from the top, which meets the circle's centre when the
    // box is square.
    const int midY = SaturatingAdd(r.top, half);
    // The direction is read when drawing, so both side stubs are kept.
    sideStubs_[0] = {r.right, midY, SaturatingAdd(r.right, length), midY};
    sideStubs_[1] = {r.left, midY, SaturatingAdd(r.left, -length), midY};
    const int midX = SaturatingAdd(r.left, half);
    downStub_ = {midX, r.bottom, midX, SaturatingAdd(r.bottom, length)};
}

void A320FuelXfr::Draw(const DisplayLine& stub, COLORREF colour)
{
    if (context_ == nullptr) {
        return;
    }
    context_->DrawEllipse(circle_, thinPenWidth_, colour);
    context_->DrawLine(stub, thinPenWidth_, colour);
}

void A320FuelXfr::DrawSideStub(COLORREF colour) { Draw(sideStubs_[direction_], colour); }

void A320FuelXfr::DrawDownStub(COLORREF colour) { Draw(downStub_, colour); }

void A320FuelXfr::DrawSideStubAmber() { DrawSideStub(kAmber); }

void A320FuelXfr::DrawDownStubAmber() { DrawDownStub(kAmber); }
