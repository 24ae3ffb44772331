/*
 * Runs the climb performance page once per frame. Update draws the fixed lines first and the
 * plan's data over them, then puts the scratchpad text in place and handles the key, so a plan
 * value entered by key is drawn in the next frame. The three predictions live in the plan's block
 * and are refreshed one per frame, while the drawing code shows the last stored results. The
 * flight phase decides most of the rest: what 4L shows, what 6L does, and whether the page gives
 * way to cruise.
 */
#include "fmgs/mcdu/pages/ClimbPage.h"

#include "foundation/BlockAccess.h"
#include "foundation/Limit.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "shm/GenericSimLayout.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 ClimbPage.cpp $Revision: 1.8 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 ClimbPage.h $Revision: 1.2 $";

// Entry kinds of the line-select keys, rows 1..6, left then right: the cost
// index on 2L, NEXT PHASE on 6R; the page reads the others itself.
constexpr std::int32_t kEntryKinds[6][2] = {
    {kEntryNone, kEntryNone}, {kEntryCostIndex, kEntryNone}, {kEntryNone, kEntryNone},
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone},    {kEntryNone, kEntryPageLink},
};

// Key numbers run 1 to 6 down the left side and 7 to 12 down the right, so 8 is 2R and 11 is 5R.
// Rows on the screen count from 0: key 4 belongs to row 3.
constexpr int kCostIndexKey = 2;
constexpr int kClearPreselectionKey = 3;
constexpr int kPreselectionKey = 4;
constexpr int kPhaseKey = 6;
constexpr int kPredToKey = 8;
constexpr int kDerateKey = 11;
constexpr int kNextPhaseKey = 12;
// Must equal the limit of the same name in ClbDesPage.cpp, or a preselection would be shown as one
// kind of speed and predicted as the other.
constexpr std::int32_t kMachPreselection = 400;

// These values index climbPredictions and are also the turns of predictionCycle.
enum Prediction { kManaged = 0, kSelected = 1, kExpedite = 2 };

// Padded to 24 characters, so each frame also clears what the lines leave blank.
constexpr char kFixedLines[12][kMcduTextSize] = {
    "ACT MODE                ", "                        ",
    "CI                      ", "                        ",
    "                        ", "                        ",
    "                        ", "                        ",
    "                        ", "                        ",
    "                        ", "                        ",
};

}  // namespace

CClimbPage::CClimbPage() : CClbDesPage(kRevisionSource, kRevisionHeader)
{
    // Copies as many bytes as lskKind has, so the table above must keep the same shape.
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

void CClimbPage::InitialisePage()
{
    for (auto& target : lskTarget)
        target = nullptr;
    for (auto& id : nextPageId)
        id = 0;
    // The key event writes the cost index through this pointer into the working copy, which
    // RunKeyEvent carries back to the plan.
    lskTarget[kCostIndexKey] = &costIndexField;
    nextPageId[kPhaseKey] = SecondaryId(McduPageId::kTakeOff);
    nextPageId[kNextPhaseKey] = SecondaryId(McduPageId::kCruise);
    pageInitialised = 1;
}

void CClimbPage::Reset()
{
    if (fmcBlock == nullptr)
        return;
    fmcBlock->climbPreselectSet = 0;
    fmcBlock->costIndex = 0;
}

void CClimbPage::ClearPreselectedSpeed()
{
    if (fmcBlock != nullptr)
        fmcBlock->climbPreselectSet = 0;
}

bool CClimbPage::IsSpeedManaged() const
{
    // Reads the block without a test, so callers must have made sure that it is there; Update does
    // so at its start. HasDerate relies on sharedMemory in the same way.
    return fmcBlock->fmsInputs.guidanceBytes[kFmsFcuSpeedManagedByte] != 0;
}

bool CClimbPage::HasDerate() const
{
    const std::int32_t engine = ReadAt<std::int32_t>(sharedMemory->raw, kGsEngineOption);
    return engine >= 0 && engine <= 2;
}

// ---- Frame ----

int CClimbPage::Update(int key, const char* scratchpadText, int pageId)
{
    if (fmcBlock == nullptr || sharedMemory == nullptr)
        return pageId;
    RoutePageInterface& f = *fmcBlock;
    const char* text = scratchpadText != nullptr ? scratchpadText : "";
    if (pageInitialised == 0)
        InitialisePage();
    if (IsPageEntered(McduPageId::kClimb)) {
        // A half-made approach activation does not survive leaving the page.
        approachArmed = 0;
        predictionCycle = 0;
        // The FCU altitude is in hundreds of feet: 100 means 10000 ft, about 3048 m. It is a
        // starting value, so an altitude already entered is kept.
        if (f.climbPredToAltitude < 1.0)
            f.climbPredToAltitude = f.fmsInputs.fcuAltitude * 100.0 * kMetresPerDisplayFoot;
    }
    if (FlightPhase() == kPhaseCruise) {
        // RunKeyEvent is skipped on this path, so the latch is updated here; a key still held is
        // then not taken for a new press.
        keyReleased = key == 0 ? 1 : 0;
        return SecondaryId(McduPageId::kCruise);
    }

    ShowPhaseTitle("CLB", kPhaseClimb);
    SendTwelveLines(kFixedLines, kMcduTitlePrompt);
    ShowPageData();
    // Runs after the predictions were made, so DoPredictions works with the selected speed stored
    // in the frame before.
    UpdateData();
    ShowDerate();
    // Must come before the key handling, which reads its entries from the scratchpad.
    SetScratchPad(text);
    int result = RunKeyEvent(key, pageId);
    return HandleKeys(key, result);
}

int CClimbPage::HandleKeys(int key, int result)
{
    RoutePageInterface& f = *fmcBlock;
    const int phase = FlightPhase();
    if (key == kPredToKey && !IsSecondaryPlan()) {
        double altitude = 0.0;
        // The entry is held between 0 and the predicted cruise altitude: with a cruise altitude of
        // 10668 m, an entry of 12192 m (FL400) becomes 10668 m.
        if (GetFlightLevel(scratchpad.text, altitude))
            f.climbPredToAltitude = Limit(0.0, altitude, f.predictedCruiseAltitude);
    }
    // A preselection can be changed before the climb and after the flight is done. In between,
    // keys 3 and 4 do nothing here.
    if (phase < kPhaseClimb || phase > kPhaseGoAround) {
        if (key == kClearPreselectionKey)
            f.climbPreselectSet = 0;
        std::int32_t value = 0;
        if (key == kPreselectionKey && ReadSpeedEntry(scratchpad.text, value)) {
            f.climbPreselectValue = value;
            f.climbPreselectSet = 1;
        }
    }
    // In climb this key arms or confirms the approach; in the other phases it is PREV PHASE.
    if (key == kPhaseKey)
        result = phase == kPhaseClimb ? ActivateApproach(result) : SecondaryId(McduPageId::kTakeOff);
    if (key == kNextPhaseKey && approachArmed != 0)
        result = SecondaryId(McduPageId::kClimb);  // NEXT PHASE waits for the confirmation
    if (key == kDerateKey && HasDerate())
        GetDerate(scratchpad.text, f.derate[0], f.derate[1]);
    return result;
}

// ---- Lines ----

void CClimbPage::ShowPageData()
{
    if (fmcBlock == nullptr)
        return;
    const RoutePageInterface& f = *fmcBlock;
    ShowManagedSelected();
    ShowSelectedSpeed();
    // Filled from the plan rather than from costIndexField, which is loaded later in the frame.
    const fmgs::ShortEntryRecord costIndex{f.costIndexEntered, 0, f.costIndex};
    ShowCostIndexField(costIndex);
    if (!IsSecondaryPlan())
        ShowClimbPredToLevel();
    ShowPhasePrompts();
    DoPredictions();
    ShowPredictions();
}

void CClimbPage::ShowSelectedSpeed()
{
    const RoutePageInterface& f = *fmcBlock;
    if (FlightPhase() != kPhaseClimb) {
        ShowPreselectedSpeed(f.climbPreselectSet != 0, f.climbPreselectValue);
        return;
    }
    Write("SELECTED", 3, 1, kMcduTitlePrompt, false, true);
    // With managed speed the label stays and the value is left blank.
    if (IsSpeedManaged())
        return;
    char text[kMcduTextSize];
    // Host values: at most three digits each.
    SafeFormat(text, 4, "%3d", TruncateShown(f.fmsInputs.inputValue248 * kKnotsPerMetrePerSecond));
    Write(text, 3, 0, kMcduEntry, false);
    // Room for four characters and the terminator: Mach 0.785 is shown as "/.78".
    SafeFormat(text, 5, "/.%2d", TruncateShown(f.fmsInputs.inputValue244 * 100.0));
    Write(text, 3, 4, kMcduEntry, false);
}

void CClimbPage::ShowPhasePrompts()
{
    const int phase = FlightPhase();
    if (phase == kPhaseClimb) {
        ShowExpedite();
        ShowApproachPrompts();
        return;
    }
    ShowPrevPhase();
    ShowNextPhase();
    if (phase == kPhaseTakeOff)
        ShowExpedite();
}

void CClimbPage::DoPredictions()
{
    RoutePageInterface& f = *fmcBlock;
    // One prediction a frame, in turn.
    predictionCycle = predictionCycle >= 2 ? 0 : predictionCycle + 1;
    switch (predictionCycle) {
    case kManaged:
        // When the speed mode does not match the turn, the turn passes and the old record stays;
        // ShowPredictions picks the record by the same mode test.
        if (IsSpeedManaged()) {
            f.climbPredictions[kManaged].speed = f.climbCasPage;
            FillPrediction(f.climbPredToAltitude, f.climbPredictions[kManaged]);
        }
        break;
    case kSelected:
        if (!IsSpeedManaged())
            FillPrediction(f.climbPredToAltitude, f.climbPredictions[kSelected]);
        break;
    default:
        FillPrediction(f.climbPredToAltitude, f.climbPredictions[kExpedite]);
        break;
    }
}

void CClimbPage::ShowPredictions()
{
    if (IsSecondaryPlan())
        return;
    const RoutePageInterface& f = *fmcBlock;
    ShowPredToHeader();
    if (f.predictionsUnavailable != 0)
        return;
    if (IsSpeedManaged())
        ShowPredictionLine(2, f.climbPredictions[kManaged].distance, f.climbPredictions[kManaged].time);
    else
        ShowPredictionLine(3, f.climbPredictions[kSelected].distance, f.climbPredictions[kSelected].time);
    ShowPredictionLine(4, f.climbPredictions[kExpedite].distance, f.climbPredictions[kExpedite].time);
    // The star stands at 3L, the key that drops the preselection, and appears when there is one to
    // drop.
    const bool star = FlightPhase() != kPhaseClimb && f.climbPreselectSet != 0;
    ShowManagedSpeed(star, f.climbCasPage, f.climbMachPage);
}

void CClimbPage::UpdateData()
{
    if (fmcBlock == nullptr)
        return;
    RoutePageInterface& f = *fmcBlock;
    double& speed = f.climbPredictions[kSelected].speed;
    if (FlightPhase() == kPhaseClimb) {
        // Stored in m/s, as FillPrediction expects. In the branch below, 250 becomes about 128.6
        // m/s and 780 is taken as Mach 0.78. The conversion is repeated each frame, so it follows
        // a new PRED TO altitude.
        speed = f.fmsInputs.inputValue248;
    } else if (f.climbPreselectSet != 0) {
        const std::int32_t value = f.climbPreselectValue;
        // A Mach preselection is the speed of that Mach at the PRED TO altitude.
        speed = value >= kMachPreselection ? atmosphere.CasFromMach(value / 1000.0, f.climbPredToAltitude)
                                           : value * kMetresPerSecondPerKnot;
    } else {
        speed = 0.0;
    }
}

void CClimbPage::ShowDerate()
{
    RoutePageInterface& f = *fmcBlock;
    if (!HasDerate()) {
        // Engines without a derate clear both flags, so a choice made earlier does not stay in the
        // plan.
        f.derate[0] = 0;
        f.derate[1] = 0;
        return;
    }
    Write("DERATE", 4, 17, kMcduTitlePrompt, false, true);
    if (f.derate[0] == 0 && f.derate[1] == 0)
        Write("[ ]*", 4, 19, kMcduMandatory, true);
    if (f.derate[0] != 0)
        Write("D1", 4, 20, kMcduComputedData, true);
    if (f.derate[1] != 0)
        Write("D2", 4, 20, kMcduComputedData, true);
}
