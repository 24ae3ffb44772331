/*
 * Shows one outflow valve as a dial with a needle, a valve symbol and labels. Layout places the
 * dial first and then derives the base line and both circles from the dial's anchor points. The
 * three public update methods differ just in the flags and needle colour they pass to Draw, which
 * does the painting.
 */
#include "ecam/items/SdOutFlow.h"

#include "display/CBaseDisplay.h"
#include "foundation/ShownValue.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% SdOutFlow QN-P-0001-03-1160 SdOutFlow.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% SdOutFlow QN-P-0001-03-1160 SdOutFlow.cpp $Revision: 1.1 $";

constexpr SdTextFormat kLabelFormat{1, 1, 0, 0};

} // namespace

SdOutFlow::SdOutFlow() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}
SdOutFlow::~SdOutFlow() = default;

void SdOutFlow::Layout()
{
    DisplayRect r;
    CalcBoundingRect(r);
    ItemPlacementEx p;
    p.parentLeft = r.left;
    p.parentTop = r.top;
    p.parentRight = r.right;
    p.parentBottom = r.bottom;
    p.scale = scale_;
    p.originX = r.left;
    p.originY = r.top;
    p.context = context_;
    p.width = 150.0;
    p.height = 150.0;
    p.y = 25.0;
    dial_.SetPositionEx(p);
    dial_.SetScale(5, 0.0, 10.0);
    for (double v : {0.0, 2.5, 5.0, 7.5}) {
        dial_.AddTick(v, false, 10.0, kWhite);
    }
    dial_.SetThickArc().SetThickTicks();

    p.centreX = true;
    p.width = 5.0;
    p.height = 5.0;
    p.y = -20.0;
    sideLabel_.SetPositionEx(p);
    sideLabel_.SetText(sideText_, kLabelFormat);
    p.y = -45.0;
    man_.SetPositionEx(p);
    man_.SetText("MAN", kLabelFormat);

    DisplayPoint b;
    DisplayPoint rc;
    DisplayPoint t;
    dial_.GetBottomCentre(b);
    dial_.GetRightCentre(rc);
    dial_.GetTopCentre(t);
    // Both lines lie at the height of the dial's right centre; the base starts below the dial's
    // middle, the skin at the left edge.
    base_ = {b.x, rc.y, r.right, rc.y};
    skin_ = {r.left, rc.y, r.right, rc.y};
    const int n = SaturateToInt(6.0 * scale_ + 0.5);
    valveCentre_ = {b.x - n, rc.y - n, b.x + n, rc.y + n};
    valveTop_ = {t.x - n, t.y - n, t.x + n, t.y + n};
}

void SdOutFlow::SetSide(int side)
{
    // The buffer holds exactly three letters and the terminator, so a longer label would overrun
    // it. Layout sets the label from this buffer again, so the side may be chosen before or after
    // it.
    std::strcpy(sideText_, side == 0 ? "FWD" : "AFT");
    side_ = std::clamp(side, 0, 1);
    sideLabel_.SetText(sideText_, kLabelFormat);
    man_.SetText("MAN", kLabelFormat);
}

void SdOutFlow::Draw(double opening, bool showMan, bool manual, bool showLabel, COLORREF needle)
{
    if (context_ == nullptr) {
        return;
    }
    // An opening of 0.45 becomes 4.5 on the dial's scale of 0 to 10.
    const double v = opening * 10.0;
    // The black line comes first because it spans the full width at the height of the white base
    // line, which would otherwise be wiped out.
    context_->DrawLine(skin_, thickPenWidth_, kBlack);
    // NaN is tested separately because std::clamp would let it through; it shows as 0. An opening
    // of 1.2 gives 12 and is held at 10.
    dial_.DrawDialToNeedle({std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 10.0), kWhite, needle});
    if (showLabel) {
        sideLabel_.Draw(kWhite);
    }
    if (showMan && manual) {
        man_.Draw(kGreen);
    }
    context_->DrawLine(base_, thinPenWidth_, kWhite);
    context_->DrawEllipse(valveCentre_, thinPenWidth_, kWhite);
    context_->DrawEllipse(valveTop_, thickPenWidth_, kAmber);
}

void SdOutFlow::Update(double opening, bool manual)
{
    Draw(opening, true, manual, true, kGreen);
}

void SdOutFlow::UpdateA320(double opening, bool manual, bool showLabel, bool normal)
{
    Draw(opening, true, manual, showLabel, normal ? kGreen : kAmber);
}

void SdOutFlow::UpdatePlain(double opening)
{
    Draw(opening, false, false, true, kGreen);
}
