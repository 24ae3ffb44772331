#include "fmgs/perf/PerformanceMcduLink.h"

#include "fmgs/perf/CPerformanceManager.h"
#include "fmgs/route/CRouteManager.h"

bool PerformanceMcduLink::HasAltitudeConstraint(int uniqueId) const
{
    return CPerformanceManager::HasAltitudeConstraint(route_.AcquireWayPoint(uniqueId));
}
