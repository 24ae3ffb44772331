/*
 * Draws the fuel-flow label, the unit and the value of one engine per call. Layout must have
 * placed the points first; a caller wanting both engines calls Draw once for each index.
 */
#include "ecam/a320/A320FuelFlow.h"

#include "display/CBaseDisplay.h"

namespace {

const char* const kRevisionSource = "%Z% A320EngLim QN-P-0023 A320EngLim.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% A320FuelFlow QN-P-0001-02 A320FuelFlow.h $Revision: 1.1 $";

} // namespace

A320FuelFlow::A320FuelFlow() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

A320FuelFlow::~A320FuelFlow() = default;

void A320FuelFlow::Layout()
{
    PercentToPoint(20.0, 50.0, values_[0]);
    PercentToPoint(80.0, 50.0, values_[1]);
    PercentToPoint(30.0, 15.0, label_);
    PercentToPoint(65.0, 20.0, unit_);
    CalcBoundingRect(rect_);
}

void A320FuelFlow::Draw(int engine, float value, int status, bool pounds)
{
    if (context_ == nullptr || engine < 0 || engine > 1) {
        return;
    }
    // Label and unit are drawn on every valid call, so they appear even if only one engine is
    // drawn.
    context_->DrawTextItem({label_.x, label_.y, "F.F.", kBlack, kWhite, kItemCentre | kItemFont213, kWhite});
    context_->DrawTextItem(
        {unit_.x, unit_.y, pounds ? "LBS/HR" : "KG/HR", kBlack, kCyan, kItemCentre | kItemFont160, kWhite});
    const DisplayPoint at = values_[engine];
    // Only status 1 replaces the number with crosses; any other status goes to DrawValue
    // unchanged.
    if (status == 1) {
        context_->DrawTextItem({at.x, at.y, " XX ", kBlack, kAmber, kItemCentre | kItemFont213, kWhite});
        return;
    }
    context_->DrawValue({at.x, at.y, value, status, kBlack, kItemCentre | kItemFont213, kWhite});
}
