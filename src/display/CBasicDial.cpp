#include "display/CBasicDial.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/Limit.h"

#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% BasicDial QN2136 CBasicDial.h $Revision: 1.2 $";
const char* const kRevisionSource = "%Z% BasicDial QN2136 CBasicDial.cpp $Revision: 1.4 $";

constexpr short kValueFlags = kItemCentre | kItemFont213;
constexpr const char* kFailureText = "  xx ";
constexpr int kNeedleWidth = 3;

} // namespace

CBasicDial::CBasicDial() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

CBasicDial::~CBasicDial() = default;

void CBasicDial::SetConfig(const BasicDialConfig& config)
{
    config_ = config;
    config_.arcFactor = 360.0 / (config.arcEnd - config.arcStart);
}

void CBasicDial::Layout()
{
    PercentToPoint(50, 40, upperPoint_);
    PercentToPoint(50, 60, lowerPoint_);
    CalcBoundingRect(box_);
    const int halfWidth = static_cast<int>((static_cast<long long>(box_.right) - box_.left) / 2);
    const int halfHeight = static_cast<int>((static_cast<long long>(box_.bottom) - box_.top) / 2);
    dialCentreX_ = SaturatingAdd(box_.left, halfWidth);
    dialCentreY_ = SaturatingAdd(box_.top, halfHeight);
    dialRadius_ = halfWidth;

    config_.dial.centreX = dialCentreX_;
    config_.dial.centreY = dialCentreY_;
    config_.dial.radius = dialRadius_;
    dial_.Setup(config_.dial);

    arcStartPoint_ = ArcPoint(dialCentreX_, dialCentreY_, dialRadius_, config_.arcStart);
    arcEndPoint_ = ArcPoint(dialCentreX_, dialCentreY_, dialRadius_, config_.arcEnd);
    redStartPoint_ = ArcPoint(dialCentreX_, dialCentreY_, dialRadius_, config_.redBandStart);
    redEndPoint_ = ArcPoint(dialCentreX_, dialCentreY_, dialRadius_, config_.redBandEnd);
    const int tickInnerRadius = dialRadius_ - dialRadius_ * 10 / 100;
    for (int i = 0; i < 3; ++i) {
        tickOuter_[i] = ArcPoint(dialCentreX_, dialCentreY_, dialRadius_, config_.tickAngles[i]);
        tickInner_[i] = ArcPoint(dialCentreX_, dialCentreY_, tickInnerRadius, config_.tickAngles[i]);
    }

    valueBox_.left = SaturatingAdd(upperPoint_.x, -ScaleLength(30));
    valueBox_.right = SaturatingAdd(valueBox_.left, ScaleLength(70));
    valueBox_.top = SaturatingAdd(upperPoint_.y, -ScaleLength(6));
    valueBox_.bottom = SaturatingAdd(valueBox_.top, ScaleLength(40));
    needleInner_ = ScaleLength(50);
    needleOuter_ = ScaleLength(90);
    targetInner_ = ScaleLength(70);
    targetOuter_ = ScaleLength(90);
    const int labelRadius = SaturatingAdd(dialRadius_, -ScaleLength(12));
    for (int i = 0; i < 2; ++i) {
        labelPoints_[i] = ArcPoint(dialCentreX_, dialCentreY_, labelRadius, config_.labelAngles[i]);
    }
    SetArcGeometry(6, dialRadius_, dialCentreX_, dialCentreY_);
}

void CBasicDial::Draw(const BasicDialValue& value, COLORREF colour)
{
    value_ = value;
    statusColour_ = GetWhiteStatusColour(value.status);
    DrawDial(value.status == 1 ? kAmber : colour, false);
}

void CBasicDial::DrawDefault(const BasicDialValue& value)
{
    value_ = value;
    statusColour_ = GetWhiteStatusColour(value.status);
    DrawDial(value.status == 1 ? kAmber : statusColour_, true);
}

void CBasicDial::DrawNeedle(double value, COLORREF colour)
{
    DisplayPoint tip;
    if (dial_.ValueToRimPoint(value, tip)) {
        context_->DrawLine({dial_.GetCentreX(), dial_.GetCentreY(), tip.x, tip.y}, kNeedleWidth, colour);
    }
}

void CBasicDial::DrawTick(double value, int innerRadius, int outerRadius, int width, COLORREF colour)
{
    DisplayPoint inner;
    DisplayPoint outer;
    if (dial_.ValueToPoint(value, inner, innerRadius) && dial_.ValueToPoint(value, outer, outerRadius)) {
        context_->DrawLine({inner.x, inner.y, outer.x, outer.y}, width, colour);
    }
}

void CBasicDial::DrawDial(COLORREF colour, bool useDefault)
{
    if (!context_) {
        return;
    }
    const int status = value_.status;

    // Arc and red band.
    if (status == 1) {
        context_->DrawArc(box_, arcStartPoint_, arcEndPoint_, thinPenWidth_, kAmber);
    } else {
        context_->DrawArc(box_, arcStartPoint_, arcEndPoint_, thinPenWidth_, colour);
        // The band runs from its second angle to its first: handed over
        // swapped, it covers start to end counter-clockwise like the arc.
        if (!useDefault && config_.redBandStart * config_.redBandEnd > 1.0) {
            DrawArc(config_.redBandEnd, config_.redBandStart, kRed);
        }
        if (useDefault && config_.redBandOnDefault) {
            context_->DrawArc(box_, redStartPoint_, redEndPoint_, thickPenWidth_, kRed);
        }
    }

    // Value box.
    if (status != 6) {
        const DisplayPoint at = config_.upperValueBox ? upperPoint_ : lowerPoint_;
        if (status != 1) {
            context_->DrawValue({at.x, at.y, value_.value, status, kBlack, kValueFlags, colour});
        } else if (config_.failureText) {
            context_->DrawTextItem({at.x, at.y, kFailureText, kBlack, kAmber, kValueFlags, kAmber});
        }
    }

    // Needle. Statuses without a needle colour (2, 3 and unknown codes) get none.
    if (status != 1) {
        bool drawNeedle = true;
        COLORREF needleColour = colour;
        switch (status) {
        case 0:
            needleColour = kGreen;
            break;
        case 4:
            needleColour = kAmber;
            break;
        case 5:
            needleColour = kRed;
            break;
        case 6:
            break;
        default:
            drawNeedle = false;
            break;
        }
        if (drawNeedle) {
            if (config_.upperValueBox) {
                context_->FillRect(valueBox_, kBlack);
            }
            const double limited = Limit(config_.needleMinimum, value_.value, config_.needleMaximum);
            const double needleValue = limited / config_.arcFactor;
            if (config_.fullNeedle) {
                DrawNeedle(needleValue, needleColour);
            } else {
                DrawTick(needleValue, needleInner_, needleOuter_, thickPenWidth_, needleColour);
            }
        }
    }

    if (config_.drawTicks) {
        for (int i = 0; i < 3; ++i) {
            context_->DrawLine({tickOuter_[i].x, tickOuter_[i].y, tickInner_[i].x, tickInner_[i].y}, thickPenWidth_,
                               colour);
        }
    }

    if (config_.targetMark) {
        DrawTick(target_ / config_.arcFactor, targetInner_, targetOuter_, thickPenWidth_, kAmber);
    }

    if (config_.drawLabels) {
        COLORREF labelColour = kRed;
        if (colour == kGreen || colour == kWhite) {
            labelColour = kWhite;
        } else if (colour == kAmber) {
            labelColour = kAmber;
        }
        for (int i = 0; i < 2; ++i) {
            char label[sizeof config_.labels[i] + 1] = {};
            std::memcpy(label, config_.labels[i], sizeof config_.labels[i]);
            context_->DrawTextCentred(labelPoints_[i], label, kBlack, labelColour, kFontSmall);
        }
    }
}
