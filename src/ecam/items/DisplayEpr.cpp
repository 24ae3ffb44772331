/*
 * Draws an EPR dial in two styles from one record. Layout works out the fixed geometry and must
 * come before either update. Update and UpdateA320 store the record in record_, from which the
 * digits, needle, command circle and maximum mark are then drawn. Needle, circle, trend and target
 * arc share the uneven scale of DialValue, while the maximum mark does not. The field
 * trendOrTarget is a trend to Update and a target to UpdateA320.
 */
#include "ecam/items/DisplayEpr.h"
#include "ecam/items/EngineTrend.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"

#include <cmath>

namespace {

// Reported under the N1 dial's component name.
const char* const kRevisionHeader = "%Z% DisplayN1Data QN7306 DisplayEpr.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayN1Data QN7306 DisplayEpr.cpp $Revision: 1.1 $";

// In turn the marks for 1.0, 1.1, 1.2, 1.4, 1.6 and 1.8. DialValue puts the last five 0.2 apart,
// which matches their spacing of about 45 degrees; a change to one needs the other changed too.
constexpr double kMarkAngles[6] = {-65, -90, -135, 179, 135, 90};

} // namespace

DisplayEpr::DisplayEpr() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

DisplayEpr::~DisplayEpr() = default;

// Maps an EPR, held to 0.8 to 1.9, to a dial value from 0.1 to 1.3. Up to 1.1 a full 0.1 is taken
// off, and from there to 1.2 the deduction shrinks to nothing, so that stretch gets double room:
// 1.1 gives 0.4, 1.15 gives 0.5 and 1.2 gives 0.6.
double DisplayEpr::DialValue(double epr)
{
    const double v = Limit(0.8, epr, 1.9);
    const double k = v < 1.2 ? std::fmin(1.2 - v, 0.1) : 0.0;
    return v - k - 0.6;
}

void DisplayEpr::Layout()
{
    cx_ = centreX_;
    cy_ = centreY_;
    // Slightly more than half the width: 190 pixels give a radius of 100.
    radius_ = pixelWidth_ * 10 / 19;
    DialSetupRecord setup;
    setup.centreX = cx_;
    setup.centreY = cy_;
    setup.radius = radius_;
    setup.maximum = 1.6;
    setup.minimum = 0.0;
    setup.startAngle = -179.0;
    dial_.Setup(setup);

    PercentToPoint(80, 65, valuePoint_);
    arcStart_ = ArcPoint(cx_, cy_, radius_, 90);
    arcEnd_ = ArcPoint(cx_, cy_, radius_, -45);
    for (int i = 0; i < 6; ++i) {
        marks_[i][0] = ArcPoint(cx_, cy_, radius_ - ScaleLength(14), kMarkAngles[i]);
        marks_[i][1] = ArcPoint(cx_, cy_, radius_ - ScaleLength(5), kMarkAngles[i]);
    }
    const int labelRadius = radius_ - ScaleLength(16);
    labels_[k14] = ArcPoint(cx_, cy_, labelRadius, 179);
    labels_[k18] = ArcPoint(cx_, cy_, labelRadius, 100);
    labels_[k18].x -= ScaleLength(15);
    labels_[k12] = ArcPoint(cx_, cy_, labelRadius, -135);
    labels_[k16] = ArcPoint(cx_, cy_, labelRadius, 135);
    labels_[k1] = ArcPoint(cx_, cy_, radius_ - ScaleLength(35), -75);
    legendPoint_ = {cx_ - ScaleLength(15), cy_ - ScaleLength(20)};

    // Sized from a sample with the shape of the "%5.3f" digits, so the box does not move as the
    // value changes.
    const int wx = context_ ? context_->TextWidth(kFontLarge, "X.XXX") : 0;
    const int h = context_ ? context_->CharHeight(kFontLarge) : 0;
    valueBox_.left = valuePoint_.x - wx / 2 - ScaleLength(7);
    valueBox_.right = valueBox_.left + wx + ScaleLength(12);
    valueBox_.top = valuePoint_.y - ScaleLength(3);
    valueBox_.bottom = valuePoint_.y + h + ScaleLength(3);

    markInner_ = ScaleLength(80);
    markOuter_ = ScaleLength(90);
    SetArcGeometry(6, radius_, cx_, cy_);
    // Sets the target arc 5 to 10 pixels outside the scale arc. A pen of 1 with a scaled length of
    // 3 gives 3, raised to 5.
    const int d = LimitInt(5, thinPenWidth_ * ScaleLength(3), 10);
    targetRect_ = {rect_.left - d, rect_.top - d, rect_.right + d, rect_.bottom + d};
}

// Takes an EPR, not a dial value; passing a converted value would apply the stretch twice.
DisplayPoint DisplayEpr::Point(double epr, int radius) const
{
    DisplayPoint p{cx_, cy_};
    dial_.ValueToPoint(DialValue(epr), p, radius);
    return p;
}

void DisplayEpr::Line(DisplayPoint a, DisplayPoint b, int width, COLORREF colour)
{
    context_->DrawLine({a.x, a.y, b.x, b.y}, width, colour);
}

// Status 0 gives white and digits, any other status amber. Status 1 shows XX and drops the six
// marks; the remaining codes keep the marks and leave the value box blank.
void DisplayEpr::Update(const EprRecord& record)
{
    record_ = record;
    if (context_ == nullptr) {
        return;
    }
    const COLORREF colour = record_.status == 0 ? kWhite : kAmber;
    context_->DrawArc(rect_, arcStart_, arcEnd_, thinPenWidth_, colour);
    DrawValue(false);
    DrawCommandCircle(kBlue);
    context_->DrawTextCentred(labels_[k14], "1.4", kBlack, colour, kFontSmall);
    context_->DrawTextCentred(labels_[k18], "1.8", kBlack, colour, kFontSmall);
    if (record_.status != 1) {
        DrawMarks(colour);
    }
    DrawNeedle();
    DrawMaxMark();
    DrawTrend();
    if (record_.avail != 0) {
        DrawLegend("AVAIL", kGreen, kWhite);
    }
}

void DisplayEpr::UpdateA320(const EprRecord& record)
{
    record_ = record;
    if (context_ == nullptr) {
        return;
    }
    const COLORREF colour = record_.status == 0 ? kWhite : kAmber;
    context_->DrawArc(rect_, arcStart_, arcEnd_, thinPenWidth_, colour);
    DrawValue(true);
    // The early return keeps this XX clear of the AVAIL and REV legends, which are drawn at the
    // same point.
    if (record_.status != 0) {
        context_->DrawTextCentred(legendPoint_, "XX", kBlack, kAmber, kFontLarge);
        return;
    }
    DrawCommandCircle(kWhite);
    context_->DrawTextCentred(labels_[k1], "1", kBlack, kWhite, kFontSmall);
    context_->DrawTextCentred(labels_[k12], "1.2", kBlack, kWhite, kFontSmall);
    context_->DrawTextCentred(labels_[k14], "1.4", kBlack, kWhite, kFontSmall);
    context_->DrawTextCentred(labels_[k16], "1.6", kBlack, kWhite, kFontSmall);
    DrawMarks(kWhite);
    DrawNeedle();
    DrawMaxMark();
    DrawTargetArc();
    // The legend box has room for one legend between the scale labels and
    // the value: the reverser's takes it.
    const bool reverser = record_.reverserFirst != 0 || record_.reverserSecond != 0;
    if (record_.avail != 0 && !reverser) {
        DrawLegend("AVAIL", kGreen, kWhite);
    }
    if (reverser) {
        // Amber only while the first flag stands alone; the second flag makes it green with or
        // without the first.
        const COLORREF rev = record_.reverserFirst != 0 && record_.reverserSecond == 0 ? kAmber : kGreen;
        DrawLegend("REV", rev, rev);
    }
}

void DisplayEpr::DrawValue(bool a320)
{
    if (record_.status == 0) {
        // Holds five characters, such as "1.234", and the terminator. The digits show the EPR as
        // received, so 2.0 reads "2.000" while the needle stops at the place for 1.9.
        char text[6];
        SafeFormat(text, sizeof text, "%5.3f", static_cast<double>(record_.epr));
        context_->DrawTextCentred(valuePoint_, text, kBlack, kGreen, kFontLarge);
        context_->DrawRectOutline(valueBox_, thinPenWidth_, kWhite);
        return;
    }
    if (a320) {
        context_->DrawTextCentred(valuePoint_, " XX  ", kBlack, kAmber, kFontLarge);
        return;
    }
    context_->DrawTextCentred(valuePoint_, record_.status == 1 ? " XX  " : "     ", kBlack, kAmber, kFontLarge);
    context_->DrawRectOutline(valueBox_, thinPenWidth_, kAmber);
}

void DisplayEpr::DrawCommandCircle(COLORREF colour)
{
    // Written as a negated comparison so that a NaN is refused along with values above 9.0.
    // Accepted values beyond the scale are drawn at its end.
    if (!(record_.command <= 9.0) || record_.status != 0) {
        return;
    }
    const DisplayPoint p = Point(record_.command, radius_ + thinPenWidth_ * ScaleLength(3));
    const int d = ScaleLength(8);
    context_->DrawEllipse({p.x - d, p.y - d, p.x + d, p.y + d}, thinPenWidth_, colour);
}

void DisplayEpr::DrawMarks(COLORREF colour)
{
    for (const auto& m : marks_) {
        Line(m[0], m[1], thickPenWidth_, colour);
    }
}

void DisplayEpr::DrawNeedle()
{
    if (context_->StatusColour(record_.status)) {
        context_->DrawDialValue({cx_, cy_, DialValue(record_.epr)}, dial_);
    }
}

void DisplayEpr::DrawMaxMark()
{
    // From 1.2 to 1.9 subtracting 0.6 agrees with DialValue. Below that the two differ: 1.1 gives
    // 0.5 here and 0.4 for the needle.
    if (record_.status == 1 || record_.max.shown == 0) {
        return;
    }
    // Not through the stretched scale.
    context_->DrawDialTick({0, 0, record_.max.value - 0.6}, dial_, markInner_, markOuter_, thinPenWidth_, kAmber);
}

void DisplayEpr::DrawTrend()
{
    const double trend = record_.trendOrTarget;
    // Trends smaller than 0.1 either way draw nothing, nor does a NaN.
    if (!(std::fabs(trend) >= 0.1)) {
        return;
    }
    DrawEngineTrend(
        context_, [this](double v, int r) { return Point(v, r); }, [this](int units) { return ScaleLength(units); },
        DisplayPoint{cx_, cy_}, radius_, thinPenWidth_, record_.epr, trend);
}

void DisplayEpr::DrawTargetArc()
{
    const double target = record_.trendOrTarget;
    if (!(std::fabs(target) >= 0.1) || record_.status != 0) {
        return;
    }
    const double epr = record_.epr;
    // The target is held between 0.9 and the maximum, whose value is used here whether or not its
    // mark is shown.
    const double t = Limit(0.9, target, static_cast<double>(record_.max.value));
    // Compares EPRs rather than dial values: a target within 0.01 of the current value gets
    // neither ticks nor arc.
    if (!(std::fabs(t - epr) >= 0.01)) {
        return;
    }
    const DialNeedlePoint at{0, 0, DialValue(epr)};
    const DialNeedlePoint to{0, 0, DialValue(t)};
    context_->DrawDialTick(at, dial_, markInner_, markOuter_, thickPenWidth_, kBlue);
    context_->DrawDialTick(to, dial_, markInner_, markOuter_, thickPenWidth_, kBlue);
    DisplayPoint p1;
    DisplayPoint p2;
    DisplayPoint unused;
    // Just the first point of each tick is needed, as an end of the arc.
    CBaseDisplay::GetDialTickPoints(at, dial_, markInner_, markOuter_, p1, unused);
    CBaseDisplay::GetDialTickPoints(to, dial_, markInner_, markOuter_, p2, unused);
    const bool a = p1.x >= p2.x;
    const bool b = p1.y >= p2.y;
    bool fromFirst;
    // The order of the end points decides which part of the circle is drawn, so it follows the
    // direction of change and the points' positions. With p1 at (150, 40) and p2 at (100, 20), a
    // and b are both true: a falling value runs from p1 to p2, a rising one from p2 to p1.
    if (at.value > to.value) {
        fromFirst = !(!a && b);
    } else {
        fromFirst = a && !b;
    }
    if (fromFirst) {
        context_->DrawArc(targetRect_, p1, p2, thinPenWidth_, kBlue);
    } else {
        context_->DrawArc(targetRect_, p2, p1, thinPenWidth_, kBlue);
    }
}

void DisplayEpr::DrawLegend(const char* text, COLORREF textColour, COLORREF boxColour)
{
    TextItem item;
    item.x = legendPoint_.x;
    item.y = legendPoint_.y;
    item.text = text;
    item.background = kBlack;
    item.textColour = textColour;
    item.flags = kItemCentre | kItemBox | kItemFont213;
    item.lineColour = boxColour;
    context_->DrawTextItem(item);
}
