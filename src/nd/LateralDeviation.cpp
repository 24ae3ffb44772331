/*
 * Draws a course pointer with its deviation bar about the centre of the item's rectangle. Layout
 * fixes the centre and the design lengths, and Update takes over one record and draws from it. The
 * order in Update matters: DrawPointer leaves slope_, halfRadius_ and headOffsetX_, which the bar,
 * its arrowhead and the cross tick then read. Offsets from PolarToXY and offsets worked out from
 * slope_ treat the sign of y differently, so the two must not be mixed.
 */
#include "nd/LateralDeviation.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/Limit.h"
#include "foundation/Units.h"

#include <cmath>
#include <numbers>

namespace {

const char* const kRevisionHeader = "%Z% LateralDeviation QN6118 LateralDeviation.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% LateralDeviation QN6118 LateralDeviation.cpp $Revision: 1.1 $";

// Thirty degrees, the angle between the bar and each stroke of its arrowhead.
constexpr double kSixth = std::numbers::pi / 6.0;

// Design lengths in percent of the square.
constexpr double kLineWidth = 1.0;
constexpr double kBarHalfLength = 12.0;
constexpr double kTickHalfLength = 3.0;

} // namespace

LateralDeviation::LateralDeviation() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

LateralDeviation::~LateralDeviation() = default;

const char* LateralDeviation::GetSourceRevision()
{
    return kRevisionSource;
}

const char* LateralDeviation::GetHeaderRevision()
{
    return kRevisionHeader;
}

void LateralDeviation::Layout()
{
    // Half the span is added to the near edge, since a sum of both edges could overflow before it
    // is halved.
    centreX_ = SaturatingAdd(rect_.left, SaturatingSpan(rect_.left, rect_.right) / 2);
    centreY_ = SaturatingAdd(rect_.top, SaturatingSpan(rect_.top, rect_.bottom) / 2);
    lineWidth_ = DesignToPixels(kLineWidth);
    barHalfLength_ = DesignToPixels(kBarHalfLength);
    tickHalfLength_ = DesignToPixels(kTickHalfLength);
}

COLORREF LateralDeviation::StyleColour() const
{
    return vorStyle_ ? kCyan : kMagenta;
}

void LateralDeviation::Line(int x1, int y1, int x2, int y2) const
{
    context_->DrawLine({x1, y1, x2, y2}, lineWidth_, StyleColour());
}

void LateralDeviation::Update(const LateralDeviationRecord& record)
{
    vorStyle_ = record.vorStyle;
    toFrom_ = record.toFrom;
    // A radius of 200 puts the outer dots at 98 and the inner ones at 50. Both are set before the
    // context is tested, so they can be read without one.
    outerDot_ = record.radius / 2 - 2;
    innerDot_ = record.radius / 4;
    if (!context_) {
        return;
    }
    // The direction across the course, in the context's polar convention.
    const double across = (record.heading - record.course) * kDegToRad + kHalfPi;
    DrawDots(across, record.radius);
    DrawPointer(record.course, record.heading, record.radius);
    // Without a valid deviation the bar and its arrowhead are left out; the dots, pointer and tick
    // stay.
    if (record.deviationValid) {
        DrawBar(record.deviation, across);
    }
    DrawCrossTick(across);
}

void LateralDeviation::DrawDots(double across, int radius)
{
    const DisplayPoint outer = CBaseDisplay::PolarToXY(outerDot_, across);
    const DisplayPoint inner = CBaseDisplay::PolarToXY(innerDot_, across);
    const int dot = radius / 30;
    // Each point is also mirrored through the centre, which makes four dots. The y offset is added
    // here but subtracted in DrawPointer, because the angle here is taken from heading minus
    // course and there from course minus heading.
    for (const DisplayPoint p : {outer, inner}) {
        context_->DrawCircle(SaturatingAdd(centreX_, p.x), SaturatingAdd(centreY_, p.y), dot, 1, kWhite);
        context_->DrawCircle(SaturatingAdd(centreX_, -p.x), SaturatingAdd(centreY_, -p.y), dot, 1, kWhite);
    }
}

void LateralDeviation::DrawPointer(double course, double heading, int radius)
{
    halfRadius_ = radius / 2;
    // With a radius of 200 the head runs from 200 in to 80, and the tail mirrors it, which leaves
    // the middle free for the bar.
    const int inner = halfRadius_ * 8 / 10;
    const double b = (course - heading) * kDegToRad;
    const DisplayPoint p = CBaseDisplay::PolarToXY(radius, b);
    const DisplayPoint q = CBaseDisplay::PolarToXY(inner, b);
    head_ = {SaturatingAdd(centreX_, p.x), SaturatingAdd(centreY_, -p.y), SaturatingAdd(centreX_, q.x),
             SaturatingAdd(centreY_, -q.y)};
    tail_ = {SaturatingAdd(centreX_, -p.x), SaturatingAdd(centreY_, p.y), SaturatingAdd(centreX_, -q.x),
             SaturatingAdd(centreY_, q.y)};
    context_->DrawLinePrepared(head_, lineWidth_, StyleColour());
    context_->DrawLinePrepared(tail_, lineWidth_, StyleColour());
    headOffsetX_ = p.x;
    // The pointer's slope on the screen; the small term keeps a vertical
    // pointer from dividing by zero.
    const double dy = static_cast<double>(head_.y1) - tail_.y1;
    const double dx = static_cast<double>(head_.x1) - tail_.x1;
    // The arctangent gives the line's tilt between -90 and 90 degrees, but not which end is the
    // head; headOffsetX_ keeps that. Screen y grows downwards, hence the minus: a head at (300,
    // 100) and a tail at (100, 300) give 45 degrees.
    slope_ = std::atan(-dy / (dx + 1e-10));
}

void LateralDeviation::DrawBar(double deviation, double across)
{
    const double perUnit = outerDot_ / (vorStyle_ ? kVorFullScale : kIlsFullScale);
    // Held at the outer dots whatever the deviation handed in.
    const int offset = LimitInt(-outerDot_, SaturateToInt(0.0 - deviation * perUnit), outerDot_);
    const DisplayPoint o = CBaseDisplay::PolarToXY(offset, across);
    barCentre_ = {SaturatingAdd(centreX_, o.x), SaturatingAdd(centreY_, o.y)};
    // The cosine of slope_ is not negative, so low is the left end of the bar and high the right
    // one.
    const int c = SaturateToInt(std::cos(slope_) * barHalfLength_);
    const int n = SaturateToInt(std::sin(slope_) * barHalfLength_);
    const DisplayPoint low{SaturatingAdd(barCentre_.x, -c), SaturatingAdd(barCentre_.y, n)};
    const DisplayPoint high{SaturatingAdd(barCentre_.x, c), SaturatingAdd(barCentre_.y, -n)};
    Line(low.x, low.y, high.x, high.y);
    if (vorStyle_) {
        DrawArrowhead(low, high);
    }
}

void LateralDeviation::DrawArrowhead(DisplayPoint low, DisplayPoint high)
{
    const double length = barHalfLength_ / 5.0;
    DisplayPoint a1{SaturateToInt(std::cos(slope_ + kSixth) * length), SaturateToInt(std::sin(slope_ + kSixth) * length)};
    DisplayPoint a2{SaturateToInt(std::cos(slope_ - kSixth) * length), SaturateToInt(std::sin(slope_ - kSixth) * length)};
    // The tip goes to the bar's end on the course's side when TO, the other
    // one when FROM; which end that is turns with the pointer's head.
    const bool headLeft = headOffsetX_ < 0;
    const bool tipAtLow = toFrom_ ? headLeft : !headLeft;
    const DisplayPoint tip = tipAtLow ? low : high;
    // The strokes are worked out to run from the low end into the bar; at the high end they are
    // turned round to run inwards too.
    if (!tipAtLow) {
        a1 = {-a1.x, -a1.y};
        a2 = {-a2.x, -a2.y};
    }
    for (const DisplayPoint a : {a1, a2}) {
        context_->DrawLine({SaturatingAdd(tip.x, a.x), SaturatingAdd(tip.y, -a.y), tip.x, tip.y}, lineWidth_, kCyan);
    }
}

void LateralDeviation::DrawCrossTick(double across)
{
    // A quarter turn on from across lies along the pointer, so the tick sits on it at half the
    // radius and is drawn at right angles to it.
    const DisplayPoint o = CBaseDisplay::PolarToXY(halfRadius_, across + kHalfPi);
    const int x = SaturatingAdd(centreX_, o.x);
    const int y = SaturatingAdd(centreY_, o.y);
    const int ct = SaturateToInt(tickHalfLength_ * std::cos(slope_ + kHalfPi));
    const int nt = SaturateToInt(tickHalfLength_ * std::sin(slope_ + kHalfPi));
    Line(SaturatingAdd(x, -ct), SaturatingAdd(y, nt), SaturatingAdd(x, ct), SaturatingAdd(y, -nt));
}
