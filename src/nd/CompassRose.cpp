/*
 * Draws a compass scale whose values turn against the heading, together with the symbols that mark
 * directions on it. Layout turns design lengths into pixels for the current mode, so the arc flag
 * has to be set before it runs. Update stores the centre, radius and mode, draws the scale first
 * and then lays the symbols over it, each placed by At from the value minus the heading. The
 * separately called lubber line, aircraft symbol, inner circle and small arc labels reuse this
 * stored state. In arc mode a selected heading or course too far from the top becomes a number
 * instead of a symbol.
 */
#include "nd/CompassRose.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/ConfigControl.h"
#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

const char* const kRevisionHeader = "%Z% CompassRose QN6102 CompassRose.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% CompassRose QN6102 CompassRose.cpp $Revision: 1.1 $";


// Design lengths in percent of the square.
constexpr double kLubberLength = 4.0;
constexpr double kLubberTopArc = 13.0;
constexpr double kLubberTopRose = 10.0;
constexpr double kMajorTick = 2.0;
constexpr double kLabelOffset = 8.0;
constexpr double kInset = 38.0;
// Design units.
constexpr int kDiagonalSize = 10;
// Distances beyond the circle, scaled before use. They differ so that a course and a selected
// heading that are off scale on the same side do not land on the same point.
constexpr int kOffScaleMagenta = 110;
constexpr int kOffScaleCyan = 85;

// The ARC page's arc spans 45 degrees either side of the top; a symbol more
// than 40 degrees off the top goes to the arc's end as a number.
constexpr double kArcHalfSpan = 45.0;
constexpr double kOffScaleLimit = 40.0;
// The small ARC labels stay within 35 degrees of the top.
constexpr double kArcLabelSpan = 35.0;

constexpr int kAircraftPen = 4;

const char* const kRoseLabels[12] = {"0", "3", "6", "9", "12", "15", "18", "21", "24", "27", "30", "33"};

// Brought into 0..360 (also for values far outside one turn).
double Wrap360(double degrees)
{
    // fmod keeps the sign of its first argument, so -10 stays -10 and needs the added turn to
    // become 350.
    double d = std::fmod(degrees, 360.0);
    if (d < 0.0) {
        d += 360.0;
    }
    return d;
}

// Brought into -180..180.
double Wrap180(double degrees)
{
    // After fmod the value lies strictly within one turn either way, so a single correction is
    // enough: 310 becomes -50 and -350 becomes 10. Exactly 180 and -180 stay as they are.
    double d = std::fmod(degrees, 360.0);
    if (d > 180.0) {
        d -= 360.0;
    } else if (d < -180.0) {
        d += 360.0;
    }
    return d;
}

} // namespace

CompassRose::CompassRose() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

CompassRose::~CompassRose() = default;

void CompassRose::RegisterRevisions()
{
    static bool registered = false;
    ReportRevisionsOnce(registered, nullptr, {kRevisionHeader, kRevisionSource});
}

void CompassRose::Layout()
{
    lubberLength_ = DesignToPixels(kLubberLength);
    // The top depends on the mode, so switching between arc and full rose needs a new Layout
    // before the lubber line fits.
    PercentToPoint(50, arc_ ? kLubberTopArc : kLubberTopRose, lubberTop_);
    labelFont_ = fontCode_;
    smallFont_ = kSmallFont;
    majorTick_ = DesignToPixels(kMajorTick);
    // The added pixel keeps a minor tick visible when the major tick scales down to 0 or 1; a
    // major tick of 9 gives 5.
    minorTick_ = majorTick_ / 2 + 1;
    labelOffset_ = DesignToPixels(kLabelOffset);
    rosePenWidth_ = LimitInt(1, thinPenWidth_ / 2 + 1, 10);
    // At the very top, above the reach of the heading labels turning past.
    tru_.SetPosition(PlacementOn(context_, scale_, originX_, originY_, 7, 4, 50, 0.25));
    diagonalSize_ = ScaleLength(kDiagonalSize);
}

int CompassRose::GetInsetPixels() const
{
    return DesignToPixels(kInset);
}

// Screen y grows downwards, hence the minus before the cosine: 0 points up and 90 right, so radius
// 100 at 90 degrees lies 100 pixels right of the centre. Saturated arithmetic keeps extreme radii
// or centres from overflowing.
DisplayPoint CompassRose::At(int radius, double directionDeg) const
{
    const double t = directionDeg * kDegToRad;
    return {SaturatingAdd(centreX_, SaturateToInt(radius * std::sin(t))),
            SaturatingAdd(centreY_, -SaturateToInt(radius * std::cos(t)))};
}

void CompassRose::Line(DisplayPoint a, DisplayPoint b, int width, COLORREF colour) const
{
    context_->DrawLine({a.x, a.y, b.x, b.y}, width, colour);
}

void CompassRose::Update(const RoseInput& input)
{
    // Stored even without a context, because GetLabelReach and the separate drawing calls read
    // them later.
    centreX_ = input.centreX;
    centreY_ = input.centreY;
    radius_ = input.radius;
    arc_ = input.arc;
    trackDrawn_ = false;
    if (!context_) {
        return;
    }
    // A heading that is not a number counts as invalid.
    const double heading = std::isnan(input.heading) ? -401.0 : input.heading;

    DrawRose(heading);
    if (!arc_) {
        DrawDiagonalMarks();
    }
    // The test also drops the -999 default and a value that is not a number, since both
    // comparisons fail for the latter.
    if (IsShown(input.selectedHeading)) {
        DrawSelectedHeading(heading, input.selectedHeading);
    }
    if (IsShown(input.track)) {
        DrawTrack(heading, input.track);
    }
    if (IsShown(input.course)) {
        DrawCourse(heading, input.course);
    }
    // Only to a diamond of this cycle: an old one would point elsewhere.
    if (input.trackLine && trackDrawn_) {
        Line({centreX_, centreY_}, trackEnd_, 1, kGreen);
    }
    if (input.trueReference) {
        // Right of the approach label, with the box's line to spare.
        tru_.DrawFrom(SaturatingAdd(input.truLeftLimit, 2 * 2));
    }
}

void CompassRose::DrawRose(double heading)
{
    const COLORREF colour = heading > kInvalidHeadingLimit ? kWhite : kRed;
    const DisplayRect circle{SaturatingAdd(centreX_, -radius_), SaturatingAdd(centreY_, -radius_),
                             SaturatingAdd(centreX_, radius_), SaturatingAdd(centreY_, radius_)};
    DisplayPoint left = At(radius_, -kArcHalfSpan);
    DisplayPoint right = At(radius_, kArcHalfSpan);
    // An end beyond the left edge is pulled back to x = 0, which also moves the limits that onArc
    // compares against.
    left.x = left.x < 0 ? 0 : left.x;
    right.x = right.x < 0 ? 0 : right.x;
    if (arc_) {
        context_->DrawArc(circle, right, left, 1, colour);
    } else {
        // An outline only: the map inside stays.
        context_->DrawEllipseOutline(circle, rosePenWidth_, colour);
    }
    // The ARC page shows only the ticks on its arc.
    const auto onArc = [&](DisplayPoint inner) {
        // The x range alone would also admit ticks near the bottom of the circle, such as those at
        // 180 degrees; the y test rejects them.
        return !arc_ || (inner.x >= left.x && inner.x <= right.x && inner.y <= centreY_);
    };

    for (int d = 0; d < 360; d += 10) {
        const double direction = d - heading;
        const DisplayPoint inner = At(radius_, direction);
        if (!onArc(inner)) {
            continue;
        }
        Line(inner, At(SaturatingAdd(radius_, majorTick_), direction), rosePenWidth_, colour);
        // Without a valid heading the red scale carries no numbers. Index d / 30 picks the label
        // in tens of degrees, so 90 gives entry 3, "9".
        if (heading > kInvalidHeadingLimit && d % 30 == 0) {
            DrawRoseLabel(direction, kRoseLabels[d / 30], labelFont_);
        }
    }
    for (int d = 5; d < 360; d += 10) {
        const double direction = d - heading;
        const DisplayPoint inner = At(radius_, direction);
        if (onArc(inner)) {
            Line(inner, At(SaturatingAdd(radius_, minorTick_), direction), rosePenWidth_, colour);
        }
    }
}

void CompassRose::DrawRoseLabel(double directionDeg, const char* text, int font)
{
    if (!context_ || !text) {
        return;
    }
    // A font other than the main label font sits a fifth closer to the circle: an offset of 40
    // becomes 32.
    const int radius = SaturatingAdd(radius_, font == labelFont_ ? labelOffset_ : labelOffset_ - labelOffset_ / 5);
    // Wider texts start further back so that they sit on their tick.
    const int tens = std::atoi(text) / 10;
    const double correction = tens == 0 ? 0.0 : (tens == 1 ? 0.2 : 0.3);
    const DisplayPoint at = At(radius, directionDeg - (font / 130.0 + correction));
    // Kept in degrees: the text turns by whole degrees, and 30 must not become 29.999.
    const double turn = Wrap360(directionDeg);
    context_->DrawRotatedText(at.x, at.y, text, font, kWhite, turn);
}

void CompassRose::DrawArcLabels(int centreX, int centreY, double heading)
{
    // The radius comes with the first Update: until then there is no arc.
    if (!context_ || !(heading > kInvalidHeadingLimit) || radius_ <= 0) {
        return;
    }
    // The centre is replaced at once, but the radius is still that of the previous Update.
    centreX_ = centreX;
    centreY_ = centreY;
    char text[8];
    for (int i = 0; i < 36; ++i) {
        // Multiples of 30 degrees are left out because DrawRose already labels them.
        if (i % 3 == 0) {
            continue;
        }
        const double direction = Wrap360(10.0 * i - heading);
        // The window wraps through 0, hence the two comparisons. With heading 10, label 35 lies at
        // 340 and is drawn, as is 04 at 30, while 05 at 40 is not.
        if (direction < kArcLabelSpan || direction > 360.0 - kArcLabelSpan) {
            SafeFormat(text, sizeof text, "%02d", i);
            DrawRoseLabel(direction, text, smallFont_);
        }
    }
}

void CompassRose::DrawLubberLine()
{
    if (!context_) {
        return;
    }
    Line(lubberTop_, {lubberTop_.x, SaturatingAdd(lubberTop_.y, lubberLength_)}, thickPenWidth_, kAmber);
}

void CompassRose::DrawAircraftSymbol()
{
    if (!context_) {
        return;
    }
    // Fixed pixel offsets, whatever the scale.
    const auto at = [this](int dx, int dy) -> DisplayPoint {
        return {SaturatingAdd(centreX_, dx), SaturatingAdd(centreY_, dy)};
    };
    Line(at(0, 32), at(0, -18), kAircraftPen, kYellow);
    Line(at(-20, 0), at(20, 0), kAircraftPen, kYellow);
    Line(at(-10, 25), at(10, 25), kAircraftPen, kYellow);
}

void CompassRose::DrawInnerCircle(int n, bool headingValid)
{
    if (!context_ || n <= 0) {
        return;
    }
    const int r = radius_ / n;
    context_->DrawEllipseOutline({SaturatingAdd(centreX_, -r), SaturatingAdd(centreY_, -r), SaturatingAdd(centreX_, r),
                                  SaturatingAdd(centreY_, r)},
                                 1, headingValid ? kWhite : kRed);
}

void CompassRose::DrawDiagonalMarks()
{
    const int t2 = 2 * diagonalSize_;
    // Each box touches the circle with its corner nearest the centre and
    // reaches t2 outwards in x (dx = 1 right, -1 left) and in y.
    const auto box = [t2](DisplayPoint p, int dx, int dy) -> DisplayRect {
        // The far corner may lie on either side of p, so the returned box sorts the two: p.x =
        // 100, t2 = 20 and dx = -1 give left 80 and right 100.
        const int x = SaturatingAdd(p.x, dx * t2);
        const int y = SaturatingAdd(p.y, dy * t2);
        return {dx > 0 ? p.x : x, dy > 0 ? p.y : y, dx > 0 ? x : p.x, dy > 0 ? y : p.y};
    };
    context_->DrawTriangle(box(At(radius_, 135.0), 1, 1), 2, kWhite);
    context_->DrawTriangle(box(At(radius_, 225.0), -1, 1), 3, kWhite);
    context_->DrawTriangle(box(At(radius_, 45.0), 1, -1), 0, kWhite);
    context_->DrawTriangle(box(At(radius_, -45.0), -1, -1), 1, kWhite);
}

bool CompassRose::OffScale(double heading, double value, bool magenta)
{
    if (!arc_) {
        return false;
    }
    // Negative means the value lies clockwise of the heading, on the right. Heading 350 and value
    // 40 give -310 + 620 / 1 only after wrapping 310 to -50, so the number goes to the right;
    // exactly 40 degrees off still gets the symbol. A true result tells the caller that the number
    // has been drawn and the symbol must be skipped.
    const double rel = Wrap180(heading - value);
    if (rel < -kOffScaleLimit) {
        DrawOffScaleValue(value, true, magenta);
        return true;
    }
    if (rel > kOffScaleLimit) {
        DrawOffScaleValue(value, false, magenta);
        return true;
    }
    return false;
}

void CompassRose::DrawSelectedHeading(double heading, double value)
{
    if (OffScale(heading, value, false)) {
        return;
    }
    // The apex touches the circle and the base lies d outside it; with radius 280 that is 10
    // pixels on the arc and 20 on the full rose.
    const int d = arc_ ? radius_ / 28 : radius_ / 14;
    const double half = arc_ ? 1.8 : 3.0;
    const double direction = value - heading;
    const DisplayPoint apex = At(radius_, direction);
    const DisplayPoint a = At(SaturatingAdd(radius_, d), direction - half);
    const DisplayPoint b = At(SaturatingAdd(radius_, d), direction + half);
    Line(apex, a, 1, kCyan);
    Line(apex, b, 1, kCyan);
    Line(a, b, 1, kCyan);
}

void CompassRose::DrawTrack(double heading, double value)
{
    const int d = arc_ ? radius_ / 34 : radius_ / 20;
    const double half = arc_ ? 1.0 : 2.0;
    const double direction = value - heading;
    const DisplayPoint outer = At(radius_, direction);
    const DisplayPoint a = At(SaturatingAdd(radius_, -d), direction - half);
    const DisplayPoint b = At(SaturatingAdd(radius_, -d), direction + half);
    // The diamond hangs inside the circle: with radius 340 on the arc, d is 10 and the inner
    // corner lies at 320. Update ends the track line at this corner, so it must be recorded before
    // the line is drawn.
    const DisplayPoint inner = At(SaturatingAdd(radius_, -2 * d), direction);
    for (const auto& [from, to] : {std::pair{outer, a}, std::pair{outer, b}, std::pair{a, inner}, std::pair{b, inner}}) {
        context_->DrawLinePrepared({from.x, from.y, to.x, to.y}, 2, kGreen);
    }
    trackEnd_ = inner;
    trackDrawn_ = true;
}

void CompassRose::DrawCourse(double heading, double value)
{
    if (OffScale(heading, value, true)) {
        return;
    }
    const int d = arc_ ? radius_ / 32 : radius_ / 18;
    const double half = arc_ ? 1.0 : 2.0;
    const double direction = value - heading;
    // The crossbar sits just past the first third of the stem: with radius 320 on the arc, d is
    // 10, the stem runs from 320 to 350 and the bar lies at 331.
    const int bar = SaturatingAdd(radius_, d + 1);
    Line(At(radius_, direction), At(SaturatingAdd(radius_, 3 * d), direction), thickPenWidth_, kMagenta);
    Line(At(bar, direction - half), At(bar, direction + half), thickPenWidth_, kMagenta);
}

void CompassRose::DrawOffScaleValue(double value, bool rightSide, bool magenta)
{
    const COLORREF colour = magenta ? kMagenta : kCyan;
    const int distance = SaturatingAdd(radius_, ScaleLength(magenta ? kOffScaleMagenta : kOffScaleCyan));
    // 30 degrees right of the top, or 35 left of it, in the context's polar
    // convention (0 down, 180 up).
    const DisplayPoint offset = CBaseDisplay::PolarToXY(distance, (rightSide ? 150.0 : 215.0) * kDegToRad);
    char text[16];
    SafeFormat(text, sizeof text, "%03d", SaturateToInt(value));
    context_->DrawRotatedText(SaturatingAdd(centreX_, offset.x), SaturatingAdd(centreY_, offset.y), text, smallFont_,
                              colour, rightSide ? 30.0 : 330.0);
}
