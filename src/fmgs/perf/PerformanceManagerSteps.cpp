// Altitude side of the manager: the predicted part of the plan, the four
// geographic step altitudes of STEP ALTS, the constraint predicates and
// target-altitude walk of the climb and descent predictions, the small climb
// helpers they share, and the thrust-reduction and acceleration altitudes.
#include "fmgs/perf/CPerformanceManager.h"

#include "fmgs/perf/PerformanceLookups.h"
#include "fmgs/route/CRouteManager.h"
#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kStepLines = 4;
constexpr double kMinStepDistance = 2.0 * kMetresPerNm;
constexpr double kMinReferenceDistance = 10.0;           // m
constexpr double kLookAheadDistance = 150.0 * kMetresPerNm;
constexpr double kDefaultConstraintAltitude = 304.8;     // 1000 ft
constexpr double kConstraintReachedMargin = 10.0;        // m
constexpr double kDefaultThrustAltitude = 457.2;         // 1500 ft
constexpr double kMinThrustAltitudeAboveOrigin = 121.92;  // 400 ft
constexpr double kMaxThrustAltitude = 10000.0;
constexpr double kFarClimbDistance = 1000000.0;

bool IsStepWaypoint(const CWayPoint* w)
{
    return w != nullptr && (w->GetType() == STEP_CLIMB_WAYPOINT || w->GetType() == STEP_DESCENT_WAYPOINT);
}

// 2, 3, 4, 6, 8, 9 or 10: a constraint the target altitude belongs to.
bool IsAltitudeKind(int c)
{
    return c == ABOVE_ALT || c == AT_ALT || c == BELOW_ALT || c == CSTR_UNABLE || c == SPD_ABOVE_ALT ||
           c == SPD_AT_ALT || c == SPD_BELOW_ALT;
}

bool IsAtOrAboveKind(int c)
{
    return c == ABOVE_ALT || c == AT_ALT || c == SPD_ABOVE_ALT || c == SPD_AT_ALT;
}

} // namespace

using perf_lookup::FiniteOr;

int CPerformanceManager::GetNumberOfPredictedWaypoints() const
{
    if (routeManager == nullptr)
        return 0;
    const int n = routeManager->GetWayPointCount();
    for (int slot = 0; slot < n; ++slot) {
        const CWayPoint* w = routeManager->GetWayPoint(slot);
        if (w == nullptr)
            continue;
        switch (w->GetType()) {
        case DISC_WAYPOINT:
        case END_WAYPOINT:
        case END_OF_ROUTE_WAYPOINT:
        case TEMPORAY_WAYPOINT:
        case TEMP_SID_WAYPOINT:
        case TEMP_STAR_WAYPOINT:
            return slot;
        default:
            break;
        }
    }
    return n;
}

// ---- steps ----

void CPerformanceManager::EnterStep(int line)
{
    if (!EnterGeographicStep(line))
        return;
    ApplyStepToFollowing(stepSlot, line);
    stepChanged = 1;
}

bool CPerformanceManager::EnterGeographicStep(int line)
{
    if (routeManager == nullptr || routePage == nullptr)
        return false;
    if (line < 0 || line >= kStepLines) {
        log.Write("CPerformanceManager::EnterGeographicStep -> Given Line >%d< invalid", line);
        return false;
    }
    const fmgs::StepEntry& entry = routePage->stepEntries[line];
    double distance = FiniteOr(entry.distance, 0.0);
    if (distance > -kMinStepDistance && distance < kMinStepDistance)
        distance = kMinStepDistance;

    CWayPoint* reference = routeManager->AcquireWayPoint(entry.referenceUniqueId);
    if (reference == nullptr)
        return false;
    const double cumulative = reference->GetCumDistance();
    if (!(cumulative >= kMinReferenceDistance)) {
        log.Write("CPerformanceManager::EnterGeographicStep ->No distance value for %s", reference->GetName());
        return false;
    }

    const double target = cumulative + distance;
    stepSlot = routeManager->FindWaypointFromStart(target);
    if (stepSlot <= 0) {
        log.Write("CPerformanceManager::EnterGeographicStep -> No slot found for %f ", target);
        return false;
    }
    const CWayPoint* place = routeManager->GetWayPoint(stepSlot);
    if (place == nullptr)
        return false;
    const double offset = target - place->GetCumDistance();
    return routeManager->InsertGeograqphicStep(line, entry.descent == 0, stepSlot, offset, entry.altitude);
}

void CPerformanceManager::ApplyStepToFollowing(int slot, int line)
{
    if (routeManager == nullptr || routePage == nullptr || line < 0 || line >= kStepLines)
        return;
    const double altitude = routePage->stepEntries[line].altitude;
    const int n = routeManager->GetWayPointCount();
    for (int s = std::max(slot + 1, 0); s < n; ++s) {
        CWayPoint* w = routeManager->GetWayPoint(s);
        if (w == nullptr)
            continue;
        // The step waypoint itself may come first; the next one ends this step.
        if (IsStepWaypoint(w)) {
            if (s == slot + 1)
                continue;
            break;
        }
        w->SetStep(line, altitude);
    }
    SetLastCruiseAltitude();
}

void CPerformanceManager::ReapplyStep(int line)
{
    if (routeManager == nullptr || routePage == nullptr || line < 0 || line >= kStepLines)
        return;
    const int slot = routeManager->FindSlotOfUniqueId(routePage->stepEntries[line].uniqueId);
    if (slot < 0)
        return;
    ApplyStepToFollowing(slot, line);
    stepChanged = 1;
}

void CPerformanceManager::MoveStep(int line)
{
    if (routeManager == nullptr || routePage == nullptr)
        return;
    line = std::clamp(line, 0, kStepLines - 1);
    const fmgs::StepEntry& entry = routePage->stepEntries[line];
    if (entry.uniqueId > 0)
        routeManager->DeleteThisWayPoint(entry.uniqueId);
    if (!EnterGeographicStep(line))
        return;
    const int stepWaypointSlot = routeManager->FindSlotOfUniqueId(entry.uniqueId);
    if (stepWaypointSlot < 0)
        return;
    const double altitude = entry.altitude;
    const int n = routeManager->GetWayPointCount();
    for (int s = 0; s < n; ++s) {
        CWayPoint* w = routeManager->GetWayPoint(s);
        if (w == nullptr)
            continue;
        if (s > stepWaypointSlot + 1 && IsStepWaypoint(w))
            break;
        if (w->GetPhase() != POF_CRUISE)
            continue;
        if (s <= stepWaypointSlot) {
            if (w->GetStepIndex() == line)
                CancelStep(line, w);
        } else {
            w->SetStep(line, altitude);
        }
    }
}

void CPerformanceManager::ResetStepTo(CWayPoint* waypoint, double altitude)
{
    waypoint->ClearStep();
    waypoint->SetTgtAlt(altitude);
}

void CPerformanceManager::CancelStep(int line, CWayPoint* waypoint)
{
    if (waypoint == nullptr || routePage == nullptr)
        return;
    line = std::min(line, kStepLines - 1);
    if (line < 1) {
        const double altitude = routePage->cruiseAltitudeForSteps;
        ResetStepTo(waypoint, altitude);
        log.Write("CPerformanceManager::CancelStep->Reseting Tgt Alt for %s to Crz FL %f", waypoint->GetName(),
                  altitude);
        return;
    }
    const double altitude = routePage->stepEntries[line - 1].altitude;
    waypoint->SetStep(line, altitude);
    log.Write("CPerformanceManager::CancelStep->Reseting Tgt Alt for %s to %f", waypoint->GetName(), altitude);
}

void CPerformanceManager::ClearStepToCruise(int line)
{
    if (routePage == nullptr)
        return;
    ClearStep(line, routePage->cruiseAltitudeForSteps, false);
}

void CPerformanceManager::ClearStep(int line, double altitude, bool failed)
{
    if (routeManager == nullptr || routePage == nullptr)
        return;
    line = std::clamp(line, 0, kStepLines - 1);
    log.Write("CPerformanceManager::ClearStep-> Clearing Step Alt %d", line);
    double reset = cruiseAltitudeCopy;
    if (line >= 1)
        reset = routePage->stepEntries[line - 1].altitude;
    else if (altitude >= 1.0)
        reset = altitude;

    const int n = routeManager->GetWayPointCount();
    for (int s = 0; s < n; ++s) {
        CWayPoint* w = routeManager->GetWayPoint(s);
        if (w == nullptr || w->GetStepIndex() != line)
            continue;
        if (line >= 1) {
            w->SetStep(line, reset);
            log.Write("CPerformanceManager::ClearStep->Reseting Tgt Alt for %s to %f", w->GetName(), reset);
        } else if (failed) {
            w->RemoveStep(line, reset);
            log.Write("CPerformanceManager::ClearStep->Reseting Tgt Alt for %s to Crz FL %f (failed Step)",
                      w->GetName(), reset);
        } else {
            ResetStepTo(w, reset);
            log.Write("CPerformanceManager::ClearStep->Reseting Tgt Alt for %s to Crz FL %f", w->GetName(), reset);
        }
    }
    // A failed step was sequenced by the route manager, which keeps its waypoint.
    const int stepWaypoint = routePage->stepEntries[line].uniqueId;
    if (!failed && stepWaypoint > 0)
        routeManager->DeleteThisWayPoint(stepWaypoint);
    if (line < kStepLines - 1) {
        const int nextId = routePage->stepEntries[line + 1].uniqueId;
        CWayPoint* next = nextId > 0 ? routeManager->AcquireWayPoint(nextId) : nullptr;
        if (next != nullptr) {
            next->SetTgtAlt(reset, POF_CRUISE);
            next->SetLevelAlt(reset);
            next->SetEstAlt(reset);
        }
    }
}

void CPerformanceManager::CopyStepAltitude(int from, int to)
{
    if (routeManager == nullptr || routePage == nullptr)
        return;
    from = std::clamp(from, 0, kStepLines - 1);
    to = std::clamp(to, 0, kStepLines - 1);
    const double altitude = routePage->stepEntries[from].altitude;
    const int n = routeManager->GetWayPointCount();
    for (int s = 0; s < n; ++s) {
        CWayPoint* w = routeManager->GetWayPoint(s);
        if (w != nullptr && w->GetStepIndex() == to)
            w->SetStep(from, altitude);
    }
}

void CPerformanceManager::UpdateSteps() {}

// ---- constraint predicates ----

bool CPerformanceManager::HasAltitudeConstraint(const CWayPoint* waypoint)
{
    return waypoint != nullptr && IsAltitudeKind(waypoint->GetCstrType());
}

bool CPerformanceManager::HasSpeedConstraint(const CWayPoint* waypoint)
{
    if (waypoint == nullptr)
        return false;
    const int c = waypoint->GetCstrType();
    return c >= SPD_ABOVE_ALT && c <= SPD_CSTR;
}

bool CPerformanceManager::IsAtOrAboveConstraint(const CWayPoint* waypoint)
{
    return waypoint != nullptr && IsAtOrAboveKind(waypoint->GetCstrType());
}

bool CPerformanceManager::IsAtOrBelowConstraint(const CWayPoint* waypoint)
{
    if (waypoint == nullptr)
        return false;
    const int c = waypoint->GetCstrType();
    return c == AT_ALT || c == BELOW_ALT || c == CSTR_UNABLE || c == SPD_AT_ALT || c == SPD_BELOW_ALT;
}

bool CPerformanceManager::IsAtConstraint(const CWayPoint* waypoint)
{
    if (waypoint == nullptr)
        return false;
    const int c = waypoint->GetCstrType();
    const int p = waypoint->GetPrevCstrType();
    return c == AT_ALT || c == SPD_AT_ALT || (c == CSTR_UNABLE && p == SPD_AT_ALT) || p == AT_ALT;
}

bool CPerformanceManager::IsAboveConstraint(const CWayPoint* waypoint)
{
    if (waypoint == nullptr)
        return false;
    const int c = waypoint->GetCstrType();
    const int p = waypoint->GetPrevCstrType();
    return c == ABOVE_ALT || c == SPD_ABOVE_ALT || (c == CSTR_UNABLE && p == SPD_AT_ALT) || p == AT_ALT;
}

bool CPerformanceManager::IsAtOrAboveConstraintOrUnable(const CWayPoint* waypoint)
{
    if (waypoint == nullptr)
        return false;
    const int c = waypoint->GetCstrType();
    return IsAtOrAboveKind(c) || (c == CSTR_UNABLE && IsAtOrAboveKind(waypoint->GetPrevCstrType()));
}

// ---- target altitudes ----

double CPerformanceManager::GetNextConstraintAltitude(int slot, int end)
{
    if (routeManager == nullptr)
        return 0.0;
    const CWayPoint* w = routeManager->GetWayPoint(slot);
    if (w == nullptr)
        return 0.0;
    if (IsAltitudeKind(w->GetCstrType()))
        return w->GetTgtAlt();
    end = std::min(end, routeManager->GetWayPointCount());
    for (int s = slot + 1; s < end; ++s) {
        const CWayPoint* next = routeManager->GetWayPoint(s);
        if (next != nullptr && IsAltitudeKind(next->GetCstrType()))
            return next->GetTgtAlt();
    }
    return kDefaultConstraintAltitude;
}

void CPerformanceManager::SetWaypointPrediction(CWayPoint* waypoint, double altitude)
{
    if (waypoint != nullptr)
        waypoint->SetConstrainedAlt(altitude);
}

void CPerformanceManager::CheckConstraintReached(int slot)
{
    if (routeManager == nullptr || slot <= 0)
        return;
    CWayPoint* w = routeManager->GetWayPoint(slot);
    if (w == nullptr)
        return;
    const int c = w->GetCstrType();
    if (w->GetEstAlt() > w->GetTgtAlt() - kConstraintReachedMargin) {
        if (c == CSTR_UNABLE)
            w->RestoreCstrType();
    } else if (IsAtOrAboveKind(c)) {
        w->SetCstrType(CSTR_UNABLE);
    }
}

void CPerformanceManager::ComputeTargetAltitude(TargetAltitudeResult& result, int slot, int end)
{
    result = TargetAltitudeResult{nullptr, slot, 0.0, 0.0, 0.0};
    if (routeManager == nullptr || routePage == nullptr)
        return;
    CWayPoint* w = routeManager->GetWayPoint(slot);
    if (w == nullptr)
        return;
    result.waypoint = w;
    result.cumDistance = w->GetCumDistance();
    const RoutePageInterface& page = *routePage;

    if (slot == 0) {
        runningTargetAltitude = page.fmsInputs.phaseOfFlight == PREFLIGHT ? w->GetTgtAlt() : page.fmsInputs.altitude;
        result.altitude = runningTargetAltitude;
        result.targetAltitude = runningTargetAltitude;
        char text[80];
        SafeFormat(text, sizeof text, ":>:Starting Alt Calcs at alt of %f ", runningTargetAltitude);
        WriteDebugText(text);
        return;
    }

    const double weight = w->GetEfob() + zfwKg;
    const int c = w->GetCstrType();
    if (c == ABOVE_ALT || c == AT_ALT || c == BELOW_ALT || c == SPD_ABOVE_ALT || c == SPD_AT_ALT ||
        c == SPD_BELOW_ALT) {
        result.targetAltitude = w->GetTgtAlt();
        runningTargetAltitude =
            std::min(GetLegEndAltitude(runningTargetAltitude, w, weight), result.targetAltitude);
        result.altitude = runningTargetAltitude;
        return;
    }

    // The first constraint within reach ahead caps this leg.
    end = std::min(end, routeManager->GetWayPointCount());
    for (int s = slot + 1; s < end; ++s) {
        const CWayPoint* ahead = routeManager->GetWayPoint(s);
        if (ahead == nullptr)
            continue;
        if (ahead->GetCumDistance() - result.cumDistance > kLookAheadDistance)
            break;
        const int a = ahead->GetCstrType();
        if (a >= ABOVE_ALT && a <= SPD_BELOW_ALT && a != NO_CSTR && a != CSTR_IGNORE) {
            result.targetAltitude = ahead->GetTgtAlt();
            runningTargetAltitude =
                std::min(GetLegEndAltitude(runningTargetAltitude, w, weight), result.targetAltitude);
            result.altitude = runningTargetAltitude;
            return;
        }
    }

    result.targetAltitude = c == CSTR_UNABLE ? w->GetTgtAlt() : page.cruiseAltitude;
    const double reached = slot == 1
                               ? GetAltitudeAfterDistance(runningTargetAltitude, w, routeManager->GetDistanceToGo(),
                                                          weight)
                               : GetLegEndAltitude(runningTargetAltitude, w, weight);
    runningTargetAltitude = std::min(reached, page.cruiseAltitude);
    result.altitude = runningTargetAltitude;
}

// ---- climb helpers ----

double CPerformanceManager::GetClimbAngle(double altitude, double weight, double tas)
{
    const double angle = std::atan(GetClimbRateAt(altitude, weight, tas) / tas) * kRadToDeg;
    return Limit(0.1, FiniteOr(angle, 0.1), 22.0);
}

double CPerformanceManager::GetClimbDistance(double fromAltitude, double toAltitude, double weight, double tas)
{
    const double slope = std::tan(GetClimbAngle(fromAltitude, weight, tas) / kRadToDeg);
    if (!(slope > 0.0))
        return kFarClimbDistance;
    return (toAltitude - fromAltitude) / slope;
}

double CPerformanceManager::GetAltitudeAfter(const AltitudeAfterQuery& query)
{
    PerfDataRecord record = query.query;
    // The record carries TAS; the rate tables are entered with CAS.
    record.speed = atmosphere.CasFromTas(record.speed, record.altitude);
    const double rate = aircraftType == 1 ? a320Tables.GetClimbData(record) : a330Tables.GetClimbData(record);
    return query.startAltitude + rate * query.distance / (query.tas + 1e-10);
}

double CPerformanceManager::GetAltitudeAfterDistance(double altitude, CWayPoint* waypoint, double distance,
                                                     double weight)
{
    if (waypoint == nullptr)
        return altitude;
    const double speed = waypoint->GetPredSpeed();
    const AltitudeAfterQuery query{altitude, distance, speed, PerfDataRecord{altitude, speed, weight, 1.0}};
    const double result = GetAltitudeAfter(query);
    return result < 0.0 ? altitude : result;
}

double CPerformanceManager::GetLegEndAltitude(double altitude, CWayPoint* waypoint, double weight)
{
    if (waypoint == nullptr)
        return altitude;
    return GetAltitudeAfterDistance(altitude, waypoint, waypoint->GetRouteDistance(), weight);
}

// ---- thrust reduction and acceleration ----

void CPerformanceManager::ResetThrustAltitudes()
{
    if (routePerf == nullptr || routePage == nullptr)
        return;
    routePerf->thrustReductionAltitude = kDefaultThrustAltitude;
    routePage->thrustReductionAltitudeCopy = kDefaultThrustAltitude;
    routePage->goAroundThrustReductionAltitude = kDefaultThrustAltitude;
    routePerf->accelerationAltitude = kDefaultThrustAltitude;
    routePage->accelerationAltitudeCopy = kDefaultThrustAltitude;
}

void CPerformanceManager::SetThrustReductionAltitude()
{
    if (routePerf == nullptr || routePage == nullptr || !routePage->fromToEntry.valid)
        return;
    const double lowest = FiniteOr(routePage->originElevation, 0.0) + kMinThrustAltitudeAboveOrigin;
    routePerf->thrustReductionAltitude =
        Limit(lowest, FiniteOr(routePage->thrustReductionAltitudeEntry, lowest), kMaxThrustAltitude);
    routePage->thrustReductionAltitudeCopy = routePerf->thrustReductionAltitude;
}

void CPerformanceManager::SetAccelerationAltitude()
{
    if (routePerf == nullptr || routePage == nullptr || !routePage->fromToEntry.valid)
        return;
    const double lowest = FiniteOr(routePage->originElevation, 0.0) + kMinThrustAltitudeAboveOrigin;
    routePerf->accelerationAltitude =
        Limit(lowest, FiniteOr(routePage->accelerationAltitudeEntry, lowest), kMaxThrustAltitude);
    routePage->accelerationAltitudeCopy = routePerf->accelerationAltitude;
}

bool CPerformanceManager::IsAboveThrustReduction(double altitude) const
{
    if (routePerf == nullptr || routePage == nullptr)
        return false;
    const int phase = routePage->fmsInputs.phaseOfFlight;
    double reduction = -1.0;
    if (phase == TAKEOFF || phase == CLIMB)
        reduction = routePerf->thrustReductionAltitude;
    else if (phase == GO_ARROUND)
        reduction = routePage->goAroundThrustReductionAltitude;
    return reduction >= 100.0 && reduction < altitude;
}

bool CPerformanceManager::IsAboveAcceleration(double altitude) const
{
    if (routePerf == nullptr)
        return false;
    const double acceleration = routePerf->accelerationAltitude;
    return acceleration >= 100.0 && altitude >= acceleration;
}
