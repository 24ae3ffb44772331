// Placeholders until this file gets its computations.
#include "fmgs/perf/CPerformanceManager.h"

#include "fmgs/route/CRouteManager.h"

void CPerformanceManager::SetThrustReductionAltitude() {}
void CPerformanceManager::SetAccelerationAltitude() {}
void CPerformanceManager::ResetThrustAltitudes() {}
int CPerformanceManager::GetNumberOfPredictedWaypoints() const
{
    return routeManager != nullptr ? routeManager->GetNumberOfWayPoints() : 0;
}
