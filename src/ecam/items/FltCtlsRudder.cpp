/*
 * Computes and draws the rudder gauge in two stages. Layout derives what depends on the box alone,
 * such as the scale, ticks, pivot and radii; Update turns its three inputs into angles and draws
 * the whole gauge. Both use PolarPoint, which converts an angle and a radius into a pixel relative
 * to pivot_. Layout therefore has to run before Update, and again after the box changes.
 */
#include "ecam/items/FltCtlsRudder.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/Units.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kRevisionHeader = "%Z% FltCtlsRudder QN-P-0001-03-1160 FltCtlsRudder.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% FltCtlsRudder QN-P-0001-03-1160 FltCtlsRudder.cpp $Revision: 1.1 $";

} // namespace

FltCtlsRudder::FltCtlsRudder() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

FltCtlsRudder::~FltCtlsRudder() = default;

DisplayPoint FltCtlsRudder::PolarPoint(double angle, double radius, double limit) const
{
    // NaN falls to 0: std::clamp keeps a NaN, so compare explicitly.
    const double a = angle != angle ? 0.0 : std::clamp(angle, -limit, limit) * kDegToRad;
    // Subtracting the sine term makes positive angles go left: at 45 degrees and radius 200 the
    // point is 141 left of the pivot and 141 below it.
    return {SaturatingSpan(SaturateToInt(std::sin(a) * radius), pivot_.x),
            SaturatingAdd(pivot_.y, SaturateToInt(std::cos(a) * radius))};
}

void FltCtlsRudder::Layout()
{
    const int l = rect_.left;
    const int t = rect_.top;
    const int r = rect_.right;
    const int b = rect_.bottom;
    const int w = SaturatingSpan(l, r);
    const int s6 = ScaleLength(6);
    const int s10 = ScaleLength(10);
    const int s40 = ScaleLength(40);
    const int s12 = ScaleLength(12);

    frame_ = rect_;
    // The scale's box is wider than the item: with w 300 it reaches 30 past each side and starts
    // 500 above the bottom. The division by 3 comes first and drops the remainder, so w 100 gives
    // 165.
    scaleRect_ = {l - w / 10, b - 5 * (w / 3), r + w / 10, b};
    scaleStart_ = {l - w / 10 + s40, b};
    scaleEnd_ = {r + w / 10 - s40, b};
    endArcRect_ = {scaleRect_.left - s6, scaleRect_.top - s6, scaleRect_.right + s6, scaleRect_.bottom + s6};
    leftArcStart_ = scaleStart_;
    leftArcEnd_ = {scaleStart_.x + s12, scaleStart_.y};
    rightArcStart_ = {scaleEnd_.x - s12, scaleEnd_.y};
    rightArcEnd_ = scaleEnd_;

    // PolarPoint reads pivot_, so this has to be set before the tick loop below.
    pivot_ = {l + w / 2, t};
    hinge_ = {pivot_.x - s10, t - s10, pivot_.x + s10, t + s10};
    radius0_ = static_cast<double>(b) - t;
    radius1_ = 1.15 * radius0_;

    const struct {
        double angle;
        double outer;
    } ticks[4] = {{52.0, 1.09}, {45.0, 1.08}, {-52.0, 1.09}, {-45.0, 1.08}};
    for (int i = 0; i < 4; ++i) {
        // The limit of 90 leaves these angles as they are. With a radius0_ of 200 the 52 degree
        // ticks run from radius 208 to 218.
        const DisplayPoint from = PolarPoint(ticks[i].angle, 1.04 * radius0_, 90.0);
        const DisplayPoint to = PolarPoint(ticks[i].angle, ticks[i].outer * radius0_, 90.0);
        ticks_[i] = {from.x, from.y, to.x, to.y};
    }
}

void FltCtlsRudder::Line(DisplayPoint from, DisplayPoint to, COLORREF colour)
{
    // Relies on the null check of context_ at the top of Update.
    context_->DrawLine({from.x, from.y, to.x, to.y}, thinPenWidth_, colour);
}

void FltCtlsRudder::Update(COLORREF colour, double rudder, double travelLimit, double trim)
{
    if (context_ == nullptr) {
        return;
    }
    context_->DrawArc(scaleRect_, scaleStart_, scaleEnd_, thinPenWidth_, kWhite);
    context_->DrawArc(endArcRect_, leftArcStart_, leftArcEnd_, thinPenWidth_, kWhite);
    context_->DrawArc(endArcRect_, rightArcStart_, rightArcEnd_, thinPenWidth_, kWhite);
    for (const DisplayLine& tick : ticks_) {
        context_->DrawLine(tick, thinPenWidth_, kWhite);
    }

    // A trim of 0.5 becomes 22.5 degrees; 1.5 would be 67.5 and is held at kClamp, 55.
    const double trimAngle = trim * kDegreesPerUnit;
    trimFrom_ = PolarPoint(trimAngle, radius0_, kClamp);
    trimTo_ = PolarPoint(trimAngle, radius1_, kClamp);
    Line(trimFrom_, trimTo_, kBlue);

    const double limit = travelLimit * kDegreesPerUnit;
    // One limit value gives a mark on either side of centre; a NaN puts both straight down.
    for (const double a : {limit, -limit}) {
        Line(PolarPoint(a, radius0_, kClamp), PolarPoint(a, radius1_, kClamp), colour);
    }

    const DisplayPoint tip = PolarPoint(rudder * kDegreesPerUnit, radius0_, kClamp);
    Line({pivot_.x - ScaleLength(10), frame_.top}, tip, colour);
    Line({pivot_.x + ScaleLength(10), frame_.top}, tip, colour);

    context_->DrawEllipseOutline(hinge_, thinPenWidth_, colour);
}
