// Placeholders until this file gets its computations.
#include "fmgs/perf/CPerformanceManager.h"

#include "fmgs/route/CRouteManager.h"

void CPerformanceManager::PlaceDescentIntercept() {}
void CPerformanceManager::ComputeDescentLevelOffPoint(double) {}
void CPerformanceManager::UpdateVerticalDeviation() {}
void CPerformanceManager::SetVerticalDeviationValid(bool valid)
{
    if (routePage != nullptr)
        routePage->verticalDeviationValid = valid ? 1 : 0;
}
void CPerformanceManager::FilterVerticalDeviation() {}
void CPerformanceManager::ResetVerticalDeviation() {}
void CPerformanceManager::CheckDescentConstraint(int) {}
void CPerformanceManager::DoDescentPredictions() {}
void CPerformanceManager::DoDescentPerformance() {}
void CPerformanceManager::CreateDeviationFilters() {}
void CPerformanceManager::DeleteDeviationFilters() {}
