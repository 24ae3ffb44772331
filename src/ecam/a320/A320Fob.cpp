/*
 * Draws the fuel-on-board line: a fixed label, the value or its crosses, and the unit. Layout
 * places the three points, and Draw then takes everything else from its arguments, keeping no
 * state between calls.
 */
#include "ecam/a320/A320Fob.h"

#include "display/CBaseDisplay.h"

namespace {

const char* const kRevisionSource = "%Z% A320Fob QN-P-0023 A320Fob.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% A320Fob QN-P-0001-02 A320Fob.h $Revision: 1.1 $";

} // namespace

A320Fob::A320Fob() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

A320Fob::~A320Fob() = default;

void A320Fob::Layout()
{
    PercentToPoint(0.0, 10.0, label_);
    PercentToPoint(35.0, 10.0, value_);
    PercentToPoint(75.0, 22.0, unit_);
    CalcBoundingRect(rect_);
}

void A320Fob::Draw(float value, int status, bool pounds)
{
    if (context_ == nullptr) {
        return;
    }
    context_->DrawTextItem({label_.x, label_.y, "FOB :", kBlack, kWhite, kItemFont213, kWhite});
    // A failed value reads as amber crosses; of the others only status 6 keeps its colour.
    const int shown = status == 1 ? 1 : (status == 6 ? 6 : 0);
    // Status 4, for example, arrives here as 0 and is drawn like a normal value, while 1 selects
    // the crosses.
    context_->DrawValueOrCrosses({value_.x, value_.y, value, shown, kBlack, kItemFont213, kWhite});
    context_->DrawTextItem({unit_.x, unit_.y, pounds ? "LBS" : "KG", kBlack, kCyan, kItemFont160, kWhite});
}
