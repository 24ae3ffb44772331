/*
 * Draws the second INIT page and takes its fuel, weight and trip wind entries, one frame per call
 * of Update. A frame sends the title and fixed lines, lets HandleKey store an entry in the plan
 * record and pass it to the performance manager, then has ShowPageData draw the fields over the
 * fixed lines. The title goes out before the key is handled, so a new titleState shows one frame
 * later. Fuel planning is a handshake on fuelPlanningState: one press raises the request, a later
 * one takes the answer. Fuels such as blockFuel are kilograms in the plan record, crew entries are
 * tonnes.
 */
#include "fmgs/mcdu/pages/Init2Page.h"

#include "fmgs/perf/CPerformanceManager.h"
#include "fmgs/route/CRouteManager.h"
#include "fmgs/route/CWayPoint.h"
#include "foundation/BlockAccess.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "shm/GenericSimLayout.h"

#include <cmath>
#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 Init2Page.cpp $Revision: 1.5 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 Init2Page.h $Revision: 1.1 $";

constexpr int kPreviousPageKey = 15;
constexpr double kDefaultTaxiFuel = 0.2;  // t
constexpr double kEngineRunningFuelFlow = 200.0;  // kg/h
// A block of this much or less counts as not entered.
constexpr double kBlockEnteredMinimum = 1.0;  // t
constexpr double kTripShownMinimum = 100.0;  // kg

// The page makes only these moves: kIdle to kRequested, and kPlanned or kRefused back to kIdle.
// The other states are the planner's to set.
enum PlanningState { kIdle = 0, kRequested = 1, kInProgress = 2, kPlanned = 3, kRefused = 4 };

// Six pairs of a label line and a data line, 24 places each. The blanks right of TRIP/TIME and RTE
// RSV/% take the BLOCK label and the planning prompt. ZFWCG/ZFW starts at column 15, where
// ShowZfwPair overwrites it with a label of the same length when a data link is fitted.
constexpr char kFixedLines[12][kMcduTextSize] = {
    "TAXI           ZFWCG/ZFW", "                        ",
    "TRIP/TIME               ", "                        ",
    "RTE RSV/%               ", "                        ",
    "ALTN TIME            TOW", "                        ",
    "FINAL TIME            LW", "                        ",
    "EXTRA TIME     TRIP WIND", "                        ",
};

// Places the ZFW and ZFWCG fields take as the base page prints them: "% 5.1f"
// of a valid value, else the boxes.
int ShownWidth(double value)
{
    char text[kMcduTextSize];
    // The space flag keeps a sign place: 62.5 prints as " 62.5", five places, and 137.8 as "
    // 137.8", six.
    SafeFormat(text, sizeof text, "% 5.1f", value);
    return static_cast<int>(std::strlen(text));
}

int ShownZfwWidth(const RoutePageInterface& f, double unitFactor)
{
    // The factor must be the one the field is printed with: 62.5 t is five places in tonnes but
    // six in pounds, as 137.8.
    return f.zfwEntry.valid != 0 ? ShownWidth(f.zfwEntry.value * unitFactor) : 5;
}

int ShownCgWidth(const RoutePageInterface& f)
{
    return f.zfwCgEntry.valid != 0 ? ShownWidth(f.zfwCgEntry.value) : 4;
}

bool IsFrozenPhase(int phase)
{
    // TAKEOFF to GO AROUND.
    return phase >= 2 && phase <= 7;
}

}  // namespace

CInit2Page::CInit2Page() : CFuelEntryPage(kRevisionSource, kRevisionHeader)
{
    std::memset(lskKind, 0, sizeof lskKind);
    keyReleased = 1;
    initialised = 0;
}

void CInit2Page::InitialisePage()
{
    // No line key gets a target, because HandleKey reads the entries itself. ProcessKeyEvent is
    // left with the link back to the first INIT page.
    for (auto& target : lskTarget)
        target = nullptr;
    for (auto& id : nextPageId)
        id = 0;
    nextPageId[kPreviousPageKey] = IsSecondaryPlan() ? McduPageId::kSecInitA : McduPageId::kInitA;
    pageInitialised = 1;
}

void CInit2Page::ResetPageData()
{
    if (fmcBlock != nullptr) {
        // The default has an entry of its own. With taxiEntered cleared below, the taxi fuel is
        // drawn in the other font until the crew enters one.
        fmcBlock->taxiDefaultEntry.valid = 1;
        fmcBlock->taxiDefaultEntry.value = kDefaultTaxiFuel;
    }
    InitialisePage();
    taxiEntered = 0;
    titleState = 0;
    initialised = 1;
}

int CInit2Page::Update(int key, const char* scratchpadText, int pageId)
{
    if (fmcBlock == nullptr || sharedMemory == nullptr)
        return pageId;
    RoutePageInterface& f = *fmcBlock;
    const char* text = scratchpadText != nullptr ? scratchpadText : "";
    // An option byte of 0 selects pounds. The factor is set before anything is drawn, since the
    // weights and the column sums of ShowZfwPair depend on it.
    SetWeightUnitFactor(sharedMemory->raw[kGsUnitsOption] == 0 ? kPoundsPerKilogram : 1.0);
    SafeStrCopy(titlePrefix, IsSecondaryPlan() ? "SEC" : " ", sizeof titlePrefix);
    int result = pageId;
    if (initialised == 0)
        ResetPageData();

    // A flow of exactly 200 kg/h does not count as running, and a nonzero option byte keeps the
    // page open with the engines running.
    const bool enginesRunning =
        f.fmsInputs.fuelFlow > kEngineRunningFuelFlow && sharedMemory->raw[kGsInitAfterEngineStartOption] == 0;
    // Leaving here sends nothing to the screen, takes no key and keeps keyReleased as it was.
    if (IsFrozenPhase(f.fmsInputs.phaseOfFlight) || enginesRunning)
        return pageId;

    // Worked out before the key is handled, so a ZFW entered in this frame opens fuel planning in
    // the next one.
    planningAvailable = f.zfwEntry.valid != 0 && route != nullptr && !route->HasDiscontinuity() ? 1 : 0;
    ShowTitle();
    SendTwelveLines(kFixedLines, kMcduTitlePrompt);
    HandleKey(key, text);
    ShowPageData();
    SetScratchPad(text);
    // The latch lets ProcessKeyEvent act only on the first frame of a press; a frame with key 0
    // frees it. HandleKey above is outside the latch and sees the key in each frame it is held.
    if (keyReleased != 0)
        result = ProcessKeyEvent(key, lskTarget, nextPageId, pageId);
    keyReleased = key == 0 ? 1 : 0;
    return result;
}

void CInit2Page::ShowTitle()
{
    static const char* const kTitles[] = {"%s INIT", "%s INIT FUEL PREDICTION", "%s INIT FUEL PLANING"};
    McduTitleRecord title{};
    // Keeps the index inside kTitles whatever titleState holds.
    const int state = titleState >= 0 && titleState <= 2 ? titleState : 0;
    SafeFormat(title.text, sizeof title.text, kTitles[state], titlePrefix);
    title.colour = kMcduTitlePrompt;
    SendText(title);
    SendText(0, kMcduTitlePrompt);
}

// ---- Entries ----

void CInit2Page::HandleKey(int key, const char* text)
{
    RoutePageInterface& f = *fmcBlock;
    double value = 0.0;
    switch (key) {
    case 1:
        // The reader runs first, so the text is checked even without a performance manager, but
        // taxiEntered is set only when one took the value.
        if (ReadTaxiFuel(text, value) && perf != nullptr) {
            perf->SetTaxiFuel(value);
            taxiEntered = 1;
        }
        break;
    case 3:
    case 4:
    case 5:
        DoReserveEntry(key, text);
        break;
    case 7:
        DoZfwEntry(text);
        break;
    case 8:
        // A block is taken only once a ZFW is valid, the same condition under which ShowPageData
        // draws the block field.
        if (f.zfwEntry.valid != 0 && ReadFuelLoad(text, value)) {
            f.blockFuelEntry.valid = 1;
            f.blockFuelEntry.value = value;
            if (perf != nullptr) {
                perf->SetBlockFuel(value);
                perf->MarkWeightsChanged();
            }
            titleState = 1;
        }
        break;
    case 9:
        if (planningAvailable != 0 && titleState >= 0) {
            // From INIT or FUEL PREDICTION a press asks for a plan and moves the title to 2, or to
            // 1 if the planner has refused. From 2 the title returns to 1 only when
            // ConfirmFuelPlanning has settled the request; while it is pending the press changes
            // nothing.
            if (titleState == 0 || titleState == 1)
                titleState = RequestFuelPlanning() ? 2 : 1;
            else if (titleState == 2 && ConfirmFuelPlanning())
                titleState = 1;
        }
        break;
    case 12:
        if (f.fromToEntry.valid != 0 && ReadWindComponentEntry(text, value)) {
            f.tripWindEntry.value = value;
            f.tripWindEntry.valid = 1;
            ApplyTripWind(value);
        }
        break;
    default:
        break;
    }
}

void CInit2Page::DoZfwEntry(const char* text)
{
    RoutePageInterface& f = *fmcBlock;
    double cg = 0.0;
    double weight = 0.0;
    bool setCg = false;
    bool setWeight = false;
    // The fitted option decides which value stands before the slash. With a data link "62.5" is
    // the weight, "/28.5" the CG and "62.5/28.5" both; without one "28.5" is the CG, "/62.5" the
    // weight and "28.5/62.5" both. A leading slash is tested first because such a text contains a
    // slash too. A reader that refuses the text leaves its flag false, so the stored value stays.
    if (IsFitWithDataLink()) {
        // ZFW/ZFWCG.
        if (StartsWithSlash(text)) {
            setCg = ReadSlashDecimal(true, text, cg);
        } else if (HasSlash(text)) {
            setCg = setWeight = ReadZfwCgPair(text, cg, weight);
        } else {
            setWeight = ReadZeroFuelWeight(text, weight);
        }
    } else {
        // ZFWCG/ZFW.
        if (StartsWithSlash(text)) {
            setWeight = ReadSlashDecimal2(true, text, weight);
        } else if (HasSlash(text)) {
            setCg = setWeight = ReadZfwCgPairReversed(text, cg, weight);
        } else {
            setCg = ReadSlashDecimal(false, text, cg);
        }
    }
    if (setCg) {
        f.zfwCgEntry.valid = 1;
        f.zfwCgEntry.value = cg;
        if (perf != nullptr)
            perf->SetZfwCg(cg);
    }
    if (setWeight) {
        f.zfwEntry.valid = 1;
        f.zfwEntry.value = weight;
        if (perf != nullptr) {
            perf->SetZfw(weight);
            perf->MarkWeightsChanged();
        }
    }
}

bool CInit2Page::RequestFuelPlanning()
{
    RoutePageInterface& f = *fmcBlock;
    if (f.fuelPlanningState == kIdle)
        f.fuelPlanningState = kRequested;
    // A request already raised, running or answered counts as accepted and is not raised twice;
    // only a refusal returns false.
    return f.fuelPlanningState != kRefused;
}

bool CInit2Page::ConfirmFuelPlanning()
{
    RoutePageInterface& f = *fmcBlock;
    switch (f.fuelPlanningState) {
    case kPlanned:
        // The plan is in kilograms and the entry in tonnes: 7400 becomes 7.4. Going back to kIdle
        // lets a later press ask again.
        f.blockFuel = f.requiredFuel;
        f.fuelPlanningState = kIdle;
        f.blockFuelEntry.valid = 1;
        f.blockFuelEntry.value = f.requiredFuel / 1000.0;
        if (perf != nullptr)
            perf->SetBlockFuel(f.requiredFuel / 1000.0);
        return true;
    case kRefused:
        f.fuelPlanningState = kIdle;
        return true;
    case kIdle:
        return true;
    default:
        return false;
    }
}

void CInit2Page::ApplyTripWind(double component)
{
    RoutePageInterface& f = *fmcBlock;
    // Any one of the three cruise wind flags keeps the trip wind out of the waypoints; the entry
    // itself stays stored and shown.
    if (route == nullptr || f.cruiseWindFlags[0] != 0 || f.cruiseWindFlags[1] != 0 || f.cruiseWindFlags[2] != 0)
        return;
    // Up to the last slot the plan holds, and never past it.
    const int count = route->GetWayPointCount();
    for (int slot = 0; slot < count; ++slot) {
        CWayPoint* point = route->GetWayPoint(slot);
        if (point == nullptr || point->GetPhase() != POF_CRUISE)
            continue;
        const double course = point->GetCourse();
        // The stored speed is never negative. A component of -10 on a course of 270 becomes 10 at
        // fmod(450, 360) = 90.
        if (component > 0.0)
            point->SetWind(component, course);
        else
            point->SetWind(-component, std::fmod(course + 180.0, 360.0));
    }
}

// ---- Page data ----

void CInit2Page::ShowPageData()
{
    if (fmcBlock == nullptr)
        return;
    RoutePageInterface& f = *fmcBlock;
    const double factor = GetWeightUnitFactor();
    char text[kMcduTextSize];
    if (f.zfwEntry.valid != 0)
        ShowBlock();
    if (planningAvailable != 0)
        ShowPlanningPrompt();

    // Kilograms to tonnes, then to the display unit: 200 kg shows as 0.2, or as 0.4 in pounds.
    SafeFormat(text, sizeof text, "%3.1f", f.taxiFuel / 1000.0 * factor);
    Write(text, 0, 0, kMcduEntry, taxiEntered != 0);
    ShowFinalFuelTime(4);
    ShowExtraFuelTime(5);
    FormatFuelTime(2);
    ShowAlternateFuelTime(3);
    ShowTripTime();
    if (f.zfwEntry.valid != 0)
        ShowWeights();
    if (f.fromToEntry.valid != 0)
        ShowTripWind();
    ShowZfwPair();
}

void CInit2Page::ShowBlock()
{
    RoutePageInterface& f = *fmcBlock;
    char text[kMcduTextSize];
    Write("BLOCK", 1, 19, kMcduTitlePrompt, false, true);
    // While the planner works the old block is hidden. Once it has answered, the required fuel is
    // shown in the other font until the crew confirms it.
    if (f.fuelPlanningState == kInProgress) {
        Write("---.-", 1, 18, kMcduEntry, true);
        return;
    }
    if (f.fuelPlanningState == kPlanned) {
        SafeFormat(text, sizeof text, "%5.1f", ToDisplayWeight(f.requiredFuel / 1000.0));
        Write(text, 1, 18, kMcduEntry, false);
        return;
    }
    // The plan record's blockFuel is the source, so the entry's value is refreshed from it in each
    // frame that gets here. 7400 kg shows as 7.4; 1000 kg or less falls through to the brackets or
    // boxes.
    f.blockFuelEntry.value = f.blockFuel / 1000.0;
    if (f.blockFuelEntry.value > kBlockEnteredMinimum) {
        SafeFormat(text, sizeof text, "%5.1f", ToDisplayWeight(f.blockFuelEntry.value));
        Write(text, 1, 18, kMcduEntry, true);
    } else if (IsSecondaryPlan()) {
        Write("[   ]", 1, 18, kMcduEntry, true);
    } else {
        Write("@@@.@", 1, 18, kMcduMandatory, true);
    }
}

void CInit2Page::ShowPlanningPrompt()
{
    RoutePageInterface& f = *fmcBlock;
    if (f.fuelPlanningState == kPlanned) {
        Write("  BLOCK", 2, 16, kMcduMandatory, true, true);
        Write("  CONFIRM*", 2, 14, kMcduMandatory, true);
        return;
    }
    // The colour follows titleState, so the prompt stays in the computed colour while a request is
    // pending.
    const std::uint8_t colour = titleState == 2 ? kMcduComputedData : kMcduMandatory;
    char text[kMcduTextSize];
    SafeFormat(text, sizeof text, "  PLANNING%c", '}');
    Write("  FUEL", 2, 17, colour, true, true);
    Write(text, 2, 13, colour, true);
}

void CInit2Page::ShowTripTime()
{
    RoutePageInterface& f = *fmcBlock;
    char text[kMcduTextSize];
    // A trip fuel under 100 kg is taken as no prediction and gives dashes.
    if (f.tripFuel >= kTripShownMinimum) {
        const double shown = f.tripFuel / 1000.0 * GetWeightUnitFactor();
        const int time = f.tripTime;
        // Only 0 to 9999 fits the four padded places: 112 prints as 0112. Other times print
        // unpadded.
        if (time >= 0 && time < 10000)
            SafeFormat(text, sizeof text, "%4.1f/%04d", shown, time);
        else
            SafeFormat(text, sizeof text, "%4.1f/%d", shown, time);
    } else {
        SafeStrCopy(text, "---.-/-----", sizeof text);
    }
    Write(text, 1, 0, kMcduComputedData, false);
}

void CInit2Page::ShowWeights()
{
    char text[kMcduTextSize];
    // The plan record's own weights stand in when there is no performance manager. Both sources
    // are divided by 1000, so 64500 shows as 64.5.
    const double landing = perf != nullptr ? perf->GetLandingWeight() : fmcBlock->weightsBlock.landingWeight;
    const double takeOff = perf != nullptr ? perf->GetTakeOffWeight() : fmcBlock->weightsBlock.takeOffWeight;
    const double factor = GetWeightUnitFactor();
    if (landing > 0.0) {
        SafeFormat(text, sizeof text, "%4.1f", landing / 1000.0 * factor);
        Write(text, 4, 19, kMcduComputedData, false);
    } else {
        Write("--.-", 4, 19, kMcduTitlePrompt, false);
    }
    if (takeOff > 0.0) {
        SafeFormat(text, sizeof text, "%4.1f", takeOff / 1000.0 * factor);
        Write(text, 3, 19, kMcduComputedData, false);
    } else {
        Write("--.-", 3, 19, kMcduTitlePrompt, false);
    }
}

void CInit2Page::ShowTripWind()
{
    const auto& wind = fmcBlock->tripWindEntry;
    char text[kMcduTextSize];
    if (wind.valid == 0) {
        SafeStrCopy(text, "HD000", sizeof text);
    } else {
        // The reader keeps the component within 200 kt.
        const int knots = static_cast<int>(wind.value * kKnotsPerMetrePerSecond);
        // The conversion to int cuts toward zero: -10 m/s is -19.4 kt and shows as HD019. Zero
        // shows as TL000, while an entry not made shows as HD000.
        if (wind.value < 0.0)
            SafeFormat(text, sizeof text, "HD%03d", -knots);
        else
            SafeFormat(text, sizeof text, "TL%03d", knots);
    }
    Write(text, 5, 19, kMcduEntry, wind.valid != 0);
}

void CInit2Page::ShowZfwPair()
{
    // The values keep their printed widths (a weight of 100 or more in the
    // display unit takes six places, the boxes one place less than a CG), so
    // each is placed against the "/" rather than at a fixed column.
    const RoutePageInterface& f = *fmcBlock;
    if (IsFitWithDataLink()) {
        Write("ZFW/ZFWCG", 0, 15, kMcduTitlePrompt, false, true);
        // ZFW/ZFWCG: the CG's sign place lies under the "/".
        ShowZfwCgField(0, f.zfwCgEntry.valid != 0 ? 19 : 20);
        // The weight ends just before the slash: five places start at column 14, six at column 13.
        ShowZfwField(0, 19 - ShownZfwWidth(f, GetWeightUnitFactor()));
        // Sent after the CG, whose blank sign place lies in the same column.
        Write("/", 0, 19, kMcduTitlePrompt, true);
    } else {
        // ZFWCG/ZFW.
        ShowZfwCgField(0, 17 - ShownCgWidth(f));
        ShowZfwField(0, 18);
        Write("/", 0, 17, kMcduTitlePrompt, true);
    }
}
