// Placeholders until this file gets its computations.
#include "fmgs/perf/CPerformanceManager.h"

#include "fmgs/route/CRouteManager.h"

void CPerformanceManager::CheckSpdLimits(bool* changed)
{
    if (changed != nullptr)
        *changed = false;
}
void CPerformanceManager::PublishSpeeds() {}
void CPerformanceManager::PlaceClimbSpeedLimit() {}
void CPerformanceManager::PlaceDescentSpeedLimit() {}
void CPerformanceManager::ComputeApproachSpeeds() {}
void CPerformanceManager::PlaceGreenDotOnPlan() {}
