/*
 * Lays out and redraws a page of engine and cabin readings taken at fixed offsets from a raw data
 * block. Initialise stores the placement, takes the drawing context from it and gives the items
 * their boxes, formats and labels; it has to run before Update, which draws nothing without a
 * context or data. The cabin steps take the block as an argument and are public, so another page
 * can run them singly. UpdateCabinVs has to come before UpdateCabinValues, because its black fill
 * may otherwise cover digits already drawn beside the gauge.
 */
#include "ecam/pages/DisplayCruise.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "ecam/pages/SdPageLayout.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/Units.h"

namespace {

const char* const kRevisionHeader = "%Z% DisplayCruise QN-P-0001-03-1530 DisplayCruise.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayCruise QN-P-0001-03-1530 DisplayCruise.cpp $Revision: 1.2 $";

// The two format types order their fields differently: centring is the second field of a text
// format but the last of a value format, whose second field separates tenths from whole numbers.
constexpr SdTextFormat kLeftLarge = {1, 0, 0, 0};
constexpr SdTextFormat kCentredLarge = {1, 1, 0, 0};
constexpr SdValueFormat kWholeCentred = {1, 0, 1, 1};
constexpr SdValueFormat kTenthsCentred = {1, 1, 1, 1};
constexpr SdValueFormat kWholeLeft = {1, 0, 1, 0};
constexpr SdValueFormat kTenthsLeft = {1, 1, 1, 0};

// A pair is a float with an int status at a fixed distance behind it; callers pass the offset of
// the float, and Status adds that distance itself.
float Value(const SdDataBlock& data, std::size_t pair)
{
    return ReadAt<float>(data.raw, pair);
}

int Status(const SdDataBlock& data, std::size_t pair)
{
    return ReadAt<int>(data.raw, pair + SdCruiseFields::kStatus);
}

} // namespace

DisplayCruise::DisplayCruise() = default;

DisplayCruise::~DisplayCruise() = default;

void DisplayCruise::RegisterRevisions()
{
    ReportRevisions(nullptr, {kRevisionHeader, kRevisionSource});
    title_.RegisterRevisions();
}

// ---- Layout -----------------------------------------------------------------

void DisplayCruise::Initialise(const SdPageInitRecord& record)
{
    // Keep comes first because Context and, later, Data are answered from the record it stores.
    place_.Keep(record);
    context_ = place_.Context();
    InitTitle(record);
    InitEngTitle(record);
    InitAirTitle(record);
    InitEngineLabels(record);
    InitFuelUsed(record);
    InitOil(record);
    InitVibration(record);
    InitCabinValues(record);
    InitLdgElev(record);
    InitDeltaP(record);
    InitFuselage(record);
    InitVsArrow(record);
    InitCabinVsGauge(record);
}

void DisplayCruise::InitTitle(const SdPageInitRecord& record)
{
    // The first two numbers are the size and the last two the position, x before y, in percent of
    // the design square.
    title_.SetPosition(PagePlacement(record, 100, 10, 50, 0));
}

void DisplayCruise::InitEngTitle(const SdPageInitRecord& record)
{
    engTitle_.SetPosition(PagePlacement(record, 80, 10, 5, 0));
}

void DisplayCruise::InitAirTitle(const SdPageInitRecord& record)
{
    airTitle_.SetPosition(PagePlacement(record, 80, 10, 5, 45));
}

void DisplayCruise::InitEngineLabels(const SdPageInitRecord& record)
{
    // Indexed by Row, not from top to bottom: the VIB label is last in the array but sits at 25,
    // above N1 at 30.
    const double y[kRows] = {6, 20, 30, 35, 40, 25};
    for (int row = 0; row < kRows; ++row) {
        rowLabels_[row].SetPosition(PagePlacement(record, 30, 10, 35, y[row]));
    }
    // A starting text only, since Update sets this label again on each call with the unit then in
    // force.
    rowLabels_[kFuelUsedRow].SetText("F.USED", "KG");
    rowLabels_[kOilRow].SetText("OIL", "QT");
    rowLabels_[kN1Row].SetLabel("N1");
    rowLabels_[kN2Row].SetLabel("N2");
    rowLabels_[kN3Row].SetLabel("N3");
    rowLabels_[kVibRow].SetLabel("VIB");
    rowLabels_[kVibRow].ClearBox();
}

void DisplayCruise::InitFuelUsed(const SdPageInitRecord& record)
{
    // Engine 1, engine 2, total. The total sits midway between the engines, (17.5 + 67.5) / 2 =
    // 42.5, and 4 lower.
    const double x[3] = {17.5, 67.5, 42.5};
    const double y[3] = {10, 10, 14};
    for (int i = 0; i < 3; ++i) {
        fuelUsed_[i].SetPosition(PagePlacement(record, 15, 8, x[i], y[i]));
        fuelUsed_[i].SetFormat(kWholeCentred);
    }
}

void DisplayCruise::InitOil(const SdPageInitRecord& record)
{
    const double x[2] = {17.5, 67.5};
    for (int e = 0; e < 2; ++e) {
        oil_[e].SetPosition(PagePlacement(record, 15, 8, x[e], 22));
        oil_[e].SetFormat(kTenthsCentred);
    }
}

void DisplayCruise::InitVibration(const SdPageInitRecord& record)
{
    const double x[2] = {17.5, 67.5};
    // N1, N2, N3, each 3 below its row label at 30, 35 and 40; moving a label means moving its
    // value too.
    const double y[kShafts] = {33, 38, 43};
    for (int e = 0; e < 2; ++e) {
        for (int s = 0; s < kShafts; ++s) {
            vibrations_[e][s].SetPosition(PagePlacement(record, 15, 10, x[e], y[s]));
            vibrations_[e][s].SetFormat(kTenthsCentred);
        }
    }
}

void DisplayCruise::InitCabinValues(const SdPageInitRecord& record)
{
    cabinVsText_.SetPosition(PagePlacement(record, 10, 10, layout_.cabinTextX, 68));
    cabinVsText_.SetText("CAB V/S", kLeftLarge);
    cabinAltText_.SetPosition(PagePlacement(record, 10, 10, layout_.cabinTextX, 78));
    cabinAltText_.SetText("CAB ALT", kLeftLarge);
    cabinVsValue_.SetPosition(PagePlacement(record, 20, 10, layout_.cabinValueX, layout_.cabinVsValueY));
    cabinVsValue_.SetLabel("FT/MN", kWholeLeft);
    // The unit would end one unit past the page's right edge.
    const DisplayPoint unit = cabinVsValue_.GetLabelPosition();
    // The position is read back after SetPosition and SetLabel so that the shift starts from the
    // placed unit; only x changes, and y is handed back as it was.
    cabinVsValue_.SetLabelPosition(SaturatingAdd(unit.x, -cabinVsValue_.ScaleLength(1)), unit.y);
    cabinAltValue_.SetPosition(PagePlacement(record, 20, 10, layout_.cabinValueX, layout_.cabinAltValueY));
    cabinAltValue_.SetLabel("FT", kWholeLeft);
}

void DisplayCruise::InitLdgElev(const SdPageInitRecord& record)
{
    ldgElevLabel_.SetPosition(PagePlacement(record, 10, 10, 50, layout_.ldgElevRowY));
    ldgElevLabel_.SetText("LDG ELEV", kCentredLarge);
    mode_.SetPosition(PagePlacement(record, 10, 10, 65, layout_.ldgElevRowY));
    mode_.SetText("AUTO", kCentredLarge);
    ldgElevValue_.SetPosition(PagePlacement(record, 20, 10, 70, layout_.ldgElevRowY));
    ldgElevValue_.SetLabel("FT", kWholeLeft);
}

void DisplayCruise::InitDeltaP(const SdPageInitRecord& record)
{
    deltaPText_.SetPosition(PagePlacement(record, 10, 10, layout_.deltaPTextX, layout_.deltaPRowY));
    deltaPText_.SetText("P", kCentredLarge);
    // With "P" beside it the triangle reads as delta-P.
    deltaPSymbol_.SetPosition(PagePlacement(record, 2, 2, layout_.deltaPSymbolX, layout_.deltaPRowY));
    deltaPSymbol_.SetOrientation(0);
    deltaPValue_.SetPosition(PagePlacement(record, 20, 10, layout_.deltaPValueX, layout_.deltaPRowY));
    deltaPValue_.SetLabel("PSI", kTenthsLeft);
}

void DisplayCruise::InitFuselage(const SdPageInitRecord& record)
{
    fuselage_.SetPosition(PagePlacement(record, 68, 26, 2, 62));
}

void DisplayCruise::InitVsArrow(const SdPageInitRecord& record)
{
    vsArrow_.SetPosition(PagePlacement(record, 8, 4, layout_.vsArrowX, layout_.vsArrowY));
}

void DisplayCruise::InitCabinVsGauge(const SdPageInitRecord& record)
{
    vsGauge_.SetPosition(PagePlacement(record, 10, 14, layout_.vsGaugeX, layout_.vsGaugeY));
    vsGauge_.SetCruiseStyle();
    // The gauge's own value box: the page shows the cabin V/S beside it.
    const DisplayPoint r = RightCentreOf(vsGauge_);
    // Needs the gauge already placed, as both the anchor point and the scale come from it. In
    // scaled lengths the area runs from 30 left to 70 right of the right centre, and from 5 above
    // to 95 below it. SaturatingAdd holds the sums at the integer limits instead of overflowing.
    const int left = SaturatingAdd(r.x, -vsGauge_.ScaleLength(30));
    const int top = SaturatingAdd(r.y, -vsGauge_.ScaleLength(5));
    vsGaugeClearArea_ = {left, top, SaturatingAdd(left, vsGauge_.ScaleLength(100)),
                         SaturatingAdd(top, vsGauge_.ScaleLength(100))};
}

// ---- Drawing ----------------------------------------------------------------

void DisplayCruise::Update()
{
    const SdDataBlock* data = place_.Data();
    if (data == nullptr || context_ == nullptr) {
        return;
    }
    using F = SdCruiseFields;
    const SdDataBlock& d = *data;
    // Read once so that the N3 label and both N3 values appear or vanish together.
    const bool n3 = ReadAt<unsigned char>(d.raw, F::kN3Shown) != 0;

    title_.DrawTitle("CRUISE", true);
    airTitle_.DrawTitle("AIR", false);
    engTitle_.DrawTitle("ENG", false);

    // The block names no unit: the fuel used is in the host's fuel unit.
    rowLabels_[kFuelUsedRow].SetText("F.USED", place_.FuelInPounds() ? "LBS" : "KG");
    for (int row = 0; row < kRows; ++row) {
        if (row != kN3Row || n3) {
            rowLabels_[row].Draw();
        }
    }

    fuelUsed_[0].Draw(Value(d, F::kFuelUsed1), Status(d, F::kFuelUsed1));
    fuelUsed_[1].Draw(Value(d, F::kFuelUsed2), Status(d, F::kFuelUsed2));
    // Summed as floats, made whole by the box only after the addition.
    fuelUsed_[2].Draw(Value(d, F::kFuelUsed1) + Value(d, F::kFuelUsed2), 0);
    oil_[0].Draw(Value(d, F::kOil1), Status(d, F::kOil1));
    oil_[1].Draw(Value(d, F::kOil2), Status(d, F::kOil2));
    const std::size_t vibration[2] = {F::kVibration1, F::kVibration2};
    auto drawVibration = [&](int e, int s) {
        // The shafts of one engine lie a fixed stride apart: N1 at the base offset, N2 one stride
        // on, N3 two.
        const std::size_t pair = vibration[e] + F::kShaftStride * static_cast<std::size_t>(s);
        vibrations_[e][s].Draw(Value(d, pair), Status(d, pair));
    };
    for (int e = 0; e < 2; ++e) {
        drawVibration(e, 0);
        drawVibration(e, 1);
    }
    if (n3) {
        drawVibration(0, 2);
        drawVibration(1, 2);
    }

    UpdateCabinVs(d);
    UpdateCabinValues(d);
    UpdateDeltaP(d);
    UpdateLdgElev(d);
    UpdateCabinTemps(d);
}

void DisplayCruise::UpdateCabinVs(const SdDataBlock& data)
{
    // Update has already checked this, but a page calling the step directly has not, and the fill
    // below dereferences the context.
    if (context_ == nullptr) {
        return;
    }
    using F = SdCruiseFields;
    const float vs = Value(data, F::kCabinVs);
    // The flag picks one of two presentations: zero gives the gauge, anything else the arrow.
    if (ReadAt<int>(data.raw, F::kCabinVsArrow) == 0) {
        vsGauge_.Update(vs, Status(data, F::kCabinVs));
        // Has to follow the gauge's own drawing, since it paints out the value box that Update has
        // just put there.
        context_->FillRect(vsGaugeClearArea_, kBlack);
    } else if (vs > kArrowThreshold) {
        vsArrow_.Draw(true, kWhite);
    } else if (vs < -kArrowThreshold) {
        vsArrow_.Draw(false, kWhite);
    }
}

void DisplayCruise::UpdateCabinValues(const SdDataBlock& data)
{
    using F = SdCruiseFields;
    cabinVsText_.Draw(kWhite);
    cabinAltText_.Draw(kWhite);
    // The block holds m/s and metres, and the factor goes to the box along with the raw value: 2.5
    // m/s comes to about 492 FT/MN.
    cabinVsValue_.DrawScaled(Value(data, F::kCabinVs), Status(data, F::kCabinVs), kFeetPerMinutePerMetrePerSecond);
    cabinAltValue_.DrawScaled(Value(data, F::kCabinAltitude), Status(data, F::kCabinAltitude), kFeetPerMetre);
}

void DisplayCruise::UpdateDeltaP(const SdDataBlock& data)
{
    using F = SdCruiseFields;
    deltaPSymbol_.Draw(kWhite);
    deltaPText_.Draw(kWhite);
    // Converted from pascals before the call, unlike the two cabin values: 55000 Pa gives about
    // 7.98, which the box formats to tenths.
    deltaPValue_.Draw(Value(data, F::kDeltaP) * kPsiPerPascalF, Status(data, F::kDeltaP));
}

void DisplayCruise::UpdateLdgElev(const SdDataBlock& data)
{
    using F = SdCruiseFields;
    ldgElevLabel_.Draw(kWhite);
    // Metres in the block, so 100 becomes about 328 FT. No status is read for this value; a
    // constant 0 is passed.
    ldgElevValue_.Draw(Value(data, F::kLandingElevation) * kFeetPerMetreF, 0);
    const bool manual = ReadAt<unsigned char>(data.raw, F::kLandingElevationManual) != 0;
    // The text is chosen from the flag on each call, so the AUTO given at initialisation does not
    // decide what is shown.
    mode_.DrawText(manual ? "MAN" : "AUTO", kItemFont213, kGreen);
}

void DisplayCruise::UpdateCabinTemps(const SdDataBlock& data)
{
    CabinZoneValues zones;
    for (std::size_t i = 0; i < SdCruiseFields::kZoneCount; ++i) {
        // Zone temperatures are packed floats without statuses, hence the step of 4 bytes (zone 2
        // is at +8) and the constant 0 filling each pair's second member. The pairs array has to
        // hold at least kZoneCount entries.
        zones.pairs[i] = {ReadAt<float>(data.raw, SdCruiseFields::kZoneTemperatures + 4 * i), 0};
    }
    fuselage_.Update(zones);
}
