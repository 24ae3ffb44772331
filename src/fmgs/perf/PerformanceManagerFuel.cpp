// Placeholders until this file gets its computations.
#include "fmgs/perf/CPerformanceManager.h"

#include "fmgs/route/CRouteManager.h"

void CPerformanceManager::PlanFuel() {}
void CPerformanceManager::ComputeRequiredFuel() {}
void CPerformanceManager::ComputeExtraFuel() {}
void CPerformanceManager::RefreshTripAndReserve() {}
void CPerformanceManager::ComputeAllLegFuel(bool) {}
void CPerformanceManager::ComputeWaypointEfob() {}
