// CRouteManager: the alternate route. It stands in the one route table after
// the END_OF_ROUTE_WAYPOINT (origin, route, alternate airport, end marker), is
// measured once per leg pass for the alternate distance, fuel and time, and
// can be copied into the primary plan and made its new destination.
#include "fmgs/route/CRouteManager.h"

#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kAlternateOriginRef = 99996;
constexpr int kPseudoRef = 999999;
constexpr int kMaxEnabledEntries = 50;
constexpr int kLatestAlternateTime = 9959;  // hhmm
constexpr const char* kEndMarkerText = "-- END OF ALTN F-PLN --";

bool ValidPosition(double latitude, double longitude)
{
    return latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 180.0;
}

// A text field of the page record need not be terminated.
void CopyIdent(char (&destination)[waypoint::kIdentSize], const char* source, std::size_t size)
{
    std::memset(destination, 0, sizeof destination);
    const std::size_t n = strnlen(source, std::min(size, sizeof destination - 1));
    std::memcpy(destination, source, n);
}

// The slot of the TEMP_DEST copy while it is still one; -1 otherwise (never
// enabled, accepted already, or deleted by an edit).
int LiveTempDestSlot(CRouteManager& route)
{
    const int id = route.GetTempDestUniqueId();
    if (id < 0)
        return -1;
    const int slot = route.FindSlotOfUniqueId(id);
    const CWayPoint* w = slot >= 0 ? route.GetWayPoint(slot) : nullptr;
    return w != nullptr && w->GetType() == TEMP_DESTINATION_WAYPOINT ? slot : -1;
}

}  // namespace

// ---- building ----

void CRouteManager::DeleteAlternateRoute()
{
    const int originSlot = FindLastSlotOfType(ALTN_ORIGIN_WAYPOINT);
    const int endSlot = FindLastSlotOfType(END_OF_ALTN_RTE_WPT);
    const int originId = originSlot >= 0 ? GetUniqueIdAtSlot(originSlot) : -1;
    const int endId = endSlot >= 0 ? GetUniqueIdAtSlot(endSlot) : -1;
    DeleteWayPointsOfType(ALTERNATE_ROUTE_WAYPOINT);
    DeleteWayPointsOfType(ALTERNATE_WAYPOINT);
    DeleteThisWayPoint(originId);
    DeleteThisWayPoint(endId);
}

void CRouteManager::InsertAlternateOrigin()
{
    const CWayPoint* destination = GetDestinationWaypoint();
    if (destination == nullptr) {
        LogRouteText("CRouteManager::InsertAlternateOrigin->No destination waypoint");
        return;
    }
    // Without an end of route the alternate follows the plan's last slot
    // rather than taking slot 0 from the FROM waypoint.
    const int e = FindEndOfRouteSlot();
    ProcedureLegEntry entry{};
    entry.slot = e >= 0 ? e + 1 : GetNumberOfWayPoints();
    std::memcpy(entry.ident, destination->Record().ident, waypoint::kIdentSize);
    entry.databaseRef = kAlternateOriginRef;
    entry.latitude = destination->GetLatitude();
    entry.longitude = destination->GetLongitude();
    const double altitude = destination->GetEstAlt();
    const int id = UpdateEndWayPoint(entry);
    CWayPoint* w = id >= 0 ? AcquireWayPoint(id) : nullptr;
    if (w == nullptr)
        return;
    w->SetPhase(POF_RUNWAY);
    w->SetType(ALTN_ORIGIN_WAYPOINT);
    w->SetTgtAlt(altitude, AT_ALT);
    w->SetEstAlt(altitude);
}

int CRouteManager::AddAlnernateWayPoint()
{
    SetRouteChange("AddAlnernateWayPoint", false);
    if (page_ == nullptr)
        return -1;
    const RoutePageInterface& p = *page_;
    const int e = FindEndOfRouteSlot();
    const int slot = e >= 0 ? e + 2 : GetNumberOfWayPoints();
    if (!ValidPosition(p.alternateLatitude, p.alternateLongitude))
        return -1;
    waypoint r{};
    CopyIdent(r.ident, p.alternateWaypointIdent, sizeof p.alternateWaypointIdent);
    r.spare = slot;
    r.kind = ALTERNATE_WAYPOINT;
    r.phase = POF_APPROACH;
    r.constraint = NO_CSTR;
    r.latitude = p.alternateLatitude;
    r.longitude = p.alternateLongitude;
    r.targetAltitude = FiniteOrZero(p.alternateElevation);
    r.targetSpeed = 0.0;
    r.databaseRef = kPseudoRef;
    r.slotId = static_cast<std::int16_t>(slot);
    if (!CanInsertAt(slot))
        return -1;
    return PutNewWayPoint(CreateNewWayPoint(r), slot) != nullptr ? slot : -1;
}

void CRouteManager::AddAltnEndOf(int slot)
{
    SetRouteChange("AddAltnEndOf", false);
    // A failed alternate insert answers -1: the marker must not open the plan.
    if (slot < 0)
        return;
    waypoint r{};
    std::memcpy(r.ident, kEndMarkerText, waypoint::kIdentSize - 1);
    r.spare = slot + 1;
    r.kind = END_OF_ALTN_RTE_WPT;
    r.phase = POF_APPROACH;
    r.constraint = NO_CSTR;
    r.latitude = 89.0;
    r.longitude = 0.0;
    r.databaseRef = kPseudoRef;
    r.slotId = static_cast<std::int16_t>(slot + 1);
    if (CanInsertAt(slot + 1))
        PutNewWayPoint(CreateNewWayPoint(r), slot + 1);
}

// ---- measuring ----

void CRouteManager::SetAlternateFuelFunction(AlternateFuelFunction function, void* owner)
{
    alternateFuel_ = function;
    alternateFuelOwner_ = owner;
}

void CRouteManager::SetHoldExitTimeFunction(HoldExitTimeFunction function, void* owner)
{
    holdExitTime_ = function;
    holdExitTimeOwner_ = owner;
}

void CRouteManager::UpdateAlternateLeg(int slot)
{
    if (slot < 1 || slot >= kSlots || !slots_[slot] || !slots_[slot - 1])
        return;
    CWayPoint* cur = slots_[slot].get();
    slots_[slot - 1]->GetData(previousRecord_);
    cur->GetData(currentRecord_);
    cur->SetSlotId(slot);
    switch (cur->GetType()) {
    case ALTERNATE_WAYPOINT:
    case ALTERNATE_ROUTE_WAYPOINT: {
        LegRecord leg{alternateRunningSum_, currentRecord_, previousRecord_, 0.0, 0.0, false};
        alternateRunningSum_ = ComputeLegGeometry(leg);
        cur->SetRouteDistance(leg.length);
        cur->SetCourse(leg.course);
        break;
    }
    case ALTN_ORIGIN_WAYPOINT:
        // Reached first in every pass: the sum is that of the previous pass.
        alternateDistance_ = alternateRunningSum_;
        alternateDistanceKm_ = alternateDistance_ / 1000.0;
        alternateDistanceNm_ = alternateDistance_ * kMetresToNm;
        alternateRunningSum_ = 0.0;
        break;
    case END_OF_ALTN_RTE_WPT:
        if (alternateFuel_ != nullptr)
            alternateFuel_(alternateFuelOwner_, alternateDistance_);
        if (page_ != nullptr) {
            RoutePageInterface& p = *page_;
            p.alternateFuelTonnes = FiniteOrZero(p.alternateFuel.fuel) / 1000.0;
            // -1 (no time) counts as none; a larger value than 99:59 as 99:59.
            const int hhmm = std::clamp(p.alternateFuel.time, 0, kLatestAlternateTime);
            p.alternateTimeSeconds = hhmm / 100 * 3600 + hhmm % 100 * 60;
        }
        break;
    default: break;
    }
}

// ---- enabling and accepting ----

void CRouteManager::EnableAlternate(int afterSlot)
{
    enabledAfterSlot_ = afterSlot;
    // The copies belong to the primary plan: after a slot of it, in front of
    // its end of route.
    const int e = FindEndOfRouteSlot();
    if (afterSlot < 0 || afterSlot >= GetNumberOfWayPoints() || (e >= 0 && afterSlot >= e)) {
        LogRouteText("CRouteManager::EnableAlternate->No slot of the plan to enable after");
        return;
    }
    int ids[kMaxEnabledEntries];
    int n = 0;
    int airport = -1;
    const int originSlot = FindLastSlotOfType(ALTN_ORIGIN_WAYPOINT);
    if (originSlot >= 0)
        ids[n++] = GetUniqueIdAtSlot(originSlot);
    for (int s = 0; s < GetNumberOfWayPoints() && n < kMaxEnabledEntries; ++s) {
        const CWayPoint* w = slots_[s].get();
        if (w == nullptr)
            continue;
        if (w->GetType() == ALTERNATE_WAYPOINT)
            airport = n;
        if (w->GetType() == ALTERNATE_WAYPOINT || w->GetType() == ALTERNATE_ROUTE_WAYPOINT)
            ids[n++] = w->GetUniqueId();
    }
    if (n == 0)
        return;
    int next = afterSlot + 1;
    for (int i = 0; i < n; ++i) {
        const int slot = AlnernateTempAltn(i == airport, ids[i], next);
        if (slot < 0)
            continue;
        if (i == airport)
            tempDestSlot_ = slot;
        ++next;
    }
    InsertDiscontinuity(next);
}

int CRouteManager::AlnernateTempAltn(bool isAlternate, int uniqueId, int slot)
{
    const CWayPoint* source = uniqueId >= 0 ? AcquireWayPoint(uniqueId) : nullptr;
    if (source == nullptr)
        return -1;
    SetRouteChange("AlnernateTempAltn", false);
    waypoint r{};
    std::memcpy(r.ident, source->Record().ident, waypoint::kIdentSize);
    r.spare = slot;
    r.kind = isAlternate ? TEMP_DESTINATION_WAYPOINT : TEMPORAY_WAYPOINT;
    r.phase = POF_APPROACH;
    r.constraint = NO_CSTR;
    r.latitude = source->GetLatitude();
    r.longitude = source->GetLongitude();
    r.databaseRef = kPseudoRef;
    r.slotId = static_cast<std::int16_t>(slot);
    if (!CanInsertAt(slot))
        return -1;
    CWayPoint* w = PutNewWayPoint(CreateNewWayPoint(r), slot);
    if (w == nullptr)
        return -1;
    if (isAlternate)
        tempDestId_ = w->GetUniqueId();
    return slot;
}

void CRouteManager::AcceptTemporaryAlternate()
{
    InsertTemporaryWaypoints(TEMP_ALTERNATE_WAYPOINT, ALTERNATE_ROUTE_WAYPOINT);
    // Only a TEMP_DEST copy still in the plan marks where the old plan ends;
    // without one the cut would start at slot 0 and take the whole plan.
    const int a = LiveTempDestSlot(*this);
    const int b = FindEndOfRouteSlot();
    if (a < 0 || b < 0)
        return;
    tempDestSlot_ = a;
    CutBetween(b, a + 1);
    RemoveEtp();
    DeleteAlternateRoute();
}

void CRouteManager::MakeAlternateDestination()
{
    const int a = LiveTempDestSlot(*this);
    if (a < 0 || page_ == nullptr)
        return;
    RoutePageInterface& p = *page_;
    const CWayPoint* w = slots_[a].get();
    char ident[waypoint::kIdentSize];
    CopyIdent(ident, w->Record().ident, sizeof ident);
    const double latitude = w->GetLatitude();
    const double longitude = w->GetLongitude();
    const auto& alternate = p.alternateRecords[0];
    const double elevation = FiniteOrZero(alternate.elevation);

    SetDestinationFromRecord(ident, alternate.airportIndex, elevation);
    SetRunwayRecord(1, ident, latitude, longitude, elevation);
    SafeStrCopy(p.newDestinationIdent, ident, sizeof p.newDestinationIdent);
    p.newDestinationPosition[0] = latitude;
    p.newDestinationPosition[1] = longitude;
    p.newDestinationElevation = elevation;
    InsertTemporaryWaypoints(TEMP_DESTINATION_WAYPOINT, END_WAYPOINT);
    UpdateDestinationFromNewDest(a);
    ApplyDestinationRunwayRecord();
    DeleteWayPointsOfType(END_RWY_WAYPOINT);
    UpdateAllWayPoints();
    RefreshToFrom();
    p.predictionRequest = 1;
    p.newDestinationInserted = 1;
}
