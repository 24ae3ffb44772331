/*
 * Shows and edits the approach data held in the plan record and has the performance manager work
 * out the speeds. Update draws the page first and handles the key afterwards, so an entry appears
 * on the next frame. Phase changes are decided in Update, and the data entries go to HandleKey.
 * Values are stored in metres and metres per second and converted only for display, while -1 in a
 * minimum means that none is set.
 */
#include "fmgs/mcdu/pages/ApproachPage.h"

#include "fmgs/perf/CPerformanceManager.h"
#include "foundation/Limit.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 ApproachPage.cpp $Revision: 1.12 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 ApproachPage.h $Revision: 1.4 $";

constexpr char kFixedLines[12][kMcduTextSize] = {
    "QNH    FLP RETR    FINAL", "       F                ",
    "TEMP   SLT RETR      MDA", "       S                ",
    "MAGWND CLEAN          DH", "       O                ",
    "TRANS ALT               ", "                        ",
    "VAPP    VLS             ", "                        ",
    "                        ", "                        ",
};

// Beyond 180 NM of the destination the QNH is not yet required.
constexpr double kQnhRequiredDistance = 180.0 * kMetresPerNm;
constexpr int kQnhTextChars = 5;
constexpr int kMaxWindShown = 99;  // kt
constexpr double kMinWindSpeed = 1.0;  // m/s
constexpr int kApproachSpeedSet = 1;
// The final approach name ends before the last column.
constexpr int kFinalColumn = 18;
constexpr int kFinalChars = 6;

}  // namespace

CApproachPage::CApproachPage() : CClbDesPage(kRevisionSource, kRevisionHeader)
{
}

// Removes the targets and page links from the line select keys, since Update and HandleKey decode
// the keys themselves.
void CApproachPage::InitialisePage()
{
    pageInitialised = 1;
    for (void*& target : lskTarget)
        target = nullptr;
    for (std::int32_t& id : nextPageId)
        id = 0;
}

int CApproachPage::Update(int key, const char* scratchpadText, int pageId)
{
    if (fmcBlock == nullptr)
        return pageId;
    const char* text = scratchpadText != nullptr ? scratchpadText : "";
    int result = pageId;
    if (pageInitialised == 0)
        InitialisePage();
    // In the go-around phase the page gives way at once, before anything is drawn or a key is
    // read.
    if (FlightPhase() == kPhaseGoAround)
        return SecondaryId(McduPageId::kGoAround);
    // A negative VAPP means no speed is there yet, so the speeds are computed once on entry to the
    // page instead of on every frame.
    if (IsPageEntered(McduPageId::kApproach) && fmcBlock->vapp < 0.0 && perf != nullptr)
        perf->ComputeApproachSpeeds();

    ShowPhaseTitle("APPROACH", kPhaseApproach);
    SendTwelveLines(kFixedLines, kMcduTitlePrompt);
    ShowPageData();
    UpdateData();
    SetScratchPad(text);
    result = RunKeyEvent(key, result);

    switch (key) {
    case 6:
        // The way back to descent is closed once the approach phase is active; ShowPageData leaves
        // out the previous-phase prompt under the same condition.
        if (FlightPhase() != kPhaseApproach)
            result = SecondaryId(McduPageId::kDescent);
        break;
    case 12:
        result = SecondaryId(McduPageId::kGoAround);
        break;
    default:
        HandleKey(key, text);
        break;
    }
    return result;
}

void CApproachPage::HandleKey(int key, const char* text)
{
    RoutePageInterface& f = *fmcBlock;
    switch (key) {
    case 1: {
        int qnh = 0;
        // The number and the typed text are both kept: ShowQnh repeats the text as the crew wrote
        // it, up to five characters. A refused entry changes neither.
        if (GetQnh(text, qnh)) {
            f.qnhValue = qnh;
            f.destinationDataEntered = 1;
            std::memset(f.qnhText, 0, sizeof f.qnhText);
            SafeStrCopy(f.qnhText, text, kQnhTextChars + 1);
        }
        break;
    }
    case 2: {
        int temperature = 0;
        if (GetTemp(text, temperature)) {
            f.approachTemperature = temperature;
            f.approachTemperatureEntered = 1;
        }
        break;
    }
    case 3: {
        double direction = 0.0;
        double speed = 0.0;
        if (!ReadWindEntry(text, direction, speed))
            break;
        // A wind of 1 m/s or less counts as no wind and removes the entry: 1 kt is 0.51 m/s and
        // clears it, 2 kt is 1.03 m/s and is kept.
        if (speed > kMinWindSpeed) {
            f.landingWindDirection = direction;
            f.landingWindSpeed = speed;
            f.magneticWindEntered = 1;
        } else {
            f.landingWindDirection = 0.0;
            f.landingWindSpeed = 0.0;
            f.magneticWindEntered = 0;
        }
        // The speeds are recomputed after a cleared wind too, or they would still contain the old
        // one.
        if (perf != nullptr)
            perf->ComputeApproachSpeeds();
        break;
    }
    case 4: {
        double altitude = 0.0;
        if (GetAltitude(text, altitude, false)) {
            f.destinationTransitionAltitude = altitude;
            f.approachTransitionEntered = 1;
        }
        break;
    }
    case 5: {
        if (perf == nullptr)
            break;
        // Clearing hands VAPP back to the performance manager. A typed speed is in knots and is
        // converted before it is passed on, so 140 becomes about 72 m/s.
        if (IsClearEntry(text)) {
            perf->ClearVapp();
            break;
        }
        int knots = 0;
        if (ReadVappEntry(text, knots))
            perf->SetVapp(knots * kMetresPerSecondPerKnot);
        break;
    }
    case 8: {
        // A refused entry keeps the minimum the crew set before.
        double altitude = 0.0;
        if (GetAltitude(text, altitude, false)) {
            // The altitude is held between the destination elevation and 1524 m. Setting one
            // minimum marks the other as unset, so MDA and DH do not stand together after an
            // entry.
            f.minimumDescentAltitude = Limit(f.destinationElevation, altitude, kMaxMinimumDescentAltitude);
            f.decisionHeight = -1.0;
        }
        break;
    }
    case 9: {
        double height = 0.0;
        // A height of exactly zero is a valid setting, distinct from -1, and ShowMinimums displays
        // it as NO.
        if (ReadAltitudeOrNo(text, height)) {
            f.decisionHeight = height;
            f.minimumDescentAltitude = -1.0;
        }
        break;
    }
    case 10:
    case 11:
        // Key 10 (4R) selects CONF3 and key 11 (5R) selects FULL; pressing the one already
        // selected only repeats the computation.
        f.landingConf3 = key == 10 ? 1 : 0;
        if (perf != nullptr)
            perf->ComputeApproachSpeeds();
        break;
    default:
        break;
    }
}

void CApproachPage::ShowPageData()
{
    if (fmcBlock == nullptr)
        return;
    ShowSetValueRow0(kApproachSpeedSet);
    ShowSetValueRow1(kApproachSpeedSet);
    ShowSetValueRow2(kApproachSpeedSet);
    if (FlightPhase() != kPhaseApproach)
        ShowPrevPhase();
    ShowNextPhase();
    ShowQnh();
    ShowTemperature();
    ShowMagneticWind();
    char text[kMcduTextSize];
    const RoutePageInterface& f = *fmcBlock;
    // The added half foot stops conversion residue from costing a foot: 5999.99 becomes 6000.49
    // and shows as 6000.
    SafeFormat(text, sizeof text, "% 5d", SaturateToInt(f.destinationTransitionAltitude * kFeetPerMetre + 0.5));
    Write(text, 3, 0, kMcduComputedData, f.approachTransitionEntered != 0);
    ShowFinalApproach();
    ShowApproachSpeeds();
    ShowLandingConfiguration();
    ShowMinimums();
}

void CApproachPage::ShowQnh()
{
    const RoutePageInterface& f = *fmcBlock;
    if (f.destinationDataEntered != 0) {
        // The buffer is one character longer than the stored text and starts zeroed, so the copy
        // is terminated even if the field is full.
        char text[sizeof f.qnhText + 1] = {};
        std::memcpy(text, f.qnhText, sizeof f.qnhText);
        Write(text, 0, 0, kMcduComputedData, true);
        return;
    }
    // With no QNH entered, 200 NM out shows the optional brackets and 150 NM the required field;
    // exactly 180 NM already counts as required.
    Write(f.distanceToDestination > kQnhRequiredDistance ? "[  ]" : "@@@@", 0, 0, kMcduMandatory, true);
}

void CApproachPage::ShowTemperature()
{
    const RoutePageInterface& f = *fmcBlock;
    if (f.approachTemperatureEntered == 0) {
        Write("[  ]&", 1, 0, kMcduMandatory, true);
        return;
    }
    char text[kMcduTextSize];
    SafeFormat(text, sizeof text, "%3d&", f.approachTemperature);
    Write(text, 1, 0, kMcduComputedData, true);
}

void CApproachPage::ShowMagneticWind()
{
    const RoutePageInterface& f = *fmcBlock;
    if (f.magneticWindEntered == 0) {
        Write("[ ]/[ ]", 2, 0, kMcduEntry, true);
        return;
    }
    char text[kMcduTextSize];
    // The limit keeps the speed to two digits. The direction is stored as displayed and only
    // padded, so 5 appears as 005.
    const int knots = LimitInt(0, TruncateShown(f.landingWindSpeed * kKnotsPerMetrePerSecond), kMaxWindShown);
    SafeFormat(text, sizeof text, "%03d%c/%d", SaturateToInt(f.landingWindDirection), '^', knots);
    Write(text, 2, 0, kMcduComputedData, true);
}

void CApproachPage::ShowFinalApproach()
{
    // The name is copied as a block of six characters, and the seventh, zeroed one ends it.
    char name[kFinalChars + 1] = {};
    std::memcpy(name, fmcBlock->arrivalSelection.items[0].name, kFinalChars);
    Write(name, 0, kFinalColumn, kMcduEntry, true);
}

void CApproachPage::ShowApproachSpeeds()
{
    const RoutePageInterface& f = *fmcBlock;
    char text[kMcduTextSize];
    // The threshold of 1 m/s catches both zero and the negative value of a speed not yet computed,
    // and dashes appear instead.
    if (f.vapp > 1.0)
        SafeFormat(text, sizeof text, "%d", TruncateShown(f.vapp * kKnotsPerMetrePerSecond));
    else
        SafeStrCopy(text, "---", sizeof text);
    Write(text, 4, 0, kMcduEntry, true);
    if (f.vls > 1.0)
        SafeFormat(text, sizeof text, "%d", TruncateShown(f.vls * kKnotsPerMetrePerSecond));
    else
        SafeStrCopy(text, "---", sizeof text);
    Write(text, 4, 8, kMcduComputedData, true);
}

void CApproachPage::ShowLandingConfiguration()
{
    const bool conf3 = fmcBlock->landingConf3 != 0;
    // The star stands on the configuration that can still be chosen; the active one loses it and
    // takes the data colour.
    Write(conf3 ? "CONF3" : "CONF3*", 3, 18, conf3 ? kMcduComputedData : kMcduTitlePrompt, conf3);
    Write(conf3 ? "FULL*" : "FULL", 4, 18, conf3 ? kMcduTitlePrompt : kMcduComputedData, !conf3);
}

void CApproachPage::ShowMinimums()
{
    const RoutePageInterface& f = *fmcBlock;
    char text[kMcduTextSize];
    // An unset minimum of -1 and a zero both show as empty brackets here, unlike the decision
    // height below, where zero has its own text.
    if (f.minimumDescentAltitude > 1.0)
        SafeFormat(text, sizeof text, "%d", TruncateShown(f.minimumDescentAltitude * kFeetPerMetre));
    else
        SafeStrCopy(text, "[  ]", sizeof text);
    Write(text, 1, 19, kMcduComputedData, true);
    if (f.decisionHeight > 1.0)
        SafeFormat(text, sizeof text, "%d", TruncateShown(f.decisionHeight * kFeetPerMetre));
    else
        SafeStrCopy(text, f.decisionHeight == 0.0 ? "NO" : "[  ]", sizeof text);
    Write(text, 2, 19, kMcduComputedData, true);
}

void CApproachPage::UpdateData()
{
    if (fmcBlock == nullptr)
        return;
    RoutePageInterface& f = *fmcBlock;
    // The elevation can rise after the MDA was entered, for instance with a new destination, so
    // this is checked on every frame. The first test leaves an unset -1 alone. As drawing comes
    // earlier in Update, a raised MDA shows one frame later.
    if (f.minimumDescentAltitude > 1.0 && f.minimumDescentAltitude < f.destinationElevation)
        f.minimumDescentAltitude = f.destinationElevation;
}
