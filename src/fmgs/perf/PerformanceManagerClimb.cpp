// Placeholders until this file gets its computations.
#include "fmgs/perf/CPerformanceManager.h"

#include "fmgs/route/CRouteManager.h"

void CPerformanceManager::ComputeLevelOffPoint(double) {}
void CPerformanceManager::CheckClimbConstraint(int) {}
void CPerformanceManager::DoClimbPredictions() {}
void CPerformanceManager::ResetClimbState() {}
void CPerformanceManager::CheckCruiseConstraint(int) {}
void CPerformanceManager::DoCruisePredictions() {}
