/*
 * Inserts a typed waypoint into a plan slot after looking its ident up in the navigation database.
 * Enter and EnterPlace share EnterCommon, which links the route, checks the slot and counts the
 * matches. A single match is inserted at once, while several leave the entry choosing, and Update
 * must then be called each frame until the crew pick one. The calling page reads the outcome from
 * the inserted, failed and choosing flags, which each new entry resets.
 */
#include "fmgs/mcdu/fpln/WayPointEntry.h"

#include "fmgs/route/CRouteManager.h"
#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"
#include "navdb/WayPointManager.h"

#include <cstring>

namespace {

const char* const kCppRevision = "%Z% QN-P-0001-02 QN-P-0001-02-7036 WayPointEntry.cpp $Revision: 1.2 $";
const char* const kHRevision = "%Z% QN-P-0001-02 QN-P-0001-02-7036 WayPointEntry.h $Revision: 1.2 $";

}  // namespace

CWayPointEntry::CWayPointEntry()
{
    // An index of -1 marks an empty place in the list; EnterCommon skips negative indexes when it
    // looks for the single match.
    for (auto& c : candidates)
        c = -1;
}

void CWayPointEntry::RegisterRevisions()
{
    ReportRevisionString(kCppRevision);
    ReportRevisionString(kHRevision);
}

// The chooser and this page are initialised once, from the first request. The flag is set only
// after both succeed, so a failed attempt is made again at the next entry.
bool CWayPointEntry::Link(const WaypointEntryRequest& request)
{
    if (listInitialised == 0) {
        if (!chooser.Initialise(request.shm, request.side, request.fmc, request.navAids))
            return false;
        if (!CMcduBasePage::Initialise(request.shm, request.side, request.fmc, request.navAids))
            return false;
        listInitialised = 1;
    }
    // routeManager points into the optional routeLink, so it must be set again whenever the link
    // is rebuilt for another route, or it would point at a destroyed object.
    if (request.route != route) {
        route = request.route;
        routeLink.reset();
        if (route != nullptr)
            routeLink.emplace(*route);
        routeManager = routeLink ? &*routeLink : nullptr;
    }
    return route != nullptr;
}

bool CWayPointEntry::Enter(int slot, const WaypointEntryRequest& request)
{
    // Without this, a place left from an earlier EnterPlace would supply the ident in place of the
    // scratchpad.
    hasPlace = 0;
    return EnterCommon(slot, request);
}

bool CWayPointEntry::EnterPlace(int slot, const WaypointEntryRequest& request, const McduPlaceEntry& entry)
{
    place = entry;
    hasPlace = 1;
    return EnterCommon(slot, request);
}

bool CWayPointEntry::EnterCommon(int slot, const WaypointEntryRequest& request)
{
    kind = request.kind;
    inserted = failed = choosing = 0;
    if (!Link(request))
        return false;
    targetSlot = slot;
    insertTemporary = request.insertTemporary;
    const ScratchpadEntry* pad = request.scratchpad;
    // These returns leave failed at 0: there was nothing to insert, which differs from a refused
    // entry.
    if (pad == nullptr || pad->hasText == 0 || request.skip != 0 || slot <= 0)
        return false;

    // For a temporary waypoint the request's kind is overruled by what was handed over: a place
    // makes it a place/bearing/distance, otherwise it is a name.
    if (insertTemporary != 0)
        kind = hasPlace != 0 ? WaypointEntryRequest::kPlaceBearingDistance : WaypointEntryRequest::kName;
    if (hasPlace != 0)
        SafeStrCopy(ident, place.place, static_cast<int>(sizeof ident));
    else
        SafeStrCopy(ident, pad->text, static_cast<int>(sizeof ident));

    // The slot is checked before the search, so the crew are not asked to choose between
    // duplicates for a slot that cannot take a waypoint.
    if (!route->CanInsertAt(slot)) {
        NotAllowed();
        failed = 1;
        return false;
    }
    const int found = request.navAids != nullptr
                          ? request.navAids->CountIdent(ident, candidates, CChooseNavAidPage::kCandidates)
                          : 0;
    if (found == 0) {
        bool placed = false;
        if (insertTemporary != 0) {
            McduPlaceEntry entry = place;
            entry.reserved = 1;  // a temporary waypoint
            placed = InsertPbdFromPlace(kind, slot, ident, entry);
            // Only a place/bearing/distance makes a waypoint of a place found
            // elsewhere; report it as the insertion it is.
            if (placed && kind == WaypointEntryRequest::kPlaceBearingDistance)
                inserted = 1;
        } else {
            NotInDataBase(ident);
        }
        if (!placed)
            failed = 1;
        return inserted != 0;
    }
    // The candidates stay in the member list for Update. The false returned here means undecided,
    // with failed still 0.
    if (found > 1) {
        choosing = 1;
        return false;
    }
    int index = -1;
    for (int c : candidates)
        if (c >= 0) {
            index = c;
            break;
        }
    InsertChoice(index);
    return inserted != 0;
}

bool CWayPointEntry::InsertChoice(int databaseIndex)
{
    // The return answer names no database record: nothing is inserted.
    if (databaseIndex < 0 || route == nullptr)
        return false;
    if (kind == WaypointEntryRequest::kPlaceBearingDistance) {
        if (InsertPbdWaypoint(targetSlot, databaseIndex, place, insertTemporary != 0))
            inserted = 1;
    } else {
        // Only a positive id counts as an insertion.
        const int id = insertTemporary != 0 ? route->InsertWayPoint(targetSlot, databaseIndex, TEMPORAY_WAYPOINT)
                                            : route->InsertWayPoint(targetSlot, databaseIndex);
        if (id > 0)
            inserted = 1;
    }
    if (inserted == 0) {
        NotAllowed();
        failed = 1;
    }
    return inserted != 0;
}

void CWayPointEntry::Update(int key, int)
{
    if (listInitialised == 0)
        return;
    if (choosing != 0) {
        choice = chooser.Select(key, navAidManager, candidates);
        // No choice means the list is still open, so the entry goes on choosing. The return answer
        // does end it, but InsertChoice ignores its negative index, leaving both inserted and
        // failed at 0.
        if (choice == CChooseNavAidPage::kNoChoice)
            return;
        InsertChoice(choice);
        choosing = 0;
        choice = CChooseNavAidPage::kNoChoice;
        return;
    }
    // The reference follows the aircraft while the list is closed, so it is current when
    // duplicates turn up.
    if (fmcBlock != nullptr)
        chooser.SetReference(fmcBlock->fmsInputs.presentLatitude, fmcBlock->fmsInputs.presentLongitude);
}
