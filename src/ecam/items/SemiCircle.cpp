#include "ecam/items/SemiCircle.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/Limit.h"

#include <cmath>

namespace {

const char* const kRevisionHeader = "%Z% SemiCircle QN7319 SemiCircle.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% SemiCircle QN7319 SemiCircle.cpp $Revision: 1.1 $";

constexpr double kRingStart = 85.0; // 5 degrees below the horizontal
constexpr double kRingEnd = -85.0;

} // namespace

SemiCircle::SemiCircle() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

SemiCircle::~SemiCircle() = default;

void SemiCircle::SetArc(const SemiCircleSetup& setup)
{
    setup_ = setup;
    SetArcPoints();
}

void SemiCircle::SetArcPoints()
{
    bandStart_ = ArcPoint(cx_, cy_, radius_, setup_.bandStart);
    bandEnd_ = ArcPoint(cx_, cy_, radius_, setup_.bandEnd);
    bandShown_ = std::fabs(setup_.bandStart - setup_.bandEnd) > 1.0;
    const double angles[3] = {setup_.mark1Angle, setup_.mark2Angle, setup_.mark3Angle};
    const int inner = radius_ - PercentOf(radius_, 10);
    for (int i = 0; i < 3; ++i) {
        marks_[i].outer = ArcPoint(cx_, cy_, radius_, angles[i]);
        marks_[i].inner = ArcPoint(cx_, cy_, inner, angles[i]);
    }
    short flags = setup_.boxed ? 0x14 : 0x10;
    if (setup_.centred) {
        flags |= 0x01;
    }
    if (setup_.tenths) {
        flags |= 0x40;
    }
    valueFlags_ = flags;
}

void SemiCircle::Layout()
{
    PercentToPoint(50, 40, valueAnchor_);
    CalcBoundingRect(box_);
    cx_ = box_.left + SaturatingSpan(box_.left, box_.right) / 2;
    cy_ = box_.top + SaturatingSpan(box_.top, box_.bottom) / 2;
    radius_ = SaturatingSpan(box_.left, box_.right) / 2;
    DialSetupRecord dial;
    dial.centreX = cx_;
    dial.centreY = cy_;
    dial.radius = radius_;
    dial.maximum = setup_.max;
    dial.minimum = setup_.min;
    dial.spare = setup_.spare;
    dial.startAngle = setup_.startAngle;
    dial_.Setup(dial);
    ringStart_ = ArcPoint(cx_, cy_, radius_, kRingStart);
    ringEnd_ = ArcPoint(cx_, cy_, radius_, kRingEnd);
    SetArcPoints();
    centreBox_ = {SaturatingAdd(cx_, -ScaleLength(30)), SaturatingAdd(cy_, -ScaleLength(18)),
                  SaturatingAdd(cx_, ScaleLength(30)), SaturatingAdd(cy_, ScaleLength(18))};
}

SemiCircle& SemiCircle::HideValue()
{
    hideValue_ = true;
    return *this;
}

void SemiCircle::Update(float value, int status)
{
    value_ = value;
    status_ = status;
    Draw(false, NeedleMode::ByValue, kGreen, kBlack);
}

void SemiCircle::UpdateClamped(float value, int status, double min, double max)
{
    UpdateClampedFill(value, status, min, max, kBlack);
}

void SemiCircle::UpdateClampedFill(float value, int status, double min, double max, COLORREF fill)
{
    value_ = static_cast<float>(Limit(min, static_cast<double>(value), max));
    status_ = status;
    Draw(false, NeedleMode::ByValue, kGreen, fill);
}

void SemiCircle::UpdateNeedleColour(float value, int status, double min, double max, COLORREF needleColour)
{
    value_ = static_cast<float>(Limit(min, static_cast<double>(value), max));
    status_ = status;
    Draw(true, NeedleMode::Fixed, needleColour, kBlack);
}

void SemiCircle::Draw(bool whiteRing, NeedleMode mode, COLORREF needleColour, COLORREF fill)
{
    if (context_ == nullptr) {
        return;
    }
    const COLORREF ring = whiteRing || status_ == 0 ? kWhite : kAmber;
    context_->DrawArc(box_, ringStart_, ringEnd_, thinPenWidth_, ring);
    if (bandShown_) {
        context_->DrawArc(box_, bandStart_, bandEnd_, thickPenWidth_, kRed);
    }

    // The scale spreads 360 degrees over the range: half the value covers the
    // half circle.
    const double h = Limit(setup_.min, static_cast<double>(value_), setup_.max) / 2.0;
    DialNeedlePoint needle{cx_, cy_, h};
    if (setup_.pointer) {
        if (status_ != 5) {
            const int spread = PercentOf(radius_, 15);
            context_->DrawDialTick(needle, dial_, radius_ - spread, SaturatingAdd(radius_, spread), thickPenWidth_,
                                   kGreen);
        }
    } else if (status_ != 5 && context_->StatusColour(status_)) {
        if (mode == NeedleMode::Fixed) {
            context_->DrawDialNeedle(needle, dial_, needleColour);
        } else {
            context_->DrawDialValue(needle, dial_);
        }
    }

    context_->FillRect(centreBox_, fill);

    if (!hideValue_) {
        ValueItem item;
        item.x = valueAnchor_.x;
        item.y = valueAnchor_.y;
        item.value = value_;
        item.status = status_;
        item.background = kBlack;
        item.flags = valueFlags_;
        item.lineColour = status_ == 0 ? kWhite : kAmber;
        context_->DrawValue(item);
    }

    const bool shown[3] = {setup_.mark1Shown, setup_.mark2Shown, setup_.mark3Shown};
    const COLORREF colours[3] = {setup_.mark1Colour, setup_.mark2Colour, setup_.mark3Colour};
    for (int i = 0; i < 3; ++i) {
        if (shown[i]) {
            context_->DrawLine({marks_[i].outer.x, marks_[i].outer.y, marks_[i].inner.x, marks_[i].inner.y},
                               thickPenWidth_, colours[i]);
        }
    }
}
