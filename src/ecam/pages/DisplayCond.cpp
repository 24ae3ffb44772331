/*
 * Draws the air conditioning page: zone indicators under an airframe outline, two hot air
 * manifolds with their valves, the cold air branch and the cargo compartments. Initialise places
 * the items, and later layouts derive duct ends and frames from the anchor points of earlier ones.
 * Update reads flags, valve codes and temperatures from the host block and draws in layers.
 * Several steps fill black areas over what is already there, so the order of the drawing calls is
 * part of the result.
 */
#include "ecam/pages/DisplayCond.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "ecam/items/SdPageHelpers.h"
#include "ecam/pages/SdPageLayout.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"

namespace {

const char* const kRevisionHeader = "%Z% DisplayCond QN-P-0001-03-1528 DisplayCond.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayCond QN-P-0001-03-1528 DisplayCond.cpp $Revision: 1.1 $";

constexpr SdTextFormat kCentredLarge = {1, 1, 0, 0};

bool IsSet(const SdDataBlock& data, std::size_t offset)
{
    return ReadAt<unsigned char>(data.raw, offset) != 0;
}

float IndicatorValue(const SdDataBlock& data, int indicator, std::size_t field)
{
    // The indicators are records of equal stride, and field is the offset within one record. Zones
    // use the indices from 0, the forward cargo uses 7 and the bulk cargo 8.
    return ReadAt<float>(data.raw, SdCondFields::kIndicators +
                                       SdCondFields::kIndicatorStride * static_cast<std::size_t>(indicator) + field);
}

// A rectangle around p: left dx1, top dy1, right dx2, bottom dy2 pixels from it.
DisplayRect Around(DisplayPoint p, int left, int top, int right, int bottom)
{
    // For the point (100, 50) with 20, 5, 20, 20 the result is left 80, top 45, right 120, bottom
    // 70. The additions saturate, so extreme coordinates stop at the int limits instead of
    // wrapping.
    return {SaturatingAdd(p.x, -left), SaturatingAdd(p.y, -top), SaturatingAdd(p.x, right),
            SaturatingAdd(p.y, bottom)};
}

} // namespace

DisplayCond::DisplayCond() = default;

DisplayCond::~DisplayCond() = default;

void DisplayCond::RegisterRevisions()
{
    ReportRevisions(nullptr, {kRevisionHeader, kRevisionSource});
    title_.RegisterRevisions();
}

int DisplayCond::ValveDrawState(int code, bool normalWhenClosed)
{
    // Only code 2 depends on the flag. The hot air valves pass false and get state 4 for it, while
    // the manifold valve passes true and gets 1, the same state as code 4. Codes not listed, such
    // as 0 or 3, give state 5.
    switch (code) {
    case 1:
        return 0;
    case 2:
        return normalWhenClosed ? 1 : 4;
    case 4:
        return 1;
    default:
        return 5;
    }
}

// ---- Layout -----------------------------------------------------------------

void DisplayCond::Initialise(const SdPageInitRecord& record)
{
    // The order matters. InitCargo needs the bulk and forward indicators from InitZones;
    // InitColdAir needs the cargo frames, the forward indicator and the cold air valve; InitDucts
    // needs the zones, valves and hot air labels; InitDuctJunctions needs the zones.
    place_.Keep(record);
    context_ = place_.Context();
    InitTitle(record);
    InitZones(record);
    InitAirframe(record);
    InitCargo(record);
    InitValves(record);
    InitHotAirLabels(record);
    InitColdAir(record);
    InitDucts(record);
    InitDuctJunctions(record);
}

void DisplayCond::InitTitle(const SdPageInitRecord& record)
{
    title_.SetPosition(PagePlacement(record, 100, 10, 2, 0));
}

void DisplayCond::InitZones(const SdPageInitRecord& record)
{
    for (int i = 0; i < kZones; ++i) {
        TempCtl& zone = zones_[i];
        zone.SetPosition(PagePlacement(record, 8, 10, layout_.zoneRowX + 12 + 12 * i, layout_.zoneRowY));
        // This area, 40 by 25 design units around the zone's top centre, is blanked by
        // DrawAirframe before the zone itself is drawn, which keeps the outline from showing
        // through the value.
        zoneValueAreas_[i] =
            Around(TopCentreOf(zone), zone.ScaleLength(20), zone.ScaleLength(5), zone.ScaleLength(20),
                   zone.ScaleLength(20));
    }
    // Within the row only the two end zones carry these marks, cold on the first and hot on the
    // last. The forward cargo indicator stands apart from the row and carries both.
    zones_[0].ShowCold();
    zones_[kZones - 1].ShowHot();
    forwardCargo_.SetPosition(PagePlacement(record, 8, 10, 45 - 8 - 10, 70));
    // The cargo indicators hide their own temperature because UpdateCargo draws the same duct
    // values separately, at ductTemperature_.
    forwardCargo_.HideTemperature().ShowHot().ShowCold();
    bulkCargo_.SetPosition(PagePlacement(record, 8, 10, 68, 70));
    bulkCargo_.HideTemperature();
}

void DisplayCond::InitAirframe(const SdPageInitRecord& record)
{
    airframe_.SetPosition(PagePlacement(record, 96, 18, layout_.outlineX, layout_.outlineY));
}

void DisplayCond::InitCargo(const SdPageInitRecord& record)
{
    cargoLabels_[0].SetPosition(PagePlacement(record, 15, 0, 40 - 15.0 / 2, 57));
    cargoLabels_[0].SetText("FWD", kCentredLarge);
    cargoLabels_[1].SetPosition(PagePlacement(record, 15, 0, 68, 57));
    cargoLabels_[1].SetText("BULK", kCentredLarge);
    const SdText& any = cargoLabels_[0];
    // Turns design units into pixels with the scale of the first label, which is positioned just
    // above.
    auto u = [&any](int n) { return any.ScaleLength(n); };

    for (int c = 0; c < 2; ++c) {
        const DisplayPoint l = LeftCentreOf(cargoLabels_[c]);
        const DisplayPoint r = RightCentreOf(cargoLabels_[c]);
        // The frame starts 70 units left of the label and ends exactly at the label's right edge.
        // Vertically it reaches from 30 above to 50 below the label's centre, 80 units in all.
        compartments_[c] = {SaturatingAdd(l.x, -u(70)), SaturatingAdd(l.y, -u(30)), r.x, SaturatingAdd(l.y, u(50))};
    }
    const DisplayPoint b = TopCentreOf(bulkCargo_);
    bulkFrame_ = Around(b, u(70), u(5), u(70), u(100));

    // Both compartment temperatures use the height of the first label. That suits the second one
    // too because both labels are placed on row 57; moving one label alone would break the
    // alignment.
    const int labelY = LeftCentreOf(cargoLabels_[0]).y;
    compartmentTemperature_[0] = {SaturatingAdd(compartments_[0].left, u(120)), labelY};
    compartmentTemperature_[1] = {SaturatingAdd(compartments_[1].left, u(130)), labelY};
    ductTemperature_[0] = {TopCentreOf(forwardCargo_).x, SaturatingAdd(compartments_[0].bottom, -u(10))};
    ductTemperature_[1] = {b.x, SaturatingAdd(compartments_[1].bottom, -u(10))};
    // A vertical line given as two end points, from the top of the bulk indicator to the lower
    // edge of its compartment.
    bulkInlet_ = {b.x, b.y, b.x, compartments_[1].bottom};

    // These areas are wide enough to cut gaps into the frames. The first runs from 5 above to 30
    // below a point lying 10 above the compartment's lower edge, so it spans 15 above to 20 below
    // that edge. The third starts 10 above the bulk indicator's top and thereby crosses the top of
    // bulkFrame_, which lies only 5 above it.
    cargoClearAreas_[0] = Around(ductTemperature_[0], u(20), u(5), u(20), u(30));
    cargoClearAreas_[1] = Around(ductTemperature_[1], u(30), u(10), u(30), u(20));
    cargoClearAreas_[2] = Around(b, u(30), u(10), u(30), u(20));
}

void DisplayCond::InitValves(const SdPageInitRecord& record)
{
    hotAirValves_[0].SetPosition(PagePlacement(record, 6, 6, 10 - 6, 60));
    hotAirValves_[1].SetPosition(PagePlacement(record, 6, 6, 95 - 6, 60));
    manifoldValve_.SetPosition(PagePlacement(record, 6, 6, 50 - 6, 38));
    coldAirValve_.SetPosition(PagePlacement(record, 6, 6, 45 - 6, 67));
}

void DisplayCond::InitHotAirLabels(const SdPageInitRecord& record)
{
    const double x[2] = {12 - 5, 97 - 5};
    const char* const numbers[2] = {"1", "2"};
    for (int s = 0; s < 2; ++s) {
        HotAirLabels& labels = hotAirLabels_[s];
        labels.hot.SetPosition(PagePlacement(record, 5, 5, x[s], 70));
        labels.hot.SetText("HOT", kCentredLarge);
        labels.air.SetPosition(PagePlacement(record, 5, 5, x[s], 74));
        labels.air.SetText("AIR", kCentredLarge);
        labels.number.SetPosition(PagePlacement(record, 5, 5, x[s], 78));
        labels.number.SetText(numbers[s], kCentredLarge);
    }
}

void DisplayCond::InitColdAir(const SdPageInitRecord& record)
{
    coldLabel_.SetPosition(PagePlacement(record, 5, 5, 55 - 5, 72));
    coldLabel_.SetText("COLD", kCentredLarge);
    coldAirLabel_.SetPosition(PagePlacement(record, 5, 5, 50, 76));
    coldAirLabel_.SetText("AIR", kCentredLarge);

    const DisplayPoint k = TopCentreOf(coldLabel_);
    const DisplayPoint vl = LeftCentreOf(coldAirValve_);
    const DisplayPoint vr = RightCentreOf(coldAirValve_);
    const int cargoX = BottomCentreOf(forwardCargo_).x;
    // The branch bends at the height of the valve's side centres: right from the valve to the x of
    // the COLD label and on to the label, and from the valve's other side to the x of the forward
    // cargo indicator.
    coldDucts_[kColdToLabel].SetLine(PageLine(record, {k.x, vl.y}, k, true));
    coldDucts_[kColdFromValve].SetLine(PageLine(record, vr, {k.x, vr.y}, false));
    coldDucts_[kColdToCargo].SetLine(PageLine(record, vl, {cargoX, vl.y}, false));
    // The inlet begins 18 units above the indicator's left centre and ends at the lower edge of
    // the forward compartment.
    const int inletTop = SaturatingAdd(LeftCentreOf(forwardCargo_).y, -coldLabel_.ScaleLength(18));
    coldDucts_[kCargoInlet].SetLine(PageLine(record, {cargoX, inletTop}, {cargoX, compartments_[0].bottom}, true));
}

void DisplayCond::InitDucts(const SdPageInitRecord& record)
{
    // Used here only for its top centre, which sets the height of the lower manifold and the x
    // where the cargo branch leaves it. Moving the anchor moves all of these lines together.
    manifoldAnchor_.SetPosition(PagePlacement(record, 5, 5, 15, 50));
    const DisplayPoint t = TopCentreOf(manifoldAnchor_);
    DisplayPoint zb[kZones];
    for (int i = 0; i < kZones; ++i) {
        zb[i] = BottomCentreOf(zones_[i]);
    }
    const DisplayPoint valve1 = TopCentreOf(hotAirValves_[0]);
    const DisplayPoint valve2 = TopCentreOf(hotAirValves_[1]);

    // The upper manifold runs along the bottom of the zone indicators, from zone 0 to the x of hot
    // air valve 2, while the lower one runs at the anchor's height from valve 1 to zone 6.
    upperDucts_[kUpperHorizontal].SetLine(PageLine(record, zb[0], {valve2.x, zb[0].y}, false));
    upperDucts_[kUpperFromValve2].SetLine(PageLine(record, valve2, {valve2.x, zb[0].y}, true));
    upperDucts_[kHotAir2Supply].SetLine(PageLine(record, valve2, TopCentreOf(hotAirLabels_[1].hot), true));

    const DisplayPoint cargoBottom = BottomCentreOf(forwardCargo_);
    lowerDucts_[kLowerFromValve1].SetLine(PageLine(record, valve1, {valve1.x, t.y}, true));
    lowerDucts_[kLowerHorizontal].SetLine(PageLine(record, {valve1.x, t.y}, {zb[6].x, t.y}, false));
    lowerDucts_[kCargoBranchDown].SetLine(PageLine(record, t, {t.x, cargoBottom.y}, true));
    lowerDucts_[kCargoBranchAcross].SetLine(PageLine(record, {t.x, cargoBottom.y}, cargoBottom, false));
    // These zones are reached from the lower manifold. The same three numbers appear in
    // InitDuctJunctions, and both lists must change together or the blanked squares will miss the
    // risers.
    const int risers[3] = {1, 4, 6};
    const LowerDuct riserLines[3] = {kRiser1, kRiser4, kRiser6};
    for (int i = 0; i < 3; ++i) {
        const DisplayPoint z = zb[risers[i]];
        lowerDucts_[riserLines[i]].SetLine(PageLine(record, {z.x, t.y}, z, true));
    }
    lowerDucts_[kHotAir1Supply].SetLine(PageLine(record, TopCentreOf(hotAirLabels_[0].hot), valve1, true));

    const DisplayPoint top = TopCentreOf(manifoldValve_);
    const DisplayPoint bottom = BottomCentreOf(manifoldValve_);
    // The links join the manifold valve to the heights of the upper and lower manifolds. They are
    // kept as plain lines because UpdateDucts draws them only for one valve code.
    manifoldLinks_[0] = {top.x, top.y, top.x, zb[0].y};
    manifoldLinks_[1] = {bottom.x, bottom.y, bottom.x, t.y};
}

void DisplayCond::InitDuctJunctions(const SdPageInitRecord& record)
{
    // Half the side of the square, in pixels: at a scale of 0.5 it is 5, which makes a square 10
    // pixels wide around the riser's end.
    const int r = SaturateToInt(10 * PlacementOf(record).Scale());
    const int zones[3] = {1, 4, 6};
    for (int i = 0; i < 3; ++i) {
        junctions_[i] = Around(BottomCentreOf(zones_[zones[i]]), r, r, r, r);
    }
}

// ---- Drawing ----------------------------------------------------------------

void DisplayCond::Update()
{
    // The context is checked here once for the steps below, most of which use it unchecked. The
    // airframe has to come first, since it blanks the value areas that UpdateZones fills
    // afterwards.
    const SdDataBlock* data = place_.Data();
    if (data == nullptr || context_ == nullptr) {
        return;
    }
    const SdDataBlock& d = *data;
    title_.DrawTitle("COND", true);
    DrawAirframe(d);
    UpdateDucts(d);
    UpdateZones(d);
    UpdateValves(d);
    UpdateCargo(d);
}

void DisplayCond::DrawZone(int zone)
{
    const SdDataBlock* data = place_.Data();
    // An index out of range draws nothing, unlike UpdateHotAirLabels, where anything other than 1
    // means side 0.
    if (data == nullptr || zone < 0 || zone >= kZones) {
        return;
    }
    zones_[zone].Update(IndicatorValue(*data, zone, SdCondFields::kDuctTemperature),
                        IndicatorValue(*data, zone, SdCondFields::kTrimValve), kGreen);
}

void DisplayCond::DrawOutline(const SdDataBlock& data)
{
    // Unlike DrawAirframe, this step tests the context itself and so does not rely on the check in
    // Update.
    if (context_ == nullptr) {
        return;
    }
    // The other fit's layout has its three zone temperatures in a row here.
    const std::size_t first = SdCondFields::kIndicators;
    // Three consecutive floats, 4 bytes apart, read without the indicator stride.
    airframe_.DrawSecondGroup(ReadAt<float>(data.raw, first), ReadAt<float>(data.raw, first + 4),
                              ReadAt<float>(data.raw, first + 8));
    for (int zone : {0, 2, 4}) {
        context_->FillRect(zoneValueAreas_[zone], kBlack);
    }
    DrawZone(0);
    DrawZone(1);
    DrawZone(2);
}

void DisplayCond::DrawAirframe(const SdDataBlock& data)
{
    float temperatures[4];
    for (std::size_t i = 0; i < 4; ++i) {
        temperatures[i] = ReadAt<float>(data.raw, SdCondFields::kCabinTemperatures + 4 * i);
    }
    airframe_.DrawFirstGroup(temperatures);
    for (const DisplayRect& area : zoneValueAreas_) {
        context_->FillRect(area, kBlack);
    }
}

void DisplayCond::UpdateDucts(const SdDataBlock& data)
{
    using F = SdCondFields;
    // The upper lines must be drawn before the junctions are blanked and the lower lines after
    // that; otherwise the black squares would wipe out the ends of the risers. Each supply line
    // has a flag of its own and can differ in colour from its manifold.
    const COLORREF upper = GreenOrAmber(IsSet(data, F::kUpperManifold));
    upperDucts_[kUpperHorizontal].Draw(upper);
    upperDucts_[kUpperFromValve2].Draw(upper);
    upperDucts_[kHotAir2Supply].Draw(GreenOrAmber(IsSet(data, F::kHotAir2Normal)));

    // The lower risers cut the upper manifold where they arrive.
    for (const DisplayRect& junction : junctions_) {
        context_->FillWithColour(junction, kBlack);
    }

    const COLORREF lower = GreenOrAmber(IsSet(data, F::kLowerManifold));
    // The loop relies on the order of the enumerators: every line in the manifold colour lies from
    // kLowerFromValve1 up to, but not including, kHotAir1Supply. A new line has to be inserted
    // between them to be drawn here.
    for (int d = kLowerFromValve1; d < kHotAir1Supply; ++d) {
        lowerDucts_[d].Draw(lower);
    }
    lowerDucts_[kHotAir1Supply].Draw(GreenOrAmber(IsSet(data, F::kHotAir1Normal)));

    UpdateHotAirLabels(0, IsSet(data, F::kHotAir1Normal));
    UpdateHotAirLabels(1, IsSet(data, F::kHotAir2Normal));

    const COLORREF cold = IsSet(data, F::kColdAirNormal) ? kWhite : kAmber;
    coldLabel_.Draw(cold);
    coldAirLabel_.Draw(cold);
    // The across flag wins if both flags are set, and state 1 is used when neither is. This valve
    // is driven by two flags, not by a code, so it does not go through ValveDrawState.
    if (IsSet(data, F::kColdValveAcross)) {
        coldAirValve_.SetDrawState(0);
    } else if (IsSet(data, F::kColdValveDiagonal)) {
        coldAirValve_.SetDrawState(2);
    } else {
        coldAirValve_.SetDrawState(1);
    }
    coldDucts_[kColdToLabel].Draw(kGreen);
    coldDucts_[kColdFromValve].Draw(kGreen);
    coldDucts_[kColdToCargo].Draw(kGreen);
    coldDucts_[kCargoInlet].Draw(kWhite);

    // Only code 1, which ValveDrawState maps to state 0, joins the two manifolds on screen, in the
    // colour of the lower one. For any other code the gaps above and below the valve stay open.
    if (ReadAt<int>(data.raw, F::kManifoldValve) == 1) {
        for (const DisplayLine& link : manifoldLinks_) {
            context_->DrawLine(link, 1, lower);
        }
    }
}

void DisplayCond::UpdateHotAirLabels(int side, bool normal)
{
    HotAirLabels& labels = hotAirLabels_[side == 1 ? 1 : 0];
    const COLORREF colour = GreenOrAmber(normal);
    labels.hot.Draw(colour);
    labels.air.Draw(colour);
    labels.number.Draw(colour);
}

void DisplayCond::UpdateZones(const SdDataBlock& data)
{
    using F = SdCondFields;
    for (int i = 0; i < kZones; ++i) {
        zones_[i].Update(IndicatorValue(data, i, F::kDuctTemperature), IndicatorValue(data, i, F::kTrimValve),
                         kGreen);
    }
    // The cargo indicators are separate members, so their indices 7 and 8 are written out here.
    // UpdateCargo reads the same duct temperatures again for its own numbers.
    forwardCargo_.Update(IndicatorValue(data, 7, F::kDuctTemperature), IndicatorValue(data, 7, F::kTrimValve),
                         kGreen);
    bulkCargo_.Update(IndicatorValue(data, 8, F::kDuctTemperature), IndicatorValue(data, 8, F::kTrimValve), kGreen);
}

void DisplayCond::UpdateValves(const SdDataBlock& data)
{
    using F = SdCondFields;
    hotAirValves_[0].SetDrawState(ValveDrawState(ReadAt<int>(data.raw, F::kHotAirValve1), false));
    hotAirValves_[1].SetDrawState(ValveDrawState(ReadAt<int>(data.raw, F::kHotAirValve2), false));
    manifoldValve_.SetDrawState(ValveDrawState(ReadAt<int>(data.raw, F::kManifoldValve), true));
}

void DisplayCond::DrawValue(DisplayPoint at, float value, short flags)
{
    // The status is fixed at 0, so these numbers carry no validity from the host; the caller
    // chooses only position, value and flags. context_ is used unchecked, which makes the guard in
    // Update a precondition.
    ValueItem item;
    item.x = at.x;
    item.y = at.y;
    item.value = value;
    item.status = 0;
    item.background = kBlack;
    item.flags = flags;
    item.lineColour = kWhite;
    context_->DrawValue(item);
}

void DisplayCond::UpdateCargo(const SdDataBlock& data)
{
    using F = SdCondFields;
    cargoLabels_[0].Draw(kWhite);
    cargoLabels_[1].Draw(kWhite);
    // The frames come first, then the black areas that open gaps in them, then the values.
    // Blanking later would erase the numbers.
    context_->DrawRectOutline(compartments_[0], 1, kWhite);
    context_->DrawRectOutline(compartments_[1], 1, kWhite);
    context_->DrawRectOutline(bulkFrame_, 1, kWhite);
    for (const DisplayRect& area : cargoClearAreas_) {
        context_->FillRect(area, kBlack);
    }
    DrawValue(compartmentTemperature_[0], ReadAt<float>(data.raw, F::kForwardCargoTemperature), 0);
    DrawValue(ductTemperature_[0], IndicatorValue(data, 7, F::kDuctTemperature), kItemCentre | kItemFont160);
    DrawValue(compartmentTemperature_[1], ReadAt<float>(data.raw, F::kBulkCargoTemperature), 0);
    // This line starts inside the third cleared area, so it has to follow the blanking. The bulk
    // duct temperature is drawn after the line and lies on top wherever the two meet.
    context_->DrawLine(bulkInlet_, 1, kGreen);
    DrawValue(ductTemperature_[1], IndicatorValue(data, 8, F::kDuctTemperature), kItemCentre | kItemFont160);
}
