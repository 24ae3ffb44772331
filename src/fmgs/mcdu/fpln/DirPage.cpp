/*
 * Runs the DIR TO page: the crew picks a waypoint of the plan or types an ident, then confirms how
 * to fly to it. Update is called once a frame and steps dirState from choosing, through a plan or
 * a typed waypoint, to done. A typed ident found more than once opens a chooser list, which takes
 * over the frames until it is closed. A confirmed choice edits the route directly: slots are cut,
 * moved or inserted, slot 0 is put at the aircraft and the waypoints are recomputed. Position
 * validity is checked ahead of all this, because that check also refreshes the track used for
 * radial intercepts.
 */
#include "fmgs/mcdu/fpln/DirPage.h"

#include "fmgs/perf/PerformanceLookups.h"
#include "fmgs/route/CRouteManager.h"
#include "foundation/GeoFunctions.h"
#include "foundation/TextFunctions.h"
#include "fmgs/mcdu/fpln/FlightPlan.h"
#include "fmgs/mcdu/fpln/McduLineText.h"
#include "navdb/WayPointManager.h"
#include "shm/McduScreenBlock.h"
#include "shm/NdCommonBlock.h"

#include <cmath>
#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 DirPage.cpp $Revision: 1.8 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 DirPage.h $Revision: 1.1 $";

constexpr int kChooseState = 0;
constexpr int kPlanWaypointState = 1;
constexpr int kEnteredWaypointState = 2;
constexpr int kDoneState = 3;
constexpr int kSequenceInhibitFrames = 10;
// DoRadial puts a discontinuity after an inbound intercept from this distance upwards.
constexpr double kRadialInDiscontinuityDistance = 10000.0;  // m

const char kFrame[12][kMcduTextSize] = {
    "DIR TO                  ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
};

// A course in whole degrees, 0..359, whatever the record held.
int WholeCourse(double degrees)
{
    // Converting a NaN or an infinity to int is undefined, so such a course becomes 0. Otherwise
    // the fraction is dropped, 359.9 giving 359, and the remainder turns a 360 into 0.
    if (!std::isfinite(degrees))
        return 0;
    return static_cast<int>(Normalise360(degrees)) % 360;
}

}  // namespace

CDirPage::CDirPage() : CPlanPage(kRevisionSource, kRevisionHeader)
{
    // An index of -1 marks an empty candidate; 0 and above are database indexes.
    for (auto& c : candidates)
        c = -1;
}

CDirPage::~CDirPage() = default;

// Update calls this once, after its null checks, because the plan lines are handed the block and
// route pointers here.
void CDirPage::InitialisePage()
{
    for (int key = 0; key < kTargetKeys; ++key)
        lskTarget[key] = nullptr;
    for (int key = 0; key < kKeys; ++key)
        nextPageId[key] = 0;
    planLines.Initialise(ShowFlightPlanLinks{side, fmcBlock, route, sharedMemory});
}

void CDirPage::SetDirToText(const char* text)
{
    if (fmcBlock == nullptr)
        return;
    // The whole field is cleared first, so no tail of a longer ident is left behind a shorter one.
    std::memset(fmcBlock->directToIdent, 0, sizeof fmcBlock->directToIdent);
    SafeStrCopy(fmcBlock->directToIdent, text != nullptr ? text : "", 6);
}

// Returns id while the page stays up, and the flight plan page when the position is invalid or the
// DIR TO is done. A confirmation only sets kDoneState; the done flags and the page change follow
// on the next frame.
int CDirPage::Update(int key, const char* scratchpadText, int id)
{
    if (fmcBlock == nullptr || route == nullptr)
        return id;
    RoutePageInterface& f = *fmcBlock;
    SetScratchPad(scratchpadText);
    if (GetPreviousPage() != id)
        Enter();

    if (!IsPositionValid()) {
        SendFmcMessage("Position is currently not valid");
        AddMessage("A/C POSITION INVALID", 1);
        return McduPageId::kFlightPlan;
    }
    if (initialised == 0) {
        InitialisePage();
        chooser.Initialise(sharedMemory, side, fmcBlock, navAidManager);
        initialised = 1;
    }
    SetRows(key);

    // While the list is open it owns the frame and nothing below runs. Once it closes, the key is
    // dropped: TakeChoice has moved on to kEnteredWaypointState, where the same press read as key
    // 1 would insert the waypoint unconfirmed.
    if (choosing != 0) {
        choice = chooser.Select(key, navAidManager, candidates);
        if (choice >= 0) {
            TakeChoice(choice);
            choosing = 0;
        } else if (choice == CChooseNavAidPage::kReturned) {
            choosing = 0;
            choice = CChooseNavAidPage::kNoChoice;
        }
        if (choosing != 0)
            return id;
        key = 0;  // the list's key has done its work
    }

    if (dirState == kDoneState) {
        f.directToDone = 1;
        sharedMemory->raw[kGsNdCommonBlock + NdCommonBlock::kDirectTo] = 1;
        LogText("DirPage::Update=================  DIR To  Complete ==========================");
        return McduPageId::kFlightPlan;
    }
    ShowScreen();
    // side is used as an index, hence the range test. With the clear flag set, the scratchpad
    // content is not taken as an ident.
    const bool clearKey = side >= 0 && side < 2 && f.ClearSet[side] != 0;
    switch (dirState) {
    case kChooseState:
        // Keys 2 to 6 are rows 1 to 5 of the plan. With firstLine at 3, key 4 takes row 3, which
        // holds slot 5.
        if (key >= 2 && key <= 6) {
            if (ChooseRow(key - 1))
                dirState = kPlanWaypointState;
        } else if (key == 1 && scratchpad.hasText != 0 && !clearKey) {
            SearchIdent();
        }
        break;
    case kPlanWaypointState:
        if (CheckForConfirm(key))
            dirState = kDoneState;
        break;
    case kEnteredWaypointState:
        // A DIR TO leaves the hold, to a typed waypoint as to one of the plan.
        if (key == 1 && DoDirectToWaypoint()) {
            route->ClearHoldState();
            dirState = kDoneState;
        }
        break;
    default: break;
    }
    return id;
}

// Drops what an earlier visit left. DoDirectToWaypoint chooses its branch by enteredWaypoint and
// chosenSlot, so a stale value would send the aircraft to the wrong waypoint.
void CDirPage::Enter()
{
    RoutePageInterface& f = *fmcBlock;
    choosing = 0;
    firstLine = 0;
    dirState = kChooseState;
    SetDirToText(" ");
    chooser.SetReference(f.fmsInputs.presentLatitude, f.fmsInputs.presentLongitude);
    planWaypointChosen = 0;
    chosenSlot = -1;
    f.directToSelected = 0;
    planLines.SetShowHeader(false);
    choice = CChooseNavAidPage::kNoChoice;
    enteredWaypoint = 0;
    if (side >= 0 && side < 2 && f.ClearSet[side] != 0 && IsScratchPadEmpty())
        ClearScratchPadOfSide();
}

// One sensor record with a valid speed is enough. As a side effect this sets aircraftTrack, which
// DoRadial intersects with the radial: the first record with valid angles wins, so if record 0 has
// none, record 1 is tried next, and inputValue72 serves when none has. On failure the old track is
// kept.
bool CDirPage::IsPositionValid()
{
    const FmsInputRecord& in = fmcBlock->fmsInputs;
    const FmsIrsRecord* irs[] = {&in.sensorRecord0, &in.sensorRecord1, &in.sensorRecord2};
    bool valid = false;
    for (const FmsIrsRecord* r : irs)
        valid = valid || r->speedValid != 0;
    if (!valid)
        return false;
    aircraftTrack = perf_lookup::Finite(in.inputValue72);
    for (const FmsIrsRecord* r : irs) {
        if (r->anglesValid != 0) {
            aircraftTrack = perf_lookup::Finite(r->angleA);
            break;
        }
    }
    return true;
}

void CDirPage::SetRows(int key)
{
    if (key == 13)
        --firstLine;
    else if (key == 14)
        ++firstLine;
    waypointCount = route->GetNumberOfWayPoints();
    // The upper limit comes first and the lower one last, so a short plan still starts at slot 1.
    // Ten waypoints allow firstLine up to 8; two would give 0, which is raised to 1. Slot 0, the
    // FROM waypoint, is not offered.
    if (firstLine > waypointCount - 2)
        firstLine = waypointCount - 2;
    if (firstLine < 1)
        firstLine = 1;
    // Row 0 is the DIR TO field and carries no slot of the plan.
    rowSlots[0] = -1;
    for (int row = 1; row < kRows; ++row)
        rowSlots[row] = firstLine + row - 1;
    fromInserted = 0;
}

void CDirPage::ShowScreen()
{
    const RoutePageInterface& f = *fmcBlock;
    McduTitleRecord title{};
    SafeStrCopy(title.text, "DIRECT TO", sizeof title.text);
    title.colour = kMcduTitlePrompt;
    SendText(title);
    SendTwelveLines(kFrame, kMcduTitlePrompt);
    // With a plan waypoint chosen the list starts one row lower, as row 1 then holds the ABEAM and
    // RADIAL OUT prompts.
    planLines.ShowPlanRows(rowSlots, 0, dirState == kPlanWaypointState ? 2 : 1, 5);
    // The plan lines blank the rows above their first; the field's label stays.
    if (dirState != kPlanWaypointState)
        SendText(MakeMcduText(kFrame[0], 0, 0, kMcduTitlePrompt, false, true));

    // One byte more than the field, leaving room for a terminator after a full ident.
    char ident[sizeof f.directToIdent + 1];
    SafeStrCopy(ident, f.directToIdent, sizeof ident);
    char text[kMcduTextSize];
    switch (dirState) {
    case kChooseState:
        if (f.directToSelected != 0) {
            char cut[9];
            SafeStrCopy(cut, ident, sizeof cut);
            SendText(MakeMcduText(cut, 0, 0, kMcduEntry));
        } else {
            SendText(MakeMcduText("[  ]", 0, 0, kMcduEntry));
        }
        break;
    case kPlanWaypointState:
        SafeFormat(text, 11, "*%s", ident);
        SendText(MakeMcduText(text, 0, 0, kMcduEntry));
        SendText(MakeMcduText("*ABEAM PTS", 1, 0, kMcduEntry));
        // Padded to three digits, 45 showing as 045*. A value outside 0 to 999 is shown as 000 to
        // keep the width.
        SafeFormat(text, sizeof text, "%03d*", f.radialInCourse >= 0 && f.radialInCourse < 1000 ? f.radialInCourse : 0);
        SendText(MakeMcduText(text, 0, 18, kMcduEntry));
        SendText(MakeMcduText("[  ]*", 1, 18, kMcduEntry));
        SendText(MakeMcduText(" DIR TO", 0, 0, kMcduTitlePrompt, false, true));
        SendText(MakeMcduText(" WITH", 1, 0, kMcduTitlePrompt, false, true));
        SendText(MakeMcduText("RADIAL IN", 0, 10, kMcduTitlePrompt, false, true));
        SendText(MakeMcduText("RADIAL OUT", 1, 10, kMcduTitlePrompt, false, true));
        break;
    case kEnteredWaypointState:
        // Drawing also sets the flag that makes DoDirectToWaypoint insert from the database.
        // Update must therefore call ShowScreen before it handles the key in this state.
        enteredWaypoint = 1;
        SafeFormat(text, 11, "*%s", ident);
        SendText(MakeMcduText(text, 0, 0, kMcduEntry));
        break;
    default: break;
    }
}

// Returns true only if the row holds a waypoint that can be flown to; otherwise Update stays in
// kChooseState and the DIR TO field is unchanged.
bool CDirPage::ChooseRow(int row)
{
    RoutePageInterface& f = *fmcBlock;
    planWaypointChosen = 0;
    const int slot = rowSlots[row];
    waypoint record{};
    // A discontinuity is no place to fly to.
    if (slot >= 0 && route->GetWayPointData(slot, record) && record.kind != DISC_WAYPOINT) {
        chosen = record;
        planWaypointChosen = 1;
        SetDirToText(record.ident);
        f.directToSelected = 1;
        chosenSlot = record.slotId;
    }
    f.radialInCourse = 0;
    // The proposed inbound course is that of the waypoint before: slot 5 offers the course of slot
    // 4. Slot 1 has only the FROM waypoint before it and offers 0.
    if (slot - 1 != 0) {
        if (const CWayPoint* before = route->GetWayPoint(slot - 1))
            f.radialInCourse = WholeCourse(before->GetCourse());
    }
    return planWaypointChosen != 0;
}

// No match gives a message, several open the chooser from the next frame, and a single one is
// taken at once.
void CDirPage::SearchIdent()
{
    for (auto& c : candidates)
        c = -1;
    const int found =
        navAidManager != nullptr ? navAidManager->CountIdent(scratchpad.text, candidates, CChooseNavAidPage::kCandidates)
                                 : 0;
    if (found == 0) {
        NotInDataBase(scratchpad.text);
        return;
    }
    if (found > 1) {
        // The reference is set again because the aircraft has moved since Enter.
        chooser.SetReference(fmcBlock->fmsInputs.presentLatitude, fmcBlock->fmsInputs.presentLongitude);
        choosing = 1;
        return;
    }
    // The single match is found by its index not being -1, without relying on its place in the
    // array.
    for (int c : candidates) {
        if (c >= 0) {
            TakeChoice(c);
            break;
        }
    }
}

// Makes a database record the target. If the record cannot be read, nothing changes. choice is set
// here too, since a single match never passes through the chooser, and DoDirectToWaypoint inserts
// by that index.
void CDirPage::TakeChoice(int databaseIndex)
{
    NavAidRecord record{};
    if (navAidManager == nullptr || !navAidManager->GetByIndex(databaseIndex, &record))
        return;
    dirState = kEnteredWaypointState;
    char ident[sizeof fmcBlock->directToIdent];
    SafeStrCopy(ident, record.ident[0] != 0 ? record.ident : record.name, sizeof ident);
    std::memcpy(fmcBlock->directToIdent, ident, sizeof ident);
    choice = databaseIndex;
    chosen = waypoint{};
    SafeStrCopy(chosen.ident, ident, sizeof chosen.ident);
    chosen.latitude = record.latitude;
    chosen.longitude = record.longitude;
}

// Keys 1 and 2 are the left prompts, DIR TO and ABEAM PTS; 7 and 8 are the right ones, RADIAL IN
// and RADIAL OUT. The hold is left only when the edit succeeded, so a refused one keeps it.
bool CDirPage::CheckForConfirm(int key)
{
    bool done = false;
    const char* const start = "DirPage::CheckForConfirm================= Start DIR To ==========================";
    switch (key) {
    case 1: LogText(start); done = DoDirectToWaypoint(); break;
    case 2: LogText(start); done = DoAbeamWaypoint(); break;
    case 7: LogText(start); done = DoInboundWaypoint(); break;
    case 8: LogText(start); done = DoOutboundWaypoint(); break;
    default: return false;
    }
    if (done)
        route->ClearHoldState();
    return done;
}

// Puts slot 0 at the aircraft, so the new leg starts from the present position. Callers run
// UpdateAllWayPoints afterwards, once the other slots are settled too. Sequencing is inhibited
// first, even when there is no slot 0.
void CDirPage::MakeTurningPoint()
{
    const FmsInputRecord& in = fmcBlock->fmsInputs;
    route->SetSequenceInhibit(kSequenceInhibitFrames);
    CWayPoint* from = route->GetWayPoint(0);
    if (from == nullptr)
        return;
    const double latitude = perf_lookup::Finite(in.presentLatitude);
    const double longitude = perf_lookup::Finite(in.presentLongitude);
    from->SetCurveStart(WaypointLonLat{longitude, latitude});
    // The name stays when InsertFromWayPoint has just succeeded in DoDirectToWaypoint.
    if (fromInserted == 0)
        from->SetName("T.P");
    from->SetLatitude(latitude);
    from->SetLongitude(longitude);
    from->SetAirway("DIRECT");
}

bool CDirPage::DoDirectToWaypoint()
{
    LogText("CDirPage::DoDirectToWaypoint->Beging Direct To entry");
    fromInserted = 0;
    if (enteredWaypoint != 0) {
        // A full plan takes nothing: refused before the FROM waypoint changes.
        if (!route->CanInsertAt(1)) {
            NotAllowed();
            return false;
        }
        if (route->HasFreeSlot() && route->InsertFromWayPoint() > 0)
            fromInserted = 1;
        if (route->InsertWayPoint(1, choice) < 0) {
            NotAllowed();
            return false;
        }
    } else if (chosenSlot >= 1) {
        // The slots between FROM and the target go: with slot 4 chosen, slots 1 to 3 are cut.
        route->CutBetween(chosenSlot, 1);
    } else {
        return false;
    }
    MakeTurningPoint();
    route->UpdateAllWayPoints();
    return true;
}

bool CDirPage::DoAbeamWaypoint()
{
    LogText("CDirPage::DoAbeamWaypoint->Begining Direct To entry");
    waypoint target{};
    if (chosenSlot < 1 || !route->GetWayPointData(chosenSlot, target))
        return false;
    const FmsInputRecord& in = fmcBlock->fmsInputs;
    const GeoPosition aircraft{perf_lookup::Finite(in.presentLongitude), perf_lookup::Finite(in.presentLatitude)};
    const GeoPosition to{target.longitude, target.latitude};
    // Each slot in between either moves abeam of the new leg or goes.
    std::int32_t unplaced[CRouteManager::kSlots];
    int count = 0;
    for (int slot = 1; slot < chosenSlot && slot < CRouteManager::kSlots; ++slot) {
        if (!route->ComputeAbeamPoint(aircraft, to, slot))
            unplaced[count++] = route->GetUniqueIdAtSlot(slot);
    }
    MakeTurningPoint();
    for (int i = 0; i < count; ++i)
        route->DeleteThisWayPoint(unplaced[i]);
    if (count > 0)
        SendFmcMessage("Deleted some waypoints that cant be made Abeam");
    route->UpdateAllWayPoints();
    return true;
}

bool CDirPage::DoInboundWaypoint()
{
    LogText("CDirPage::DoInboundWaypoint->Beging Direct To entry");
    return DoRadial(true);
}

bool CDirPage::DoOutboundWaypoint()
{
    LogText("CDirPage::DoOutboundWaypoint->Beging Direct To entry");
    return DoRadial(false);
}

// Builds the point where the aircraft's track meets the radial of the chosen waypoint and makes it
// slot 1. The range, space and intersection tests all come before CutBetween, so a refusal by any
// of them leaves the route untouched.
bool CDirPage::DoRadial(bool inbound)
{
    RoutePageInterface& f = *fmcBlock;
    std::int32_t& stored = inbound ? f.radialInCourse : f.radialOutCourse;
    int course = stored;
    int entered = 0;
    // A number in the scratchpad replaces the stored course; empty or unreadable text confirms the
    // course already shown.
    if (scratchpad.hasText != 0 && ReadInteger(scratchpad.text, entered))
        course = entered;
    // A refused course is not kept: the page goes on showing the last good one.
    if (course >= 360 || course < 0) {
        SendFmcMessage(inbound ? "Radial In course setting should be 0 to 360 degrees"
                               : "Radial Out course setting should be 0 to 360 degrees");
        return false;
    }
    stored = course;
    if (chosenSlot < 1)
        return false;
    // The point and its discontinuity must fit once the cut slots are gone.
    if (route->GetNumberOfWayPoints() - (chosenSlot - 1) + 2 > CRouteManager::kMaxWayPoints) {
        NotAllowed();
        return false;
    }
    GeoPairRecord pair{};
    pair.first = GeoPosition{chosen.longitude, chosen.latitude};
    // An inbound course points at the waypoint, so the line from the waypoint out to the
    // aircraft's side is its reverse: 090 inbound is searched along 270.
    pair.angleOne = inbound ? Normalise360(course + 180.0) : course;
    pair.second = GeoPosition{perf_lookup::Finite(f.fmsInputs.presentLongitude), perf_lookup::Finite(f.fmsInputs.presentLatitude)};
    pair.angleTwo = aircraftTrack;
    if (!CourseIntersection(&pair)) {
        AddMessage("NOT ON INTERCEPT HDG", 0);
        SendFmcMessage("Could not create an intercept point along aircraft flight path");
        return false;
    }
    route->CutBetween(chosenSlot, 1);
    MakeTurningPoint();

    NamedPositionRecord point{};
    SafeFormat(point.via, sizeof point.via, "c%03d", course);
    SafeStrCopy(point.ident, inbound ? "IN-BND" : "OUT-BND", sizeof point.ident);
    point.latitude = pair.output.latitude;
    point.longitude = pair.output.longitude;
    // The new point takes over the target speed and altitude of slot 0; the aircraft's own values
    // serve only when that slot is missing.
    if (const CWayPoint* from = route->GetWayPoint(0)) {
        point.speed = from->GetTgtSpeed();
        point.altitude = from->GetTgtAlt();
    } else {
        point.speed = perf_lookup::Finite(f.fmsInputs.airspeed);
        point.altitude = perf_lookup::Finite(f.fmsInputs.altitude);
    }
    if (route->InsertComputedWayPoint(1, point) < 0) {
        NotAllowed();
        return false;
    }
    // Slot 2 is right behind the new point. Outbound always gets a discontinuity there, as the
    // aircraft flies away from the waypoint; inbound gets one only from 10000 m, so at 8000 m the
    // legs stay joined.
    if (!inbound || std::fabs(pair.outputDistance) >= kRadialInDiscontinuityDistance)
        route->InsertDiscontinuity(2);
    route->UpdateAllWayPoints();
    return true;
}
