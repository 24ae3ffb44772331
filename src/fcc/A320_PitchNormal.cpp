/*
 * Scales the stick demand down near the attitude and pitch-rate limits, bounds it and passes it to
 * Command. ComputeFlare first moves the flare target and flag, which CaptureAttitude picks up
 * within the same cycle, then runs the ordinary law.
 */
#include "fcc/A320_PitchNormal.h"

#include "foundation/Limit.h"
#include "foundation/Units.h"

#include <cmath>

namespace {

constexpr PitchAttitudeLimits kNormalLimits = {30.0, -15.0};
constexpr double k30Feet = 30.0 * kMetresPerDisplayFoot;
constexpr double k50Feet = 50.0 * kMetresPerDisplayFoot;
constexpr double kFlareFloor = 2.0;

} // namespace

A320_PitchNormal::A320_PitchNormal() : A320_PitchLaw(kNormalLimits) {}

double A320_PitchNormal::Compute(const A320PitchLawInputs& in)
{
    const StickDemand s = BeginCycle(in);
    const double a = s.deflection * AttitudeProtectionFactor(s.deflection) * PitchRateFactor();
    const double load = a * stickGain_;
    // The lower limit is applied last, so it wins if the two bounds cross.
    return Command(in, load, MaxSelect(LimitByProtection(load, s.upper), s.lower));
}

double A320_PitchNormal::ComputeFlare(double reference, double radioAltitude, const A320PitchLawInputs& in)
{
    // A radio altitude that is not finite counts as 50 ft, which keeps the target at the reference
    // and the flare off.
    const double ra = std::isfinite(radioAltitude) ? radioAltitude : k50Feet;
    const double ref = std::isfinite(reference) ? reference : 0.0;
    const double dt = std::isfinite(in.timeStep) && in.timeStep > 0.0 ? in.timeStep : 0.0;
    // Height is in metres: at 5 m a step of 0.1 s lowers the target by 0.05 degrees.
    if (ra <= k30Feet)
        flareTarget_ -= 0.1 * ra * dt;
    else
        flareTarget_ = ref;
    flareTarget_ = Limit(kFlareFloor, flareTarget_, ref);
    flareActive_ = ra < k50Feet;
    return Compute(in);
}
