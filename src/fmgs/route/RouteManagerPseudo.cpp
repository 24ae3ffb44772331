// CRouteManager: the computed points of the plan (T/C, T/D, speed-limit
// points, the ILS deceleration point, the V2 point and step points). The
// performance manager places them; inserting them must not start another
// prediction pass, so its inserters clear the route-change mark.
#include "fmgs/route/CRouteManager.h"

#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kPseudoRef = 999999;
constexpr int kFreePositionRef = 130000;
constexpr double kIlsDecelHeight = 650.0;            // m above the destination
constexpr double kMinLimitSpeed = 113.178;           // m/s, 220 kt
constexpr double kMaxLimitSpeed = 154.334;           // m/s, 300 kt
constexpr double kPassedMargin = 100.0;              // m beyond the limit altitude
constexpr double kTopOfClimbTolerance = 20.0;        // m
constexpr double kStepTolerance = 20.0;              // m
constexpr double kMinCrossingDistance = 500.0;       // m
constexpr double kDecelMinLeg = 2000.0;              // m
constexpr double kDecelMinRadius = 5000.0;           // m
constexpr double kClearedCurveRadius = 6000.0;       // a cleared curve counts as wide
constexpr int kStepEntries = 4;

void CopyIdent(char* dst, const char* src)
{
    std::memset(dst, 0, waypoint::kIdentSize);
    if (src != nullptr)
        std::memcpy(dst, src, strnlen(src, waypoint::kIdentSize - 1));
}

bool IsStepPlace(int kind)
{
    switch (kind) {
    case STANDARD_WAYPOINT:
    case STEP_CLIMB_WAYPOINT:
    case STEP_DESCENT_WAYPOINT:
    case XING_WAYPOINT:
    case PRESENT_POS_WAYPOINT:
    case ETP_WAYPOINT:
    case TEMP_ALTERNATE_WAYPOINT:
    case TEMP_DESTINATION_WAYPOINT:
        return true;
    default:
        return kind >= COMPUTED_WAYPOINT && kind <= MAPP_FIX_WAYPOINT;
    }
}

}  // namespace

double CRouteManager::SpeedLimitCrossingDistance(double upperAlt, double lowerAlt, double legLength, double limitAlt)
{
    if (limitAlt < lowerAlt || upperAlt < lowerAlt)
        return 0.0;
    const double d = ((upperAlt - limitAlt) / ((upperAlt - lowerAlt) + 1e-10)) * legLength;
    if (!std::isfinite(d))
        return 0.0;
    // A leg shorter than the minimum gives its own length.
    return std::min(std::max(d, kMinCrossingDistance), legLength);
}

int CRouteManager::InsertPesudoWaypint(const char* label, int kind, const PseudoWayPointEntry& entry)
{
    // NaN fails this test too: an entry without a position inserts nothing.
    if (!(std::fabs(entry.latitude * entry.longitude) >= 0.001) || !std::isfinite(entry.latitude) ||
        !std::isfinite(entry.longitude))
        return -1;
    if (kind < 0 || kind >= kWaypointTypeCount)
        return -1;
    waypoint r{};
    CopyIdent(r.ident, label);
    r.spare = entry.slot;
    r.kind = static_cast<waypoint_type>(kind);
    r.phase = POF_CLIMB;
    r.constraint = NO_CSTR;
    r.latitude = entry.latitude;
    r.longitude = entry.longitude;
    r.databaseRef = kPseudoRef;
    CWayPoint* w = PlaceNewWayPoint(r, entry.slot, false);
    if (w == nullptr)
        return -1;
    const int id = w->GetUniqueId();
    if (entry.altitude > 0.0) {
        w->SetTgtAlt(entry.altitude);
        w->SetLevelAlt(entry.altitude);
        w->SetEstAlt(entry.altitude);
    }
    w->SetTgtVtas(FiniteOrZero(entry.speed));
    UpdateAllWayPoints();
    LogWaypointIndex();
    SetRouteChange("InsertPesudoWaypint", false);
    return id;
}

void CRouteManager::InsertTopOfClimb(const PseudoWayPointEntry& entry)
{
    if (HasDiscontinuity())
        return;
    DeleteTopOfClimb();
    if (page_ == nullptr)
        return;
    const double altitude = page_->fmsInputs.altitude;
    if (std::fabs(altitude - page_->predictedCruiseAltitude) < kTopOfClimbTolerance)
        return;
    InsertPesudoWaypint("T/C", TOC_WAYPOINT, entry);
}

void CRouteManager::DeleteTopOfClimb()
{
    const int slot = FindFirstSlotOfType(TOC_WAYPOINT);
    if (slot >= 1)
        DeleteWayPoint(slot);
    else if (slot == 0) {
        // Slot 0 is never deleted; a later T/C may still be there.
        for (int s = 1; s < GetNumberOfWayPoints(); ++s)
            if (slots_[s] && slots_[s]->GetType() == TOC_WAYPOINT) {
                DeleteWayPoint(s);
                break;
            }
    }
    SetRouteChange("DeleteTopOfClimb", false);
    LogWaypointIndex();
}

int CRouteManager::InsertTopOfDescent(const PseudoWayPointEntry& entry)
{
    if (HasDiscontinuity())
        return -1;
    waypoint r{};
    CopyIdent(r.ident, "(T/D)");
    r.spare = entry.slot;
    r.kind = TOD_WAYPOINT;
    r.phase = POF_CRUISE;
    r.constraint = NO_CSTR;
    r.latitude = FiniteOrZero(entry.latitude);
    r.longitude = FiniteOrZero(entry.longitude);
    r.databaseRef = kPseudoRef;
    CWayPoint* w = PlaceNewWayPoint(r, entry.slot, false);
    if (w == nullptr)
        return -1;
    if (entry.altitude > 0.0) {
        w->SetTgtAlt(entry.altitude);
        w->SetLevelAlt(entry.altitude);
        w->SetEstAlt(entry.altitude);
    }
    w->SetTgtVtas(FiniteOrZero(entry.speed));
    LogWaypointIndex();
    SetRouteChange("InsertTopOfDescent", false);
    return w->GetUniqueId();
}

void CRouteManager::DeleteTopOfDescent()
{
    for (int s = GetNumberOfWayPoints() - 1; s >= 1; --s)
        if (slots_[s] && slots_[s]->GetType() == TOD_WAYPOINT) {
            DeleteWayPoint(s);
            break;
        }
    SetRouteChange("DeleteTopOfDescent", false);
}

void CRouteManager::DeleteClimbAccelWayPoint()
{
    const int slot = FindFirstSlotOfType(CLB_ACCELL_WAYPOINT);
    if (slot > 0)
        DeleteWayPoint(slot);
}

void CRouteManager::DeleteDescentDecelWayPoint()
{
    const int slot = FindFirstSlotOfType(DES_DECCEL_WAYPOINT);
    if (slot > 0)
        DeleteWayPoint(slot);
}

void CRouteManager::InsertClbSpdLim()
{
    if (page_ == nullptr)
        return;
    const double limit = FiniteOrZero(page_->climbSpeedLimitAltitude);
    const int n = GetNumberOfWayPoints();
    int base = -1;
    int next = -1;
    double legLength = 0.0;
    for (int s = 0; s < n; ++s) {
        CWayPoint* w = slots_[s].get();
        if (w == nullptr)
            continue;
        if (base >= 0)
            legLength += w->GetRouteDistance();
        // The previous limit point is about to go: it is no part of the profile.
        if (w->GetType() == CLB_ACCELL_WAYPOINT)
            continue;
        if (w->GetEstAlt() > limit) {
            next = s;
            break;
        }
        base = s;
        legLength = 0.0;
    }
    if (base < 0) {
        log_.Write("CRouteManager::InsertClbSpdLim->Null waypoint for Prev");
        return;
    }
    CWayPoint* b = slots_[base].get();
    if (next < 0) {
        log_.Write("CRouteManager::InsertClbSpdLim->Bad Spd Lim position for %s at %f", b->GetName(), limit);
        return;
    }
    CWayPoint* nw = slots_[next].get();
    const bool oldPointBetween = next != base + 1;
    const GeoPosition start{b->GetLongitude(), b->GetLatitude()};
    const GeoPosition end{nw->GetLongitude(), nw->GetLatitude()};
    if (oldPointBetween)
        legLength = GreatCircleDistanceMetres(&start, &end);
    const double d = SpeedLimitCrossingDistance(nw->GetEstAlt(), b->GetEstAlt(), legLength, limit);
    const double along = oldPointBetween ? ProfileLegWindow(*b, legLength, next, legLength - d)
                                         : b->LimitToLegWindow(legLength - d);
    GeoPosition at{};
    // Back from the far end in both cases, so that both give the same point.
    const bool found = oldPointBetween ? PositionTowards(&end, &start, legLength - along, &at)
                                       : ComputeGeogPositionFwd(base, along);
    if (!found) {
        log_.Write("CRouteManager::InsertClbSpdLim->Position invalid for %s from %f", b->GetName(), along);
        return;
    }
    if (!oldPointBetween)
        at = geogPosition_;
    const int baseId = b->GetUniqueId();
    const double nextTarget = nw->GetTgtAlt();
    const double nextSpeed = nw->GetPredSpeedRaw();
    DeleteClimbAccelWayPoint();
    const int baseSlot = FindSlotOfUniqueId(baseId);
    PseudoWayPointEntry entry{};
    entry.slot = baseSlot + 1;
    entry.latitude = at.latitude;
    entry.longitude = at.longitude;
    entry.altitude = limit;
    entry.speed = page_->climbSpeedLimit;
    const int id = baseSlot >= 0 ? InsertPesudoWaypint("(LIM)", SPEED_LIMIT_WAYPOINT, entry) : -1;
    climbSpeedLimitId_ = id;
    CWayPoint* w = id >= 0 ? AcquireWayPoint(id) : nullptr;
    if (w == nullptr)
        return;
    w->SetType(CLB_ACCELL_WAYPOINT);
    w->SetTgtAlt(nextTarget);
    w->SetAccelDecelEstAlt(limit);
    w->SetTgtVtas(std::clamp(FiniteOrZero(nextSpeed), kMinLimitSpeed, kMaxLimitSpeed));
    w->SetAirway("(SPD)");
}

// The leg window of the profile's leg from `start` to the waypoint at `endSlot`
// while the old limit point still splits it: the turn at the far end is held
// by the old point, not by `start`, whose own window ends at the old point.
double CRouteManager::ProfileLegWindow(const CWayPoint& start, double legLength, int endSlot, double d) const
{
    const CWayPoint* beforeEnd = endSlot >= 1 ? slots_[endSlot - 1].get() : nullptr;
    const double turn = beforeEnd != nullptr ? beforeEnd->GetTurnDistance() : 0.0;
    return std::max(start.GetLegWindowMin(), std::min(d, legLength - turn));
}

void CRouteManager::InsertDescentSpdLim()
{
    if (page_ == nullptr)
        return;
    const double limit = FiniteOrZero(page_->descentSpeedLimitAltitude);
    const int n = GetNumberOfWayPoints();
    int base = -1;
    int prev = -1;
    double legLength = 0.0;
    for (int s = n - 1; s >= 1; --s) {
        CWayPoint* w = slots_[s].get();
        if (w == nullptr || w->GetType() == DES_DECCEL_WAYPOINT)
            continue;
        if (w->GetEstAlt() > limit) {
            prev = s;
            break;
        }
        base = s;
    }
    if (base < 0) {
        log_.Write("CRouteManager::InsertDescentSpdLim-> No valid waypoint to use ");
        return;
    }
    CWayPoint* b = slots_[base].get();
    if (limit - b->GetEstAlt() < 1.0 || prev < 0) {
        log_.Write("CRouteManager::InsertDescentSpdLim->Bad Spd Lim position for %s at %f", b->GetName(), limit);
        return;
    }
    CWayPoint* p = slots_[prev].get();
    const bool oldPointBetween = base != prev + 1;
    const GeoPosition start{p->GetLongitude(), p->GetLatitude()};
    const GeoPosition end{b->GetLongitude(), b->GetLatitude()};
    legLength = oldPointBetween ? GreatCircleDistanceMetres(&start, &end) : b->GetRouteDistance();
    const double crossing = SpeedLimitCrossingDistance(p->GetEstAlt(), b->GetEstAlt(), legLength, limit);
    const double d = oldPointBetween ? ProfileLegWindow(*p, legLength, base, crossing) : p->LimitToLegWindow(crossing);
    GeoPosition at{};
    const bool found = oldPointBetween ? PositionTowards(&end, &start, legLength - d, &at)
                                       : ComputeGeogPosition(base, legLength - d);
    if (!found) {
        log_.Write("CRouteManager::InsertDescentSpdLim->Position invalid for %s from %f", b->GetName(), legLength - d);
        return;
    }
    if (!oldPointBetween)
        at = geogPosition_;
    const int baseId = b->GetUniqueId();
    const double prevTarget = p->GetTgtAlt();
    DeleteDescentDecelWayPoint();
    const int baseSlot = FindSlotOfUniqueId(baseId);
    PseudoWayPointEntry entry{};
    entry.slot = baseSlot;
    entry.latitude = at.latitude;
    entry.longitude = at.longitude;
    entry.altitude = limit;
    entry.speed = page_->descentSpeedLimit;
    const int id = baseSlot >= 0 ? InsertPesudoWaypint("(LIM)", SPEED_LIMIT_WAYPOINT, entry) : -1;
    descentSpeedLimitId_ = id;
    CWayPoint* w = id >= 0 ? AcquireWayPoint(id) : nullptr;
    if (w == nullptr)
        return;
    w->SetType(DES_DECCEL_WAYPOINT);
    w->SetTgtAlt(prevTarget);
    w->SetAccelDecelEstAlt(limit);
    w->SetTgtVtas(atmosphere_.TasFromCas(FiniteOrZero(page_->descentSpeedLimit), limit));
    w->SetAirway("(SPD)");
    w->SetPhase(POF_DESCENT);
}

void CRouteManager::DeletePassedSpeedLimitWayPoints()
{
    if (page_ == nullptr)
        return;
    const double altitude = page_->fmsInputs.altitude;
    const int phase = page_->fmsInputs.phaseOfFlight;
    if (phase >= 0 && phase <= 3) {
        if (altitude > page_->climbSpeedLimitAltitude + kPassedMargin)
            DeleteClimbAccelWayPoint();
    } else if (phase >= 4 && phase <= 8) {
        if (altitude < page_->descentSpeedLimitAltitude - kPassedMargin)
            DeleteDescentDecelWayPoint();
    }
}

void CRouteManager::DeleteIlsDecelWayPoint()
{
    for (int s = GetNumberOfWayPoints() - 1; s >= 1; --s)
        if (slots_[s] && slots_[s]->GetType() == ILS_DECEL_WAYPOINT) {
            DeleteWayPoint(s);
            break;
        }
}

void CRouteManager::UpdateIlsDecel()
{
    if (page_ == nullptr || page_->ilsApproach != 1)
        return;
    DeleteIlsDecelWayPoint();
    for (int s = GetNumberOfWayPoints() - 1; s >= 1; --s) {
        CWayPoint* w = slots_[s].get();
        if (w == nullptr)
            continue;
        if (w->GetType() == DISC_WAYPOINT)
            return;
        if (w->GetType() != ILS_INCPT_WAYPOINT)
            continue;
        for (int i = s; i >= 2; --i) {
            const CWayPoint* here = slots_[i].get();
            const CWayPoint* before = slots_[i - 1].get();
            const CWayPoint* twoBefore = slots_[i - 2].get();
            if (here == nullptr || before == nullptr || twoBefore == nullptr)
                continue;
            double radius = twoBefore->GetCurveRadius();
            if (radius < 1.0)
                radius = kClearedCurveRadius;
            if (here->GetRouteDistance() <= kDecelMinLeg || radius <= kDecelMinRadius)
                continue;
            GeoPosition out{};
            if (!PositionAlongLeg(*before, before->GetLegDistance() * 0.5, out, here))
                return;
            PseudoWayPointEntry entry{};
            entry.slot = i;
            entry.latitude = out.latitude;
            entry.longitude = out.longitude;
            entry.speed = here->GetPredSpeedRaw();
            InsertILSDecelWaypint(entry, i);
            return;
        }
        return;
    }
}

int CRouteManager::InsertILSDecelWaypint(const PseudoWayPointEntry& entry, int slot)
{
    SetRouteChange("Insert(DECEL)WayPoint", true);
    waypoint r{};
    CopyIdent(r.ident, "(DECEL)");
    CopyIdent(r.airway, " ");
    r.spare = -1;
    r.kind = ILS_DECEL_WAYPOINT;
    r.constraint = NO_CSTR;
    r.latitude = FiniteOrZero(entry.latitude);
    r.longitude = FiniteOrZero(entry.longitude);
    r.databaseRef = kFreePositionRef;
    CWayPoint* w = PlaceNewWayPoint(r, slot, false);
    if (w == nullptr)
        return -1;
    const int id = w->GetUniqueId();
    w->SetTgtVtas(FiniteOrZero(entry.speed));
    w->SetTgtAlt(FiniteOrZero(page_ != nullptr ? page_->destinationElevation : 0.0) + kIlsDecelHeight, AT_ALT);
    UpdateAllWayPoints();
    SetRouteChange("InsertILSDecelWaypint", false);
    return id;
}

bool CRouteManager::InsertV2Waypoint(const ProcedureLegEntry& entry, double distance)
{
    SetRouteChange("InsertV2Waypoint", true);
    CWayPoint* first = GetWayPoint(0);
    if (first == nullptr || !std::isfinite(entry.unused))
        return false;
    const double runwayCourse = entry.unused;
    first->SetCourse(runwayCourse / kRadToDeg);
    if (!ComputeGeogPosition(0, distance, runwayCourse))
        return false;
    waypoint r{};
    CopyIdent(r.ident, entry.ident);
    r.databaseRef = entry.databaseRef;
    r.spare = entry.slot;
    r.kind = V2_WAYPOINT;
    r.phase = POF_TAKEOFF;
    r.constraint = NO_CSTR;
    r.latitude = geogPosition_.latitude;
    r.longitude = geogPosition_.longitude;
    const double altitude = FiniteOrZero(entry.altitude);
    r.targetAltitude = altitude;
    r.targetSpeed = FiniteOrZero(entry.speed);
    if (entry.speed > 10.0) {
        const double tas = atmosphere_.TasFromCas(entry.speed, altitude);
        r.targetSpeed = atmosphere_.MachFromTas(tas, altitude);
        r.procedureMark = 1;
    }
    CWayPoint* w = PlaceNewWayPoint(r, entry.slot, false);
    if (w == nullptr)
        return false;
    if (altitude > 0.0) {
        w->SetTgtAlt(altitude);
        w->SetLevelAlt(altitude);
        w->SetEstAlt(altitude);
    }
    w->SetOverfly();
    return true;
}

bool CRouteManager::InsertGeograqphicStep(int stepNumber, bool isClimb, int slot, double distance, double stepAltitude)
{
    CWayPoint* p = GetWayPoint(slot);
    if (p == nullptr) {
        log_.Write("CRouteManager::InsertGeograqphicStep->Invalid Waypoint returned for index %d", slot);
        return false;
    }
    if (!IsStepPlace(p->GetType())) {
        log_.Write("CRouteManager::InsertGeograqphicStep->Previous Waypoint is not a standard waypoint (%d)",
                   static_cast<int>(p->GetType()));
        char text[120];
        SafeFormat(text, sizeof text, "Sorry Cannot insert a step just infront of this type of waypoint : %s",
                   p->GetTypeText());
        PostMcduText(text);
        return false;
    }
    GeoPosition at{};
    // A pseudo waypoint past the leg's end would turn the plan back on itself.
    if (!PositionAlongLeg(*p, distance, at, nullptr, true)) {
        log_.Write("CRouteManager::InsertGeograqphicStep->Could not compute a position to insert S/C for offset %f",
                   distance);
        return false;
    }
    const double estimated = p->GetEstAlt();
    const double target = p->GetTgtAlt();
    const double speed = p->GetPredSpeedRaw();
    PseudoWayPointEntry entry{};
    entry.slot = slot + 1;
    entry.latitude = at.latitude;
    entry.longitude = at.longitude;
    entry.altitude = estimated;
    entry.speed = speed;
    const int id = InsertPesudoWaypint(isClimb ? "S/C" : "S/D", isClimb ? STEP_CLIMB_WAYPOINT : STEP_DESCENT_WAYPOINT,
                                       entry);
    CWayPoint* w = id >= 0 ? AcquireWayPoint(id) : nullptr;
    if (w == nullptr) {
        log_.Write("CRouteManager::InsertGeograqphicStep->Unable to set S/C waypoint Alt at %d", slot + 1);
        return false;
    }
    // The step table has four entries.
    const int number = std::clamp(stepNumber, 0, kStepEntries - 1);
    w->SetType(isClimb ? STEP_CLIMB_WAYPOINT : STEP_DESCENT_WAYPOINT);
    w->SetTgtVtas(speed);
    w->SetTgtAlt(target, AT_ALT);
    w->SetPhase(POF_CRUISE);
    w->SetLevelAlt(target);
    w->SetEstAlt(estimated);
    w->SetStep(number, target);
    w->SetStepDistance(stepAltitude);
    if (page_ != nullptr)
        page_->stepEntries[number].uniqueId = id;
    return true;
}

bool CRouteManager::InsertOptimum(double distanceFromEnd, double altitude)
{
    const int slot = FindWaypoint(distanceFromEnd);
    CWayPoint* p = GetWayPoint(slot);
    if (p == nullptr) {
        log_.Write("CRouteManager::InsertOptimum->Invalid Waypoint returned for index %d", slot);
        return false;
    }
    if (p->GetType() != STANDARD_WAYPOINT && p->GetType() != COMPUTED_WAYPOINT) {
        log_.Write("CRouteManager::InsertOptimum->Previous Waypoint is not a standard waypoint (%d)",
                   static_cast<int>(p->GetType()));
        char text[120];
        SafeFormat(text, sizeof text, "Sorry Cannot insert a step just infront of this type of waypoint : %s",
                   p->GetTypeText());
        PostMcduText(text);
        return false;
    }
    const double toDestination = GetDistanceToDestination();
    if (!(toDestination >= 0.0))
        return false;
    const double offset = toDestination - distanceFromEnd - p->GetCumDistance();
    GeoPosition at{};
    if (!PositionAlongLeg(*p, offset, at, nullptr, true)) {
        log_.Write("InsertStepPoint->Could not compute a position to insert S/C for offset %f", offset);
        return false;
    }
    const double speed = p->GetPredSpeedRaw();
    PseudoWayPointEntry entry{};
    entry.slot = slot + 1;
    entry.latitude = at.latitude;
    entry.longitude = at.longitude;
    entry.altitude = p->GetEstAlt();
    entry.speed = speed;
    const int id = InsertPesudoWaypint("S/C", STEP_CLIMB_WAYPOINT, entry);
    CWayPoint* w = id >= 0 ? AcquireWayPoint(id) : nullptr;
    if (w == nullptr) {
        log_.Write("CRouteManager::InsertOptimum->Unable to make S/C waypoint at %d", slot + 1);
        return false;
    }
    w->SetType(STANDARD_WAYPOINT);
    w->SetTgtVtas(speed);
    w->SetTgtAlt(altitude, AT_ALT);
    return true;
}

void CRouteManager::CheckSequencedStep(CWayPoint* w)
{
    if (w == nullptr) {
        log_.Write("CRouteManager::CheckSequencedStep : invalid step waypoint  pointer passed in");
        return;
    }
    if (page_ == nullptr)
        return;
    const double step = w->GetStepDistance();
    const double selected = page_->fmsInputs.fcuAltitude * 100.0 * kMetresPerFoot;
    const bool notFlown = w->GetType() == STEP_CLIMB_WAYPOINT ? step - kStepTolerance > selected
                                                              : step + kStepTolerance < selected;
    if (!notFlown || keepSequencedSteps_)
        return;
    log_.Write("CRouteManager::CheckSequencedStep : Step deleted due to no FCU Alt change");
    if (stepClearHook_)
        stepClearHook_(0, w->GetTgtAlt(), true);
    page_->stepDeleted = 1;
}

bool CRouteManager::HasStepDescent() const
{
    return FindFirstSlotOfType(STEP_DESCENT_WAYPOINT) >= 0;
}

void CRouteManager::ListStepWayPoints()
{
    if (page_ == nullptr)
        return;
    int listed = 0;
    for (int s = 0; s < GetNumberOfWayPoints() && listed < kStepEntries; ++s) {
        const CWayPoint* w = slots_[s].get();
        if (w != nullptr && (w->GetType() == STEP_CLIMB_WAYPOINT || w->GetType() == STEP_DESCENT_WAYPOINT))
            page_->stepEntries[listed++].uniqueId = w->GetUniqueId();
    }
}
