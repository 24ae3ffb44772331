/*
 * Runs the departure page as a sequence of states: runway list, SID list, transition list, chosen,
 * inserted. Update draws the frame and hands the key to ProcessState, which shows the list of the
 * current state and turns a key into a choice. Choices are written to the selection block and the
 * name fields of fmcBlock, and a SID goes into the route as a temporary one. InsertDeparture makes
 * it part of the plan, and insertDone then makes Update leave for the flight plan. The runway and
 * SID lists have to be shown before a key is taken from them, because that fills shownRows.
 */
#include "fmgs/mcdu/fpln/Departure.h"

#include "fmgs/perf/CPerformanceManager.h"
#include "fmgs/route/CRouteManager.h"
#include "fmgs/route/CWayPoint.h"
#include "foundation/BlockAccess.h"
#include "foundation/GeoFunctions.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "fmgs/mcdu/fpln/FlightPlan.h"
#include "fmgs/mcdu/fpln/ProcedureFiles.h"
#include "fmgs/mcdu/fpln/RunwayWaypoint.h"
#include "navdb/CFltPlanAccess.h"
#include "shm/FmgcLayout.h"
#include "shm/GenericSimLayout.h"
#include "shm/McduScreenBlock.h"

#include <cmath>
#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 Departure.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 DeparturePage.h $Revision: 1.1 $";

constexpr double kV2Distance = 4300.0;   // m past the runway's end
constexpr double kV2Height = 131.0;      // m above the runway
constexpr double kV2Speed = 65.0;        // m/s
constexpr double kRnavIlsFloor = 107.0;  // MHz: runways above it get an RNAV copy

const char kFrame[12][kMcduTextSize] = {
    "RNY       SID      TRANS", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
};

// The runway's text as the page names it: ILS, RNAV copy or plain.
void RunwayName(char* out, int size, const RunwayRecord& runway, int* kind)
{
    char designator[sizeof runway.runway + 1];
    SafeStrCopy(designator, runway.runway, sizeof designator);
    char ils[sizeof runway.ilsIdent + 1];
    SafeStrCopy(ils, runway.ilsIdent, sizeof ils);
    // The frequency is tested first. For 09L with 108.9 the name is ILS09L and the kind 1; the
    // copy GetRunways makes, with RNV as ident and frequency 0, becomes RNV09L and 2; a runway
    // with neither gets three blanks, which keep the designators in one column, and 3.
    if (runway.ilsFrequency > 1.0) {
        SafeFormat(out, size, "ILS%s", designator);
        *kind = 1;
    } else if (std::strcmp(ils, "RNV") == 0) {
        SafeFormat(out, size, "RNV%s", designator);
        *kind = 2;
    } else {
        SafeFormat(out, size, "   %s", designator);
        *kind = 3;
    }
}

}  // namespace

CDeparturePage::CDeparturePage()
    : CPlanPage(kRevisionSource, kRevisionHeader), access(std::make_unique<CFltPlanAccess>())
{
    std::memset(lskKind, 0, sizeof lskKind);
    ClearSelections();
}

CDeparturePage::~CDeparturePage() = default;

void CDeparturePage::ClearSelections()
{
    keyReleased = 1;
    remember.SetInt(-1);
    remember.Accept();
    insertDone = 0;
    // SelectRunway refuses while this is set, so no runway can be picked before GetRunways has
    // found one.
    noRunways = 1;
    std::memset(runways, 0, sizeof runways);
    runwayCount = 0;
    selectedRunway = selectedSid = selectedTrans = -1;
    state = kEntered;
}

// Goes further than ClearSelections: the SID list and the names in selection block 1 go too, so
// the next valid origin starts over with the runway list.
void CDeparturePage::Reset()
{
    runwayCount = 0;
    remember.SetInt(-1);
    remember.Accept();
    sidListLoaded = 0;
    insertDone = noRunways = noSids = 0;
    std::memset(runways, 0, sizeof runways);
    std::memset(shownRows, 0, sizeof shownRows);
    std::memset(sidNames, 0, sizeof sidNames);
    std::memset(sidGroups, 0, sizeof sidGroups);
    sidRequest = ProcedureRequest{};
    groupCount = 0;
    selectedRunway = selectedSid = selectedTrans = -1;
    if (fmcBlock != nullptr)
        ResetProcedureSelection(1);
    state = kEntered;
    SetScrollIndex(0);
}

void CDeparturePage::InitialisePage()
{
    std::memset(lskTarget, 0, sizeof lskTarget);
    std::memset(nextPageId, 0, sizeof nextPageId);
    nextPageId[12] = IsSecondaryPlan() ? McduPageId::kSecFlightPlan : McduPageId::kFlightPlan;
    pageInitialised = 1;
}

const RunwayRecord* CDeparturePage::GetRunwayEntry(int n) const
{
    return n >= 0 && n < runwayCount ? &runways[n].runway : nullptr;
}

int CDeparturePage::Update(int key, const char* scratchpadText, int id)
{
    if (fmcBlock == nullptr || route == nullptr)
        return id;
    if (pageInitialised == 0)
        InitialisePage();
    // Has to come before ProcessState, which acts on the state that this sets back when the page
    // is newly shown.
    CheckPageEntry(id);

    McduTitleRecord title{};
    SafeStrCopy(title.text, "DEPARTURES FROM      ", sizeof title.text);
    title.colour = kMcduTitlePrompt | kMcduAttrLargeFont;
    SendText(title);
    SendTwelveLines(kFrame, kMcduTitlePrompt);

    ProcessState(key);

    UpdateData();
    SetScratchPad(scratchpadText);
    int result = id;
    // The page change by key is taken only when the frame before had no key, so a key held down
    // reaches ProcessKeyEvent once.
    if (keyReleased != 0)
        result = ProcessKeyEvent(key, lskTarget, nextPageId, id);
    // This overrides the result of ProcessKeyEvent. The flag is cleared at once, or the page would
    // be left again on its next showing.
    if (insertDone != 0) {
        result = IsSecondaryPlan() ? McduPageId::kSecFlightPlan : McduPageId::kFlightPlan;
        insertDone = 0;
    }
    keyReleased = key == 0 ? 1 : 0;
    return result;
}

// Coming back to the page starts at the runway list again, but the selected indexes and the loaded
// SID list are kept. Without a mismatch the bottom line is RETURN until something new is chosen.
void CDeparturePage::CheckPageEntry(int id)
{
    if (GetPreviousPage() == id)
        return;
    state = kEntered;
    SetScrollIndex(0);
    RoutePageInterface& f = *fmcBlock;
    // A departure already in the plan is put back into the selection block. It is passed as raw
    // bytes from departureExists on, so the fields within kDepartureRecordSize of it have to keep
    // their order.
    if (f.departureExists != 0)
        SetProcedureSelection(1, reinterpret_cast<const unsigned char*>(&f.departureExists), kDepartureRecordSize);
    runwayMismatch = sidMismatch = transMismatch = 0;
    f.departureRunwayKind = 0;
}

void CDeparturePage::SetState(int next)
{
    state = next;
    SetScrollIndex(0);
}

bool CDeparturePage::AnyMismatch() const
{
    return runwayMismatch != 0 || sidMismatch != 0 || transMismatch != 0;
}

void CDeparturePage::ProcessState(int key)
{
    RoutePageInterface& f = *fmcBlock;
    // Without a valid entry the state stays kEntered on a new visit, and the switch then does
    // nothing.
    if (f.fromToEntry.valid != 0) {
        char origin[sizeof f.fromIdent + 1];
        SafeStrCopy(origin, f.fromIdent, sizeof origin);
        SendTitleItem(MakeMcduText(origin, 0, 18, kMcduComputedData, false));
        if (state == kEntered) {
            GetRunways();
            SetState(kRunwayList);
        }
    }
    ShowSelection();

    switch (state) {
    case kRunwayList:
        ShowEraseInsert();
        // Nothing is inserted here: insertDone just makes Update return the flight plan page.
        if (key == 6 && lskEnabled[6] != 0) {
            insertDone = 1;
            break;
        }
        ShowRunwayList(key);
        if (key >= 2 && key <= 5 && lskEnabled[key] != 0 && SelectRunway(key))
            SetState(kSidList);
        break;
    case kSidList:
        // Keys 6 and 12 start out disabled; ShowEraseInsert below enables them to match the
        // prompts it draws.
        lskEnabled[1] = lskEnabled[6] = 0;
        for (int k = 2; k <= 5; ++k)
            lskEnabled[k] = 1;
        for (int k = 8; k <= 12; ++k)
            lskEnabled[k] = 0;
        ShowSidTitle();
        LoadSidList(key);
        ShowEraseInsert();
        ShowEoSid();
        if (key >= 2 && key <= 5 && lskEnabled[key] != 0) {
            if (SelectSid(key))
                SetState(kTransList);
        } else {
            ReturnOrInsert(key);
        }
        break;
    case kTransList:
        // A SID without several transitions needs no choice. The new state takes effect in the
        // next frame; this one is still drawn as the transition list.
        if (selectedSid >= 0 && selectedSid < groupCount && !sidGroups[selectedSid].severalTransitions)
            SetState(kChosen);
        for (int k = 1; k <= 6; ++k)
            lskEnabled[k] = 0;
        lskEnabled[12] = 0;
        for (int k = 8; k <= 11; ++k)
            lskEnabled[k] = 1;
        ShowSidTitle();
        LoadSidList(key);
        ShowTransList();
        ShowEraseInsert();
        ShowEoSid();
        if (key >= 8 && key <= 11 && lskEnabled[key] != 0) {
            if (SelectTrans(key))
                SetState(kChosen);
        } else {
            ReturnOrInsert(key);
        }
        break;
    case kChosen:
        LoadSidList(key);
        ShowTransList();
        // The secondary plan has no INSERT prompt, so the departure goes in as soon as the choice
        // is complete.
        if (IsSecondaryPlan()) {
            InsertDeparture();
            SetState(kInserted);
            break;
        }
        ShowEraseInsert();
        ShowEoSid();
        // ReturnOrInsert goes back to the runway list on the same key, so the temporary SID is
        // taken out of the route first.
        if (key == 6 && lskEnabled[6] != 0)
            route->EraseTemporarySid();
        ReturnOrInsert(key);
        break;
    case kInserted:
        // Reached one frame after InsertDeparture. The ILS is tuned only for the active plan and
        // only when the runway was picked in its ILS form, kind 1.
        insertDone = 1;
        if (!IsSecondaryPlan() && f.departureRunwayKind == 1)
            TuneDepartureIls();
        break;
    default:
        break;
    }
}

void CDeparturePage::ShowSidTitle()
{
    SendText(MakeMcduText(noSids != 0 ? "NO SIDS" : "SIDS   AVAILABLE   TRANS", 1, 0, kMcduTitlePrompt, false, true));
}

void CDeparturePage::ReturnOrInsert(int key)
{
    if (key == 6 && lskEnabled[6] != 0) {
        SetState(kRunwayList);
    } else if (key == 12 && lskEnabled[12] != 0) {
        InsertDeparture();
        SetState(kInserted);
    }
}

void CDeparturePage::ShowSelection()
{
    SelectProcedureBlock(1);
    ShowProcedureItem(100, 0);
    ShowProcedureItem(103, 2);
    ShowProcedureItem(104, 3);
}

// ERASE and INSERT appear while a choice differs from the inserted departure. The RETURN branch
// leaves entry 12 alone, so a caller that wants it off clears it first.
void CDeparturePage::ShowEraseInsert()
{
    if (!IsSecondaryPlan() && AnyMismatch()) {
        char erase[8];
        SafeFormat(erase, sizeof erase, "%cERASE", '{');
        SendText(MakeMcduText(erase, 5, 0, kMcduMandatory));
        SendText(MakeMcduText("INSERT*", 5, 17, kMcduMandatory));
        lskEnabled[6] = 1;
        lskEnabled[12] = 1;
    } else {
        SendText(MakeMcduText("<RETURN", 5, 0, kMcduTitlePrompt));
        lskEnabled[6] = 1;
    }
}

void CDeparturePage::ShowEoSid()
{
    SendText(MakeMcduText("EOSID", 5, 9, kMcduTitlePrompt, false, true));
    SendText(MakeMcduText("NONE", 5, 10, kMcduTemporary));
}

void CDeparturePage::ShowRunwayList(int key)
{
    SetScrollLines(key, 0, runwayCount, kShownRows);
    for (int k = 1; k <= 5; ++k)
        lskEnabled[k] = 0;
    SendText(MakeMcduText("AVAILABLE RUNWAYS", 1, 4, kMcduTitlePrompt, false, true));
    const McduScrollRecord* scroll = GetScrollRecord();
    const int first = scroll != nullptr ? scroll->firstLine : 0;
    char active[sizeof fmcBlock->departureRunway + 1];
    SafeStrCopy(active, fmcBlock->departureRunway, sizeof active);
    int shown = 0;
    for (int r = 0; r < kShownRows; ++r) {
        const int entry = first + r;
        // Row r belongs to key r + 2. With the list scrolled to entry 2, key 3 is row 1 and picks
        // entry 3. A row past the end is recorded too, and SelectRunway turns it down.
        shownRows[r] = entry;
        if (entry < 0 || entry >= runwayCount)
            continue;
        ShowRunwayLine(runways[entry].runway, active, r + 1);
        lskEnabled[r + 2] = 1;
        ++shown;
    }
    if (shown < kShownRows)
        ShowEndLine(shown + 1);
}

void CDeparturePage::GetRunways()
{
    runwayCount = 0;
    noRunways = 1;
    if (runwayManager == nullptr)
        return;
    char ident[sizeof fmcBlock->fromIdent + 1];
    SafeStrCopy(ident, fmcBlock->fromIdent, sizeof ident);
    SafeStrCopy(originIdent, ident, sizeof originIdent);
    int indexes[kMaxRunways] = {};
    const int found = runwayManager->FindRunwaysContaining(ident, indexes, kMaxRunways);
    int count = 0;
    for (int i = 0; i < found && i < kMaxRunways; ++i) {
        // count moves on only after a good read, so an entry that fails is overwritten by the next
        // runway.
        RunwayEntry& entry = runways[count];
        if (!runwayManager->GetRunway(indexes[i], &entry.runway)) {
            LogText("CDeparturePage::GetRunways -> Unable to acquire runway");
            continue;
        }
        entry.index = indexes[i];
        ++count;
    }
    // The RNAV copies follow while the list has room; a full list keeps its runways.
    const int plain = count;
    // plain is fixed before copies are added, so a copy is not copied again. Three runways of
    // which two are above the floor give five entries; a copy keeps the database index of its
    // runway.
    for (int i = 0; i < plain && count < kMaxRunways; ++i) {
        if (!(runways[i].runway.ilsFrequency > kRnavIlsFloor))
            continue;
        runways[count] = runways[i];
        std::memset(runways[count].runway.ilsIdent, 0, sizeof runways[count].runway.ilsIdent);
        std::memcpy(runways[count].runway.ilsIdent, "RNV", 3);
        // Frequency 0 together with the RNV ident makes RunwayName take the copy for an RNAV one
        // and not an ILS.
        runways[count].runway.ilsFrequency = 0.0;
        ++count;
    }
    runwayCount = count;
    noRunways = runwayCount < 1 ? 1 : 0;
}

bool CDeparturePage::SelectRunway(int key)
{
    if (noRunways != 0)
        return false;
    const int entry = shownRows[key - 2];
    if (entry < 0 || entry >= runwayCount)
        return false;
    selectedRunway = entry;
    lskEnabled[key] = 0;
    // The route's start waypoint changes here at once, not at INSERT.
    SetStartRunway(entry);

    RoutePageInterface& f = *fmcBlock;
    char name[8];
    int kind = 3;
    RunwayName(name, sizeof name, runways[entry].runway, &kind);
    f.departureRunwayKind = kind;
    SafeStrCopy(f.departureNames[0], name, sizeof f.departureNames[0]);
    // The name starts two bytes into the field, and the size is shortened by the same two to stay
    // within it.
    SafeStrCopy(f.departureActiveNames[0] + 2, name, sizeof f.departureActiveNames[0] - 2);
    char active[sizeof f.departureRunway + 1];
    SafeStrCopy(active, f.departureRunway, sizeof active);
    // Choosing the runway that is already inserted gives no mismatch, so on its own it brings up
    // no INSERT prompt.
    runwayMismatch = MatchStrings(name, active) ? 0 : 1;
    SelectProcedureItem(1, 0, name);
    return true;
}

void CDeparturePage::SetStartRunway(int entry)
{
    if (entry < 0 || entry >= runwayCount)
        return;
    const RunwayRecord& runway = runways[entry].runway;
    RoutePageInterface& f = *fmcBlock;
    char designator[sizeof runway.runway + 1];
    SafeStrCopy(designator, runway.runway, sizeof designator);
    const waypoint record = mcdu_fpln::RunwayWaypoint(originIdent, designator, f.originAirportIndex, runway);
    route->UpdateStartWayPoint(record);
    SafeStrCopy(f.takeOffRunwayIdent, record.ident, sizeof f.takeOffRunwayIdent);
    f.takeOffRunwayLength = runway.length;
    f.takeOffRunwayValid = 1;
}

// Runs every frame in three of the states, but reads the list only when the selected runway has
// changed or Reset has dropped it; the rest is drawing.
void CDeparturePage::LoadSidList(int key)
{
    remember.SetInt(selectedRunway);
    if (remember.Changed())
        sidListLoaded = 0;
    if (sidListLoaded == 0 && selectedRunway >= 0 && selectedRunway < runwayCount) {
        sidRequest = ProcedureRequest{};
        mcdu_fpln::ReadSettingsPath(sharedMemory, kGsSidFile, sidRequest.path, sizeof sidRequest.path);
        mcdu_fpln::SqueezeSpaces(runwayDesignator, sizeof runwayDesignator, runways[selectedRunway].runway.runway,
                sizeof runways[selectedRunway].runway.runway);
        std::memset(sidNames, 0, sizeof sidNames);
        // The request points at members and not at locals, so its pointers stay good for as long
        // as the page exists.
        sidRequest.airport = originIdent;
        sidRequest.runway = runwayDesignator;
        sidRequest.max = kMaxSids;
        sidRequest.count = -1;
        sidRequest.entries = sidNames;
        SetSideScratchFlag(GetSide(), 1);
        // A failure counts as loaded too, so the search is not repeated each frame; another runway
        // or Reset leads to a new try.
        if (!access->GetSidList(sidRequest)) {
            SendText(MakeMcduText("  NO SID AVAILABLE", 2, 4, kMcduEntry, false, true));
            LogText(access->GetErrorText());
        }
        sidListLoaded = 1;
        SetSideScratchFlag(GetSide(), 0);
        std::memset(sidGroups, 0, sizeof sidGroups);
        access->GetProcedureList(sidGroups, kMaxSids);
        groupCount = access->GetSidStarReader().GetHeaderCount();
        // The header count is cut to the kMaxSids entries that sidGroups holds, because the loop
        // below and SelectSid use it as their bound.
        if (groupCount > kMaxSids)
            groupCount = kMaxSids;
        if (groupCount < 0)
            groupCount = 0;
    }
    noSids = sidRequest.count < 1 ? 1 : 0;
    if (noSids != 0) {
        // On the data line below the "NO SIDS" header: on the header's own line
        // the two texts would overlap.
        SendText(MakeMcduText("  NO SIDS AVAILABLE", 1, 4, kMcduEntry, false, false));
        return;
    }
    SetScrollLines(key, 0, groupCount, kShownRows);
    const McduScrollRecord* scroll = GetScrollRecord();
    const int first = scroll != nullptr ? scroll->firstLine : 0;
    SelectProcedureBlock(1);
    for (int r = 0; r < kShownRows; ++r) {
        const int group = first + r;
        shownRows[r] = group;
        if (group < 0 || group >= groupCount)
            continue;
        char name[sizeof sidGroups[group].name + 1];
        SafeStrCopy(name, sidGroups[group].name, sizeof name);
        char text[kMcduTextSize];
        SafeFormat(text, sizeof text, "%c%s", group == selectedSid ? ' ' : '{', name);
        const std::uint8_t colour = IsProcedureItemSelected(2, name) ? kMcduComputedData : kMcduEntry;
        SendText(MakeMcduText(text, r + 1, 0, colour));
    }
}

bool CDeparturePage::SelectSid(int key)
{
    if (noSids != 0)
        return false;
    const int group = shownRows[key - 2];
    if (group < 0 || group >= groupCount)
        return false;
    selectedSid = group;
    // The old transition index belonged to the SID chosen before.
    selectedTrans = -1;
    RoutePageInterface& f = *fmcBlock;
    char name[sizeof sidGroups[group].name + 1];
    SafeStrCopy(name, sidGroups[group].name, sizeof name);
    SafeStrCopy(f.departureNames[2], name, sizeof f.departureNames[2]);
    SafeStrCopy(f.departureActiveNames[2] + 2, name, sizeof f.departureActiveNames[2] - 2);
    SelectProcedureItem(1, 2, name);
    // With nothing left to choose, the transition is entered as NONE and the SID goes into the
    // route right away, taken from transition 0 of the group.
    if (!sidGroups[group].severalTransitions) {
        SafeStrCopy(f.departureNames[3], "NONE", sizeof f.departureNames[3]);
        SafeStrCopy(f.departureActiveNames[3] + 2, "NONE", sizeof f.departureActiveNames[3] - 2);
        SelectProcedureItem(1, 3, "NONE");
        GetSid(group, 0);
    }
    // Despite its name departureStar holds the SID: InsertDeparture fills it from item 2, the same
    // item that is set above.
    char active[sizeof f.departureStar + 1];
    SafeStrCopy(active, f.departureStar, sizeof active);
    sidMismatch = MatchStrings(name, active) ? 0 : 1;
    return true;
}

void CDeparturePage::ShowTransList()
{
    if (selectedSid < 0 || selectedSid >= groupCount)
        return;
    const ProcedureHeader& group = sidGroups[selectedSid];
    if (!group.severalTransitions)
        return;
    SelectProcedureBlock(1);
    for (int t = 0; t < kShownRows && t < group.transitionCount && t < ProcedureHeader::MaxTransitions; ++t) {
        char name[sizeof group.transitions[t].text + 1];
        SafeStrCopy(name, group.transitions[t].text, sizeof name);
        char text[kMcduTextSize];
        const bool chosen = t == selectedTrans;
        SafeFormat(text, sizeof text, "%s%s", name, chosen ? "" : "}");
        const int length = static_cast<int>(std::strlen(name));
        // A three-letter name starts at column 19, which puts its bracket at 22.
        const int column = 22 - length;
        const std::uint8_t colour = IsProcedureItemSelected(3, name) ? kMcduComputedData : kMcduEntry;
        SendText(MakeMcduText(text, t + 1, column < 0 ? 0 : column, colour));
    }
}

bool CDeparturePage::SelectTrans(int key)
{
    if (noSids != 0 || selectedSid < 0 || selectedSid >= groupCount)
        return false;
    const int t = key - 8;
    const ProcedureHeader& group = sidGroups[selectedSid];
    RoutePageInterface& f = *fmcBlock;
    if (!group.severalTransitions) {
        SafeStrCopy(f.departureNames[3], "NONE", sizeof f.departureNames[3]);
    } else if (t < group.transitionCount && t < ProcedureHeader::MaxTransitions) {
        selectedTrans = t;
        char name[sizeof group.transitions[t].text + 1];
        SafeStrCopy(name, group.transitions[t].text, sizeof name);
        SafeStrCopy(f.departureNames[3], name, sizeof f.departureNames[3]);
    }
    SafeStrCopy(f.departureActiveNames[3] + 2, f.departureNames[3], sizeof f.departureActiveNames[3] - 2);
    SelectProcedureItem(1, 3, f.departureNames[3]);
    GetSid(selectedSid, t);
    char active[sizeof f.departureTransition + 1];
    SafeStrCopy(active, f.departureTransition, sizeof active);
    transMismatch = MatchStrings(f.departureNames[3], active) ? 0 : 1;
    return true;
}

// Maps a group and transition to the procedure number the reader uses, then loads it. If
// transition 2 of group 1 names procedure 7, sidNames[7] is the one inserted. The discontinuity is
// added only when the other GetSid returns true.
bool CDeparturePage::GetSid(int group, int transition)
{
    if (group < 0) {
        LogText("CDeparturePage::GetSid -> Selection negative");
        return false;
    }
    if (group >= groupCount) {
        LogText("CDeparturePage::GetSid -> Selection over limits");
        return false;
    }
    const ProcedureHeader& header = sidGroups[group];
    if (transition < 0 || transition >= header.transitionCount || transition >= ProcedureHeader::MaxTransitions) {
        LogText("CDeparturePage::GetSid -> Trans selection over limits");
        return false;
    }
    const int procedure = header.transitions[transition].procedure;
    if (!GetSid(procedure))
        return false;
    route->InsertDiscontinuityAfterSid();
    return true;
}

// Puts a procedure into the route as the temporary SID, in place of the one before. The number is
// checked against both the entries found and the array, since sidNames is indexed with it.
bool CDeparturePage::GetSid(int procedure)
{
    if (procedure < 0) {
        LogText("CDeparturePage::GetSid -> Selection negative");
        return false;
    }
    if (procedure >= sidRequest.count || procedure >= kMaxSids) {
        LogText("CDeparturePage::GetSid -> Selection over limits");
        return false;
    }
    SetSideScratchFlag(GetSide(), 1);
    route->EraseTemporarySid();
    access->InsertSid(procedure, route);
    // Success is judged by the route itself: no temporary SID waypoint means nothing was inserted,
    // and the alert is sent.
    if (route->FindFirstSlotOfType(TEMP_SID_WAYPOINT) < 0)
        SendText(MakeMcduText("  NO SID FILE AVAILABLE", 1, 2, kMcduAlert, false, true));
    SetSideScratchFlag(GetSide(), 0);
    SafeStrCopy(fmcBlock->departureProcedureName, sidNames[procedure].name, sizeof fmcBlock->departureProcedureName);
    return true;
}

// Old V2 and SID waypoints go before the temporary SID is made permanent, or both departures would
// be in the route.
void CDeparturePage::InsertDeparture()
{
    RoutePageInterface& f = *fmcBlock;
    route->UpdateAllWayPoints();
    route->DeleteWayPointsOfType(V2_WAYPOINT);
    route->DeleteWayPointsOfType(SID_WAYPOINT);
    route->InsertTemporarySid();
    route->RemoveDoubleDiscontinuities();
    route->SetProcedureName(true, f.departureProcedureName);
    CopyActiveProcedures(1);
    const fmgs::ProcedureSelectionBlock& block = f.departureSelection;
    f.departureExists = 1;
    SafeStrCopy(f.departureRunway, block.items[0].name, sizeof f.departureRunway);
    SafeStrCopy(f.departureStar, block.items[2].name, sizeof f.departureStar);
    SafeStrCopy(f.departureSid, block.items[1].name, sizeof f.departureSid);
    SafeStrCopy(f.departureTransition, block.items[3].name, sizeof f.departureTransition);
    runwayMismatch = sidMismatch = transMismatch = 0;
    // Comes last because it looks at the waypoint now in slot 1, which the new SID may have
    // changed.
    InsertTheSelection();
}

void CDeparturePage::InsertTheSelection()
{
    if (selectedRunway < 0 || selectedRunway >= runwayCount)
        return;
    const RunwayRecord& runway = runways[selectedRunway].runway;
    waypoint first{};
    if (!route->GetWayPointData(1, first))
        return;
    CWayPoint* w = route->AcquireWayPoint(first.uniqueId);
    if (w == nullptr || w->IsAltCtl())
        return;
    const GeoPosition threshold{runway.longitude, runway.latitude};
    const GeoPosition at{w->GetLongitude(), w->GetLatitude()};
    // For a 3000 m runway this is 7300 m from the threshold. If the waypoint in slot 1 is nearer
    // than that, no V2 point is added, as it would lie beyond that waypoint.
    const double along = runway.length + kV2Distance;
    if (!(GreatCircleDistanceMetres(&threshold, &at) >= along))
        return;

    // The course in the runway record is the fallback; the line from this threshold to the
    // opposite one is used when the opposite runway is known.
    double course = runway.course;
    char designator[sizeof runway.runway + 1];
    SafeStrCopy(designator, runway.runway, sizeof designator);
    char name[16];
    SafeFormat(name, sizeof name, "%s%s", originIdent, designator);
    OppositeRunwayRecord opposite{};
    if (runwayManager != nullptr && runwayManager->GetOppositeRunway(name, &opposite)) {
        const GeoPosition far{opposite.oppositeLongitude, opposite.oppositeLatitude};
        course = CourseTo(&threshold, &far) * kRadToDeg;
    } else {
        Log("CDeparturePage::InsertTheSelection->Unable to get Rnw details for %s", name);
    }

    ProcedureLegEntry entry{};
    entry.slot = 1;
    const double altitude = runway.elevation + kV2Height;
    // Cut down to whole tens of feet: a runway at 100 m gives 231 m, about 758 ft, and the ident
    // 750.
    const int feet = SaturateToInt(altitude * kFeetPerMetre) / 10 * 10;
    SafeFormat(entry.ident, sizeof entry.ident, "%d", feet);
    entry.latitude = runway.latitude;
    entry.longitude = runway.longitude;
    entry.altitude = altitude;
    entry.unused = course;
    entry.speed = kV2Speed;
    // The text gets the course in whole degrees, cut and not rounded: 267.8 becomes 267.
    if (route->InsertV2Waypoint(entry, along))
        route->SetCourseViaText(true, static_cast<double>(static_cast<int>(course)));
}

// Does nothing when an approach is selected for the arrival, so the departure does not take over
// its ILS.
void CDeparturePage::TuneDepartureIls()
{
    RoutePageInterface& f = *fmcBlock;
    if (selectedRunway < 0 || selectedRunway >= runwayCount || f.arrivalSelection.items[0].selected != 0)
        return;
    const RunwayEntry& entry = runways[selectedRunway];
    // The runway's ILS replaces a raw frequency the crew tuned on RADIO NAV.
    if (sharedMemory != nullptr) {
        WriteAt<double>(sharedMemory->raw, kGsFmsManualIlsFrequency, 0.0);
        WriteAt<std::uint8_t>(sharedMemory->raw, kGsFmsManualIlsFrequencyValid, 0);
    }
    fmgs::IlsTuningRecord& ils = f.ilsRecord;
    ils.set = 1;
    ils.manual = 0;
    f.ilsSelectionIndex = selectedRunway;
    ils.frequency = entry.runway.ilsFrequency;
    // Adding 0.5 before the cut rounds to the nearest degree: 86.6 gives 87.
    ils.course = static_cast<std::uint16_t>(static_cast<int>(MagneticCourse(entry.runway) + 0.5));
    ils.navaidIndex = entry.index;
    ils.secondIndex = entry.index;
    ils.thirdIndex = -1;
    f.departureRunwayIndex = entry.index;
    f.arrivalRunwayIndex = -1;
    std::memset(ils.ident, 0, sizeof ils.ident);
    SafeStrCopy(ils.ident, entry.runway.ilsIdent,
                static_cast<int>(strnlen(entry.runway.ilsIdent, sizeof entry.runway.ilsIdent)) + 1);
}
