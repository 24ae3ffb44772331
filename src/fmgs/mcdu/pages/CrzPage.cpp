/*
 * Builds the cruise performance page and applies what is typed on it. Each frame picks a display
 * mode from the flight phase and the step list, draws the lines of that mode, then passes the key
 * to the base's key step and last to HandleKeys, which may replace the page id. Entries are stored
 * in the shared fmcBlock, not in the page. In the descent phase the page draws nothing and passes
 * on to DES.
 */
#include "fmgs/mcdu/pages/CrzPage.h"

#include "fmgs/perf/CPerformanceManager.h"
#include "fmgs/route/CRouteManager.h"
#include "fmgs/route/CWayPoint.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "fmgs/mcdu/fpln/StepAltsPage.h"

#include <cmath>
#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 CrzPage.cpp $Revision: 1.7 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 CrzPage.h $Revision: 1.2 $";

// Entry kinds of the line-select keys, rows 1..6, left then right: the cost
// index on 2L; the page reads the others itself.
constexpr std::int32_t kEntryKinds[6][2] = {
    {kEntryNone, kEntryNone}, {kEntryCostIndex, kEntryNone}, {kEntryNone, kEntryNone},
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone},    {kEntryNone, kEntryNone},
};

// Keys 1 to 6 are the left column and 7 to 12 the right, so 10 is 4R, 11 is 5R and 12 is 6R.
constexpr int kCostIndexKey = 2;
constexpr int kClearPreselectionKey = 3;
constexpr int kPreselectionKey = 4;
constexpr int kPhaseKey = 6;
constexpr int kCabinRateKey = 10;
constexpr int kStepAltsKey = 11;
constexpr int kNextPhaseKey = 12;
// The ident after "AT" ends at the last column.
constexpr int kStepIdentSize = 7;

// Padded to 24 characters, so each frame also clears what the lines leave
// blank. NEXT PHASE is drawn by the modes that offer it: under a pending
// approach confirmation it would run into the prompt.
constexpr char kFixedLines[12][kMcduTextSize] = {
    "ACT MODE   UTC DEST     ", "                        ",
    "CI                      ", "                        ",
    "                        ", "                        ",
    "                        ", "                        ",
    "                        ", "                        ",
    "                        ", "                        ",
};

}  // namespace

CCrzPage::CCrzPage() : CClbDesPage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

// Only the cost index is tied to a field here. The page links stay 0, because HandleKeys works out
// the neighbouring pages at each press.
void CCrzPage::InitialisePage()
{
    for (auto& target : lskTarget)
        target = nullptr;
    for (auto& id : nextPageId)
        id = 0;
    lskTarget[kCostIndexKey] = &costIndexField;
    pageInitialised = 1;
}

void CCrzPage::Reset()
{
    if (fmcBlock == nullptr)
        return;
    // Only the flag is dropped; the value stays in the block and has no effect on the page until
    // the flag is set again.
    fmcBlock->cruisePreselectSet = 0;
    fmcBlock->desCabinRate = kDefaultCabinRate;
}

void CCrzPage::ClearPreselectedSpeed()
{
    if (fmcBlock != nullptr)
        fmcBlock->cruisePreselectSet = 0;
}

// Needs a non-null fmcBlock, which Update has checked. One step with an altitude is enough,
// wherever it stands in the list.
int CCrzPage::ChooseDisplayMode() const
{
    if (FlightPhase() != kPhaseCruise)
        return kNotCruise;
    for (const fmgs::StepEntry& step : fmcBlock->stepEntries)
        if (CStepAltsPage::HasAltitude(step))
            return kCruiseWithStep;
    return kCruiseNoStep;
}

// ---- Frame ----

int CCrzPage::Update(int key, const char* scratchpadText, int pageId)
{
    if (fmcBlock == nullptr)
        return pageId;
    const char* text = scratchpadText != nullptr ? scratchpadText : "";
    if (pageInitialised == 0)
        InitialisePage();
    // A confirmation left pending on an earlier visit must not still count when the page is opened
    // again.
    if (IsPageEntered(McduPageId::kCruise))
        approachArmed = 0;
    if (FlightPhase() == kPhaseDescent) {
        // Kept up to date although nothing is drawn, so a key held through the change of phase is
        // not later taken for a new press.
        keyReleased = key == 0 ? 1 : 0;
        return SecondaryId(McduPageId::kDescent);
    }

    ShowPhaseTitle("CRZ", kPhaseCruise);
    SendTwelveLines(kFixedLines, kMcduTitlePrompt);
    displayMode = ChooseDisplayMode();
    ShowPageData();
    // Read before the lines are drawn, so a new rate shows in the same frame. A preselected speed,
    // read in HandleKeys, shows one frame later.
    if (key == kCabinRateKey)
        ReadCabinRate(text);

    switch (displayMode) {
    case kNotCruise:
        ShowPrevPhase();
        ShowNextPhase();
        ShowDestinationEta();
        ShowEfob();
        ShowCabinRate();
        ShowStepAltsLink();
        ShowPreselectedSpeed(fmcBlock->cruisePreselectSet != 0, fmcBlock->cruisePreselectValue);
        break;
    case kCruiseWithStep:
        ShowPrevPhase();
        ShowNextPhase();
        ShowDestinationEta();
        ShowEfob();
        ShowStepAltsLink();
        ShowCabinRate();
        ShowStepTo();
        break;
    // Cruise without a step: 6L belongs to the approach activation here, so PREV PHASE is not
    // drawn.
    default:
        ShowApproachPrompts();
        ShowDestinationEta();
        ShowEfob();
        ShowStepAltsLink();
        ShowCabinRate();
        break;
    }
    SetScratchPad(text);
    const int result = RunKeyEvent(key, pageId);
    return HandleKeys(key, result);
}

// Takes the page id chosen by RunKeyEvent and replaces it for 6L, 5R and 6R where a case applies.
// It relies on displayMode as set earlier in this frame, so the key does what the prompt on the
// screen says.
int CCrzPage::HandleKeys(int key, int result)
{
    RoutePageInterface& f = *fmcBlock;
    switch (key) {
    case kPhaseKey:
        if (displayMode == kCruiseNoStep)
            result = ActivateApproach(result);
        else
            result = SecondaryId(McduPageId::kClimb);
        break;
    case kNextPhaseKey:
        // With a step shown there is no approach prompt, so approachArmed is not asked; otherwise
        // a pending confirmation keeps 6R from leaving the page.
        if (displayMode == kCruiseWithStep || approachArmed == 0)
            result = SecondaryId(McduPageId::kDescent);
        break;
    case kStepAltsKey:
        result = SecondaryId(McduPageId::kStepAlts);
        break;
    default:
        break;
    }
    const int phase = FlightPhase();
    // From cruise through go-around the preselection is closed to both the clear key and a new
    // entry.
    if (phase < kPhaseCruise || phase > kPhaseGoAround) {
        if (key == kClearPreselectionKey)
            f.cruisePreselectSet = 0;
        std::int32_t value = 0;
        // Value and flag are written together and only for an accepted entry, so a refused one
        // leaves the earlier preselection as it was.
        if (key == kPreselectionKey && ReadSpeedEntry(scratchpad.text, value)) {
            f.cruisePreselectValue = value;
            f.cruisePreselectSet = 1;
        }
    }
    return result;
}

void CCrzPage::ReadCabinRate(const char* text)
{
    RoutePageInterface& f = *fmcBlock;
    if (IsClearEntry(text)) {
        f.desCabinRate = kDefaultCabinRate;
    } else {
        double rate = 0.0;
        // The sign is dropped because ShowCabinRate prints its own minus: 500 and -500 are both
        // stored as 500 and shown as -500.
        if (GetCabinRate(text, rate))
            f.desCabinRate = SaturateToInt(std::fabs(rate));
    }
    // Asked also after a refused entry, as the system always has.
    if (perf != nullptr)
        perf->RequestRecalc();
}

// ---- Lines ----

void CCrzPage::ShowPageData()
{
    if (fmcBlock == nullptr)
        return;
    const RoutePageInterface& f = *fmcBlock;
    ShowManagedSelected();
    const fmgs::ShortEntryRecord costIndex{f.costIndexEntered, 0, f.costIndex};
    ShowCostIndexField(costIndex);
    // In the cruise phase a preselection still flagged in the block no longer marks the managed
    // speed line.
    const bool star = FlightPhase() != kPhaseCruise && f.cruisePreselectSet != 0;
    ShowManagedSpeed(star, 0.0, f.cruiseMachPage);
}

void CCrzPage::ShowCabinRate()
{
    if (IsSecondaryPlan())
        return;
    Write("DES CABIN RATE", 3, 10, kMcduTitlePrompt, false, true);
    char text[kMcduTextSize];
    // Size 5 holds the minus, three digits and the end mark, so the text fills columns 15 to 18
    // and stops before FT/MN at 19.
    SafeFormat(text, 5, "-%d", fmcBlock->desCabinRate);
    Write(text, 3, 15, kMcduEntry, true);
    Write("FT/MN", 3, 19, kMcduTitlePrompt, false);
}

void CCrzPage::ShowStepAltsLink()
{
    Write("STEP ALTS>", 4, 14, kMcduTitlePrompt, true);
}

void CCrzPage::ShowStepTo()
{
    const fmgs::StepEntry& step = fmcBlock->stepEntries[0];
    // The line is left out whole unless entry 0 has an altitude and its reference waypoint is
    // still found in the route.
    if (!CStepAltsPage::HasAltitude(step) || route == nullptr)
        return;
    CWayPoint* place = route->AcquireWayPoint(step.referenceUniqueId);
    if (place == nullptr)
        return;
    char text[kMcduTextSize];
    Write("AT", 1, 15, kMcduTitlePrompt, false, true);
    // Size 7 leaves six characters, columns 18 to 23.
    SafeStrCopy(text, place->GetName(), kStepIdentSize);
    Write(text, 1, 18, kMcduEntry, false, true);
    Write("STEP TO", 1, 11, kMcduTitlePrompt, false);
    char level[CStepAltsPage::kLevelTextSize + 1];
    Write(CStepAltsPage::LevelText(step, level), 1, 19, kMcduEntry, true);
    Write("UTC    DIST", 2, 12, kMcduTitlePrompt, false, true);
    char eta[kMcduTextSize];
    SafeStrCopy(eta, FormatTimeText(place->GetEta()), sizeof eta);
    SafeFormat(text, sizeof text, "%s  %d", eta, TruncateShown(place->GetPlanDistance() * kMetresToNm));
    Write(text, 2, 12, kMcduComputedData, false);
}
