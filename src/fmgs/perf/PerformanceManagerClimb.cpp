// Climb predictions: the managed climb speeds and their schedule, the leg by
// leg climb integration that gives the waypoints their altitudes and places
// the top of climb, the level-off point, PRED TO and the climb constraint
// checks.
#include "fmgs/perf/CPerformanceManager.h"

#include "fmgs/route/CRouteManager.h"
#include "fmgs/route/CWayPoint.h"
#include "foundation/GeoFunctions.h"
#include "foundation/Limit.h"
#include "foundation/Units.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kUnset = -1.0;
// The V2 point sits 500 ft above the take-off altitude.
constexpr double kV2PointHeight = 152.4;
// Accelerating at the climb speed-limit altitude costs the leg this much climb.
constexpr double kSpeedLimitPenalty = 700.0;
constexpr double kLevelOffMinimum = 60.96;  // 200 ft
constexpr double kNoLevelOffLongitude = -181.9;
constexpr double kNoLevelOffLatitude = -99.9;
constexpr double kClimbGradient = 16.0;  // 1 in 16
// The path a descent needs at least, a 3 degree one.
constexpr double kDescentRoomAngle = 3.0 * 3.141592653589793 / 180.0;
constexpr double kGuard = 1e-10;
constexpr int kMaxSeconds = 1000000000;

bool IsCapKind(waypoint_type kind)
{
    switch (kind) {
    case SID_WAYPOINT:
    case FIRST_WAYPOINT:
    case STANDARD_WAYPOINT:
    case STEP_CLIMB_WAYPOINT:
    case CLB_ACCELL_WAYPOINT:
    case SPEED_LIMIT_WAYPOINT:
    case V2_WAYPOINT:
    case COMPUTED_WAYPOINT:
        return true;
    default:
        return false;
    }
}

// Kinds whose target speed the climb schedule leaves alone.
bool KeepsItsSpeed(waypoint_type kind)
{
    switch (kind) {
    case HOLD_WAYPOINT:
    case STAR_WAYPOINT:
    case FIRST_WAYPOINT:
    case DISC_WAYPOINT:
    case END_WAYPOINT:
    case END_OF_ROUTE_WAYPOINT:
    case RUNWAY_WAYPOINT:
    case TEMPORAY_WAYPOINT:
    case END_RWY_WAYPOINT:
    case TEMP_SID_WAYPOINT:
    case TEMP_STAR_WAYPOINT:
    case TOD_WAYPOINT:
    case TOC_WAYPOINT:
    case ILS_INCPT_WAYPOINT:
    case TEMP_HOLD_WAYPOINT:
    case DATABASE_HOLD_WYPT:
    case ILS_DECEL_WAYPOINT:
    case END_OF_ALTN_RTE_WPT:
        return true;
    default:
        return false;
    }
}

bool IsAboveKind(int c)
{
    return c == ABOVE_ALT || c == SPD_ABOVE_ALT;
}

bool IsAtKind(int c)
{
    return c == AT_ALT || c == SPD_AT_ALT;
}

} // namespace

void CPerformanceManager::ResetClimbState()
{
    for (ClimbTableEntry& e : climbTable)
        e = {kUnset, kUnset};
    climbDistanceEstimate = kDefaultClimbDistance;
    climbLegEndAltitude = 0.0;
    speedLimitPenaltyApplied = 0;
    takeoffAltitude = 0.0;
    climbBaseAltitude = 0.0;
}

double CPerformanceManager::AircraftAltitude() const
{
    // The host's float: a NaN must not run through the integration.
    const double altitude = routePage != nullptr ? routePage->fmsInputs.altitude : 0.0;
    return std::isfinite(altitude) ? Limit(-1000.0, altitude, 20000.0) : 0.0;
}

double CPerformanceManager::GetClimbRateAt(double altitude, double weight, double tas)
{
    // The rate tables are entered with calibrated airspeed.
    const PerfDataRecord query{altitude, atmosphere.CasFromTas(tas, altitude), weight, 1.0};
    return aircraftType == 1 ? a320Tables.GetClimbData(query) : a330Tables.GetClimbData(query);
}

void CPerformanceManager::ComputeClimbSpeeds()
{
    if (routePage == nullptr)
        return;
    // The A330 table serves both aircraft.
    const double knots = a330Tables.GetEconClimbCas(currentWeight);
    const double c = Limit(0.0, routePage->costIndex / 1000.0, 1.0);
    econClimbCas = knots * kMetresPerSecondPerKnot - (1.0 - c) * 15.0;
    climbCas = Limit(limitSpeed, econClimbCas + climbSpeedOffset, vmo);
    climbTas = atmosphere.TasFromCas(climbCas, limitAltitude);
    climbMach = Limit(0.4, atmosphere.MachFromTas(climbTas, limitAltitude), mmo);
    econClimbTas = atmosphere.TasFromCas(econClimbCas, limitAltitude);
}

bool CPerformanceManager::CopyClimbSpeedsToPage()
{
    if (routePage == nullptr || routePage->predictionsUnavailable)
        return false;
    routePage->climbMachPage = climbMach;
    routePage->climbCasPage = climbCas;
    routePage->climbTasPage = climbTas;
    return true;
}

double CPerformanceManager::GetClimbScheduleSpeed(double altitude)
{
    if (routePage == nullptr)
        return 0.0;
    if (altitude < routePage->climbSpeedLimitAltitude)
        return atmosphere.TasFromCas(routePage->climbSpeedLimit, altitude);
    if (altitude < limitAltitude)
        return atmosphere.TasFromCas(climbCas, altitude);
    return atmosphere.TasFromMach(climbMach, altitude);
}

double CPerformanceManager::EstimateClimbDistance()
{
    CWayPoint* first = routeManager->GetWayPoint(0);
    if (first == nullptr)
        return kDefaultClimbDistance;
    const double v = Limit(100.0, first->GetPredSpeed(), 1000.0);
    const double weight = routePage->fmsInputs.phaseOfFlight == PREFLIGHT ? currentWeight : fobKg + zfwKg;
    const double rate = std::max(GetClimbRateAt(cruiseAltitudeCopy, weight, v), 1.0);
    const double d = cruiseAltitudeCopy - AircraftAltitude();
    if (d < 0.0)
        return kDefaultClimbDistance;
    return Limit(50000.0, d / rate * v, kDefaultClimbDistance);
}

double CPerformanceManager::FindClimbAltitudeCap(int slot, int n)
{
    for (int j = slot; j < n; ++j) {
        CWayPoint* w = routeManager->GetWayPoint(j);
        if (w == nullptr || w->GetCumDistance() > climbDistanceEstimate)
            break;
        if (IsCapKind(w->GetType()) && IsAtOrBelowConstraint(w))
            return w->GetTgtAlt();
    }
    return cruiseAltitudeCopy;
}

double CPerformanceManager::ComputeClimbLegAltitude(const ClimbLegQuery& q)
{
    CWayPoint* w = q.waypoint;
    if (w == nullptr)
        return 0.0;
    const int phase = routePage->fmsInputs.phaseOfFlight;
    if ((phase == UNDETERMINED || phase == PREFLIGHT || phase == TAKEOFF) && q.slot == 1 &&
        w->GetType() == V2_WAYPOINT) {
        if (routePage->fmsInputs.onGround)
            takeoffAltitude = AircraftAltitude();
        climbLegEndAltitude = takeoffAltitude + kV2PointHeight;
        return climbLegEndAltitude;
    }
    const double length = q.slot == 1 ? routeManager->GetDistanceToGo() : w->GetRouteDistance();
    // The destination has no climb speed of its own: its leg climbs at the speed it starts with.
    // A waypoint past the last T/C keeps the cruise or descent speed of the last recompute;
    // its leg climbs at the climb speed all the same, or the T/C would move with each recompute.
    const waypoint_pof legPhase = w->GetPhase();
    const bool pastTheClimb =
        legPhase == POF_CRUISE || legPhase == POF_DESCENT || legPhase == POF_DESCENT_LEVEL;
    const double speed = w->GetType() == END_WAYPOINT ? q.speed
                         : pastTheClimb                ? GetClimbScheduleSpeed(q.altitude)
                                                       : w->GetPredSpeedRaw();
    const double t = speed > 1.0 ? length / speed : 0.0;
    // Two rates, at the start and at a first guess of the end, weighted toward the start.
    const double r1 = GetClimbRateAt(q.altitude, q.weight, q.speed);
    const double a1 = q.altitude + t * r1;
    const double r2 = GetClimbRateAt(a1, q.weight, q.speed);
    double end = q.altitude + t * (0.55 * r1 + 0.45 * r2);
    const double speedLimitAltitude = routePage->climbSpeedLimitAltitude;
    if (!speedLimitPenaltyApplied && end > speedLimitAltitude) {
        end -= kSpeedLimitPenalty;
        if (end < speedLimitAltitude)
            end = speedLimitAltitude + 2.0;
        speedLimitPenaltyApplied = 1;
    }
    climbLegEndAltitude = end;
    const double cap = q.slot >= 0 && q.slot < CRouteManager::kSlots ? climbTable[q.slot].altitudeCap
                                                                      : cruiseAltitudeCopy;
    return Limit(0.0, end, cap);
}

void CPerformanceManager::SetClimbWaypointSpeed(int slot, double altitude)
{
    CWayPoint* w = routeManager->GetWayPoint(slot);
    if (w == nullptr || KeepsItsSpeed(w->GetType()) || w->IsSpdCstr())
        return;
    const waypoint_pof phase = w->GetPhase();
    if (phase == POF_CLIMB_LEVEL || phase == POF_APPROACH)
        return;
    const double estimated = w->GetEstAlt();
    if (estimated >= routePage->accelerationAltitudeEntry) {
        if (altitude < routePage->cruiseAltitude)
            w->SetTgtVtas(GetClimbScheduleSpeed(altitude));
        return;
    }
    const double v2 = routePage->v2Knots * kMetresPerSecondPerKnot;
    w->SetTgtVtas(v2 >= 1.0 ? atmosphere.TasFromCas(v2, estimated) : GetClimbScheduleSpeed(estimated));
}

void CPerformanceManager::SetClimbPhase(CWayPoint* waypoint)
{
    const waypoint_pof phase = waypoint->GetPhase();
    if (phase != POF_TAKEOFF && phase != POF_RUNWAY && phase != POF_APPROACH)
        waypoint->SetPhase(POF_CLIMB);
}

void CPerformanceManager::DoClimbPredictions()
{
    if (routeManager == nullptr || routePage == nullptr)
        return;
    log.WriteLine("<---------- START ------------ CPerformanceManager::DoClimbPredictions ----------------->");
    log.WriteLine("CPerformanceManager::DoClimbPredictions --> Re-doing Perf Calcs CLIMB");
    // The second pass integrates with the speeds the first gave the waypoints.
    PredictClimb(false);
    PredictClimb(true);
    log.WriteLine("<----------- FINISH ---------- CPerformanceManager::DoClimbPredictions ----------------->");
}

void CPerformanceManager::PredictClimb(bool apply)
{
    if (routeManager == nullptr || routePage == nullptr)
        return;
    speedLimitPenaltyApplied = 0;
    routeManager->DeleteClimbAccelWayPoint();
    const int n = std::clamp(GetNumberOfPredictedWaypoints(), 0, CRouteManager::kSlots);
    for (ClimbTableEntry& e : climbTable)
        e = {kUnset, kUnset};
    climbDistanceEstimate = EstimateClimbDistance();
    for (int s = 0; s < n; ++s)
        climbTable[s].altitudeCap = FindClimbAltitudeCap(s, n);
    ComputeClimbSpeeds();
    CopyClimbSpeedsToPage();

    CWayPoint* from = routeManager->GetWayPoint(0);
    if (from == nullptr)
        return;
    double v = from->GetPredSpeed();
    double a = AircraftAltitude();
    double w = fobKg + zfwKg;
    if (routePage->fmsInputs.phaseOfFlight == PREFLIGHT) {
        a = routePage->originElevation;
        w = currentWeight;
    }
    const double a0 = routePage->originElevation;
    CWayPoint* previous = from;
    int tocSlot = 0;
    double tocDistance = 0.0;
    for (int i = 1; i <= n && i < CRouteManager::kSlots; ++i) {
        CWayPoint* wi = routeManager->GetWayPoint(i);
        // The leg to the destination may hold the T/C (a direct plan), never
        // the destination's own prediction.
        const bool destination = wi != nullptr && wi->GetType() == END_WAYPOINT;
        if (wi == nullptr || (wi->IsEndOrDisc() && !destination) || (i == n && !destination))
            break;
        const double h = ComputeClimbLegAltitude({n, i, v, w, a, wi});
        if (destination && climbLegEndAltitude <= cruiseAltitudeCopy)
            break;
        climbTable[i].altitude = h;
        if (climbLegEndAltitude <= cruiseAltitudeCopy) {
            v = wi->GetPredSpeed();
            w = wi->GetEfob() + zfwKg;
            a = h;
            SetClimbWaypointSpeed(i, h);
            previous = wi;
            continue;
        }
        // The cruise altitude is reached in this leg.
        climbTable[i] = {kUnset, kUnset};
        tocSlot = i;
        const double length = wi->GetRouteDistance();
        const double gradient = (climbLegEndAltitude - a) / (length + kGuard);
        tocDistance = ((climbLegEndAltitude - a) - (climbLegEndAltitude - cruiseAltitudeCopy)) / (gradient + kGuard);
        // The T/C needs the descent's room between it and the destination,
        // on the leg to the destination or before it.
        double after = length - tocDistance;
        const CWayPoint* end = destination ? nullptr : routeManager->GetDestinationWaypoint();
        if (end != nullptr)
            after += end->GetCumDistance() - wi->GetCumDistance();
        if ((destination || end != nullptr) && after < (cruiseAltitudeCopy - a0) / std::tan(kDescentRoomAngle))
            tocSlot = 0;
        break;
    }
    if (apply) {
        climbPredicted = 1;
        ApplyClimbPredictions(n, tocSlot, previous, tocDistance);
    }
}

void CPerformanceManager::ApplyClimbPredictions(int n, int tocSlot, CWayPoint* previous, double tocDistance)
{
    // A constraint given up as unable comes back once the climb makes it again.
    for (int s = 1; s < n; ++s) {
        CWayPoint* w = routeManager->GetWayPoint(s);
        if (w == nullptr || w->GetCstrType() != CSTR_UNABLE)
            continue;
        const double target = w->GetTgtAlt();
        const int before = w->GetPrevCstrType();
        if (climbTable[s].altitude < target)
            continue;
        if (IsAboveKind(before)) {
            w->RestoreCstrType();
            climbTable[s].altitude = target;
        } else if (IsAtKind(before)) {
            w->RestoreCstrType();
        }
    }
    if (tocSlot <= 0)
        return;
    for (int s = 1; s < tocSlot; ++s) {
        CWayPoint* w = routeManager->GetWayPoint(s);
        if (w == nullptr)
            continue;
        SetWaypointPrediction(w, climbTable[s].altitudeCap);
        if (climbTable[s].altitude > 0.0) {
            w->SetEstAlt(climbTable[s].altitude);
            SetClimbPhase(w);
        }
    }
    for (int s = tocSlot; s < n; ++s) {
        CWayPoint* w = routeManager->GetWayPoint(s);
        if (w == nullptr)
            continue;
        const waypoint_pof phase = w->GetPhase();
        if (phase == POF_TAKEOFF || phase == POF_CLIMB || phase == POF_CLIMB_LEVEL)
            w->SetPhase(POF_CRUISE);
    }
    if (previous == nullptr)
        return;
    const double course = previous->GetCourse();
    const double distance = previous->LimitToLegWindow(tocDistance);
    GeoPosition at{};
    if (!routeManager->PositionAlongLeg(*previous, distance, at, nullptr, true))
        return;
    PseudoWayPointEntry entry{};
    entry.slot = tocSlot;
    entry.latitude = at.latitude;
    entry.longitude = at.longitude;
    entry.altitude = cruiseAltitudeCopy;
    entry.course = course;
    entry.speed = GetClimbScheduleSpeed(cruiseAltitudeCopy);
    routeManager->InsertTopOfClimb(entry);
    topOfClimbValid = 1;
}

bool CPerformanceManager::AdjustClimbSpeed(double direction, double step)
{
    if ((direction > -0.01 && direction < 0.01) || climbMach < 0.1) {
        climbSpeedOffset = 0.0;
        return false;
    }
    bool atLimit = false;
    if (direction > 0.0) {
        if (climbCas < maxManagedCas)
            climbSpeedOffset += step;
        else
            atLimit = true;
    } else {
        if (climbCas > limitSpeed)
            climbSpeedOffset -= step;
        else
            atLimit = true;
    }
    ComputeClimbSpeeds();
    CopyClimbSpeedsToPage();
    if (routeManager == nullptr)
        return atLimit;
    // Past the waypoint with the time constraint the aircraft flies ECON again.
    const int toc = routeManager->FindTopOfClimbSlot();
    bool rtaPassed = false;
    for (int s = 1; s <= toc; ++s) {
        CWayPoint* w = routeManager->GetWayPoint(s);
        if (w == nullptr)
            continue;
        if (w->GetPhase() == POF_CLIMB)
            w->SetTgtVtas(rtaPassed ? econClimbTas : climbTas);
        if (w->HasRta())
            rtaPassed = true;
    }
    return atLimit;
}

void CPerformanceManager::ComputeLevelOffPoint(double flightLevel)
{
    levelOffValid = 0;
    if (routeManager == nullptr || routePage == nullptr)
        return;
    const double target = flightLevel * 100.0 * kMetresPerFoot;
    if (routePage->fmsInputs.phaseOfFlight != CLIMB || std::fabs(target - AircraftAltitude()) < kLevelOffMinimum)
        return;
    const int n = GetNumberOfPredictedWaypoints();
    double below = 0.0;
    for (int s = 0; s < n; ++s) {
        CWayPoint* w = routeManager->GetWayPoint(s);
        if (w == nullptr || w->GetPhase() != POF_CLIMB)
            continue;
        const double e = w->GetEstAlt();
        if (e > target && below < target) {
            const double back = (1.0 - (target - below) / (e - below)) * w->GetRouteDistance();
            GeoPosition at{};
            if (routeManager->ComputeGeogPosition(s, back)) {
                routeManager->GetComputedPosition(at);
                levelOffLatitude = at.latitude;
                levelOffLongitude = at.longitude;
                levelOffValid = 1;
            } else {
                levelOffLatitude = kNoLevelOffLatitude;
                levelOffLongitude = kNoLevelOffLongitude;
            }
            return;
        }
        if (e <= target)
            below = e;
    }
}

bool CPerformanceManager::PredictToAltitude(double altitude, double casKnots, double* distance, int* seconds)
{
    if (distance == nullptr || seconds == nullptr || routePage == nullptr)
        return false;
    if (!(altitude >= 1.0) || !(casKnots >= 1.0))
        return false;
    const double c = Limit(0.0, routePage->costIndex / 1000.0, 1.0);
    const double cas = casKnots * kMetresPerSecondPerKnot - (1.0 - c) * 15.0;
    const double tas = atmosphere.TasFromCas(cas, limitAltitude);
    double start = AircraftAltitude();
    double weight = fobKg + zfwKg;
    if (routePage->fmsInputs.phaseOfFlight == PREFLIGHT) {
        start = routePage->originElevation;
        weight = currentWeight;
    }
    if (!(altitude - start >= 1.0))
        return false;
    const double rate = GetClimbRateAt(start, weight, tas);
    if (!(rate >= 0.1))
        return false;
    const double time = (altitude - start) / rate;
    *seconds = static_cast<int>(std::min(time, static_cast<double>(kMaxSeconds)));
    *distance = tas * time;
    return true;
}

void CPerformanceManager::CheckClimbConstraint(int slot)
{
    if (routeManager == nullptr || routePage == nullptr || routePage->fmsInputs.phaseOfFlight != CLIMB)
        return;
    CWayPoint* w = routeManager->GetWayPoint(slot);
    if (w == nullptr)
        return;
    const waypoint_pof phase = w->GetPhase();
    if (phase != POF_CLIMB && phase != POF_TAKEOFF)
        return;
    const int c = w->GetCstrType();
    if (c != AT_ALT && c != BELOW_ALT && c != SPD_AT_ALT && c != SPD_BELOW_ALT)
        return;
    if (routePage->fmsInputs.guidanceAltitude > w->GetTgtAlt() + 50.0)
        w->SetCstrType(CSTR_UNABLE);
}

void CPerformanceManager::MarkClimbConstraintMissed(double altitude, CWayPoint* waypoint)
{
    if (waypoint == nullptr)
        return;
    const int current = waypoint->GetCstrType();
    int kind = current;
    if (current == CSTR_UNABLE && waypoint->GetPrevCstrType() != CSTR_UNABLE)
        kind = waypoint->GetPrevCstrType();
    if (!IsAboveKind(kind) && !IsAtKind(kind))
        return;
    if (altitude <= waypoint->GetTgtAlt() - 5.0) {
        if (current != CSTR_UNABLE)
            waypoint->SetCstrType(CSTR_UNABLE);
    } else if (current == CSTR_UNABLE) {
        waypoint->RestoreCstrType();
    }
}

double CPerformanceManager::ClimbDistanceAtGradient(double base, double altitude) const
{
    const double from = std::max(base, gradientBaseAltitude);
    if (altitude >= 1.0 && altitude - from >= 0.0)
        return kClimbGradient * (altitude - from);
    return 0.0;
}

bool CPerformanceManager::IsBeyondClimbGradient(double distance, double altitude) const
{
    if (!(altitude >= 1.0))
        return false;
    const double from = std::max(climbBaseAltitude, gradientBaseAltitude);
    return kClimbGradient * (altitude - from) < distance;
}

void CPerformanceManager::PlaceTopOfClimbAtAltitude(int n)
{
    if (routeManager == nullptr || routePage == nullptr)
        return;
    const double cruise = routePage->cruiseAltitude;
    n = std::clamp(n, 0, CRouteManager::kSlots);
    for (int s = 0; s < n; ++s) {
        CWayPoint* w = routeManager->GetWayPoint(s);
        if (w == nullptr || w->GetEstAlt() <= cruise - 10.0)
            continue;
        CWayPoint* previous = s > 0 ? routeManager->GetWayPoint(s - 1) : nullptr;
        if (previous == nullptr)
            return;
        // Where the straight climb between the two estimates reaches the cruise altitude.
        const double low = previous->GetEstAlt();
        const double high = w->GetEstAlt();
        const double fraction = high > low ? Limit(0.0, (cruise - low) / (high - low), 1.0) : 1.0;
        if (!routeManager->ComputeGeogPosition(s, (1.0 - fraction) * w->GetRouteDistance()))
            return;
        GeoPosition at{};
        routeManager->GetComputedPosition(at);
        PseudoWayPointEntry entry{};
        entry.slot = s;
        entry.latitude = at.latitude;
        entry.longitude = at.longitude;
        entry.altitude = cruise;
        entry.course = w->GetCourse();
        entry.speed = GetClimbScheduleSpeed(cruise);
        routeManager->InsertTopOfClimb(entry);
        return;
    }
}
