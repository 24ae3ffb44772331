/*
 * Builds the descent performance page, takes its entries and prepares the descent predictions.
 * Update leaves at once for the approach or go-around page in those phases; otherwise it draws,
 * lets the base handle the key, and then applies the page's own keys, so an entry shows from the
 * next frame on. Cost index and speed are closed to entry during the descent phase, while the
 * prediction altitude stays open on the primary plan. The Predict methods work on records in
 * fmcBlock and use that altitude.
 */
#include "fmgs/mcdu/pages/DesPage.h"

#include "fmgs/perf/CPerformanceManager.h"
#include "fmgs/route/CRouteManager.h"
#include "foundation/Limit.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 DesPage.cpp $Revision: 1.14 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 DesPage.h $Revision: 1.5 $";

// Entry kinds, rows 1..6, left then right: 6R is NEXT PHASE.
constexpr std::int32_t kEntryKinds[6][2] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 7}};

constexpr char kFixedLines[12][kMcduTextSize] = {
    "ACT MODE   UTC DEST     ", "                        ",
    "CI                      ", "                        ",
    "                        ", "                        ",
    "                        ", "                        ",
    "                        ", "                        ",
    "                        ", "                        ",
};

constexpr int kKey2L = 2;
constexpr int kKey3L = 3;
constexpr int kKey6L = 6;
constexpr int kKey2R = 8;
constexpr int kKey6R = 12;

// A speed or Mach entry from this value on is Mach x 1000.
constexpr int kMachEntry = 400;
// Where an entered speed becomes a Mach when the plan has no T/D.
constexpr double kDefaultConversionAltitude = 10000.0;  // m
// The FCU altitude comes in hundreds of feet: 100 stands for 10000 ft, stored as 3048 m.
constexpr double kFeetPerFcuUnit = 100.0;

// These values index descentPredictions, so they must keep the order of its records.
enum PredictionKind { kManaged = 0, kSelected = 1, kExpedite = 2 };

}  // namespace

CDesPage::CDesPage() : CClbDesPage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

void CDesPage::Reset()
{
    savedCostIndex = 0;
    savedDescentMach = kDefaultDescentMach;
    // Lets the next loss of predictions capture the values afresh.
    savedCaptured = 0;
}

void CDesPage::InitialisePage()
{
    pageInitialised = 1;
    for (void*& target : lskTarget)
        target = nullptr;
    for (std::int32_t& id : nextPageId)
        id = 0;
    nextPageId[kKey6L] = SecondaryId(McduPageId::kCruise);
    nextPageId[kKey6R] = SecondaryId(McduPageId::kApproach);
}

int CDesPage::Update(int key, const char* scratchpadText, int pageId)
{
    if (fmcBlock == nullptr)
        return pageId;
    RoutePageInterface& f = *fmcBlock;
    const char* text = scratchpadText != nullptr ? scratchpadText : "";
    int result = pageId;
    if (pageInitialised == 0)
        InitialisePage();

    // What CLR restores: the values in force when predictions first stopped.
    if (savedCaptured == 0 && f.predictionsUnavailable != 0) {
        savedCostIndex = f.costIndex;
        savedDescentMach = f.descentMachPage;
        // Until the next Reset the saved descent Mach stays at this value, whatever is entered
        // afterwards.
        savedCaptured = 1;
    }
    if (IsPageEntered(McduPageId::kDescent)) {
        approachArmed = 0;
        // Less than 1 m counts as not set, and the FCU altitude becomes the first value. An
        // altitude already there is kept when the page is opened again.
        if (f.descentPredToAltitude < 1.0)
            f.descentPredToAltitude = f.fmsInputs.fcuAltitude * kFeetPerFcuUnit * kMetresPerFoot;
    }
    const int phase = FlightPhase();
    if (phase != kPhaseDescent)
        savedCostIndex = f.costIndex;
    if (phase == kPhaseApproach)
        return SecondaryId(McduPageId::kApproach);
    if (phase == kPhaseGoAround)
        return SecondaryId(McduPageId::kGoAround);

    ShowPhaseTitle("DES", kPhaseDescent);
    SendTwelveLines(kFixedLines, kMcduTitlePrompt);
    ShowPageData();
    UpdateData();
    SetScratchPad(text);
    // Runs before the switch, whose cases may replace the page id it returns.
    result = RunKeyEvent(key, result);

    switch (key) {
    case kKey2R:
        if (!IsSecondaryPlan()) {
            double altitude = 0.0;
            // Held between 0 and the final cruise altitude: with a cruise at 10668 m, an entry of
            // 11887 m becomes 10668 m. A refused entry changes nothing.
            if (GetFlightLevel(text, altitude))
                f.descentPredToAltitude = Limit(0.0, altitude, f.finalCruiseAltitude);
        }
        break;
    case kKey3L:
        if (phase != kPhaseDescent)
            EnterDescentSpeed(text);
        break;
    case kKey2L:
        if (phase != kPhaseDescent)
            EnterCostIndex(text);
        break;
    case kKey6L:
        // In descent on the primary plan 6L works the approach activation; otherwise it is PREV
        // PHASE.
        if (phase == kPhaseDescent && !IsSecondaryPlan())
            result = ActivateApproach(result);
        else
            result = SecondaryId(McduPageId::kCruise);
        break;
    case kKey6R:
        if (approachArmed == 0)
            result = SecondaryId(McduPageId::kApproach);
        break;
    default:
        break;
    }
    return result;
}

void CDesPage::EnterCostIndex(const char* text)
{
    // An empty scratchpad is no entry, and like a refused one it leaves both the value and the
    // entered flag alone.
    if (text[0] == '\0')
        return;
    RoutePageInterface& f = *fmcBlock;
    if (IsClearEntry(text)) {
        f.costIndex = savedCostIndex;
    } else {
        int value = 0;
        if (!ReadCostIndex(text, value))
            return;
        f.costIndex = value;
    }
    f.costIndexEntered = 1;
}

// Accepts a speed in knots or a Mach x 1000, but hands the performance manager a Mach in either
// case.
void CDesPage::EnterDescentSpeed(const char* text)
{
    if (text[0] == '\0' || perf == nullptr)
        return;
    if (IsClearEntry(text)) {
        // The saved Mach goes in first and the clear follows, so the clear has the last word.
        perf->SetDescentSpeed(savedDescentMach);
        perf->ClearDescentSpeed();
        return;
    }
    int value = 0;
    if (!ReadSpeedOrMach(text, value))
        return;
    // An entry of 780 gives Mach 0.78 and is done; 300 is below kMachEntry, so this first value is
    // replaced by the conversion below.
    double mach = value / 1000.0;
    if (value < kMachEntry) {
        // A speed is the Mach of that calibrated airspeed at the T/D.
        double altitude = kDefaultConversionAltitude;
        waypoint topOfDescent{};
        // Without a route or a T/D the default altitude stays in use.
        if (route != nullptr && route->GetTopOfDescentData(topOfDescent))
            altitude = topOfDescent.targetAltitude;
        // Both steps must use the same altitude. The speed goes in as metres per second: 300 kt is
        // about 154.3.
        const double tas = atmosphere.TasFromCas(value * kMetresPerSecondPerKnot, altitude);
        mach = atmosphere.MachFromTas(tas, altitude);
    }
    perf->SetDescentSpeed(mach);
}

// Needs a non-null fmcBlock, which ShowPageData has checked.
void CDesPage::ShowSelectedSpeed()
{
    const RoutePageInterface& f = *fmcBlock;
    Write("SELECTED", 3, 0, kMcduTitlePrompt, false, true);
    char speed[kMcduTextSize];
    SafeFormat(speed, sizeof speed, "%3d", TruncateShown(f.fmsInputs.inputValue248 * kKnotsPerMetrePerSecond));
    Write(speed, 3, 0, kMcduEntry, false);
    char mach[kMcduTextSize];
    // The format supplies the slash and the point, so Mach 0.75 reads /.75 from column 4, after
    // the three digits of the speed.
    SafeFormat(mach, sizeof mach, "/.%2d", TruncateShown(f.fmsInputs.inputValue244 * 100.0));
    Write(mach, 3, 4, kMcduEntry, false);
}

void CDesPage::ShowPageData()
{
    if (fmcBlock == nullptr)
        return;
    const RoutePageInterface& f = *fmcBlock;
    ShowManagedSelected();
    const McduIntegerField costIndex{f.costIndexEntered, 0, f.costIndex};
    ShowCostIndexField(costIndex);
    // Matches 2R, which takes no altitude on the secondary plan.
    if (!IsSecondaryPlan()) {
        ShowPredToHeader();
        ShowFlightLevel(1, 19, f.descentPredToAltitude);
    }
    const int phase = FlightPhase();
    if (phase == kPhaseDescent) {
        ShowExpedite();
        ShowApproachPrompts();
        // The selected speed is drawn only while the FCU speed is not managed.
        if (f.fmsInputs.guidanceBytes[kFmsFcuSpeedManagedByte] == 0)
            ShowSelectedSpeed();
    } else {
        ShowPrevPhase();
        ShowNextPhase();
        if (phase == kPhaseTakeOff)
            ShowExpedite();
    }
    const bool selected = perf != nullptr && perf->IsDescentSpeedSelected();
    ShowManagedSpeed(selected, false, f.descentCasPage, f.descentMachPage);
    ShowDestinationEta();
    ShowEfob();
}

// Sets the speed that PredictSelected works with: in descent the input that ShowSelectedSpeed
// displays, before it the preselected value. With neither, 0 replaces the speed of the frame
// before.
void CDesPage::UpdateData()
{
    if (fmcBlock == nullptr)
        return;
    RoutePageInterface& f = *fmcBlock;
    double speed = 0.0;
    if (FlightPhase() == kPhaseDescent)
        speed = f.fmsInputs.inputValue248;
    else if (f.descentPreselectSet != 0)
        speed = static_cast<double>(f.descentPreselectValue);
    f.descentPredictions[kSelected].speed = speed;
}

void CDesPage::PredictManaged()
{
    if (fmcBlock == nullptr)
        return;
    fmgs::PredictionRecord& managed = fmcBlock->descentPredictions[kManaged];
    // The speed is put into the record first, as FillPrediction is given only the altitude and the
    // record.
    managed.speed = fmcBlock->descentManagedPredictionSpeed;
    FillPrediction(fmcBlock->descentPredToAltitude, managed);
}

// Works with the speed UpdateData last stored, so that has to run first.
void CDesPage::PredictSelected()
{
    if (fmcBlock != nullptr)
        FillPrediction(fmcBlock->descentPredToAltitude, fmcBlock->descentPredictions[kSelected]);
}

// Sets no speed itself; the record is passed on with the one it already holds.
void CDesPage::PredictExpedite()
{
    if (fmcBlock != nullptr)
        FillPrediction(fmcBlock->descentPredToAltitude, fmcBlock->descentPredictions[kExpedite]);
}
