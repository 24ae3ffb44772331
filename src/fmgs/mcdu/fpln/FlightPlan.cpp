/*
 * Keeps a scrolling window of route slots on the screen and turns line keys into route edits or
 * page changes. Update works frame by frame: ComputeRows maps the screen rows to slots, the list
 * is drawn from them, and the key handlers act on the same slots. Typed text goes from
 * InsertBeforeRow to SearchAndInsert; when a name has several database matches, the entry is
 * parked in the members and later frames go to RunDuplicateNames until a choice is made. Temporary
 * edits and a pending new destination wait for the bottom keys. Initialise has to supply a route
 * before Update does any work.
 */
#include "fmgs/mcdu/fpln/FlightPlan.h"

#include "fmgs/perf/CPerformanceManager.h"
#include "fmgs/route/CRouteManager.h"
#include "fmgs/route/CWayPoint.h"
#include "foundation/TextFunctions.h"
#include "fmgs/mcdu/fpln/McduLineText.h"
#include "navdb/WayPointManager.h"

#include <cstring>
#include <initializer_list>

namespace {

const char* const kCppRevision = "%Z% QN-P-0001-02 QN-P-0001-02-7036 FlightPlan.cpp $Revision: 1.24 $";
const char* const kHRevision = "%Z% QN-P-0001-02 QN-P-0001-02-7036 FlightPlanPage.h $Revision: 1.1 $";

// Both tables are indexed by CFlightPlanPage::Target, so their order must follow that enum and
// each other. SetPageTargets copies one over the other, which lets the handlers name a target
// without knowing which plan they serve.
constexpr std::int32_t kActiveTargets[CFlightPlanPage::kTargetCount] = {
    McduPageId::kLatRev,     McduPageId::kStandardLatRev, McduPageId::kDestinationLatRev, McduPageId::kVerticalRevision,
    McduPageId::kFlightPlan, McduPageId::kFromLatRev,     McduPageId::kHold};
constexpr std::int32_t kSecondaryTargets[CFlightPlanPage::kTargetCount] = {
    McduPageId::kSecLatRev,     McduPageId::kSecStandardLatRev, McduPageId::kSecDestinationLatRev,
    McduPageId::kSecVerticalRevision, McduPageId::kSecFlightPlan, McduPageId::kSecFromLatRev, McduPageId::kSecHold};
constexpr int kAutoInsertFrames = 20;
constexpr int kPageA = 15;
constexpr int kPageB = 16;
// The database reference the route manager gives a generated point.
constexpr int kGeneratedRef = 999999;

bool KindIn(int kind, std::initializer_list<int> kinds)
{
    for (int k : kinds)
        if (k == kind)
            return true;
    return false;
}

}  // namespace

CFlightPlanPage::CFlightPlanPage() : CFlightPlanPage(kCppRevision, kHRevision) {}

CFlightPlanPage::CFlightPlanPage(const char* cppRevisionText, const char* hRevisionText)
    : CMcduBasePage(cppRevisionText, hRevisionText)
{
    for (auto& row : lskKind)
        row[0] = row[1] = kEntryNone;
    lskKind[5][0] = kEntryPageLink;
    // A negative entry means no candidate; SearchAndInsert skips such entries when it looks for
    // the single match.
    for (auto& c : candidates)
        c = -1;
    std::memcpy(pageTargets, kActiveTargets, sizeof pageTargets);
}

bool CFlightPlanPage::Initialise(GenericSimBlock* shm, const McduPageLinks& links, CRouteManager* routeManagerOfPlan,
                                 CPerformanceManager* performanceOfPlan)
{
    // The route is mandatory, while the performance manager may be null and is tested where it is
    // used.
    if (routeManagerOfPlan == nullptr) {
        SetError("CMcduBasePage::Initialise", "Route Manager ptr is NULL");
        return false;
    }
    if (!CMcduBasePage::Initialise(shm, links))
        return false;
    route = routeManagerOfPlan;
    performance = performanceOfPlan;
    // Clearing the flag makes the next Update run InitialisePage, so the links and helpers are set
    // up again after each successful Initialise.
    pageInitialised = 0;
    return true;
}

void CFlightPlanPage::SetPageTargets(bool secondary)
{
    std::memcpy(pageTargets, secondary ? kSecondaryTargets : kActiveTargets, sizeof pageTargets);
    // Marking the plan as secondary is one-way here: a later call with false changes the target
    // table but does not take the mark off the page or its list.
    if (secondary) {
        SetSecondaryPlan();
        lines.SetSecondaryPlan();
    }
}

void CFlightPlanPage::InitialisePage()
{
    // The target table must be chosen first, because the two links below are read from it.
    SetPageTargets(IsSecondaryPlan());
    nextPageId[1] = pageTargets[kLatRev];
    nextPageId[6] = pageTargets[kDestinationLatRev];
    lines.Initialise({side, fmcBlock, route, sharedMemory});
    duplicates.Initialise(sharedMemory, side, fmcBlock, navAidManager);
    pageInitialised = 1;
}

void CFlightPlanPage::SetFirstLine(int line)
{
    if (line >= 0)
        firstLine = line;
}

bool CFlightPlanPage::IsTemporaryKind(const waypoint& record)
{
    return record.kind == TEMP_WAYPOINT || record.kind == TEMP_SID_WAYPOINT || record.kind == TEMP_STAR_WAYPOINT;
}

// Fills in the database index when the ident has exactly one match. With no match or several, the
// record keeps the index it came with, so a caller can't read a change as the only sign of
// success.
void CFlightPlanPage::ResolveIdent(IdentIndexRecord& record)
{
    if (navAidManager == nullptr)
        return;
    // One byte more than the field leaves room for a terminator when the ident fills it.
    char ident[sizeof record.ident + 1];
    SafeStrCopy(ident, record.ident, static_cast<int>(sizeof ident));
    std::int32_t found[CChooseNavAidPage::kCandidates];
    if (navAidManager->CountIdent(ident, found, CChooseNavAidPage::kCandidates) == 1)
        record.databaseIndex = found[0];
}

// ---- frame ----

int CFlightPlanPage::Update(int key, const char* scratchpadText, int id)
{
    if (sharedMemory == nullptr || fmcBlock == nullptr || route == nullptr)
        return id;
    if (pageInitialised == 0)
        InitialisePage();
    // This must come before drawing and key handling, since both read the row slots it computes.
    ComputeRows(key);
    int next = id;
    // While a duplicate name is open the chooser has the whole frame: the list is not drawn and
    // HandleKey is not called, so a line key picks a candidate instead of editing the plan.
    if (choosing != 0 && choice == CChooseNavAidPage::kNoChoice) {
        next = RunDuplicateNames(key, id);
    } else {
        duplicates.SetReference(fmcBlock->fmsInputs.presentLatitude, fmcBlock->fmsInputs.presentLongitude);
        ShowTitleAndFrame();
        ShowPageData();
        CheckFromToEntry();
        SetScratchPad(scratchpadText);
        if (keyArmed != 0)
            next = HandleKey(key, id);
    }
    // A key acts on the first frame it is seen and the page rearms on a frame with key 0, so
    // holding INSERT or CLR down does not repeat the edit.
    keyArmed = key == 0 ? 1 : 0;
    wasChoosing = choosing;
    return next;
}

void CFlightPlanPage::ComputeRows(int key)
{
    if (key == kPageA)
        efobWindMode = 0;
    else if (key == kPageB)
        efobWindMode = 1;

    waypointCount = route->GetWayPointCount();
    int n = waypointCount;
    // A pending destination shortens the scrolling part of the list. With newDestinationSlot at
    // 10, n is 7 and slots 0 to 6 can scroll; slot 3 gives 0, which the branch for n below 1
    // handles.
    if (NewDestinationPending())
        n = fmcBlock->newDestinationSlot - 3;

    const int previous = GetPreviousPage();
    // Coming back from a revision, airport or hold page, the shared scroll index may have been
    // moved there, so it is set again from the line this page remembers.
    const bool back = previous != pageTargets[kFlightPlan] &&
                      (previous == pageTargets[kLatRev] || previous == pageTargets[kStandardLatRev] ||
                       previous == pageTargets[kDestinationLatRev] || previous == pageTargets[kVertRev] ||
                       previous == McduPageId::kAirportKey || previous == McduPageId::kHold || previous == McduPageId::kSecHold);
    if (back)
        SetScrollIndex(firstLine);

    if (choosing == 0) {
        if (n < 1) {
            // An empty list (or a pending destination before slot 4): the
            // first line stays on the FROM waypoint.
            SetScrollIndex(0);
            firstLine = 0;
        } else if (waypointCount < 5) {
            // A plan of one to four waypoints is clamped instead of wrapped, so no waypoint
            // appears twice. With 3 waypoints the first line stays within 0 to 2; the extra limits
            // also pull it back when the plan has shrunk.
            firstLine = ScrollClamp(key, 0, n - 1);
            if (firstLine > n - 1)
                firstLine = n - 1;
            if (firstLine < 0)
                firstLine = 0;
            SetScrollIndex(firstLine);
        } else {
            firstLine = ScrollWrap(key, 0, n);
        }
    } else if (wasChoosing != 0) {
        // The list position is held while the chooser is up, so the list returns at the line where
        // the name was typed.
        SetScrollIndex(firstLine);
    }

    for (int row = 0; row < kRows - 1; ++row) {
        int slot = firstLine + row;
        // Longer plans wrap round. With n at 7 and the first line at 5, the rows get slots 5, 6,
        // 0, 1 and 2. In a short plan the slots simply run past the end, and the key handlers
        // ignore a row for which GetWayPointData fails.
        if (waypointCount >= 5 && n > 0 && slot >= n)
            slot -= n;
        rowSlots[row] = slot;
    }
    // The last row belongs to the prompts or the destination line, so it has no slot; keys 6 and
    // 12 go to HandleBottomKey instead.
    rowSlots[kRows - 1] = -1;
    if (waypointCount >= 5 && (side == 0 || side == 1))
        fmcBlock->slewActive[side] = 1;

    if (IsSecondaryPlan()) {
        // The secondary plan shows no ERASE or INSERT prompt, so its temporary edits are made
        // permanent here. The counter runs whether or not an edit is waiting, so one is committed
        // after at most 20 frames, not exactly 20.
        if (++autoInsertCounter >= kAutoInsertFrames) {
            autoInsertCounter = 0;
            if (route->IsTemporaryPlan()) {
                route->MakeTemporaryPermanent();
                fmcBlock->airwayInsertPending = 0;
            }
        }
    }
}

void CFlightPlanPage::ShowTitleAndFrame()
{
    McduTitleRecord title{};
    if (route->IsTemporaryPlan() || NewDestinationPending()) {
        SafeStrCopy(title.text, "TEMPY", kMcduTextSize);
        title.colour = kMcduMandatory;
    } else {
        SafeStrCopy(title.text, fmcBlock->offsetPending != 0 ? "FROM   OFST" : "FROM                 ", kMcduTextSize);
        title.colour = kMcduTitlePrompt;
    }
    SendText(title);
    SendText(efobWindMode == 0 ? 1 : 0, kMcduTitlePrompt);
    char frame[12][kMcduTextSize];
    for (auto& line : frame)
        SafeStrCopy(line, "                        ", kMcduTextSize);
    SafeStrCopy(frame[0], "          UTC  SPD/ALT  ", kMcduTextSize);
    SendTwelveLines(frame, kMcduTitlePrompt);
}

void CFlightPlanPage::ShowPageData()
{
    nextPageEnabled[1] = 0;
    lines.ShowPlan(rowSlots, efobWindMode);
    // The list knows whether its first row can be linked only once it has been drawn, so the
    // answer is taken after ShowPlan.
    nextPageEnabled[1] = lines.IsFirstRowLinkEnabled() ? 1 : 0;
    const bool prompts = !IsSecondaryPlan();
    // These lines are sent after the list and so replace its lower rows. A pending destination is
    // tested before a temporary plan, because its own display already includes the same prompts.
    if (NewDestinationPending()) {
        SendText(mcdu_fpln::LineText("                        ", 3, 0, kMcduTitlePrompt, false, true));
        ShowDestHeader(4);
        char ident[sizeof fmcBlock->newDestinationIdent + 1];
        SafeStrCopy(ident, fmcBlock->newDestinationIdent, static_cast<int>(sizeof ident));
        char text[kMcduTextSize];
        // The blank flag keeps a space in front of a positive distance: 87 becomes two blanks and
        // 87, while 1234 takes five columns.
        SafeFormat(text, sizeof text, " %s   ---   % 4d ---", ident, fmcBlock->newDestinationDistance);
        SendText(mcdu_fpln::LineText(text, 4, 0, kMcduComputedData, true));
        if (prompts)
            SendText(mcdu_fpln::LineText("<-ERASE          INSERT*", 5, 0, kMcduMandatory, true));
    } else if (route->IsTemporaryPlan()) {
        if (prompts)
            SendText(mcdu_fpln::LineText("<-ERASE          INSERT*", 5, 0, kMcduMandatory, true));
    } else {
        ShowDestTimeDistEfob();
    }
}

// ---- keys ----

bool CFlightPlanPage::IsClrEntry() const
{
    // Both the side's clear flag and the text CLR are needed. The same three letters without the
    // flag are treated as an ordinary entry.
    return (side == 0 || side == 1) && fmcBlock->ClearSet[side] != 0 && std::strcmp(scratchpad.text, "CLR") == 0;
}

int CFlightPlanPage::HandleKey(int key, int id)
{
    if (key >= 1 && key <= 5)
        return HandleLeftKey(key, id);
    if (key == 6 || key == 12)
        return HandleBottomKey(key, id);
    if (key >= 7 && key <= 11)
        return HandleRightKey(key, id);
    // Other keys, such as the two that switch the list mode, were already dealt with in
    // ComputeRows and leave the page unchanged.
    return id;
}

int CFlightPlanPage::HandleLeftKey(int key, int id)
{
    const int slot = rowSlots[key - 1];
    waypoint record{};
    if (slot < 0 || !route->GetWayPointData(slot, record))
        return id;
    const int kind = record.kind;
    if (NewDestinationPending() || kind == ALTN_ORIGIN_WAYPOINT)
        return id;
    // This test has to precede the general text test, or the semicolon would be taken for a
    // waypoint to insert. On a kind outside the list the key does nothing.
    if (scratchpad.text[0] == ';') {
        if (KindIn(kind, {0, 2, 6, 8, 15, 23, 29, 30, 31, 32, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 46, 47}))
            route->SetOverflyById(record.uniqueId);
        return id;
    }
    // Kept in a member because AfterInsertion may need it several frames later, once a duplicate
    // name has been resolved.
    alternateRow = kind == ALTERNATE_WAYPOINT || kind == ALTERNATE_ROUTE_WAYPOINT ? 1 : 0;
    const bool clr = IsClrEntry();
    if (HasText() && !clr) {
        // Text entered against the top row is ignored, so nothing is inserted ahead of the first
        // line shown.
        if (key >= 2)
            InsertBeforeRow(slot);
        return id;
    }
    const bool endMarker = kind == END_OF_ROUTE_WAYPOINT || kind == END_OF_ALTN_RTE_WPT;
    if (clr && !endMarker) {
        if (kind == DES_DECCEL_WAYPOINT && performance != nullptr)
            performance->SetSpeedLimitPointFlag(true);
        // The following slot is passed first and the row's own slot second: for slot 4 the call
        // gets 5 and 4.
        route->CutBetween(slot + 1, slot);
        ClearScratchPadOfSide();
        return id;
    }
    // An end marker can't be deleted. CLR on it just empties the scratchpad, and the key then goes
    // on as if nothing had been typed.
    if (clr)
        ClearScratchPadOfSide();

    // The FROM revision page reads this slot to find its waypoint, so it must be written before
    // the page changes.
    fmcBlock->lateralRevisionSlot = slot;
    int next = id;
    if (KindIn(kind, {0, 2, 6, 30, 34, 42}))
        next = pageTargets[kStandardLatRev];
    else if (KindIn(kind, {1, 19, 43}))
        next = pageTargets[kHold];
    else if (kind == END_WAYPOINT || kind == END_RWY_WAYPOINT)
        next = pageTargets[kDestinationLatRev];
    else if (kind == RUNWAY_WAYPOINT)
        next = pageTargets[kLatRev];
    else if (KindIn(kind, {9, 11, 12}))
        AddMessage("TEMPORARY F-PLN EXISTS", 0);
    // The later tests override the earlier ones. A kind 0 waypoint that is also the FROM point in
    // the runway phase goes from the standard page to the FROM page and ends at kLatRev, so
    // reordering these tests changes where the key leads.
    if (route->IsFromWayPoint(record.uniqueId) && kind != HOLD_WAYPOINT && kind != DATABASE_HOLD_WYPT)
        next = pageTargets[kFromLatRev];
    if (record.phase == POF_RUNWAY && kind != END_WAYPOINT && kind != END_RWY_WAYPOINT)
        next = pageTargets[kLatRev];
    return next;
}

int CFlightPlanPage::HandleBottomKey(int key, int id)
{
    int next = id;
    // Key 6 discards whatever is temporary or pending. It leads to the destination page when a
    // destination airport is set; an index below 1 leaves the crew on this page.
    if (key == 6) {
        if (route->IsTemporaryPlan()) {
            route->EraseTemporaryPlan();
            fmcBlock->airwayInsertPending = 0;
        }
        if (NewDestinationPending())
            route->EraseNewDestination();
        if (fmcBlock->destinationAirportIndex >= 1)
            next = pageTargets[kDestinationLatRev];
        return next;
    }
    // Key 12 commits. A temporary plan is made permanent before the pending destination is
    // inserted, so the destination goes into the plan that already holds those edits.
    if (route->IsTemporaryPlan()) {
        route->MakeTemporaryPermanent();
        fmcBlock->airwayInsertPending = 0;
    }
    if (NewDestinationPending()) {
        route->InsertNewDestination(fmcBlock->newDestinationSlot);
        if (side == 0 || side == 1)
            fmcBlock->arrivalResetRequest[side] = 1;
    }
    if (fmcBlock->alternateEnableRequest != 0)
        ResetAlternateData();
    return next;
}

int CFlightPlanPage::HandleRightKey(int key, int id)
{
    if (NewDestinationPending())
        return id;
    // Keys 7 to 11 map to rows 0 to 4, the same rows as keys 1 to 5 on the left.
    const int slot = rowSlots[key - 7];
    waypoint record{};
    if (slot < 0 || !route->GetWayPointData(slot, record))
        return id;
    const int kind = record.kind;
    if (!KindIn(kind, {0, 1, 2, 6, 15, 19, 33, 34, 42, 43, 44}))
        return id;
    // Clearing comes before the database test, so a constraint can be removed from a waypoint
    // without a database reference; setting one, or opening the vertical revision page, needs that
    // reference. Key 7, the top row, never clears.
    if (key >= 8 && IsClrEntry()) {
        route->ClearConstraint(slot);
        ClearScratchPadOfSide();
        return id;
    }
    const bool fromDatabase = route->GetDataBaseRefAtSlot(slot) != -1;
    if (HasText()) {
        if (fromDatabase)
            ApplySpdAltConstraint(0, slot);
        return id;
    }
    if (!fromDatabase)
        return id;
    if (kind == HOLD_WAYPOINT || kind == DATABASE_HOLD_WYPT) {
        // The record above is a local copy, so the hold state has to be read and changed on the
        // route's own object.
        CWayPoint* object = route->GetWayPoint(slot);
        if (object == nullptr)
            return id;
        const int state = object->GetHoldState();
        // The key switches between leaving and resuming the hold. States 1 and 2 both become 3,
        // and 3 goes back to 2, so state 1 is not reached again from here. Any other state is left
        // alone.
        if (state == 1 || state == 2) {
            route->SetHoldExit(true);
            object->SetHoldState(3);
        } else if (state == 3) {
            route->ResumeHold();
            object->SetHoldState(2);
        }
        return id;
    }
    if (kind == ILS_INCPT_WAYPOINT || kind == ILS_DECEL_WAYPOINT)
        return id;
    // The vertical page has its own slot field, separate from the lateral one that HandleLeftKey
    // writes.
    fmcBlock->revisionSlot = slot;
    return pageTargets[kVertRev];
}

// ---- insertion ----

void CFlightPlanPage::InsertBeforeRow(int slot)
{
    // Slot, text and kind are copied into members because a duplicate name is resolved on later
    // frames, when the scratchpad may hold something else.
    selectedSlot = slot;
    SafeStrCopy(entryText, scratchpad.text, kMcduTextSize);
    entryKind = GetEntryType(entryText);
    // Emptied so that a plain name does not carry the bearing or distance of an earlier entry into
    // InsertPbdFromPlace.
    place = McduPlaceEntry{};
    // A full plan would have to drop its last waypoint to take another.
    if (entryKind != PlaceBearingPlaceBearing && entryKind != InvalidEntry && !route->CanInsertAt(slot)) {
        NotAllowed();
        return;
    }
    switch (entryKind) {
    case LatLong: {
        double latitude = 0.0;
        double longitude = 0.0;
        if (!ReadLatLongEntry(latitude, longitude, entryText))
            return;
        char name[waypoint::kIdentSize];
        // The two-digit number is zero-padded, so entry 7 is named LL07.
        SafeFormat(name, sizeof name, "LL%02d", NextEntryNumber(0));
        const PseudoWayPointEntry point{slot, latitude, longitude, 0.0, 0.0, 0.0};
        if (route->InsertPesudoWaypint(name, STANDARD_WAYPOINT, point) < 0) {
            // The generated-point inserter takes no point on the equator or
            // the prime meridian; such a point is as valid as any other.
            waypoint record{};
            SafeStrCopy(record.ident, name, static_cast<int>(sizeof record.ident));
            record.kind = STANDARD_WAYPOINT;
            record.phase = POF_CLIMB;
            record.constraint = NO_CSTR;
            record.latitude = latitude;
            record.longitude = longitude;
            record.databaseRef = kGeneratedRef;
            record.spare = slot;
            if (route->InsertWayPoint(record, slot) < 0) {
                NotAllowed();
                return;
            }
            route->UpdateAllWayPoints();
        }
        AfterInsertion();
        return;
    }
    case PlaceBearingDistance:
        if (!GetPbd(place, entryText))
            return;
        SafeStrCopy(identSearched, place.place, static_cast<int>(sizeof place.place));
        SearchAndInsert(identSearched);
        return;
    case PlaceName:
        SafeStrCopy(identSearched, entryText, kMcduTextSize);
        SearchAndInsert(identSearched);
        return;
    case PlaceBearingPlaceBearing:
        AddMessage("FCN NOT AVAILABLE", 3);
        return;
    case PlaceDistance:
        if (!GetPd(place, entryText))
            return;
        // A place and distance entry goes straight to its inserter and never opens the
        // duplicate-name chooser.
        if (InsertPdWaypoint(slot, place, false))
            AfterInsertion();
        return;
    default:
        return;
    }
}

void CFlightPlanPage::SearchAndInsert(const char* ident)
{
    const int found =
        navAidManager != nullptr ? navAidManager->CountIdent(ident, candidates, CChooseNavAidPage::kCandidates) : 0;
    // A missing database counts as no match, so both cases leave the entry to InsertPbdFromPlace.
    if (found == 0) {
        InsertPbdFromPlace(entryKind, selectedSlot, ident, place);
        return;
    }
    if (found > 1) {
        // Nothing is inserted yet. These two values send the following Updates to
        // RunDuplicateNames, with the slot, kind and place kept for it.
        choosing = 1;
        choice = CChooseNavAidPage::kNoChoice;
        return;
    }
    for (int c : candidates) {
        if (c >= 0) {
            if (InsertDatabaseChoice(c))
                AfterInsertion();
            return;
        }
    }
}

bool CFlightPlanPage::InsertDatabaseChoice(int databaseIndex)
{
    if (databaseIndex < 0)
        return false;
    // For a bearing and distance entry the database point is just the reference from which the new
    // waypoint is built; otherwise the point itself is inserted.
    if (entryKind == PlaceBearingDistance)
        return InsertPbdWaypoint(selectedSlot, databaseIndex, place, false);
    // Here a result of 0 counts as refused, unlike the record form of InsertWayPoint in
    // InsertBeforeRow, where a negative result is the failure.
    if (route->InsertWayPoint(selectedSlot, databaseIndex) > 0)
        return true;
    NotAllowed();
    return false;
}

void CFlightPlanPage::AfterInsertion()
{
    if (alternateRow == 0)
        return;
    // A waypoint inserted at an alternate row is retyped so that it counts as part of the
    // alternate route, and the discontinuities from its slot onward are removed.
    if (CWayPoint* object = route->GetWayPoint(selectedSlot))
        object->SetType(ALTERNATE_ROUTE_WAYPOINT);
    route->DeleteDiscontinuitiesFrom(selectedSlot);
}

int CFlightPlanPage::RunDuplicateNames(int key, int id)
{
    choice = duplicates.Select(key, navAidManager, candidates);
    if (choice == CChooseNavAidPage::kNoChoice)
        return id;
    // A return (no database index) inserts nothing and leaves the row's
    // waypoint as it was.
    if (route->CanInsertAt(selectedSlot)) {
        if (InsertDatabaseChoice(choice))
            AfterInsertion();
    } else if (choice >= 0) {
        NotAllowed();
    }
    // Reset whether or not the insertion worked, so the list is drawn again on the next frame and
    // a refused choice can't trap the crew in the chooser.
    choosing = 0;
    choice = CChooseNavAidPage::kNoChoice;
    return id;
}
