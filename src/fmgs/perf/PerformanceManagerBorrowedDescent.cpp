// Operations of the fuel, step-altitude and cruise computations that the
// descent needs before their own files provide them.
#include "fmgs/perf/CPerformanceManager.h"

#include "fmgs/route/CRouteManager.h"
#include "foundation/Limit.h"

namespace {

bool IsAltitudeConstraintKind(int c)
{
    return c == ABOVE_ALT || c == AT_ALT || c == BELOW_ALT || c == CSTR_UNABLE || c == SPD_ABOVE_ALT ||
           c == SPD_AT_ALT || c == SPD_BELOW_ALT;
}

} // namespace

bool CPerformanceManager::IsAtConstraint(CWayPoint* waypoint) const
{
    if (waypoint == nullptr)
        return false;
    const int c = waypoint->GetCstrType();
    const int p = waypoint->GetPrevCstrType();
    return c == AT_ALT || c == SPD_AT_ALT || (c == CSTR_UNABLE && p == SPD_AT_ALT) || p == AT_ALT;
}

bool CPerformanceManager::IsAboveConstraint(CWayPoint* waypoint) const
{
    if (waypoint == nullptr)
        return false;
    const int c = waypoint->GetCstrType();
    const int p = waypoint->GetPrevCstrType();
    return c == ABOVE_ALT || c == SPD_ABOVE_ALT || (c == CSTR_UNABLE && p == SPD_AT_ALT) || p == AT_ALT;
}

bool CPerformanceManager::IsAtOrAboveConstraint(CWayPoint* waypoint) const
{
    if (waypoint == nullptr)
        return false;
    const int c = waypoint->GetCstrType();
    return c == ABOVE_ALT || c == AT_ALT || c == SPD_ABOVE_ALT || c == SPD_AT_ALT;
}

double CPerformanceManager::GetNextConstraintAltitude(int slot, int end)
{
    CWayPoint* w = routeManager != nullptr ? routeManager->GetWayPoint(slot) : nullptr;
    if (w == nullptr)
        return 0.0;
    if (IsAltitudeConstraintKind(w->GetCstrType()))
        return w->GetTgtAlt();
    for (int s = slot + 1; s < end; ++s) {
        CWayPoint* next = routeManager->GetWayPoint(s);
        if (next != nullptr && IsAltitudeConstraintKind(next->GetCstrType()))
            return next->GetTgtAlt();
    }
    return 304.8;
}

void CPerformanceManager::SetWaypointPrediction(CWayPoint* waypoint, double altitude)
{
    if (waypoint != nullptr)
        waypoint->SetConstrainedAlt(altitude);
}

void CPerformanceManager::SetLastCruiseAltitude()
{
    lastCruiseAltitude = (routePage != nullptr && routePage->lastStepAltitude > 0.0) ? routePage->lastStepAltitude
                                                                                    : cruiseAltitudeCopy;
}

double CPerformanceManager::GetBurnRate(const BurnRateRecord& record)
{
    const double s = Limit(0.4, record.speed / 200.0, 1.0);
    if (aircraftType == 1) {
        if (record.phase == 3)
            return a320Tables.GetFuelFlow(record.weight, record.altitude, record.targetSpeed);
        // Phase factors of the A320 set-up, indexed by waypoint phase.
        static constexpr double kFactors[9] = {100.0, 100.0, 65.0, 55.0, 15.0, 66.0, 20.0, 60.0, 60.0};
        const double k = s * Limit(0.2, record.weight / 90000.0, 1.0);
        double value = 20.0;
        if (record.phase == 4)
            value = kFactors[4];
        else if (record.phase >= 0 && record.phase <= 8 && record.phase != 6)
            value = kFactors[record.phase] * k;
        return 2.0 * (value * 58.0 - 0.138 * record.altitude) / 3600.0;
    }
    if (record.phase == 3)
        return a330Tables.GetFuelFlow(record.weight, record.altitude, record.targetSpeed);
    const double k = s * Limit(0.2, record.weight / 250000.0, 1.0);
    double value = 20.0;
    switch (record.phase) {
    case 0:
    case 1:
        value = 100.0;
        break;
    case 2:
        value = 85.0;
        break;
    case 4:
        value = 21.0;
        break;
    case 5:
        value = 66.0 * k;
        break;
    case 7:
    case 8:
        value = 60.0 * k;
        break;
    default:
        break;
    }
    const double a = Limit(0.4, 50.0 - record.altitude / 1000.0, 1.0);
    return value / 100.0 * 7.0 * a;
}
