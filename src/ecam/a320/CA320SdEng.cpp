/*
 * Lays out and draws the engine page for two engines: initialisation turns the record into placed
 * items and pixel points, and every update then reads the shared block and draws from them. Data
 * is fetched through place_ as value and status pairs or as flags, found by a field offset plus a
 * stride for the engine, and handed to the item that shows it. Initialise must run before Update,
 * which takes its drawing context, layout and points from it. The lower part of the page has two
 * faces: nacelle temperatures normally, or the start view while a starting flag is set.
 */
#include "ecam/a320/CA320SdEng.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "ecam/items/SdPageHelpers.h"
#include "foundation/ConfigControl.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "shm/GenericSimLayout.h"
#include "shm/SdA320EngineFields.h"
#include "shm/SharedBlocks.h"

namespace {

const char* const kRevisionClass = "%Z% A320_SdEng QN-P-0023 CA320SdEng.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% A320_SdEng QN-P-0023 A320_SdEng.h $Revision: 1.1 $";
const char* const kRevisionInit = "%Z% A320_SdEng QN-P-0023 A320_SdEngInit.cpp $Revision: 1.1 $";
const char* const kRevisionUpdate = "%Z% A320_SdEng QN-P-0023 A320_SdEngUpdate.cpp $Revision: 1.2 $";

using E = SdA320EngineFields;

constexpr double kEngineX[2] = {7, 47};  // 10-wide values, columns 12 and 52
// Adding half the 18-unit width gives 12 and 52, the same column centres as the 10-wide values,
// and the 32-wide labels centre on 32, midway between them. Moving an engine column means changing
// values, dials and labels together.
constexpr double kDialX[2] = {3, 43};    // 18-wide dials
constexpr double kVibrationX[2] = {73, 85};
constexpr double kLabelX = 16;           // 32-wide centre labels, column 32

struct DialRow {
    double maximum;
    double redBandStart;
    double redBandEnd;
    float valueMaximum;
    const char* topLabel;
};

// The scale runs clockwise over the top from the zero tick (-45) to 110; the
// needle is calibrated on a 155-degree arc factor. The item draws its arc
// counter-clockwise from start to end, so it is handed over end first, a turn
// on (a 205-degree arc), and the dial's maximum widened by the same ratio:
// the needle reads as it would on the 155-degree factor.
constexpr double kScaleFrom = -45.0;
constexpr double kScaleTo = 110.0;
constexpr double kScaleSweep = 360.0 - (kScaleTo - kScaleFrom);

// Builds a whole dial configuration from the few figures that differ between the two oil dials.
// Angles, ticks and needle style are shared, so a change here alters both.
BasicDialConfig DialConfig(const DialRow& row)
{
    BasicDialConfig c;
    // The sweep is 360 - 155 = 205, so a row maximum of 15 becomes about 19.8 and one of 238 about
    // 314.8.
    c.dial.maximum = row.maximum * kScaleSweep / (kScaleTo - kScaleFrom);
    c.dial.minimum = 0.0;
    c.dial.spare = 0.0;
    c.dial.startAngle = -135.0;
    c.arcStart = kScaleTo;
    c.arcEnd = kScaleFrom + 360.0;
    c.redBandStart = row.redBandStart;
    c.redBandEnd = row.redBandEnd;
    c.tickAngles[0] = -45.0;
    c.tickAngles[1] = -145.0;
    c.tickAngles[2] = 110.0;
    c.labelAngles[0] = -45.0;
    c.labelAngles[1] = 120.0;
    c.needleMaximum = row.valueMaximum;
    c.needleMinimum = 0.0f;
    SafeStrCopy(c.labels[0], "0", static_cast<int>(sizeof c.labels[0]));
    SafeStrCopy(c.labels[1], row.topLabel, static_cast<int>(sizeof c.labels[1]));
    c.drawTicks = 1;
    c.drawLabels = 1;
    c.redBandOnDefault = 0;
    c.upperValueBox = 0;
    c.fullNeedle = 1;
    c.targetMark = 0;
    c.failureText = 1;
    return c;
}

// The needle limit and the top label give one figure twice, as a number and as text, so they have
// to change together. Equal band ends leave the quantity dial's red band without extent.
constexpr DialRow kOilQuantityDial = {15.0, 0.0, 0.0, 20.0f, "20"};
constexpr DialRow kOilPressureDial = {238.0, -80.0, -40.0, 300.0f, "300"};

} // namespace

CA320SdEng::CA320SdEng() = default;
CA320SdEng::~CA320SdEng() = default;

void CA320SdEng::RegisterRevisions()
{
    ReportRevisionString(kRevisionClass);
    ReportRevisionString(kRevisionHeader);
    ReportRevisionString(kRevisionInit);
    ReportRevisionString(kRevisionUpdate);
}

// For example, 200000 Pa is about 29.01 PSI and gives 29.
int CA320SdEng::StartPressurePsi(float pascals) { return SaturateToInt(pascals * kPsiPerPascal); }

// The order matters: the context comes from the kept record, and InitPoints needs both bottom_ and
// the items that InitItems has placed.
void CA320SdEng::Initialise(const SdPageInitRecord& record)
{
    place_.Keep(record);
    context_ = place_.Context();
    bottom_ = record.bottom;
    InitItems();
    InitPoints();
}

// Places the items and gives them their fixed texts. The fuel used label gets just its box here;
// its text carries the weight unit, which can change, so DrawFuelUsed sets it.
void CA320SdEng::InitItems()
{
    const SdPagePlacement& p = place_;
    p.Place(title_, 100, 10, 65, 0);
    for (int n = 0; n < 2; ++n) {
        p.Place(fuelUsed_[n], 10, 10, kEngineX[n], 11);
    }
    p.Place(fuelUsedLabel_, 32, 8, kLabelX, 6);
    fuelUsedLabel_.SetBox();
    for (int n = 0; n < 2; ++n) {
        // The dial lays out its angles at placement: configure it first.
        oilQuantity_[n].SetConfig(DialConfig(kOilQuantityDial));
        p.Place(oilQuantity_[n], 18, 18, kDialX[n], 17);
    }
    p.Place(oilLabel_, 32, 8, kLabelX, 20);
    oilLabel_.SetText("OIL", "QTY");
    oilLabel_.SetColours(kWhite, kWhite);
    for (int n = 0; n < 2; ++n) {
        oilPressure_[n].SetConfig(DialConfig(kOilPressureDial));
        p.Place(oilPressure_[n], 18, 18, kDialX[n], 35);
    }
    p.Place(pressureLabel_, 32, 8, kLabelX, 38);
    pressureLabel_.SetLabel("PSI");
    pressureLabel_.ClearBox();
    const SdValueFormat format = {1, 1, 1, 1};
    for (int n = 0; n < 2; ++n) {
        p.Place(n1Vibration_[n], 10, 10, kVibrationX[n], 15);
        n1Vibration_[n].SetFormat(format);
        p.Place(n2Vibration_[n], 10, 10, kVibrationX[n], 30);
        n2Vibration_[n].SetFormat(format);
    }
    for (int n = 0; n < 2; ++n) {
        // The shift of 2 centres the 6-wide valve on the value column: 7 + 2 + 3 = 12. Valves and
        // nacelle values overlap on the page, which works because a single update draws one view
        // or the other.
        p.Place(startValves_[n], 6, 6, kEngineX[n] + 2, 72);
        p.Place(oilTemperature_[n], 10, 10, kEngineX[n], 60);
    }
    p.Place(temperatureLabel_, 32, 8, kLabelX, 55);
    temperatureLabel_.SetLabel("&");
    temperatureLabel_.SetBox();
    for (int n = 0; n < 2; ++n) {
        p.Place(nacelle_[n], 10, 10, kEngineX[n], 75);
    }
    p.Place(nacelleLabel_, 32, 8, kLabelX, 70);
    nacelleLabel_.SetText("NAC", "&");
    nacelleLabel_.SetBox();
}

// Derives the free-standing points from items already placed, so moving an item in InitItems
// carries its headings, brackets and ducts along. SaturatingAdd clamps a sum that would otherwise
// overflow.
void CA320SdEng::InitPoints()
{
    const double scale = place_.Scale();
    // The cast truncates: at a scale of 0.5 the 15-unit divider width becomes 7 pixels.
    auto units = [scale](int n) { return static_cast<int>(n * scale); };
    const int x = SaturatingAdd(place_.Left(), units(550));
    divider_ = {x, SaturatingAdd(bottom_, -units(150)), x, SaturatingAdd(place_.Top(), units(70))};
    dividerWidth_ = units(15);

    const CBaseDisplayItem& ref = n1Vibration_[0];
    auto sl = [&ref](int n) { return ref.ScaleLength(n); };
    for (int n = 0; n < 2; ++n) {
        vibHeadings_[0][n] = Offset(TopCentreOf(n1Vibration_[n]), 0, -sl(35));
        vibHeadings_[1][n] = Offset(TopCentreOf(n2Vibration_[n]), 0, -sl(35));
    }
    const DisplayPoint n1a = TopCentreOf(n1Vibration_[0]);
    const DisplayPoint n1b = TopCentreOf(n1Vibration_[1]);
    // Midpoint of the two vibration columns: with centres at 780 and 900 it is 780 + 60 = 840.
    bracketX_ = n1a.x + (n1b.x - n1a.x) / 2;
    filterLabels_[0] = {bracketX_, SaturatingAdd(n1a.y, sl(220))};
    filterLabels_[1] = {bracketX_, SaturatingAdd(n1a.y, sl(380))};
    for (int f = 0; f < 2; ++f) {
        const int y = SaturatingAdd(filterLabels_[f].y, sl(35));
        clogPoints_[f][0] = {n1a.x, y};
        clogPoints_[f][1] = {n1b.x, y};
    }
    bracketY_[0] = n1a.y;
    bracketY_[1] = TopCentreOf(n2Vibration_[0]).y;
    // The filter brackets sit at the height of the CLOG texts, between the two engines' columns.
    bracketY_[2] = clogPoints_[0][0].y;
    bracketY_[3] = clogPoints_[1][0].y;

    for (int n = 0; n < 2; ++n) {
        const CDisplayValve& valve = startValves_[n];
        auto vl = [&valve](int u) { return valve.ScaleLength(u); };
        // Mirrors the offsets for the second engine. Positive x is to the right, so for both
        // engines this direction points toward the other engine's column and the centre labels.
        const int outward = n == 0 ? 1 : -1;
        const DisplayPoint pressure = Offset(BottomCentreOf(valve), outward * vl(60), vl(20));
        startPressurePoints_[n] = pressure;
        const DisplayPoint top = TopCentreOf(valve);
        // The pair reads "A B" on both sides, a letter's space between,
        // centred 100 units outward, clear of the duct and of "IGN".
        igniterPoints_[n][0] = Offset(top, outward * vl(100) - vl(22), vl(30));
        // For the first engine the letters stand at 100 - 22 = 78 and 100 + 8 = 108, for the
        // second at -122 and -92. Mirroring just the 100 keeps A to the left of B on both sides.
        igniterPoints_[n][1] = Offset(top, outward * vl(100) + vl(8), vl(30));
        // The duct leaves the valve on the outer side and turns down to the pressure.
        const DisplayPoint outer = n == 0 ? RightCentreOf(valve) : LeftCentreOf(valve);
        const DisplayPoint inner = n == 0 ? LeftCentreOf(valve) : RightCentreOf(valve);
        // Three segments: the vertical run, which stops 10 units above the pressure text, the
        // horizontal run from the valve to it, and a 40-unit stub on the valve's opposite side.
        ducts_[n][0] = {pressure.x, outer.y, pressure.x, SaturatingAdd(pressure.y, -vl(10))};
        ducts_[n][1] = {pressure.x, outer.y, outer.x, outer.y};
        ducts_[n][2] = {inner.x, inner.y, SaturatingAdd(inner.x, -outward * vl(40)), inner.y};
    }
    ignPoint_ = Offset(TopCentreOf(temperatureLabel_), 0, temperatureLabel_.ScaleLength(140));
}

// Does nothing until Initialise has supplied a context. The weight unit is refreshed first because
// DrawFuelUsed puts it in its label.
void CA320SdEng::Update()
{
    if (context_ == nullptr) {
        return;
    }
    // "LBS" and its terminator fill the four-character buffer exactly, so a longer unit needs a
    // larger one.
    SafeStrCopy(weightUnit_, place_.Flag(E::kPounds) ? "LBS" : "KG", static_cast<int>(sizeof weightUnit_));
    title_.DrawTitle("ENGINE", true);
    context_->DrawLine(divider_, dividerWidth_, kWhite);
    DrawFuelUsed();
    DrawOilQuantity(E::kEngineGroup);
    DrawOilPressure();
    DrawVibrations(E::kVibrationGroup);
    DrawFilters();
    DrawTemperaturesOrStart();
}

void CA320SdEng::DrawText(DisplayPoint at, const char* text, COLORREF colour, short flags)
{
    context_->DrawTextItem({at.x, at.y, text, kBlack, colour, flags, kWhite});
}

void CA320SdEng::DrawFuelUsed()
{
    for (int n = 0; n < 2; ++n) {
        const SdValueStatus used = place_.Pair(E::kFuelUsed + E::kPairStride * n);
        fuelUsed_[n].Draw(used.value, used.status);
    }
    fuelUsedLabel_.SetText("F.USED", weightUnit_);
    fuelUsedLabel_.Draw();
}

// The group is the offset of the first engine's record; the engine stride and the field offset are
// added to it, so a caller can point the same step at another block with the same layout.
void CA320SdEng::DrawOilQuantity(std::size_t group)
{
    oilLabel_.Draw();
    for (int n = 0; n < 2; ++n) {
        const SdValueStatus q = place_.Pair(group + E::kEngineStride * n + E::kOilQuantity);
        oilQuantity_[n].Draw({1000, 1000, q.value, q.status}, kWhite);
    }
}

void CA320SdEng::DrawOilPressure()
{
    pressureLabel_.Draw();
    for (int n = 0; n < 2; ++n) {
        const SdValueStatus pr = place_.Pair(E::kEngineGroup + E::kEngineStride * n + E::kOilPressure);
        oilPressure_[n].Draw({1000, 1000, pr.value, pr.status}, kWhite);
    }
}

// Draws a T: a bar reaching 16 units to either side, one pixel above y, and a stem from it down to
// 10 units below y.
void CA320SdEng::DrawBracket(int y)
{
    const CBaseDisplayItem& ref = n1Vibration_[0];
    const int top = SaturatingAdd(y, -1);
    context_->DrawLine({SaturatingAdd(bracketX_, -ref.ScaleLength(16)), top,
                        SaturatingAdd(bracketX_, ref.ScaleLength(16)), top},
                       1, kWhite);
    context_->DrawLine({bracketX_, top, bracketX_, SaturatingAdd(y, ref.ScaleLength(10))}, 1, kWhite);
}

// The headings belong to the row, not to an engine: "VIB" stands over the first column and the
// shaft name over the second, so together they read "VIB (N1)".
void CA320SdEng::DrawVibrations(std::size_t group)
{
    const short heading = kItemCentre | kItemFont213;
    const char* const shafts[2] = {"(N1)", "(N2)"};
    DisplaySdValue* rows[2] = {n1Vibration_, n2Vibration_};
    const std::size_t fields[2] = {E::kN1Vibration, E::kN2Vibration};
    for (int row = 0; row < 2; ++row) {
        for (int n = 0; n < 2; ++n) {
            const SdValueStatus v = place_.Pair(group + E::kEngineStride * n + fields[row]);
            rows[row][n].Draw(v.value, v.status);
        }
        DrawText(vibHeadings_[row][0], "VIB", kGreen, heading);
        DrawText(vibHeadings_[row][1], shafts[row], kGreen, heading);
    }
    DrawBracket(bracketY_[0]);
    DrawBracket(bracketY_[1]);
}

void CA320SdEng::DrawFilters()
{
    const short label = kItemCentre | kItemFont213;
    DrawText(filterLabels_[0], "OIL  FILTER", kGreen, label);
    DrawText(filterLabels_[1], " F. FILTER", kGreen, label);
    const std::size_t clogs[2] = {E::kOilFilterClog, E::kFuelFilterClog};
    for (int f = 1; f >= 0; --f) {
        for (int n = 0; n < 2; ++n) {
            // The two engines' clog flags are adjacent, so the engine number is the offset from
            // the first.
            if (place_.Flag(clogs[f] + n)) {
                DrawText(clogPoints_[f][n], "CLOG", kAmber, label);
            }
        }
    }
    DrawBracket(bracketY_[2]);
    DrawBracket(bracketY_[3]);
}

void CA320SdEng::DrawTemperaturesOrStart()
{
    // Without a block the option counts as off.
    const bool small = place_.Block() != nullptr && place_.Block()->raw[kGsSecondSimFlag] != 0;
    for (int n = 0; n < 2; ++n) {
        const SdValueStatus t = place_.Pair(E::kEngineGroup + E::kEngineStride * n + E::kOilTemperature);
        oilTemperature_[n].DrawRounded(t.value, t.status, small);
    }
    temperatureLabel_.Draw();
    // One starting engine is enough to replace the nacelle temperatures of both, since the two
    // views share the same space.
    if (!place_.Flag(E::kStarting) && !place_.Flag(E::kStarting + 1)) {
        for (int n = 0; n < 2; ++n) {
            const SdValueStatus t = place_.Pair(E::kNacelleTemperature + E::kPairStride * n);
            nacelle_[n].Draw(t.value, t.status);
        }
        nacelleLabel_.Draw();
        return;
    }
    DrawStartView();
}

void CA320SdEng::DrawStartView()
{
    for (int n = 0; n < 2; ++n) {
        startValves_[n].SetDrawState(place_.Flag(E::kStartValveOpen + n) ? 1 : 0);
    }
    for (int n = 0; n < 2; ++n) {
        const SdValueStatus pr = place_.Pair(E::kStartPressure + E::kPairStride * n);
        // Status 0 is drawn green and 4 amber; with another status the pressure is left blank.
        if (pr.status != 0 && pr.status != 4) {
            continue;
        }
        char text[kTextLength];
        SafeFormat(text, kTextLength, "%d", StartPressurePsi(pr.value));
        DrawText(startPressurePoints_[n], text, pr.status == 0 ? kGreen : kAmber, kItemCentre | kItemFont160);
    }
    for (int n = 0; n < 2; ++n) {
        // Code 1 lights A, 2 lights B and 4 lights both. Other codes, 3 included, light neither,
        // so this is not a bit mask.
        const int code = place_.Read<unsigned char>(E::kIgniters + n);
        if (code == 1 || code == 4) {
            DrawText(igniterPoints_[n][0], "A", kGreen, kItemFont160);
        }
        if (code == 2 || code == 4) {
            DrawText(igniterPoints_[n][1], "B", kGreen, kItemFont160);
        }
    }
    DrawText(ignPoint_, "IGN", kWhite, kItemCentre | kItemFont160);
    // The ducts are drawn green whatever the valve state, with the valve's own pen width so that
    // the lines match.
    for (int n = 0; n < 2; ++n) {
        for (const DisplayLine& duct : ducts_[n]) {
            context_->DrawLine(duct, startValves_[n].GetThinPenWidth(), kGreen);
        }
    }
}
