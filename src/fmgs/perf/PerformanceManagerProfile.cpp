// The aircraft against the predicted descent: the vertical deviation on the
// active leg with its filtered rate, the descent intercept point for the ND,
// the descent-profile solver run and the geometric descent-path helpers.
#include "fmgs/perf/CPerformanceManager.h"

#include "fmgs/route/CRouteManager.h"
#include "foundation/Limit.h"
#include "foundation/Units.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMachAltitude = 7620.0;
constexpr double kDeviationLimit = 10000.0;  // m
constexpr double kInterceptMinDeviation = 30.48;  // 100 ft
constexpr double kInterceptMargin = 1000.0;       // m beyond the crossing
constexpr int kMaxProfileSteps = 100000;

double TanOfDegrees(double degrees)
{
    return std::tan(degrees * kDegToRad);
}

} // namespace

void CPerformanceManager::CreateDeviationFilters()
{
    FilterParameters parameters{};
    parameters.kind = kFilterLag;
    parameters.tau1 = 1.0;
    parameters.reserved1[0] = 10.0;
    parameters.reserved1[1] = -10.0;
    deviationFilter = std::make_unique<EngineeringFilter>(parameters);
    deviationRateFilter = std::make_unique<EngineeringFilter>(parameters);
}

void CPerformanceManager::DeleteDeviationFilters()
{
    deviationFilter.reset();
    deviationRateFilter.reset();
}

void CPerformanceManager::SetVerticalDeviationValid(bool valid)
{
    if (routePage != nullptr)
        routePage->verticalDeviationValid = valid ? 1 : 0;
}

void CPerformanceManager::UpdateVerticalDeviation()
{
    if (routeManager == nullptr || routePage == nullptr)
        return;
    RoutePageInterface& page = *routePage;
    CWayPoint* from = routeManager->GetFromWaypoint();
    CWayPoint* to = routeManager->GetToWaypoint();
    if (from == nullptr || to == nullptr) {
        page.verticalDeviationValid = 0;
        return;
    }
    page.verticalDeviationValid = page.hold.holding ? 0 : 1;
    const double legLength = from->GetPredLegDistance();
    const double toGo = routeManager->GetDistanceToSlot(1);
    if (toGo > legLength) {
        page.verticalDeviationValid = 0;
        return;
    }
    const double flown = legLength <= 0.0 ? 1.0 : 1.0 - toGo / legLength;
    const double a = from->GetEstAlt();
    const double b = to->GetEstAlt();
    if (b > a) {
        page.verticalDeviationValid = 0;
        return;
    }
    const double profile = a - (a - b) * flown;
    if (page.verticalDeviationValid) {
        const float difference = page.fmsInputs.altitude - static_cast<float>(profile);
        if (std::isfinite(difference))
            rawVerticalDeviation = Limit(-kDeviationLimit, static_cast<double>(difference), kDeviationLimit);
        else
            page.verticalDeviationValid = 0;
    }
    if (descentMonitorCount % 5 == 0)
        DescentMonitor(profile);
    if (++descentMonitorCount >= 1000000)
        descentMonitorCount = 0;
}

void CPerformanceManager::FilterVerticalDeviation()
{
    if (routePage == nullptr || !deviationFilter || !deviationRateFilter)
        return;
    RoutePageInterface& page = *routePage;
    const double now = page.modelTime;
    const double dt = now - lastDeviationTime;
    // Without time elapsed there is no rate: keep what was published.
    if (!(dt > 0.0) || !std::isfinite(dt)) {
        if (std::isfinite(now))
            lastDeviationTime = now;
        return;
    }
    const double filtered = deviationFilter->Filter(rawVerticalDeviation, dt);
    const double rateInput = (filtered - lastFilteredDeviation) / dt;
    if (!std::isfinite(filtered) || !std::isfinite(rateInput)) {
        deviationFilter->SetState(lastFilteredDeviation);
        lastDeviationTime = now;
        return;
    }
    const double rate = deviationRateFilter->Filter(rateInput, dt);
    page.verticalDeviationRate = rate;
    page.verticalDeviation = filtered;
    lastDeviationTime = now;
    lastFilteredDeviation = filtered;
}

void CPerformanceManager::ResetVerticalDeviation()
{
    if (deviationFilter)
        deviationFilter->SetState(0.0);
    if (deviationRateFilter)
        deviationRateFilter->SetState(0.0);
    if (routePage != nullptr)
        lastDeviationTime = routePage->modelTime;
    rawVerticalDeviation = 0.0;
    lastFilteredDeviation = 0.0;
}

void CPerformanceManager::DescentMonitor(double profileAltitude)
{
    if (routeManager == nullptr || routePage == nullptr)
        return;
    CWayPoint* from = routeManager->GetFromWaypoint();
    CWayPoint* to = routeManager->GetToWaypoint();
    if (from == nullptr || to == nullptr) {
        routePage->verticalDeviationValid = 0;
        return;
    }
    const FmsInputRecord& inputs = routePage->fmsInputs;
    log.WriteLine("        =========== Descent Monitor =====================");
    log.Write(" ==>Predicted  From %s Alt %8.2f ft %8.2f/%8.2f ft/min %8.2f Knt %8.2f ft", to->GetName(),
              to->GetEstAlt() * kFeetPerMetre, to->GetPredVerticalSpeed() * kFeetPerMinutePerMetrePerSecond,
              from->GetPredVerticalSpeed() * kFeetPerMinutePerMetrePerSecond,
              to->GetPredSpeedRaw() * kKnotsPerMetrePerSecond, profileAltitude * kFeetPerMetre);
    log.Write(" ==>Actual     From %s Alt %8.2f ft    %8.2f ft/min     %8.2f Knt ", from->GetName(),
              inputs.altitude * kFeetPerMetre, inputs.verticalSpeed * kFeetPerMinutePerMetrePerSecond,
              inputs.airspeed * kKnotsPerMetrePerSecond);
}

double CPerformanceManager::GetTimeToIntercept(bool below) const
{
    if (routePage == nullptr)
        return -1.0;
    const double deviation = routePage->verticalDeviation;
    const double rate = routePage->verticalDeviationRate;
    // A steady deviation never meets the profile.
    if (!(rate != 0.0))
        return -1.0;
    const double t = std::fabs(deviation / rate);
    if ((below && rate < 0.0) || (!below && rate > 0.0) || !std::isfinite(t))
        return -1.0;
    return t;
}

void CPerformanceManager::PlaceDescentIntercept()
{
    if (routeManager == nullptr || routePage == nullptr)
        return;
    RoutePageInterface& page = *routePage;
    if (page.hold.holding)
        return;
    page.interceptLongitude = -181.0f;
    page.interceptLatitude = -91.0f;
    const double deviation = page.verticalDeviation;
    if (page.fmsInputs.phaseOfFlight != DESCENT || !(std::fabs(deviation) >= kInterceptMinDeviation))
        return;
    const bool below = deviation < 0.0;

    double h = page.fmsInputs.altitude;
    const double v = page.fmsInputs.verticalSpeed;
    const int n = GetNumberOfPredictedWaypoints();
    double covered = 0.0;
    CWayPoint* a = nullptr;
    CWayPoint* b = nullptr;
    bool found = false;
    bool firstLeg = false;
    for (int i = 0; i + 1 < n; ++i) {
        a = routeManager->GetWayPoint(i);
        b = routeManager->GetWayPoint(i + 1);
        if (a == nullptr || b == nullptr || a->GetType() == ILS_INCPT_WAYPOINT || b->GetType() == ILS_INCPT_WAYPOINT)
            continue;
        // Distance from the aircraft to waypoint a, where a later leg's intercept is
        // measured from: the distance to go reaches slot 1, later legs add their own.
        if (i == 0)
            covered += routeManager->GetDistanceToGo();
        else if (i >= 2)
            covered += a->GetRouteDistance();
        h += v * a->GetLegTime();
        if ((below && h > b->GetEstAlt()) || (!below && h < b->GetEstAlt())) {
            found = true;
            firstLeg = i == 0;
            break;
        }
    }
    if (!found)
        return;
    const double t = GetTimeToIntercept(below);
    if (t < 0.0)
        return;
    const double groundSpeed = page.fmsInputs.groundSpeed;
    double s = firstLeg ? groundSpeed * t : groundSpeed * t - covered;
    if (!(s >= 0.0) || !std::isfinite(s))
        return;
    s += kInterceptMargin;
    const GeoPosition origin = firstLeg ? GeoPosition{page.fmsInputs.presentLongitude, page.fmsInputs.presentLatitude}
                                        : GeoPosition{a->GetLongitude(), a->GetLatitude()};
    GeoPosition point{};
    const GeoPosition end{b->GetLongitude(), b->GetLatitude()};
    // The profile is met on this leg: a point drawn past its end would lie off
    // the route, so it stops at the leg's end.
    if (firstLeg)
        s = std::min(s, GreatCircleDistanceMetres(&origin, &end));
    const bool placed = firstLeg ? PositionTowards(&origin, &end, s, &point) ||
                                       PositionFromBearingDistance(&origin, a->GetCourse(), s, &point)
                                 : routeManager->PositionAlongLeg(*a, s, point, b, true);
    if (!placed || !std::isfinite(point.latitude) ||
        !std::isfinite(point.longitude))
        return;
    page.interceptLatitude = static_cast<float>(point.latitude);
    page.interceptLongitude = static_cast<float>(point.longitude);
    LogDescentIntercept(deviation, page.verticalDeviationRate, a, a->GetEstAlt(), b, page.fmsInputs.altitude, below,
                        s, covered, t);
}

void CPerformanceManager::LogDescentIntercept(double deviation, double rate, CWayPoint* from, double endAltitude,
                                              CWayPoint* to, double aircraftAltitude, bool below, double distance,
                                              double crossTime, double time)
{
    log.WriteLine("================= Descent intercept Found =========================");
    log.WriteLine("Vdev    Rate      From      End         To         AcAlt      IsBelow       Dist       XoverT"
                  "      Time");
    log.Write("%f   %f   %s   %f   %s   %f   %c   %f    %f   %f", deviation, rate, from->GetName(), endAltitude,
              to->GetName(), aircraftAltitude, below ? 'T' : 'F', distance, crossTime, time);
}

void CPerformanceManager::PlaceInterceptAtTo()
{
    if (routeManager == nullptr || routePage == nullptr)
        return;
    CWayPoint* from = routeManager->GetWayPoint(0);
    CWayPoint* to = routeManager->GetWayPoint(1);
    if (from == nullptr || to == nullptr || from->GetType() == ILS_INCPT_WAYPOINT ||
        to->GetType() == ILS_INCPT_WAYPOINT)
        return;
    GeoPosition point{};
    if (!routeManager->PositionAlongLeg(*from, to->GetPredLegDistance(), point, to))
        return;
    routePage->interceptLatitude = static_cast<float>(point.latitude);
    routePage->interceptLongitude = static_cast<float>(point.longitude);
}

void CPerformanceManager::ComputeDescentProfile()
{
    if (routeManager == nullptr || routePage == nullptr)
        return;
    SetLastCruiseAltitude();
    ComputeDescentSpeeds();
    const int count = GetNumberOfPredictedWaypoints();
    // An idle solver that is not started would never answer done.
    if (count <= 2)
        return;
    const CDescentProfile::Inputs inputs{count, routePage->weightsBlock.zfw, lastCruiseAltitude, routeManager};
    for (int i = 0; i < kMaxProfileSteps && !descentProfile.Step(true, inputs); ++i) {
    }
}

double CPerformanceManager::GetDescentPathAngle(double weight, double second)
{
    return Limit(-8.0, a330Tables.GetDescentTable(weight, second), -0.1);
}

double CPerformanceManager::ComputeDescentGeometry(double lowerAltitude, double upperAltitude, double weight,
                                                   double second)
{
    pathAngleAbove = GetDescentPathAngle(weight, second);
    pathAngleBelow = GetDescentPathAngle(weight, routePage->descentSpeedLimit);
    const double above = TanOfDegrees(pathAngleAbove) + 1e-10;
    const double below = TanOfDegrees(pathAngleBelow) + 1e-10;
    const double limitAltitude = routePage->descentSpeedLimitAltitude;
    double length;
    if (lowerAltitude >= limitAltitude)
        length = std::fabs((upperAltitude - lowerAltitude) / above);
    else
        length = std::fabs((upperAltitude - limitAltitude) / above) +
                 std::fabs((limitAltitude - lowerAltitude) / below);
    upperPathLength = std::fabs((upperAltitude - limitAltitude) / above);
    return length;
}

double CPerformanceManager::GetGeometricAltitude(double distance) const
{
    double e = distance - pathStartDistance - upperPathLength;
    if (e < 0.0)
        e = 0.0;
    const double altitude = lastCruiseAltitude + upperPathLength * TanOfDegrees(pathAngleAbove) +
                            e * TanOfDegrees(pathAngleBelow);
    return Limit(304.8, altitude, lastCruiseAltitude);
}

double CPerformanceManager::GetAltitudeAlongPath(double altitude, double distance) const
{
    const double angle = altitude >= routePage->descentSpeedLimitAltitude ? pathAngleAbove : pathAngleBelow;
    return Limit(0.0, altitude + distance * TanOfDegrees(angle), altitude);
}

void CPerformanceManager::ApplyGeometricAltitude(double altitude, int slot, int lastSlot)
{
    CWayPoint* w = routeManager != nullptr ? routeManager->GetWayPoint(slot) : nullptr;
    if (w == nullptr)
        return;
    if (w->GetType() == STANDARD_WAYPOINT)
        w->SetPhase(POF_DESCENT);
    const double target = GetNextConstraintAltitude(slot, lastSlot);
    SetWaypointPrediction(w, target);
    const double p = GetAltitudeAlongPath(altitude, w->GetRouteDistance());
    switch (w->GetCstrType()) {
    case ABOVE_ALT:
    case SPD_ABOVE_ALT:
        w->SetEstAlt(target);
        break;
    case AT_ALT:
    case BELOW_ALT:
    case SPD_AT_ALT:
    case SPD_BELOW_ALT:
        if (p >= w->GetTgtAlt() + 20.0) {
            w->SetEstAlt(p);
            w->SetCstrMissedBy(p - w->GetTgtAlt());
            w->SetCstrType(CSTR_UNABLE);
        } else {
            w->SetEstAlt(target);
        }
        break;
    case CSTR_UNABLE:
        if (p < w->GetTgtAlt() + 1.0) {
            w->SetEstAlt(target);
            w->RestoreCstrType();
        } else {
            w->SetEstAlt(p);
        }
        break;
    default: {
        double estimate = p;
        for (int s = slot + 1; s <= lastSlot; ++s) {
            CWayPoint* later = routeManager->GetWayPoint(s);
            if (later != nullptr && IsAtOrAboveConstraint(later) && later->GetTgtAlt() > p) {
                estimate = target;
                break;
            }
        }
        w->SetEstAlt(estimate);
        break;
    }
    }
}

bool CPerformanceManager::IsDescentConstrained(int slot)
{
    CWayPoint* w = routeManager != nullptr ? routeManager->GetWayPoint(slot) : nullptr;
    if (w == nullptr)
        return false;
    const int phase = w->GetPhase();
    const int kind = w->GetType();
    if (phase == POF_CLIMB || phase == POF_TAKEOFF || kind == SID_WAYPOINT || kind == V2_WAYPOINT)
        return false;
    switch (w->GetCstrType()) {
    case ABOVE_ALT:
    case AT_ALT:
    case BELOW_ALT:
    case CSTR_UNABLE:
    case SPD_ABOVE_ALT:
    case SPD_AT_ALT:
    case SPD_BELOW_ALT:
        return true;
    default:
        return false;
    }
}

void CPerformanceManager::SetGeometricWaypointSpeed(CWayPoint* waypoint)
{
    if (waypoint == nullptr || routePage == nullptr || waypoint->IsSpdCstr() ||
        waypoint->GetPhase() == POF_DESCENT_LEVEL)
        return;
    const double e = waypoint->GetEstAlt();
    if (!(e < routePage->cruiseAltitude))
        return;
    double tas;
    if (e < routePage->descentSpeedLimitAltitude)
        tas = atmosphere.TasFromCas(routePage->descentSpeedLimit, e);
    else if (e <= kMachAltitude)
        tas = atmosphere.TasFromCas(atmosphere.CasFromMach(descentMach, kMachAltitude), e);
    else
        tas = atmosphere.TasFromMach(descentMach, e);
    waypoint->SetTgtVtas(tas);
}

double CPerformanceManager::GetDescentLegAltitude(int slot, double speed, double weight, double startAltitude)
{
    CWayPoint* w = routeManager != nullptr ? routeManager->GetWayPoint(slot) : nullptr;
    if (w == nullptr)
        return 0.0;
    const double length = slot == 1 ? routeManager->GetDistanceToGo() : w->GetRouteDistance();
    const double stored = w->GetPredSpeedRaw();
    const double time = stored > 1.0 ? length / stored : 0.0;
    const PerfDataRecord query{startAltitude, speed, weight, 1.0};
    lastLegDescentRate =
        std::fabs(aircraftType == 1 ? a320Tables.GetDescentData(query) : a330Tables.GetDescentData(query));
    return startAltitude + lastLegDescentRate * time;
}
