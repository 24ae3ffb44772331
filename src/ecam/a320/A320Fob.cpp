#include "ecam/a320/A320Fob.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"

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
    // Only status 6 keeps its colour; everything else, failed included, is green.
    context_->DrawValue({value_.x, value_.y, value, status == 6 ? 6 : 0, kBlack, kItemFont213, kWhite});
    if (status == 1) {
        const int x = SaturatingAdd(value_.x, -ScaleLength(5));
        const int top = SaturatingAdd(value_.y, -ScaleLength(2));
        const int bottom = SaturatingAdd(top, ScaleLength(35));
        context_->DrawLine({x, top, x, bottom}, 1, kAmber);
        context_->DrawLine({x, bottom, SaturatingAdd(value_.x, ScaleLength(90)), bottom}, 1, kAmber);
    }
    context_->DrawTextItem({unit_.x, unit_.y, pounds ? "LBS" : "KG", kBlack, kCyan, kItemFont160, kWhite});
}
