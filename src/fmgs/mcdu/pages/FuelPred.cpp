/*
 * Shows the fuel prediction display and takes the in-flight corrections of gross weight, CG and
 * fuel on board. Update first settles the weight unit and then chooses between dashes and live
 * data. On the live path the entry is handled before drawing, so the same frame can show its
 * effect. ShowPageData copies the EFOB, the source text and the arrival time into members, and the
 * smaller drawing methods rely on those members being fresh.
 */
#include "fmgs/mcdu/pages/FuelPred.h"

#include "fmgs/perf/CPerformanceManager.h"
#include "fmgs/route/CRouteManager.h"
#include "fmgs/route/CWayPoint.h"
#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"
#include "shm/GenericSimLayout.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 FuelPred.cpp $Revision: 1.4 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 FuelPred.h $Revision: 1.1 $";

constexpr double kEngineRunningFuelFlow = 200.0;  // kg/h
constexpr int kNoAlternate = 1;

constexpr char kFixedLines[12][kMcduTextSize] = {
    " AT      UTC        EFOB", "                        ",
    "                        ", "                        ",
    "GW  /CG       FOB       ", "                        ",
    "RTE REV    CRZTEMP/TROPO", "                        ",
    "FINAL/TIME              ", "                        ",
    "EXTRA/TIME              ", "                        ",
};

// Phases 0, 1 and 8 count as ground; in any other phase the page shows live data whatever the fuel
// flow.
bool IsGroundPhase(int phase)
{
    return phase == 0 || phase == 1 || phase == 8;
}

}  // namespace

CFuelPredPage::CFuelPredPage() : CFuelPredPage(kRevisionSource, kRevisionHeader) {}

// The derived layout passes its own revision texts through this constructor and shares the same
// starting state.
CFuelPredPage::CFuelPredPage(const char* cppRevisionText, const char* hRevisionText)
    : CFuelEntryPage(cppRevisionText, hRevisionText)
{
    std::memset(lskKind, 0, sizeof lskKind);
    keyReleased = 1;
    fuelSource = kFfFq;
}

// Leaves every line select key without a target or a next page. Update runs it once, because
// nothing here clears the initialised flag again.
void CFuelPredPage::InitialisePage()
{
    for (auto& target : lskTarget)
        target = nullptr;
    for (auto& id : nextPageId)
        id = 0;
    initialised = 1;
    pageInitialised = 1;
}

int CFuelPredPage::Update(int key, const char* scratchpadText, int pageId)
{
    if (fmcBlock == nullptr || sharedMemory == nullptr)
        return pageId;
    const RoutePageInterface& f = *fmcBlock;
    const char* text = scratchpadText != nullptr ? scratchpadText : "";
    // The factor has to be in place before an entry is read or a weight is drawn, as ShowEfob
    // multiplies by it. An option byte of 0 selects pounds, any other value kilograms.
    SetWeightUnitFactor(sharedMemory->raw[kGsUnitsOption] == 0 ? kPoundsPerKilogram : 1.0);
    int result = pageId;
    if (initialised == 0)
        InitialisePage();
    ShowTitle();
    ShowLabels();

    const bool ground = IsGroundPhase(f.fmsInputs.phaseOfFlight);
    // In phase 1 a flow of 250 kg/h opens the live page and exactly 200 does not. With the option
    // byte set, the flow no longer matters and the ground display stays.
    const bool enginesRunning =
        f.fmsInputs.fuelFlow > kEngineRunningFuelFlow && sharedMemory->raw[kGsInitAfterEngineStartOption] == 0;
    // Entries are handled on the live path only, so weight and fuel typed while the dashes are up
    // change nothing.
    if (ground && !enginesRunning) {
        ShowGroundData();
    } else {
        HandleKey(key, text);
        ShowPageData();
    }
    SetScratchPad(text);
    if (keyReleased != 0)
        result = ProcessKeyEvent(key, lskTarget, nextPageId, pageId);
    keyReleased = key == 0 ? 1 : 0;
    return result;
}

// ---- Fixed parts ----

void CFuelPredPage::ShowTitle()
{
    McduTitleRecord title{};
    SafeStrCopy(title.text, "FUEL PRED", sizeof title.text);
    title.colour = kMcduTitlePrompt;
    SendText(title);
}

void CFuelPredPage::ShowLabels()
{
    SendTwelveLines(kFixedLines, kMcduTitlePrompt);
}

void CFuelPredPage::ShowGroundLines()
{
    Write("---.-/--.-", 2, 0, kMcduEntry, false);
    // Too long for the line: the screen refuses it and the place stays blank.
    Write("--.--/-----", 2, 19, kMcduEntry, false);
    for (int row = 3; row <= 5; ++row)
        Write("-.-/-.-", row, 0, kMcduEntry, false);
}

void CFuelPredPage::ShowGroundData()
{
    ShowGroundLines();
    ShowCruiseTemp();
    ShowTropo();
}

void CFuelPredPage::ShowCruiseTemp()
{
    if (fmcBlock->cruiseAltitudeEntered == 0)
        return;
    char text[kMcduTextSize];
    // The value is limited before the cast so that it fits an int, and the cast drops the
    // fraction: -56.7 gives "-56/", which fills columns 15 to 18 just before the tropopause at
    // column 19.
    SafeFormat(text, sizeof text, "%d/", static_cast<int>(Limit(-999.0, fmcBlock->cruiseTemperature, 999.0)));
    Write(text, 3, 15, kMcduEntry, false);
}

void CFuelPredPage::ShowTropo()
{
    if (fmcBlock->tropopauseEntry.valid == 0)
        return;
    char text[kMcduTextSize];
    SafeFormat(text, sizeof text, "%d", static_cast<int>(fmcBlock->tropopauseEntry.value));
    Write(text, 3, 19, kMcduEntry, false);
}

// ---- Entries ----

void CFuelPredPage::HandleKey(int key, const char* text)
{
    if (key == 3)
        DoGrossWeightEntry(text);
    else if (key == 9)
        DoFuelOnBoardEntry(text);
}

// Accepts a CG alone, a weight with a CG, or a weight alone. Each reader fills local variables and
// a refused text returns at once, so nothing is stored from half an entry.
void CFuelPredPage::DoGrossWeightEntry(const char* text)
{
    RoutePageInterface& f = *fmcBlock;
    double cg = 0.0;
    double weight = 0.0;
    // This test has to come before HasSlash, since a text that starts with a slash also contains
    // one.
    if (StartsWithSlash(text)) {
        if (!ReadCg(text, cg))
            return;
        if (perf != nullptr) {
            perf->SetGrossWeightCg(cg);
            perf->MarkWeightsChanged();
        }
        f.zfwCgEntry.valid = 1;
    } else if (HasSlash(text)) {
        if (!ReadWeightCgPair(text, cg, weight))
            return;
        if (perf != nullptr) {
            perf->SetGrossWeight(weight);
            perf->SetGrossWeightCg(cg);
            perf->MarkWeightsChanged();
        }
        f.zfwEntry.valid = 1;
        f.zfwCgEntry.valid = 1;
    } else {
        if (!ReadWeight(text, weight))
            return;
        if (perf != nullptr) {
            perf->SetGrossWeight(weight);
            perf->MarkWeightsChanged();
        }
        f.zfwEntry.valid = 1;
    }
    // Both calls follow the stored values, and the speeds come last so that they can use the
    // refreshed weights.
    if (perf != nullptr) {
        perf->RefreshWeights();
        perf->ComputeApproachSpeeds();
    }
}

void CFuelPredPage::DoFuelOnBoardEntry(const char* text)
{
    RoutePageInterface& f = *fmcBlock;
    int source = fuelSource;
    double tonnes = 0.0;
    // The reader returns false both for a source entry and for a refused one. Because source
    // starts as the present setting, copying it back is right in both cases.
    if (!ReadFuelPolicyEntry(text, source, tonnes)) {
        // A source entry changes the source only; a refused entry leaves it.
        fuelSource = source;
        return;
    }
    // The first fuel on board also becomes the block fuel when none was entered. With no block
    // fuel, 8.5 sets both; a later 7.0 changes the fuel on board and leaves the block fuel at 8.5.
    if (f.blockFuelEntry.valid == 0) {
        f.blockFuelEntry.valid = 1;
        f.blockFuelEntry.value = tonnes;
        if (perf != nullptr)
            perf->SetBlockFuel(tonnes);
    }
    if (perf != nullptr) {
        perf->SetFuelOnBoard(tonnes);
        perf->UpdateEfobIfValid();
        perf->MarkWeightsChanged();
        perf->RefreshWeights();
    }
    // The waypoints are updated after the new fuel and weights are in place, and the weights are
    // refreshed once more afterwards.
    if (route != nullptr)
        route->UpdateAllWayPoints();
    if (perf != nullptr) {
        perf->RefreshWeights();
        perf->ComputeApproachSpeeds();
    }
}

// ---- Page data ----

void CFuelPredPage::RebuildFrameValues()
{
    static const char* const kSources[] = {"FF+FQ", "FF   ", "FQ   "};
    // A source outside the table falls back to FF+FQ instead of reading past its end. The shorter
    // names are padded to five characters, so each covers the same columns.
    const int index = fuelSource >= kFfFq && fuelSource <= kFq ? fuelSource : kFfFq;
    SafeStrCopy(fuelSourceText, kSources[index], sizeof fuelSourceText);
    // The shared block keeps kilograms and the page tonnes: 5400 becomes 5.4.
    destinationEfob = fmcBlock->destinationEfob / 1000.0;
}

bool CFuelPredPage::HasDestination() const
{
    return route != nullptr && route->GetDestinationWaypoint() != nullptr;
}

std::int64_t CFuelPredPage::AlternateTripSeconds() const
{
    // The alternate leg's time is kept as hhmm.
    const std::int32_t hhmm = fmcBlock->alternateFuel.time;
    // Zero or a negative value counts as no known trip time, and the alternate then gets the
    // destination's arrival time. Otherwise 145 means 1 h 45 min: 3600 + 2700 = 6300 s.
    if (hhmm < 1)
        return 0;
    return static_cast<std::int64_t>(hhmm / 100) * 3600 + static_cast<std::int64_t>(hhmm % 100) * 60;
}

void CFuelPredPage::ShowPageData()
{
    if (fmcBlock == nullptr)
        return;
    RebuildFrameValues();
    // The return here also protects the waypoint access below, which needs both a route and a
    // destination.
    if (!HasDestination()) {
        ShowGroundLines();
        ShowFuelAndTime(fuelSourceText, 0, 19);
        ShowGrossWeightField(2, 0, kMcduEntry);
        return;
    }
    // Stored before drawing because the destination time and the alternate time are both worked
    // from this member.
    destinationEta = route->GetDestinationWaypoint()->GetEta();
    ShowDestinationIdent();
    ShowDestinationTime();
    ShowEfob(0, 19, false);
    ShowCruiseTemp();
    ShowTropo();
    ShowGwCgField(2, 6, kMcduEntry);
    ShowGrossWeightField(2, 0, kMcduEntry);
    ShowFuelAndTime(fuelSourceText, 2, 13);
    FormatFuelTime(3);
    ShowFinalFuelTime(4);
    ShowExtraFuelTime(5);
    if (fmcBlock->alternateState != kNoAlternate) {
        ShowAlternateIdent();
        ShowAlternateTime();
        ShowEfob(1, 19, true);
    }
}

void CFuelPredPage::ShowDestinationIdent()
{
    if (route == nullptr)
        return;
    waypoint destination{};
    route->GetDestinationData(destination);
    char ident[sizeof destination.ident + 1] = {};
    std::memcpy(ident, destination.ident, sizeof destination.ident);
    Write(ident, 0, 0, kMcduComputedData, true);
}

void CFuelPredPage::ShowDestinationTime()
{
    // Five characters and the closing zero fit exactly.
    char text[6];
    // An arrival time of 0 stands for no prediction.
    if (destinationEta == 0)
        SafeStrCopy(text, "-----", sizeof text);
    else
        FormatTimeHh_mm(text, destinationEta);
    Write(text, 0, 9, kMcduComputedData, true);
}

void CFuelPredPage::ShowAlternateIdent()
{
    char ident[sizeof fmcBlock->alternateRestoredIdent + 1] = {};
    std::memcpy(ident, fmcBlock->alternateRestoredIdent, sizeof fmcBlock->alternateRestoredIdent);
    Write(ident, 1, 0, kMcduComputedData, true);
}

void CFuelPredPage::ShowAlternateTime()
{
    Write(FormatTimeText(destinationEta + AlternateTripSeconds()), 1, 9, kMcduComputedData, true);
}

// The alternate figure is what remains after the alternate leg: 5.4 t at the destination less 1900
// kg leaves 3.5 t. The subtraction and the test for zero are done in tonnes; the display unit is
// applied only to the printed text.
void CFuelPredPage::ShowEfob(int row, int column, bool alternate)
{
    const double value = alternate ? destinationEfob - fmcBlock->alternateFuel.fuel / 1000.0 : destinationEfob;
    char text[kMcduTextSize];
    // Without predictions the EFOB would be the fuel on board, read as none used.
    if (value <= 0.0 || fmcBlock->predictionsUnavailable != 0) {
        Write("---", row, column, kMcduComputedData, true);
        return;
    }
    SafeFormat(text, sizeof text, "% 5.1f", value * GetWeightUnitFactor());
    // 100 or more takes six places and would pass the end of the line.
    const int width = static_cast<int>(std::strlen(text));
    // Right-aligns the figure on five places. In column 19 "  5.4" starts at 19, while " 105.2"
    // has six characters and starts at 18, so both end in column 23.
    Write(text, row, column + 5 - width, kMcduComputedData, true);
}
