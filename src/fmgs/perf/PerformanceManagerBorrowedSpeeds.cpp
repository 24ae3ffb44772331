// Climb and cruise operations the step and target-altitude code needs before
// their own file provides them.
#include "fmgs/perf/CPerformanceManager.h"

double CPerformanceManager::GetClimbRateAt(double altitude, double weight, double tas)
{
    const PerfDataRecord record{altitude, tas, weight, 1.0};
    return aircraftType == 1 ? a320Tables.GetClimbData(record) : a330Tables.GetClimbData(record);
}

void CPerformanceManager::SetLastCruiseAltitude()
{
    if (routePage == nullptr)
        return;
    lastCruiseAltitude = routePage->lastStepAltitude > 0.0 ? routePage->lastStepAltitude : cruiseAltitudeCopy;
}
