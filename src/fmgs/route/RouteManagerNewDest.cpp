// CRouteManager: NEW DEST. The lateral-revision page records a new
// destination in the page record with a discontinuity after the revised
// waypoint; INSERT replaces everything after it by the new destination and
// ERASE drops the revision.
#include "fmgs/route/CRouteManager.h"

#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

constexpr int kPseudoRef = 999999;
constexpr int kMaxCopiedAlternate = 48;
constexpr int kMaxMovedAlternate = 28;

bool ValidPosition(double latitude, double longitude)
{
    return latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 180.0;
}

// The page's 5-byte ident need not be terminated.
void NewDestIdent(const RoutePageInterface& p, char (&out)[sizeof p.newDestinationIdent + 1])
{
    std::memset(out, 0, sizeof out);
    std::memcpy(out, p.newDestinationIdent, sizeof p.newDestinationIdent);
}

int FeetText(double metres)
{
    const double feet = FiniteOrZero(metres) * kFeetPerMetre;
    return static_cast<int>(std::clamp(feet, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace

void CRouteManager::InsertNewDestination(int)
{
    if (page_ == nullptr)
        return;
    RoutePageInterface& p = *page_;
    const int a = p.newDestinationSlot;
    int b = FindLastDestinationSlot();
    if (b < a)
        b = FindEndOfRouteSlot();
    // Slot 0 is the FROM waypoint: a revision always follows a waypoint.
    if (a >= 1)
        CutBetween(b, a);

    double highest = 0.0;
    for (int s = 0; s < GetNumberOfWayPoints(); ++s)
        if (slots_[s] && std::isfinite(slots_[s]->GetTgtAlt()))
            highest = std::max(highest, slots_[s]->GetTgtAlt());
    const double cruise = highest > 0.0 ? highest : FiniteOrZero(p.fmsInputs.altitude);
    p.cruiseAltitude = cruise;
    p.cruiseAltitudeEntered = 1;
    SafeFormat(p.cruiseAltitudeText, sizeof p.cruiseAltitudeText, "%d", FeetText(cruise));

    SetDestinationFromNewDest();
    UpdateDestinationFromNewDest(a);
    p.newDestinationPending = 0;
    std::memset(p.newDestinationIdent, 0, sizeof p.newDestinationIdent);
    RemoveEtp();

    bool copied = false;
    if (p.alternateText0 != 0 && p.alternateSelected != 0) {
        if (const CWayPoint* destination = GetDestinationWaypoint()) {
            CopyAlternateRouteAfter(FindSlotOfUniqueId(destination->GetUniqueId()));
            copied = true;
        }
    }
    // The alternate route's waypoints go into the plan once: in front of the
    // new destination when the alternate was selected, else before the revision.
    if (!copied)
        MoveAlternateRouteTo(a - 1);
    DeleteAlternateRoute();
    UpdateAllWayPoints();
    p.predictionRequest = 1;
    p.newDestinationInserted = 1;
}

void CRouteManager::EraseNewDestination()
{
    if (page_ == nullptr)
        return;
    RoutePageInterface& p = *page_;
    p.newDestinationIndex = -1;
    p.newDestinationSlot = -1;
    p.newDestinationDistance = -1;
    p.newDestinationPending = 0;
    p.newDestinationInserted = 0;
    std::memset(p.newDestinationIdent, 0, sizeof p.newDestinationIdent);
    // Unique Ids are given again once freed: only the page's discontinuity goes.
    const int id = p.newDestinationDiscontinuity;
    const int slot = id >= 0 ? FindSlotOfUniqueId(id) : -1;
    if (slot >= 0 && slots_[slot]->GetType() == DISC_WAYPOINT)
        DeleteThisWayPoint(id);
    p.newDestinationDiscontinuity = -1;
}

void CRouteManager::SetDestinationFromRecord(const char* ident, int index, double elevation)
{
    if (page_ == nullptr)
        return;
    RoutePageInterface& p = *page_;
    std::memset(p.toIdent, 0, sizeof p.toIdent);
    if (ident != nullptr)
        SafeStrCopy(p.toIdent, ident, sizeof p.toIdent);
    p.destinationAirportIndex = index;
    p.destinationElevation = FiniteOrZero(elevation);
    p.cityPairValid = 1;
}

void CRouteManager::SetDestinationFromNewDest()
{
    if (page_ == nullptr)
        return;
    RoutePageInterface& p = *page_;
    char ident[sizeof p.newDestinationIdent + 1];
    NewDestIdent(p, ident);
    SafeStrCopy(p.toIdent, ident, sizeof p.toIdent);
    p.destinationAirportIndex = p.newDestinationIndex;
    p.destinationElevation = 0.0;
    p.cityPairValid = 1;
}

void CRouteManager::UpdateDestinationFromNewDest(int slot)
{
    if (page_ == nullptr)
        return;
    const RoutePageInterface& p = *page_;
    char ident[sizeof p.newDestinationIdent + 1];
    NewDestIdent(p, ident);
    CWayPoint* destination = GetDestinationWaypoint();
    if (destination == nullptr) {
        AddDestinationWayPoint(ident, slot);
        return;
    }
    destination->SetName(ident);
    // A position the page never set keeps the waypoint where it was.
    const double latitude = p.newDestinationPosition[0];
    const double longitude = p.newDestinationPosition[1];
    if (ValidPosition(latitude, longitude)) {
        destination->SetLatitude(latitude);
        destination->SetLongitude(longitude);
    }
    destination->SetTgtAlt(FiniteOrZero(p.newDestinationElevation));
}

void CRouteManager::CopyAlternateRouteAfter(int slot)
{
    if (slot < 0 || slot > GetNumberOfWayPoints())
        return;
    int ids[kMaxCopiedAlternate];
    int n = 0;
    for (int s = 0; s < GetNumberOfWayPoints() && n < kMaxCopiedAlternate; ++s)
        if (slots_[s] && slots_[s]->GetType() == ALTERNATE_ROUTE_WAYPOINT)
            ids[n++] = slots_[s]->GetUniqueId();
    const double groundSpeed = page_ != nullptr ? FiniteOrZero(page_->fmsInputs.groundSpeed) : 0.0;
    int at = slot;
    for (int i = 0; i < n; ++i) {
        const CWayPoint* w = AcquireWayPoint(ids[i]);
        if (w == nullptr || w->GetType() != ALTERNATE_ROUTE_WAYPOINT)
            continue;
        waypoint r{};
        std::memcpy(r.ident, w->Record().ident, waypoint::kIdentSize);
        r.spare = at;
        r.kind = STANDARD_WAYPOINT;
        r.phase = POF_CRUISE;
        r.constraint = NO_CSTR;
        r.latitude = w->GetLatitude();
        r.longitude = w->GetLongitude();
        r.targetSpeed = groundSpeed;
        r.targetAltitude = 0.0;
        r.databaseRef = 0;
        r.slotId = static_cast<std::int16_t>(at);
        if (InsertWayPoint(r, at) >= 0)
            ++at;
    }
}

void CRouteManager::MoveAlternateRouteTo(int slot)
{
    int ids[kMaxMovedAlternate];
    int n = 0;
    for (int s = 0; s < GetNumberOfWayPoints() && n < kMaxMovedAlternate; ++s)
        if (slots_[s] && slots_[s]->GetType() == ALTERNATE_ROUTE_WAYPOINT)
            ids[n++] = slots_[s]->GetUniqueId();
    int at = slot;
    for (int i = 0; i < n; ++i) {
        const CWayPoint* w = AcquireWayPoint(ids[i]);
        if (w == nullptr)
            continue;
        waypoint r{};
        std::memcpy(r.ident, w->Record().ident, waypoint::kIdentSize);
        r.airway[0] = ' ';
        r.spare = -1;
        r.constraint = NO_CSTR;
        r.kind = STANDARD_WAYPOINT;
        r.phase = POF_NONE;
        r.latitude = w->GetLatitude();
        r.longitude = w->GetLongitude();
        r.databaseRef = kPseudoRef;
        r.slotId = static_cast<std::int16_t>(at);
        if (PutPlainRecord(r, at) >= 0)
            ++at;
    }
    for (int i = 0; i < n; ++i) {
        const int s = FindSlotOfUniqueId(ids[i]);
        if (s >= 0 && slots_[s]->GetType() == ALTERNATE_ROUTE_WAYPOINT)
            DeleteThisWayPoint(ids[i]);
    }
}

// Placed with the kind it was given, whatever stretch the slot falls in.
int CRouteManager::PutPlainRecord(waypoint& record, int slot)
{
    SetRouteChange("MoveAlternateRouteTo", true);
    if (!CanInsertAt(slot))
        return -1;
    CWayPoint* w = PutNewWayPoint(CreateNewWayPoint(record), slot);
    return w != nullptr ? w->GetUniqueId() : -1;
}
