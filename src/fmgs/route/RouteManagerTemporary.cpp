// CRouteManager: the temporary flight plan (revisions built with temporary
// kinds in the one route table, then inserted or erased) and the operations
// with which procedures enter the plan.
#include "fmgs/route/CRouteManager.h"

#include "foundation/TextFunctions.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int kCruisePhase = 4;
constexpr int kMaxDoubleDiscontinuities = 10;
constexpr int kMaxCollectedDiscontinuities = 28;

}  // namespace

void CRouteManager::InsertTemporaryWaypoints(int fromKind, int toKind)
{
    SetRouteChange("InsertTemporaryWaypoints", true);
    if (toKind < 0 || toKind >= kWaypointTypeCount)
        return;
    char line[120];
    for (int s = 0; s < GetNumberOfWayPoints(); ++s) {
        CWayPoint* w = slots_[s].get();
        if (w == nullptr || w->GetType() != fromKind)
            continue;
        if (w->GetSlotId() == 0) {
            SafeFormat(line, sizeof line, "CRouteManager::InsertTemporaryWaypoints invalid slot of %d for %s ",
                       w->GetSlotId(), w->GetName());
            LogRouteText(line);
            continue;
        }
        CWayPoint* found = AcquireWayPoint(w->GetUniqueId());
        if (found == nullptr)
            continue;
        found->SetType(static_cast<waypoint_type>(toKind));
        SafeFormat(line, sizeof line, "Inserting Temp Waypoint %s in slot %d", found->GetName(), found->GetSlotId());
        LogRouteText(line);
    }
    LogWaypointIndex();
}

void CRouteManager::MakeTemporaryPermanent()
{
    InsertTemporaryWaypoints(TEMP_SID_WAYPOINT, SID_WAYPOINT);
    InsertTemporaryWaypoints(TEMPORAY_WAYPOINT, STANDARD_WAYPOINT);
    InsertTemporaryWaypoints(TEMP_STAR_WAYPOINT, STAR_WAYPOINT);
    InsertTemporaryWaypoints(TEMP_HOLD_WAYPOINT, HOLD_WAYPOINT);
    InsertTemporaryWaypoints(TEMP_DECCEL_WAYPOINT, DECCEL_WAYPOINT);
    InsertTemporaryWaypoints(TEMP_PPOS_WAYPOINT, STANDARD_WAYPOINT);
    InsertTemporaryWaypoints(TEMP_ALTERNATE_WAYPOINT, ALTERNATE_ROUTE_WAYPOINT);
    RefreshToFrom();
    // At once, not at the next background check: the pages would show TEMPY
    // for a plan already inserted.
    CheckTemporaryPresent();
}

void CRouteManager::InsertTemporarySid()
{
    InsertTemporaryWaypoints(TEMP_SID_WAYPOINT, SID_WAYPOINT);
    RefreshToFrom();
}

void CRouteManager::InsertTemporaryStar()
{
    InsertTemporaryWaypoints(TEMP_STAR_WAYPOINT, STAR_WAYPOINT);
    InsertTemporaryWaypoints(TEMP_HOLD_WAYPOINT, DATABASE_HOLD_WYPT);
    RefreshToFrom();
}

void CRouteManager::EraseTemporaryPlan()
{
    for (int kind : {TEMP_STAR_WAYPOINT, TEMPORAY_WAYPOINT, TEMP_SID_WAYPOINT, TEMP_DECCEL_WAYPOINT,
                     TEMP_HOLD_WAYPOINT, TEMP_PPOS_WAYPOINT, TEMP_ALTERNATE_WAYPOINT})
        DeleteWayPointsOfType(kind);
    CheckTemporaryPresent();
}

void CRouteManager::EraseTemporarySid()
{
    DeleteWayPointsOfType(TEMP_SID_WAYPOINT);
}

void CRouteManager::EraseTemporaryStar()
{
    DeleteWayPointsOfType(TEMP_STAR_WAYPOINT);
}

void CRouteManager::RemoveDoubleDiscontinuities()
{
    int ids[kMaxDoubleDiscontinuities];
    int found = 0;
    // No discontinuity seen yet: one in slot 1 after the origin is the crew's
    // and stays.
    int previous = -2;
    for (int s = 0; s < GetNumberOfWayPoints(); ++s) {
        const CWayPoint* w = slots_[s].get();
        if (w == nullptr || w->GetType() != DISC_WAYPOINT)
            continue;
        if (s == previous + 1 && found < kMaxDoubleDiscontinuities)
            ids[found++] = w->GetUniqueId();
        previous = s;
    }
    for (int i = 0; i < found; ++i)
        DeleteThisWayPoint(ids[i]);
}

void CRouteManager::DeleteDiscontinuitiesFrom(int slot)
{
    if (slot < 0 || slot >= GetNumberOfWayPoints() || !slots_[slot])
        return;
    int ids[kMaxCollectedDiscontinuities];
    int found = 0;
    for (int s = slot; s < GetNumberOfWayPoints() && found < kMaxCollectedDiscontinuities; ++s)
        if (slots_[s] && slots_[s]->GetType() == DISC_WAYPOINT)
            ids[found++] = slots_[s]->GetUniqueId();
    for (int i = 0; i < found; ++i)
        DeleteThisWayPoint(ids[i]);
}

void CRouteManager::SetProcedureName(bool isSid, const char* name)
{
    if (name == nullptr)
        return;
    const int kind = isSid ? SID_WAYPOINT : STAR_WAYPOINT;
    for (int s = 1; s < GetNumberOfWayPoints(); ++s)
        if (slots_[s] && slots_[s]->GetType() == kind)
            slots_[s]->SetAirway(name);
}

void CRouteManager::SetCourseViaText(bool isV2, double trueCourse)
{
    if (!std::isfinite(trueCourse))
        return;
    const int kind = isV2 ? V2_WAYPOINT : ILS_INCPT_WAYPOINT;
    for (int s = 1; s < GetNumberOfWayPoints(); ++s) {
        CWayPoint* w = slots_[s].get();
        if (w == nullptr || w->GetType() != kind)
            continue;
        const double magnetic = Normalise360(trueCourse - w->GetMagVar());
        const int degrees = std::isfinite(magnetic) ? static_cast<int>(magnetic) % 360 : 0;
        char via[16];
        SafeFormat(via, sizeof via, "C%03d%c", degrees, '^');
        w->SetAirway(via);
    }
}

void CRouteManager::SetTypeById(int uniqueId, int kind)
{
    if (kind < 0 || kind >= kWaypointTypeCount)
        return;
    if (CWayPoint* w = AcquireWayPoint(uniqueId))
        w->SetType(static_cast<waypoint_type>(kind));
}

void CRouteManager::ClearTurnCurveById(int uniqueId)
{
    if (CWayPoint* w = AcquireWayPoint(uniqueId))
        w->ClearTurnCurve();
}

// The approach name the save file keeps as the approach runway item of the
// arrival selection; missed-approach waypoints show it as their via.
char* CRouteManager::GetRoutePageViaText()
{
    return page_ != nullptr ? page_->arrivalSelection.items[0].name : nullptr;
}

int CRouteManager::FindFirstSlotOfType(int kind) const
{
    for (int s = 0; s < GetNumberOfWayPoints(); ++s)
        if (slots_[s] && slots_[s]->GetType() == kind)
            return s;
    return -1;
}

int CRouteManager::FindLastSlotOfType(int kind) const
{
    for (int s = GetNumberOfWayPoints() - 1; s >= 0; --s)
        if (slots_[s] && slots_[s]->GetType() == kind)
            return s;
    return -1;
}

bool CRouteManager::IsDesDecelAtSlot(int slot) const
{
    return slot >= 0 && slot < GetNumberOfWayPoints() && slots_[slot] &&
           slots_[slot]->GetType() == DES_DECCEL_WAYPOINT;
}

bool CRouteManager::HasRtaAtSlot(int slot) const
{
    return slot >= 0 && slot < GetNumberOfWayPoints() && slots_[slot] && slots_[slot]->HasRta();
}

void CRouteManager::SetToTargetAltitude()
{
    if (page_ == nullptr || page_->fmsInputs.phaseOfFlight != kCruisePhase || !std::isfinite(page_->cruiseAltitude))
        return;
    if (GetNumberOfWayPoints() > 1 && slots_[1])
        slots_[1]->SetTgtAlt(page_->cruiseAltitude);
}

void CRouteManager::GetLastTempStar(TempStarItem* items, int capacity) const
{
    if (items == nullptr || capacity < 1)
        return;
    for (int s = GetNumberOfWayPoints() - 1; s >= 1; --s) {
        const CWayPoint* w = slots_[s].get();
        if (w == nullptr || w->GetType() != TEMP_STAR_WAYPOINT)
            continue;
        items[0].uniqueId = w->GetUniqueId();
        std::memset(items[0].ident, 0, sizeof items[0].ident);
        std::memcpy(items[0].ident, w->Record().ident, waypoint::kIdentSize);
        return;
    }
}
