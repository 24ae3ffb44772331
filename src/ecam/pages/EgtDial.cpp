/*
 * Draws a round gauge with a needle and a boxed number, in one of two forms that differ in range,
 * angles and markings. Layout turns the chosen form and the item's pixel placement into stored
 * points, lengths and the dial setup. Update copies a record and draws the scale, the needle and
 * the value from it, in that order. The needle step also remembers that the red threshold was
 * reached and the highest value seen there, which the a320_ scale marks on later updates.
 */
#include "ecam/pages/EgtDial.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/Limit.h"
#include "foundation/Units.h"

#include <cmath>

namespace {

const char* const kRevisionHeader = "%Z% EgtDial QN-P-0001-03-1138 EgtDial.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% EgtDial QN-P-0001-03-1138 EgtDial.cpp $Revision: 1.2 $";

// Value range, needle start and span, scale arc (degrees clockwise from 12 o'clock).
constexpr double kA330Maximum = 1100.0;
constexpr double kA330Start = -90.0;
constexpr double kA330Span = 170.0;
constexpr double kA320Maximum = 800.0;
constexpr double kA320Start = -120.0;
constexpr double kA320Span = 160.0;

constexpr double kTickAngles[3] = {-90.0, 0.0, 90.0};
constexpr COLORREF kTickColours[3] = {kWhite, kWhite, kRed};
constexpr double kLabelAngles[2] = {-30.0, 90.0};
const char* const kLabelTexts[2] = {"4", "8"};

// The A330 amber threshold is marked only inside this band.
constexpr double kAmberMarkLow = 500.0;
constexpr double kAmberMarkHigh = 1000.0;

} // namespace

EgtDial::EgtDial()
    : CBaseDisplayItem(kRevisionSource, kRevisionHeader),
      form_{kA330Maximum, kA330Start, kA330Span, -95.0, 95.0}
{
}

EgtDial::~EgtDial() = default;

// Has to run before Layout, which copies the range, start angle and arc ends of form_ into dial_
// and the stored points. A later call would leave those at the previous form while Tick already
// used the new one.
void EgtDial::SetA320Scale()
{
    a320_ = true;
    form_ = {kA320Maximum, kA320Start, kA320Span, -130.0, 70.0};
}

// Values of zero or less give the start angle and values above the maximum give the end of the
// span. In the default form 550 is half of 1100, so the needle stands at -90 + 170 * 0.5 = -5
// degrees.
double EgtDial::NeedleAngle(double egt) const
{
    // NaN gives the start of the span.
    const double fraction = egt > 0.0 ? std::fmin(egt / form_.maximum, 1.0) : 0.0;
    return form_.startAngle + form_.span * fraction;
}

// Angle 0 points up and angles grow clockwise, so x takes the sine and y the negated cosine, as y
// grows downwards on the screen. With radius 100, an angle of 90 gives the point 100 to the right
// of the centre.
DisplayPoint EgtDial::AnglePoint(double angle, int radius) const
{
    const double a = angle * kDegToRad;
    return {SaturatingAdd(cx_, SaturateToInt(radius * std::sin(a))),
            SaturatingAdd(cy_, -SaturateToInt(radius * std::cos(a)))};
}

void EgtDial::Layout()
{
    cx_ = centreX_;
    cy_ = centreY_;
    // The radius comes from the width alone; the item's height plays no part in the circle.
    radius_ = pixelWidth_ / 2;
    circle_ = {SaturatingAdd(cx_, -radius_), SaturatingAdd(cy_, -radius_), SaturatingAdd(cx_, radius_),
               SaturatingAdd(cy_, radius_)};

    DialSetupRecord setup;
    setup.centreX = cx_;
    setup.centreY = cy_;
    setup.radius = radius_;
    setup.maximum = form_.maximum;
    setup.minimum = 0.0;
    setup.startAngle = form_.startAngle;
    dial_.Setup(setup);

    // Counter-clockwise from the right-hand end over the top.
    arcStart_ = AnglePoint(form_.arcTo, radius_);
    arcEnd_ = AnglePoint(form_.arcFrom, radius_);
    // The larger angle comes first, in the same direction as the scale arc, so the arc drawn
    // between them covers 60 to 90 degrees and not the rest of the circle.
    redStart_ = AnglePoint(90.0, radius_);
    redEnd_ = AnglePoint(60.0, radius_);
    // Multiplying before dividing keeps the integer result close to a tenth: radius 95 gives 950 /
    // 100 = 9, so the ticks run from 95 in to 86.
    const int tickInner = radius_ - radius_ * 10 / 100;
    for (int i = 0; i < 3; ++i) {
        ticks_[i][0] = AnglePoint(kTickAngles[i], radius_);
        ticks_[i][1] = AnglePoint(kTickAngles[i], tickInner);
    }
    for (int i = 0; i < 2; ++i) {
        labels_[i] = AnglePoint(kLabelAngles[i], radius_ - ScaleLength(8));
    }

    PercentToPoint(50, 40, valuePoint_);
    valueBox_.left = valuePoint_.x - ScaleLength(30);
    valueBox_.top = valuePoint_.y - ScaleLength(6);
    valueBox_.right = valueBox_.left + ScaleLength(70);
    valueBox_.bottom = valueBox_.top + ScaleLength(40);

    needleInner_ = ScaleLength(50);
    needleOuter_ = ScaleLength(90);
    amberInner_ = ScaleLength(70);
    SetArcGeometry(6, radius_, cx_, cy_);
}

void EgtDial::Tick(double value, int r1, int r2, int width, COLORREF colour)
{
    // The dial turns a full circle over its range; the needle only its span of it.
    const double clamped = value > 0.0 ? std::fmin(value, form_.maximum) : 0.0;
    // Scaling by span / 360 makes the full-circle dial agree with NeedleAngle. In the default form
    // 550 becomes 259.7, which the dial turns into 259.7 / 1100 * 360 = 85 degrees from the start
    // at -90, again -5.
    context_->DrawDialTick({0, 0, clamped * form_.span / 360.0}, dial_, r1, r2, width, colour);
}

void EgtDial::DrawScaleArc(COLORREF colour)
{
    context_->DrawArc(circle_, arcStart_, arcEnd_, thinPenWidth_, colour);
}

void EgtDial::DrawRedZone()
{
    if (a320_) {
        // Dial angles 15 to 70 in the band's polar angles.
        DrawArc(165.0, 110.0, kRed);
    } else {
        context_->DrawArc(circle_, redStart_, redEnd_, thickPenWidth_, kRed);
    }
}

void EgtDial::DrawScale()
{
    if (a320_) {
        DrawScaleArc(kWhite);
        DrawRedZone();
        Tick(amber_, radius_ - ScaleLength(2), radius_ + ScaleLength(7), thickPenWidth_, kAmber);
        Tick(amber_ + 10.0, radius_ - ScaleLength(2), radius_ + ScaleLength(3), thickPenWidth_, kAmber);
        // The scale is drawn before the needle, so a new highest value set in DrawNeedle moves
        // this mark only at the next update.
        if (exceeded_) {
            Tick(maximum_, radius_ - ScaleLength(8), radius_ + ScaleLength(15), thinPenWidth_, kRed);
        }
        COLORREF colour = kCyan;
        switch (record_.status) {
        case 0: colour = kWhite; break;
        case 4: colour = kAmber; break;
        case 5: colour = kRed; break;
        default: break;
        }
        for (int i = 0; i < 2; ++i) {
            context_->DrawTextCentred(labels_[i], kLabelTexts[i], kBlack, colour, kFontSmall);
        }
        return;
    }
    DrawScaleArc(GetWhiteStatusColour(record_.status));
    DrawRedZone();
    if (amber_ >= kAmberMarkLow && amber_ <= kAmberMarkHigh) {
        Tick(amber_, amberInner_, needleOuter_, thickPenWidth_, kAmber);
    }
    for (int i = 0; i < 3; ++i) {
        context_->DrawLine({ticks_[i][0].x, ticks_[i][0].y, ticks_[i][1].x, ticks_[i][1].y}, thickPenWidth_,
                           kTickColours[i]);
    }
}

void EgtDial::DrawNeedle()
{
    const double egt = record_.egt;
    // Green below the amber threshold, amber below the red one, else red
    // (NaN included), which is remembered.
    const bool green = egt < amber_;
    const bool amber = !green && egt < red_;
    const COLORREF colour = green ? kGreen : (amber ? kAmber : kRed);
    // A value equal to the red threshold already counts as red. NaN sets exceeded_ too but leaves
    // maximum_ alone, since its comparison with maximum_ is false. Nothing in this class clears
    // either of them again.
    if (!green && !amber) {
        exceeded_ = true;
        if (egt > maximum_) {
            maximum_ = egt;
        }
    }
    Tick(egt, needleInner_, needleOuter_, a320_ ? thinPenWidth_ : thickPenWidth_, colour);
    // Blanks the box after the needle is drawn, so the needle does not run through the digits that
    // DrawValue adds next.
    context_->FillRect(valueBox_, kBlack);
}

// With status 6 the box is outlined but stays without a number.
void EgtDial::DrawValue()
{
    if (record_.status != 6) {
        ValueItem value;
        value.x = valuePoint_.x;
        value.y = valuePoint_.y;
        value.value = record_.egt;
        value.status = record_.status;
        value.background = kBlack;
        value.flags = kItemCentre | kItemFont213;
        value.lineColour = kWhite;
        context_->DrawValue(value);
    }
    context_->DrawRectOutline(valueBox_, thinPenWidth_, kWhite);
}

void EgtDial::Update(const EgtRecord* record)
{
    if (record == nullptr || context_ == nullptr) {
        return;
    }
    // The record and both thresholds are stored first because the drawing steps read them from the
    // members.
    record_ = *record;
    amber_ = record_.amberThreshold;
    red_ = record_.redThreshold;

    // Status 1 ends the update after the bare scale: no needle, ticks, labels or value box, and
    // the remembered maximum stays as it was.
    if (record_.status == 1) {
        if (a320_) {
            DrawScaleArc(kAmber);
        } else {
            DrawScaleArc(kWhite);
            DrawRedZone();
        }
        return;
    }
    DrawScale();
    if (record_.status != 6) {
        DrawNeedle();
    }
    DrawValue();
}
