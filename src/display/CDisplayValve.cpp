#include "display/CDisplayValve.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/Units.h"

namespace {

const char* const kRevisionHeader = "%Z% DisplayValve QN2134 CDisplayValve.h $Revision: 1.2 $";
const char* const kRevisionSource = "%Z% DisplayValve QN2134 CDisplayValve.cpp $Revision: 1.2 $";

} // namespace

CDisplayValve::CDisplayValve() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

CDisplayValve::CDisplayValve(const char* sourceRevision, const char* headerRevision)
    : CBaseDisplayItem(sourceRevision, headerRevision)
{
}

CDisplayValve::~CDisplayValve() = default;

void CDisplayValve::Layout()
{
    DisplayPoint centre;
    PercentToPoint(50, 50, centre);
    const int radius = pixelWidth_ / 2;
    const DisplayPoint upperLeft = CBaseDisplay::PolarToXY(radius, -135.0 * kDegToRad);
    const DisplayPoint lowerRight = CBaseDisplay::PolarToXY(radius, 45.0 * kDegToRad);
    diagonalStart_ = {SaturatingAdd(centre.x, upperLeft.x), SaturatingAdd(centre.y, upperLeft.y)};
    diagonalEnd_ = {SaturatingAdd(centre.x, lowerRight.x), SaturatingAdd(centre.y, lowerRight.y)};
    PercentToPoint(50, 0, top_);
    PercentToPoint(0, 50, left_);
    PercentToPoint(100, 50, right_);
    PercentToPoint(50, 100, bottom_);
}

void CDisplayValve::DrawBar(int state, COLORREF colour)
{
    if (!context_ || state < 0 || state > 5) {
        return;
    }
    // Outlined only: a fill would take whatever brush was left selected.
    context_->DrawEllipseOutline(rect_, thinPenWidth_, colour);
    DisplayLine bar;
    switch (state % 3) {
    case 0:
        bar = {bottom_.x, bottom_.y, top_.x, top_.y};
        break;
    case 1:
        bar = {left_.x, left_.y, right_.x, right_.y};
        break;
    default:
        bar = {diagonalStart_.x, diagonalStart_.y, diagonalEnd_.x, diagonalEnd_.y};
        break;
    }
    context_->DrawLine(bar, thinPenWidth_, colour);
}

void CDisplayValve::SetDrawState(int state)
{
    DrawBar(state, state < 3 ? kGreen : kAmber);
}

void CDisplayValve::SetDrawStateColour(int state, COLORREF colour)
{
    DrawBar(state, colour);
}

void CDisplayValve::SetValveState(int status)
{
    switch (status) {
    case 1:
    case 4:
        SetDrawState(0);
        break;
    case 2:
    case 3:
        SetDrawState(1);
        break;
    case 5:
        SetDrawState(5);
        break;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
        SetDrawState(2);
        break;
    default:
        break;
    }
}
