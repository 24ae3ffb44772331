/*
 * Keeps a dial's geometry and scale and draws its arc, ticks and needle from them. The calls build
 * on each other: Layout finds the centre and radius and clears the ticks, head and pen widths,
 * SetScale then fixes the value-to-angle mapping, and ticks are converted to pixels as they are
 * added. After another Layout the scale, ticks and styles therefore have to be set again. Each
 * draw with a needle recomputes its angle from the value passed in.
 */
#include "ecam/items/DisplayDial.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/Limit.h"
#include "foundation/ShownValue.h"

namespace {

const char* const kRevisionHeader = "%Z% DisplayDial QN7327 DisplayDial.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayDial QN7327 DisplayDial.cpp $Revision: 1.1 $";

// Start and end bound the arc, zero is the angle of value 0, and sweep is the number of degrees
// that one full range covers.
struct KindAngles {
    int kind;
    double start;
    double end;
    double zero;
    double sweep;
};

// In kinds 1, 3 and 4 the full sweep from the zero angle reaches the start angle: for kind 1, -120
// - 120 = -240, the same direction as 120. Kind 5 sweeps 80 of its arc's 100 degrees.
constexpr KindAngles kKinds[] = {
    {1, 120.0, -120.0, -120.0, 120.0},
    {3, 160.0, -20.0, -20.0, 180.0},
    {4, 179.9, -0.1, -0.1, 180.0},
    {5, 170.0, -90.0, -90.0, 80.0},
};

constexpr double kHeadSpread = 10.0;

} // namespace

DisplayDial::DisplayDial() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

DisplayDial::~DisplayDial() = default;

void DisplayDial::DrawOutline()
{
    CBaseDisplayItem::DrawOutline();
}

void DisplayDial::Layout()
{
    CalcBoundingRect(box_);
    centreX_ = box_.left + SaturatingSpan(box_.left, box_.right) / 2;
    centreY_ = box_.top + SaturatingSpan(box_.top, box_.bottom) / 2;
    radius_ = SaturatingSpan(box_.left, box_.right) / 2;
    head_ = false;
    for (Tick& t : ticks_) {
        t = Tick{};
    }
    tickCount_ = 0;
    tickPenWidth_ = thinPenWidth_;
    arcPenWidth_ = thinPenWidth_;
}

void DisplayDial::SetScale(int kind, double minimum, double maximum)
{
    // An unknown kind leaves the angles as they were.
    for (const KindAngles& k : kKinds) {
        if (k.kind == kind) {
            zeroAngle_ = k.zero;
            sweep_ = k.sweep;
            range_ = maximum - minimum;
            SetStart(k.start, minimum);
            SetEnd(k.end, maximum);
            return;
        }
    }
    range_ = maximum - minimum;
}

// Moves only the arc's start point and the lower clamp; the mapping from value to angle stays as
// SetScale left it.
void DisplayDial::SetStart(double angle, double minimum)
{
    minimum_ = minimum;
    startPoint_ = ArcPoint(centreX_, centreY_, radius_, angle);
}

void DisplayDial::SetEnd(double angle, double maximum)
{
    endAngle_ = angle;
    maximum_ = maximum;
    endPoint_ = ArcPoint(centreX_, centreY_, radius_, angle);
}

double DisplayDial::ValueToAngle(double value) const
{
    const double v = Limit(minimum_, value, maximum_);
    // Larger values turn towards smaller angles. For kind 1 with a scale of 0 to 100, 50 gives
    // -120 - 0.5 * 120 = -180, straight up. The range is a divisor, so maximum and minimum must
    // differ.
    return zeroAngle_ - v / range_ * sweep_;
}

void DisplayDial::AddTick(double value, bool inward, double length, COLORREF colour)
{
    AddTickLinked(value, inward, length, colour, -1);
}

void DisplayDial::AddTickLinked(double value, bool inward, double length, COLORREF colour, int link)
{
    // The needle angle doubles as working storage, so GetNeedleAngle returns this tick's angle
    // until the needle is next updated, even if the tick is then dropped because the table is
    // full.
    needleAngle_ = ValueToAngle(value);
    const double s = inward ? length : -length;
    // The length is a percentage of the radius: with radius 200 and length 10, an inward tick ends
    // at 180 and an outward one at 220.
    const int innerRadius = SaturateToInt(radius_ - s / 100.0 * radius_);
    if (tickCount_ >= kMaxTicks) {
        return;
    }
    const DisplayPoint outer = ArcPoint(centreX_, centreY_, radius_, needleAngle_);
    const DisplayPoint inner = ArcPoint(centreX_, centreY_, innerRadius, needleAngle_);
    ticks_[tickCount_] = {outer.x, outer.y, inner.x, inner.y, colour, link};
    ++tickCount_;
}

void DisplayDial::SetNeedleHead(double percent)
{
    head_ = true;
    headRadius_ = SaturateToInt(radius_ - percent / 100.0 * radius_);
}

DisplayDial& DisplayDial::SetThickArc()
{
    arcPenWidth_ = thickPenWidth_;
    return *this;
}

DisplayDial& DisplayDial::SetThickTicks()
{
    tickPenWidth_ = thickPenWidth_;
    return *this;
}

void DisplayDial::UpdateNeedle(double value)
{
    needleAngle_ = ValueToAngle(value);
    needlePoint_ = ArcPoint(centreX_, centreY_, radius_, needleAngle_);
}

void DisplayDial::DrawTick(int n)
{
    // A negative outer x marks an unused slot, the default in Tick, so a tick that falls left of
    // the pixel origin is skipped as well.
    if (context_ == nullptr || n < 0 || n >= kMaxTicks || ticks_[n].outerX < 0) {
        return;
    }
    const Tick& t = ticks_[n];
    context_->DrawLine({t.outerX, t.outerY, t.innerX, t.innerY}, tickPenWidth_, t.colour);
    // The link is checked when drawing, not when adding, so a tick may name one added later. The
    // zone line joins the two inner ends and stays thin even with thick ticks.
    if (t.link >= 0 && t.link < tickCount_) {
        const Tick& other = ticks_[t.link];
        context_->DrawLine({t.innerX, t.innerY, other.innerX, other.innerY}, thinPenWidth_, t.colour);
    }
}

// The callers check the context; this method doesn't.
void DisplayDial::DrawNeedleAndHead(const DialValue& value)
{
    UpdateNeedle(value.value);
    needleLine_ = {centreX_, centreY_, needlePoint_.x, needlePoint_.y};
    context_->DrawLine(needleLine_, thinPenWidth_, value.needleColour);
    if (head_) {
        // The head is two strokes from the needle's tip back to points 10 degrees to either side
        // at the head radius.
        const DisplayPoint h1 = ArcPoint(centreX_, centreY_, headRadius_, needleAngle_ + kHeadSpread);
        const DisplayPoint h2 = ArcPoint(centreX_, centreY_, headRadius_, needleAngle_ - kHeadSpread);
        context_->DrawLine({needlePoint_.x, needlePoint_.y, h1.x, h1.y}, thinPenWidth_, value.needleColour);
        context_->DrawLine({needlePoint_.x, needlePoint_.y, h2.x, h2.y}, thinPenWidth_, value.needleColour);
    }
}

void DisplayDial::DrawDial(const DialValue& value)
{
    if (context_ == nullptr) {
        return;
    }
    context_->DrawArc(box_, startPoint_, endPoint_, arcPenWidth_, value.arcColour);
    DrawNeedleAndHead(value);
    for (int i = 0; i < tickCount_; ++i) {
        DrawTick(i);
    }
}

void DisplayDial::DrawDialToNeedle(const DialValue& value)
{
    if (context_ == nullptr) {
        return;
    }
    for (int i = 0; i < tickCount_; ++i) {
        DrawTick(i);
    }
    // Has to precede the arc, because it updates needlePoint_, where the arc ends; the other way
    // round, the arc would stop at the previous value.
    DrawNeedleAndHead(value);
    context_->DrawArc(box_, startPoint_, needlePoint_, arcPenWidth_, value.needleColour);
}

void DisplayDial::DrawScaleArc()
{
    if (context_ != nullptr) {
        // Thin and white whatever SetThickArc or a DialValue asks for.
        context_->DrawArc(box_, startPoint_, endPoint_, thinPenWidth_, kWhite);
    }
}

void DisplayDial::GetCentre(int point[2]) const
{
    point[0] = centreX_;
    point[1] = centreY_;
}
