/*
 * Combines a dial, a temperature readout, two connecting lines and optional "H" and "C" letters
 * into one indicator. Layout places the parts from the item's bounding rectangle and stores the
 * line and letter positions; Update paints them with the current values. The Show and Hide methods
 * only set flags that Update reads.
 */
#include "ecam/items/TempCtl.h"

#include "display/CBaseDisplay.h"

namespace {

const char* const kRevisionHeader = "%Z% TempCtl QN-P-0001-03-1160 TempCtl.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% TempCtl QN-P-0001-03-1160 TempCtl.cpp $Revision: 1.1 $";

} // namespace

TempCtl::TempCtl() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

TempCtl::~TempCtl() = default;

void TempCtl::Layout()
{
    DisplayRect r;
    CalcBoundingRect(r);
    // The dial starts a third of the way down and is as high as it is wide. Multiplying before
    // dividing matters in integers: a height of 100 gives 1000 / 30 = 33, whereas 10 / 30 alone
    // would be 0.
    dial_.SetPosition(PlacementOn(context_, scale_, r.left, r.top + ((r.bottom - r.top) * 10) / 30, width_, width_, 0.0,
                                  0.0));
    dial_.SetScale(1, 0.0, 100.0);
    dial_.SetNeedleHead(30.0);

    ItemPlacementEx p;
    p.centreX = true;
    p.parentLeft = r.left;
    p.parentTop = r.top;
    p.parentRight = r.right;
    p.parentBottom = r.bottom;
    p.width = 5.0;
    p.height = 5.0;
    p.scale = scale_;
    p.originX = r.left;
    p.originY = r.top;
    p.context = context_;
    temperature_.SetPositionEx(p);
    temperature_.SetFormat({1, 0, 0, 1});

    int centre[2] = {0, 0};
    // The dial must already be positioned, because the stem and top line start from points read
    // back from it.
    dial_.GetCentre(centre);
    DisplayPoint bottom;
    GetBottomCentre(bottom);
    stem_ = {centre[0], centre[1], bottom.x, bottom.y};
    coldPoint_ = {r.left - ScaleLength(12), centre[1] - ScaleLength(10)};
    hotPoint_ = {r.right + ScaleLength(8), centre[1] - ScaleLength(10)};
    DisplayPoint dialTop;
    dial_.GetTopCentre(dialTop);
    topLine_ = {dialTop.x, dialTop.y, dialTop.x, dialTop.y - ScaleLength(8)};
}

// One-way switch: no method here shows the temperature again.
TempCtl& TempCtl::HideTemperature()
{
    showTemperature_ = false;
    return *this;
}

TempCtl& TempCtl::ShowHot()
{
    showHot_ = true;
    return *this;
}

TempCtl& TempCtl::ShowCold()
{
    showCold_ = true;
    return *this;
}

void TempCtl::Update(float ductTemperature, float valvePosition, COLORREF lineColour)
{
    if (context_ == nullptr) {
        return;
    }
    dial_.DrawDial({valvePosition, kWhite, kGreen});
    if (showTemperature_) {
        temperature_.DrawValue(ductTemperature);
    }
    // Drawn after the dial, so the stem lies over it from the centre downwards. Only this line
    // takes the caller's colour.
    context_->DrawLine(stem_, thinPenWidth_, lineColour);
    context_->DrawLine(topLine_, thinPenWidth_, kWhite);
    if (showHot_) {
        context_->DrawTextXY(hotPoint_.x, hotPoint_.y, "H", kBlack, kWhite, kFontSmall);
    }
    if (showCold_) {
        context_->DrawTextXY(coldPoint_.x, coldPoint_.y, "C", kBlack, kWhite, kFontSmall);
    }
}
