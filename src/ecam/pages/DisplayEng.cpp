/*
 * Lays out and draws the engine page, with values for two engines on either side of central
 * labels. Initialise keeps the placement, places the items from small tables, and last derives
 * pixel points from the placed valves and nacelle dial. Update fetches value and status pairs from
 * the data block, the second engine's lying a fixed stride after the first's, and hands them to
 * the items. The bottom of the page is shared: start valves and igniters take it while either
 * engine is starting, the nacelle temperatures otherwise.
 */
#include "ecam/pages/DisplayEng.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "ecam/items/SdPageHelpers.h"
#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "shm/SdDataBlock.h"

namespace {

const char* const kRevisionHeader = "%Z% DisplayEng QN-P-0001-03-1525 DisplayEng.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayEng QN-P-0001-03-1525 DisplayEng.cpp $Revision: 1.1 $";

using F = SdEngineFields;

// Column corners of the 10-wide engine items (centres 25 and 75) and of the
// 30-wide centre labels (centre 50).
constexpr double kEngineX[2] = {20, 70};
constexpr double kCentreX = 35;

struct TickSetup {
    double angle;
    bool shown;
};

// Holds what differs between the three dials; SetUpDial supplies the rest. Angles are in degrees,
// and max is in the unit shown, after any conversion of the block's value.
struct DialSetup {
    const char* label1;
    const char* label2;
    double max;
    TickSetup ticks[3];
    double bandStart;
    double bandEnd;
    bool tenths;
};

constexpr DialSetup kOilQuantitySetup = {"OIL", "QTY", 25.0, {{-90, true}, {-180, true}, {90, true}}, 0, 0, true};
// The first mark is hidden here, and the band from -140 to -90 ends at that mark's angle, which is
// also the start angle of the arc.
constexpr DialSetup kOilPressureSetup = {
    "   ", "PSI", 250.0, {{-90, false}, {-180, true}, {90, true}}, -140, -90, false};
constexpr DialSetup kNacelleSetup = {"NAC", "&C", 500.0, {{-90, true}, {-180, true}, {90, true}}, 0, 0, true};

// One TwinDial carries both engines, with centres at 25 and 75 to match the columns of the other
// engine items. Range start, start angle and mark colour are the same for every dial.
void SetUpDial(TwinDial& dial, const DialSetup& d)
{
    TwinDialSetup s;
    s.centreX1 = 25.0;
    s.centreX2 = 75.0;
    s.label1 = d.label1;
    s.label2 = d.label2;
    s.arc.max = d.max;
    s.arc.min = 0.0;
    s.arc.spare = 0.0;
    s.arc.startAngle = -90.0;
    s.arc.mark1Angle = d.ticks[0].angle;
    s.arc.mark1Shown = d.ticks[0].shown;
    s.arc.mark1Colour = kWhite;
    s.arc.mark2Angle = d.ticks[1].angle;
    s.arc.mark2Shown = d.ticks[1].shown;
    s.arc.mark2Colour = kWhite;
    s.arc.mark3Angle = d.ticks[2].angle;
    s.arc.mark3Shown = d.ticks[2].shown;
    s.arc.mark3Colour = kWhite;
    s.arc.bandStart = d.bandStart;
    s.arc.bandEnd = d.bandEnd;
    s.arc.boxed = false;
    s.arc.centred = true;
    s.arc.tenths = d.tenths;
    dial.Setup(s);
}

struct RowSetup {
    double valueY;
    double labelY;
    const char* label;
    const char* unit;
    // Offset of the first engine's value; the second engine's lies one 24-byte stride further on.
    std::size_t field;
};

// Oil temperature and the three vibrations; the label of the first carries
// the degree-C mark.
constexpr RowSetup kRows[] = {
    {49, 47, " ", "&C", F::kOilTemperature},
    {58, 56, "VIB", "N1", F::kN1Vibration},
    {63, 61, " ", "N2", F::kN2Vibration},
    {68, 66, " ", "N3", F::kN3Vibration},
};

} // namespace

DisplayEng::DisplayEng() = default;

DisplayEng::~DisplayEng() = default;

void DisplayEng::RegisterRevisions()
{
    ReportRevisions(nullptr, {kRevisionSource, kRevisionHeader});
    title_.RegisterRevisions();
}

void DisplayEng::Initialise(const SdPageInitRecord& record)
{
    format_ = {1, 1, 1, 1};
    // The record is kept before any item is placed, since every position depends on it.
    placement_.Keep(record);
    const SdPagePlacement& p = placement_;

    p.Place(title_, 100, 10, 0, 0);
    p.Place(oilQuantity_, 100, 10, 0, 20);
    SetUpDial(oilQuantity_, kOilQuantitySetup);
    for (int n = 0; n < 2; ++n) {
        p.Place(n2_[n], 10, 1, kEngineX[n], 4);
    }
    p.Place(n2Label_, 30, 8, kCentreX, 2);
    n2Label_.SetText("N2", "%");
    for (int n = 0; n < 2; ++n) {
        p.Place(fuelUsed_[n], 10, 10, kEngineX[n], 13);
    }
    p.Place(fuelUsedLabel_, 30, 8, kCentreX, 11);
    fuelUsedLabel_.SetText("F.USED", "KG");
    p.Place(oilPressure_, 100, 10, 0, 35);
    SetUpDial(oilPressure_, kOilPressureSetup);
    for (int row = 0; row < kRowCount; ++row) {
        for (int n = 0; n < 2; ++n) {
            p.Place(values_[row][n], 10, 10, kEngineX[n], kRows[row].valueY);
            values_[row][n].SetFormat(format_);
        }
        // Oil temperature has a label of its own, so the vibration rows are shifted down by one:
        // row 1 uses vibrationLabels_[0] and row 3 uses vibrationLabels_[2]. Update repeats this
        // choice, and the two must agree.
        CCenterDash& label = row == kOilTemperature ? oilTemperatureLabel_ : vibrationLabels_[row - 1];
        p.Place(label, 30, 8, kCentreX, kRows[row].labelY);
        label.SetText(kRows[row].label, kRows[row].unit);
    }
    for (int n = 0; n < 2; ++n) {
        // The valves are 8 wide rather than 10, so a shift of 1 keeps their centres on the
        // columns: 20 + 1 + 4 = 25.
        p.Place(startValves_[n], 8, 8, kEngineX[n] + 1, 75);
    }
    // The dial starts at the same height as the start valves. That works because Update draws only
    // one of the two blocks.
    p.Place(nacelle_, 100, 10, 0, 75);
    SetUpDial(nacelle_, kNacelleSetup);
    // Reads back points of the placed valves and dial, so it has to follow their placement.
    LayoutStartAndNacelle();
}

// Hangs texts and blanks on points of placed items, with offsets scaled by the item itself, so
// that they follow the page when its size changes.
void DisplayEng::LayoutStartAndNacelle()
{
    for (int n = 0; n < 2; ++n) {
        const CDisplayValve& valve = startValves_[n];
        DisplayPoint bottom;
        valve.GetBottomCentre(bottom);
        startAirPoints_[n] = Offset(bottom, 0, valve.ScaleLength(5));
        DisplayPoint top;
        valve.GetTopCentre(top);
        // For a valve top at (200, 600) and lengths unchanged by scaling, A goes to (160, 570) and
        // B to (230, 570).
        igniterPoints_[n][0] = Offset(top, -valve.ScaleLength(40), -valve.ScaleLength(30));
        igniterPoints_[n][1] = Offset(top, valve.ScaleLength(30), -valve.ScaleLength(30));
    }
    DisplayPoint left;
    DisplayPoint right;
    DisplayPoint bottom;
    nacelle_.GetLeftCentre(left);
    nacelle_.GetRightCentre(right);
    nacelle_.GetBottomCentre(bottom);
    const int top = SaturatingAdd(bottom.y, -nacelle_.ScaleLength(40));
    const int width = nacelle_.ScaleLength(110);
    const int height = nacelle_.ScaleLength(70);
    // The two blanks are measured inwards from opposite ends of the dial item. On an unscaled item
    // from x 0 to 800 they cover 170 to 280 and 570 to 680.
    const int lefts[2] = {SaturatingAdd(left.x, nacelle_.ScaleLength(170)),
                          SaturatingAdd(right.x, -nacelle_.ScaleLength(230))};
    for (int i = 0; i < 2; ++i) {
        nacelleBlanks_[i] = {lefts[i], top, SaturatingAdd(lefts[i], width), SaturatingAdd(top, height)};
    }
    const int textY = SaturatingAdd(bottom.y, -nacelle_.ScaleLength(10));
    nacelleZeroPoint_ = {SaturatingAdd(left.x, nacelle_.ScaleLength(100)), textY};
    nacelleMaxPoint_ = {SaturatingAdd(right.x, -nacelle_.ScaleLength(120)), textY};
}

// Gathers both engines' pairs for one dial. The factor converts the values only, and each status
// passes through unchanged: with the bar to PSI factor, 4 bar becomes about 58.
TwinDialValues DisplayEng::DialValues(std::size_t first, std::size_t stride, float factor) const
{
    const SdValueStatus e1 = placement_.Pair(first);
    const SdValueStatus e2 = placement_.Pair(first + stride);
    return {e1.value * factor, e1.status, e2.value * factor, e2.status};
}

void DisplayEng::Update()
{
    const SdPagePlacement& p = placement_;
    // The drawing helpers use the context without testing it, so this check has to come first.
    if (p.Context() == nullptr) {
        return;
    }
    title_.DrawTitle("ENGINE", false);

    oilQuantity_.Update(DialValues(F::kOilQuantity, F::kStride24, 1.0f));

    for (int n = 0; n < 2; ++n) {
        const SdValueStatus n2 = p.Pair(F::kN2 + F::kStride8 * n);
        n2_[n].DrawN2(n2.value, n2.status);
    }
    n2Label_.Draw();
    for (int n = 0; n < 2; ++n) {
        const SdValueStatus used = p.Pair(F::kFuelUsed + F::kStride8 * n);
        fuelUsed_[n].Draw(used.value, used.status);
    }
    // The block names no unit: the fuel used is in the host's fuel unit.
    fuelUsedLabel_.SetText("F.USED", p.FuelInPounds() ? "LBS" : "KG");
    fuelUsedLabel_.Draw();

    oilPressure_.Update(DialValues(F::kOilPressure, F::kStride24, kPsiPerBarF));

    const bool n3Shown = p.Flag(F::kN3VibrationShown);
    for (int row = 0; row < kRowCount; ++row) {
        // Leaving the loop drops the values and the label of this row together. It hides nothing
        // else only because N3 is the last row; a row added after it would vanish as well.
        if (row == kN3Vibration && !n3Shown) {
            break;
        }
        for (int n = 0; n < 2; ++n) {
            const SdValueStatus v = p.Pair(kRows[row].field + F::kStride24 * n);
            values_[row][n].Draw(v.value, v.status);
        }
        (row == kOilTemperature ? oilTemperatureLabel_ : vibrationLabels_[row - 1]).Draw();
    }

    // One engine starting is enough to switch the whole bottom block, for both engines.
    if (p.Flag(F::kStartInProgress) || p.Flag(F::kStartInProgress + 1)) {
        DrawStartBlock();
    } else {
        DrawNacelleBlock();
    }
}

void DisplayEng::FormatStartAirPressure(float pascals, int status, char (&text)[kPressureTextLength])
{
    // The pressure is looked at only when its status is 0; otherwise a single space replaces the
    // number.
    if (status != 0) {
        SafeStrCopy(text, " ", kPressureTextLength);
        return;
    }
    // Pascals become whole PSI, so 275790 Pa gives about 40. Saturation comes before formatting
    // because a float may exceed the range of int.
    SafeFormat(text, kPressureTextLength, "%d", SaturateToInt(pascals * kPsiPerPascal));
}

void DisplayEng::DrawStartBlock()
{
    const SdPagePlacement& p = placement_;
    for (int n = 0; n < 2; ++n) {
        startValves_[n].SetDrawState(p.Flag(F::kStartValveOpen + n) ? 0 : 1);
    }
    for (int n = 0; n < 2; ++n) {
        char text[kPressureTextLength];
        FormatStartAirPressure(p.Read<float>(F::kStartAirPressure + F::kStride8 * n),
                               p.Read<int>(F::kStartAirPressureStatus + F::kStride8 * n), text);
        DrawText(startAirPoints_[n], text, kGreen, kItemCentre | kItemFont160);
    }
    for (int n = 0; n < 2; ++n) {
        const unsigned bits = p.Read<unsigned char>(F::kIgniters + n);
        // The bits are ranked, not combined: bit 0 gives A alone, else bit 1 gives B alone, and
        // bit 2 gives both letters only when the lower two are clear. So 3 shows A, 6 shows B, 4
        // shows A and B, and 0 shows nothing.
        const bool a = (bits & 1) != 0;
        const bool b = !a && (bits & 2) != 0;
        const bool both = !a && !b && (bits & 4) != 0;
        if (a || both) {
            DrawText(igniterPoints_[n][0], "A", kGreen, kItemFont160);
        }
        if (b || both) {
            DrawText(igniterPoints_[n][1], "B", kGreen, kItemFont160);
        }
    }
}

void DisplayEng::DrawNacelleBlock()
{
    // The dial goes first: the black blanks then cover parts of it, and the two scale texts are
    // written last so that no blank can cut into them.
    nacelle_.Update(DialValues(F::kNacelleTemperature, F::kStride8, 1.0f));
    CBaseDisplay* context = placement_.Context();
    for (const DisplayRect& blank : nacelleBlanks_) {
        context->FillRect(blank, kBlack);
    }
    DrawText(nacelleZeroPoint_, "0", kWhite, kItemCentre | kItemFont160);
    DrawText(nacelleMaxPoint_, "350", kWhite, kItemCentre | kItemFont160);
}

void DisplayEng::DrawText(DisplayPoint at, const char* text, COLORREF colour, short flags)
{
    placement_.Context()->DrawTextItem({at.x, at.y, text, kBlack, colour, flags, kWhite});
}
