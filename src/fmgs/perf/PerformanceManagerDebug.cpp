// Climb and descent rates the top object's debug pages show beside the
// host's own vertical speed. Both read the A320 tables whatever the type.
#include "fmgs/perf/CPerformanceManager.h"

double CPerformanceManager::GetClimbRate(double weight, double altitude, double speed)
{
    return a320Tables.GetClimbData({altitude, speed, weight, 1.0});
}

double CPerformanceManager::GetDescentRate(double weight, double altitude, double speed)
{
    return a320Tables.GetDescentData({altitude, speed, weight, 1.0});
}
