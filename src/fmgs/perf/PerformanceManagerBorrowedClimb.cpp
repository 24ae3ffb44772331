// Step and target-altitude helpers the climb and cruise predictions use.
#include "fmgs/perf/CPerformanceManager.h"

#include "fmgs/route/CWayPoint.h"

bool CPerformanceManager::IsAtOrBelowConstraint(const CWayPoint* waypoint)
{
    if (waypoint == nullptr)
        return false;
    switch (waypoint->GetCstrType()) {
    case AT_ALT:
    case BELOW_ALT:
    case CSTR_UNABLE:
    case SPD_AT_ALT:
    case SPD_BELOW_ALT:
        return true;
    default:
        return false;
    }
}

void CPerformanceManager::SetWaypointPrediction(CWayPoint* waypoint, double altitude)
{
    if (waypoint != nullptr)
        waypoint->SetConstrainedAlt(altitude);
}
