/*
 * Draws round APU gauges for N1 and exhaust-gas temperature. Layout turns the item's box into a
 * centre, radius, arc end points and ticks, and Update draws from those stored values, so Layout
 * has to come first and again after a move. For EGT, one table turns the temperature into a
 * position on a 0 to 100 dial and another turns the limit into a ring angle for the red band. The
 * status chooses between the number and "XX", and on the A320 form also the needle colour.
 */
#include "ecam/items/ApuGauges.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/ConfigControl.h"
#include "foundation/Limit.h"
#include "foundation/Table.h"
#include "foundation/Units.h"

namespace {

const char* const kN1RevisionHeader = "%Z% ApuN1 QN7321 ApuGauges.h $Revision: 1.1 $";
const char* const kN1RevisionSource = "%Z% ApuN1 QN7321 ApuGauges.cpp $Revision: 1.1 $";
const char* const kEgtRevisionHeader = "%Z% ApuEgt QN7321 ApuGauges.h $Revision: 1.1 $";
const char* const kEgtRevisionSource = "%Z% ApuEgt QN7321 ApuGauges.cpp $Revision: 1.1 $";
const char* const kEgtLfiRevision = "%Z% ApuEgt QN7321 ApuEgtLfi $Revision: 1.1 $";
const char* const kEgtLimitLfiRevision = "%Z% ApuEgt QN7321 ApuEgtLimitLfi $Revision: 1.1 $";
const char* const kA320RevisionHeader = "%Z% A320ApuEgt QN7321 ApuGauges.h $Revision: 1.1 $";
const char* const kA320RevisionSource = "%Z% A320ApuEgt QN7321 ApuGauges.cpp $Revision: 1.1 $";
const char* const kA320EgtLfiRevision = "%Z% A320ApuEgt QN7321 A320ApuEgtLfi $Revision: 1.1 $";
const char* const kA320EgtLimitLfiRevision = "%Z% A320ApuEgt QN7321 A320ApuEgtLimitLfi $Revision: 1.1 $";

// Axis and value arrays pair up by index, so an entry added to one needs a partner in the other.
// Here 500 maps to dial position 30 and 1100 to 70.
constexpr double kEgtAxis[] = {0, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200, 1300};
constexpr double kEgtValues[] = {0, 10, 18, 30, 42, 53, 58, 64, 66, 70, 74, 80};
// These values are ring angles, not dial positions. From 625 upwards a higher limit gives a
// smaller angle: 625 maps to 200 and 900 to 130.
constexpr double kEgtLimitAxis[] = {0, 625, 650, 675, 700, 750, 800, 850, 900, 1000, 1100, 1175};
constexpr double kEgtLimitValues[] = {0, 200, 190, 180, 170, 160, 150, 140, 130, 120, 110, 100};
constexpr double kA320EgtAxis[] = {0, 300, 400, 500, 600, 700, 800, 900, 1000, 1100};
constexpr double kA320EgtValues[] = {0, 10, 18, 25, 30, 39, 48, 55, 65, 65};
constexpr double kA320LimitAxis[] = {0, 300, 400, 500, 600, 700, 750, 800, 900, 1000, 1100};
constexpr double kA320LimitValues[] = {270, 270, 260, 260, 250, 220, 195, 180, 160, 120, 100};

template <size_t N>
constexpr TableAxis AxisOf(const double (&data)[N])
{
    // The record only points at the array, which therefore has to outlive it; the length comes
    // from the array's type, so it follows any change to the data.
    return {data, static_cast<int>(N)};
}

const TableAxis kEgtAxisRecord = AxisOf(kEgtAxis);
const TableAxis kEgtValuesRecord = AxisOf(kEgtValues);
const TableAxis kEgtLimitAxisRecord = AxisOf(kEgtLimitAxis);
const TableAxis kEgtLimitValuesRecord = AxisOf(kEgtLimitValues);
const TableAxis kA320EgtAxisRecord = AxisOf(kA320EgtAxis);
const TableAxis kA320EgtValuesRecord = AxisOf(kA320EgtValues);
const TableAxis kA320LimitAxisRecord = AxisOf(kA320LimitAxis);
const TableAxis kA320LimitValuesRecord = AxisOf(kA320LimitValues);

// Limits above this draw no limit zone.
constexpr float kLimitShownUpTo = 1100.0f;
// The EGT tables give positions on this scale, so it has to stay the dial's maximum as long as
// they do.
constexpr double kScaleTop = 100.0;

// Ring convention: 0 down, counter-clockwise on the screen.
DisplayPoint ArcPointOf(int cx, int cy, int r, double degrees)
{
    const DisplayPoint offset = CBaseDisplay::PolarToXY(r, degrees * kDegToRad);
    return {SaturatingAdd(cx, offset.x), SaturatingAdd(cy, offset.y)};
}

// Radii for the tick ends and labels: with r = 200, R90 gives 180, R70 gives 140 and R60 gives
// 120.
int R90(int r) { return r - PercentOf(r, 10); }
int R70(int r) { return r - PercentOf(r, 30); }
int R60(int r) { return r - PercentOf(r, 40); }

struct TickSpec {
    double angle;
    // Null marks a tick that is drawn without a label.
    const char* text;
    int labelRadiusPercent; // 70 or 60
};

// The caller's ticks array must hold at least count entries; nothing here checks it.
void LayoutTicks(int cx, int cy, int r, const TickSpec* specs, int count, ApuTick* ticks)
{
    for (int i = 0; i < count; ++i) {
        ticks[i].outer = ArcPointOf(cx, cy, r, specs[i].angle);
        ticks[i].inner = ArcPointOf(cx, cy, R90(r), specs[i].angle);
        const int lr = specs[i].labelRadiusPercent == 60 ? R60(r) : R70(r);
        ticks[i].label = ArcPointOf(cx, cy, lr, specs[i].angle);
        ticks[i].text = specs[i].text;
    }
}

// All labels go down before the first tick line, so where the two overlap the line stays on top.
void DrawTicks(CBaseDisplay* context, const ApuTick* ticks, int count, int width)
{
    for (int i = 0; i < count; ++i) {
        if (ticks[i].text != nullptr) {
            context->DrawTextCentred(ticks[i].label, ticks[i].text, kBlack, kWhite, kFontSmall);
        }
    }
    for (int i = 0; i < count; ++i) {
        context->DrawLine({ticks[i].outer.x, ticks[i].outer.y, ticks[i].inner.x, ticks[i].inner.y}, width, kWhite);
    }
}

void DrawNumber(CBaseDisplay* context, DisplayPoint at, float value, int status, short flags)
{
    ValueItem item;
    item.x = at.x;
    item.y = at.y;
    item.value = value;
    item.status = status;
    item.background = kBlack;
    item.flags = flags;
    // Status 5 turns the item's line red; the status is also handed on in the item itself.
    item.lineColour = status == 5 ? kRed : kWhite;
    context->DrawValue(item);
}

// The maximum comes before the minimum in this parameter list, and both are doubles, so the
// compiler won't notice a swap.
DialSetupRecord DialOf(int cx, int cy, int r, double maximum, double minimum, double start)
{
    DialSetupRecord setup;
    setup.centreX = cx;
    setup.centreY = cy;
    setup.radius = r;
    setup.maximum = maximum;
    setup.minimum = minimum;
    setup.startAngle = start;
    return setup;
}

} // namespace

// ---- ApuN1 -----------------------------------------------------------------

ApuN1::ApuN1() : CBaseDisplayItem(kN1RevisionSource, kN1RevisionHeader) {}

ApuN1::~ApuN1() = default;

void ApuN1::Layout()
{
    CalcBoundingRect(box_);
    cx_ = box_.left + SaturatingSpan(box_.left, box_.right) / 2;
    cy_ = box_.top + SaturatingSpan(box_.top, box_.bottom) / 2;
    // The radius comes from the width alone, while the arcs are drawn in the whole box. The ticks
    // and end points meet the ring only if the box is square.
    radius_ = SaturatingSpan(box_.left, box_.right) / 2;
    dial_.Setup(DialOf(cx_, cy_, radius_, 175.0, -17.0, -150.0));
    // The member DrawArc used for the A320 band takes just angles and a colour, so the centre and
    // radius are given here.
    SetArcGeometry(5, radius_, cx_, cy_);
    PercentToPoint(85, 55, valueAnchor_);
    // Arcs run counter-clockwise from start to end: the white ring covers 125 round to -35 (that
    // is 325), 200 degrees, and the red band fills the 25 degrees from 100 to 125 just before it.
    ringStart_ = ArcPoint(cx_, cy_, radius_, 125);
    ringEnd_ = ArcPoint(cx_, cy_, radius_, -35);
    redStart_ = ArcPoint(cx_, cy_, radius_, 100);
    redEnd_ = ArcPoint(cx_, cy_, radius_, 125);
    const TickSpec specs[3] = {{-35, "0", 60}, {-125, nullptr, 70}, {140, "10", 70}};
    LayoutTicks(cx_, cy_, radius_, specs, 3, ticks_);
}

void ApuN1::UpdateA320(const ApuN1Values& values)
{
    // The choice is latched: no method here clears it, so a later plain Update on this object also
    // draws the A320 band.
    a320_ = true;
    Update(values);
}

void ApuN1::Update(const ApuN1Values& values)
{
    values_ = values;
    if (context_ == nullptr) {
        return;
    }
    context_->DrawArc(box_, ringStart_, ringEnd_, thinPenWidth_, kWhite);
    if (a320_) {
        // The band runs counter-clockwise from its second angle: 120 to 135.
        DrawArc(135, 120, kRed);
    } else {
        context_->DrawArc(box_, redStart_, redEnd_, thinPenWidth_, kRed);
    }
    DrawTicks(context_, ticks_, 3, thinPenWidth_);
    // Needle and number are decided separately: the needle depends on StatusColour, the number
    // only on whether the status is 1.
    if (context_->StatusColour(values_.status)) {
        context_->DrawDialValue({cx_, cy_, values_.n1}, dial_);
    }
    if (values_.status != 1) {
        DrawNumber(context_, valueAnchor_, values_.n1, values_.status, kItemCentre | kItemFont213);
    } else {
        context_->DrawTextCentred(valueAnchor_, "XX", kBlack, kAmber, kFontLarge);
    }
}

// ---- ApuEgt ----------------------------------------------------------------

ApuEgt::ApuEgt() : CBaseDisplayItem(kEgtRevisionSource, kEgtRevisionHeader)
{
    // The tables are owned by this object and deleted in the destructor, which is why the class
    // can't be copied. They keep pointers to the file's constant records.
    egtLfi_ = new Table(&kEgtAxisRecord, &kEgtValuesRecord);
    egtLimitLfi_ = new Table(&kEgtLimitAxisRecord, &kEgtLimitValuesRecord);
}

ApuEgt::~ApuEgt()
{
    delete egtLfi_;
    delete egtLimitLfi_;
}

void ApuEgt::RegisterRevisions()
{
    // The flag is shared by all objects of this class; A320ApuEgt has its own, so each class
    // reports its own list.
    static bool done = false;
    ReportRevisionsOnce(done, nullptr, {kEgtRevisionSource, kEgtRevisionHeader, kEgtLfiRevision, kEgtLimitLfiRevision});
}

double ApuEgt::EgtLfi(float egt)
{
    return egtLfi_->Lookup(egt);
}

double ApuEgt::EgtLimitLfi(float limit)
{
    return egtLimitLfi_->Lookup(limit);
}

// Sets up what both EGT forms share. The tick angles differ, so each Layout calls this first and
// then fills ticks_ and tickCount_ from the centre and radius computed here.
void ApuEgt::LayoutCommon()
{
    CalcBoundingRect(box_);
    cx_ = box_.left + SaturatingSpan(box_.left, box_.right) / 2;
    cy_ = box_.top + SaturatingSpan(box_.top, box_.bottom) / 2;
    radius_ = SaturatingSpan(box_.left, box_.right) / 2;
    dial_.Setup(DialOf(cx_, cy_, radius_, kScaleTop, 0.0, 180.0));
    PercentToPoint(85, 70, valueAnchor_);
    ringStart_ = ArcPoint(cx_, cy_, radius_, 100);
    ringEnd_ = ArcPoint(cx_, cy_, radius_, -35);
}

void ApuEgt::Layout()
{
    LayoutCommon();
    const TickSpec specs[4] = {{-35, "3", 70}, {-110, "5", 70}, {170, "7", 70}, {110, "11", 60}};
    tickCount_ = 4;
    LayoutTicks(cx_, cy_, radius_, specs, tickCount_, ticks_);
}

void ApuEgt::DrawScale()
{
    context_->DrawArc(box_, ringStart_, ringEnd_, thinPenWidth_, kWhite);
    DrawTicks(context_, ticks_, tickCount_, thinPenWidth_);
}

void ApuEgt::DrawXX()
{
    context_->DrawTextCentred(valueAnchor_, "XX", kBlack, kAmber, kFontLarge);
}

// Not virtual, and neither are the lookups it calls: the static type of the object decides which
// scale and tables are used.
void ApuEgt::Update(const ApuEgtValues& values)
{
    values_ = values;
    if (context_ == nullptr) {
        return;
    }
    DrawScale();
    if (context_->StatusColour(values_.status)) {
        context_->DrawDialValue({cx_, cy_, EgtLfi(values_.egt)}, dial_);
    }
    // A zero, negative or NaN temperature shows "XX" whatever the status is, though the needle
    // above may still have been drawn.
    if (values_.status != 1 && values_.egt > 0.0f) {
        DrawNumber(context_, valueAnchor_, values_.egt, values_.status, kItemCentre | kItemFont213 | kItemTenths);
    } else {
        DrawXX();
    }
    // A NaN limit fails this comparison too and so draws no band.
    if (values_.egtLimit <= kLimitShownUpTo) {
        // The clamp keeps the band's moving end at least one degree from its fixed end at 100. A
        // limit of 900 gives 130, a 30-degree band; a limit of 0 looks up 0, which is raised to
        // 101.
        const double a = Limit(101.0, EgtLimitLfi(values_.egtLimit), 205.0);
        context_->DrawArc(box_, ArcPoint(cx_, cy_, radius_, 100), ArcPoint(cx_, cy_, radius_, a), thinPenWidth_,
                          kRed);
    }
}

// ---- A320ApuEgt ------------------------------------------------------------

A320ApuEgt::A320ApuEgt()
{
    // The base constructor has already built its own pair, so an A320 object holds four tables.
    // The base pair is private and serves only the base class's lookups.
    egtLfi_ = new Table(&kA320EgtAxisRecord, &kA320EgtValuesRecord);
    egtLimitLfi_ = new Table(&kA320LimitAxisRecord, &kA320LimitValuesRecord);
}

A320ApuEgt::~A320ApuEgt()
{
    delete egtLfi_;
    delete egtLimitLfi_;
}

void A320ApuEgt::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, nullptr,
                        {kA320RevisionSource, kA320RevisionHeader, kA320EgtLfiRevision, kA320EgtLimitLfiRevision});
}

double A320ApuEgt::EgtLfi(float egt)
{
    return egtLfi_->Lookup(egt);
}

double A320ApuEgt::EgtLimitLfi(float limit)
{
    return egtLimitLfi_->Lookup(limit);
}

void A320ApuEgt::Layout()
{
    LayoutCommon();
    // Needed for the member DrawArc in Update; the base gauge draws its band through the context
    // and so doesn't set this.
    SetArcGeometry(5, radius_, cx_, cy_);
    const TickSpec specs[3] = {{-35, "3", 70}, {-140, "7", 70}, {125, "10", 60}};
    tickCount_ = 3;
    LayoutTicks(cx_, cy_, radius_, specs, tickCount_, ticks_);
}

void A320ApuEgt::Update(const ApuEgtValues& values)
{
    values_ = values;
    if (context_ == nullptr) {
        return;
    }
    DrawScale();
    const int status = values_.status;
    // Status 1 hides the needle altogether; 5 makes it red, 4 and 6 amber, and the rest green.
    if (status != 1) {
        COLORREF colour = kGreen;
        if (status == 5) {
            colour = kRed;
        } else if (status == 4 || status == 6) {
            colour = kAmber;
        }
        // Below 300 the needle rests at the position for 300, which is 10, so a cold reading of
        // 100 still shows a needle at the low end.
        const double v = EgtLfi(static_cast<float>(Limit(300.0, values_.egt, 1200.0)));
        context_->DrawDialNeedle({cx_, cy_, v}, dial_, colour);
    }
    // Status 6 leaves the number field empty, with neither a value nor "XX", while the amber
    // needle stays.
    if (status != 6) {
        // The number moves in steps of 5, so 503 reads 505. Rounding comes after the needle has
        // been placed, so the needle still follows the unrounded temperature.
        values_.egt = static_cast<float>(RoundToMultiple(5.0, values_.egt));
        if (status != 1) {
            DrawNumber(context_, valueAnchor_, values_.egt, status, kItemCentre | kItemFont213);
        } else {
            DrawXX();
        }
    }
    if (values_.egtLimit <= kLimitShownUpTo) {
        // Counter-clockwise from 100 degrees; the band draws from its second angle.
        DrawArc(EgtLimitLfi(values_.egtLimit), 100, kRed);
        // The amber mark sits 33 below the limit: for a limit of 933 it looks up 900 and stands at
        // 160 degrees. Lower temperatures have larger or equal angles, which puts it towards the
        // cooler side.
        const double c = EgtLimitLfi(values_.egtLimit - 33.0f);
        const DisplayPoint from = ArcPoint(cx_, cy_, radius_, c);
        // The mark starts on the ring and extends outwards, so it doesn't cover the tick lines,
        // which run inwards.
        const DisplayPoint to = ArcPoint(cx_, cy_, SaturatingAdd(radius_, ScaleLength(5)), c);
        context_->DrawLine({from.x, from.y, to.x, to.y}, thickPenWidth_, kAmber);
    }
}
