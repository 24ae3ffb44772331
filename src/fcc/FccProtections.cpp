// The limits of the normal-law pitch demand: an upper one from the margin above
// 1.1 x stall speed and a lower one from the margin to the maximum speed, each
// led by the speed trend and tied to an attitude target.
#include "fcc/FlightControlComputer.h"

#include "foundation/Limit.h"

#include <cmath>

namespace {

constexpr double kTrendLead = 8.0;

// Moves an attitude target by rate x margin; a non-number never gets in.
double MoveTarget(double target, double rate, double x, double dt, double lowest, double highest)
{
    const double next = target + rate * x * dt;
    return std::isfinite(next) ? Limit(lowest, next, highest) : target;
}

} // namespace

double QNP0001_02_FlightControlComputer::AlphaProtectionLimit()
{
    const double x = (airspeed_ - alphaSpeeds_.stall110) + kTrendLead * speedTrend_;
    alphaProtectionTarget_ = MoveTarget(alphaProtectionTarget_, 0.75, x, timeStep_, -20.0, 35.0);
    return x + (alphaProtectionTarget_ - pitch_);
}

double QNP0001_02_FlightControlComputer::OverspeedProtectionLimit()
{
    const double x = (airspeed_ - maximumSpeed_) + kTrendLead * speedTrend_;
    overspeedProtectionTarget_ = MoveTarget(overspeedProtectionTarget_, 0.5, x, timeStep_, -12.0, 35.0);
    return x + (overspeedProtectionTarget_ - pitch_);
}
