/*
 * Draws the unit captions for wheel values in one column, with a small circle as the degree sign
 * before the "C". Layout fixes three centre points and the circle, and the public draw methods
 * choose which captions appear after checking the context for the helpers.
 */
#include "ecam/items/WheelUnits.h"

#include "display/CBaseDisplay.h"

namespace {

const char* const kRevisionHeader = "%Z% WheelUnits QN7301 WheelUnits.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% WheelUnits QN7301 WheelUnits.cpp $Revision: 1.1 $";

} // namespace

WheelUnits::WheelUnits() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

WheelUnits::~WheelUnits() = default;

void WheelUnits::Layout()
{
    PercentToPoint(50, 10, upperPoint_);
    PercentToPoint(50, 40, middlePoint_);
    PercentToPoint(50, 70, lowerPoint_);
    // Without a context both sizes are 0 and the circle shrinks to a point.
    const int w = context_ ? context_->TextWidth(kFont, "C") : 0;
    const int h = context_ ? context_->TextHeight(kFont, "C") : 0;
    // With w 12, h 16 and the point at (100, 50), the circle spans (88, 50) to (94, 58).
    degreeCircle_ = {upperPoint_.x - w, upperPoint_.y, upperPoint_.x - w + w / 2, upperPoint_.y + h / 2};
}

void WheelUnits::DrawDegreeCircle()
{
    context_->DrawEllipseOutline(degreeCircle_, 1, kBlue);
}

void WheelUnits::Text(DisplayPoint at, const char* text, COLORREF colour)
{
    context_->DrawTextCentred(at, text, kBlack, colour, kFont);
}

void WheelUnits::DrawOutline()
{
    if (context_ == nullptr) {
        return;
    }
    DrawDegreeCircle();
    Text(upperPoint_, "C", kCyan);
    Text(middlePoint_, "R", kWhite);
    Text(lowerPoint_, "PSI", kCyan);
}

void WheelUnits::DrawUnitsA320()
{
    if (context_ == nullptr) {
        return;
    }
    DrawDegreeCircle();
    Text(upperPoint_, "C", kCyan);
    Text(middlePoint_, "REL", kCyan);
}

void WheelUnits::DrawPsi()
{
    if (context_ != nullptr) {
        Text(lowerPoint_, "PSI", kCyan);
    }
}
