/*
 * Scales the deadbanded stick to a load, combines it with the protection limits unless told not
 * to, and lets Command form the output.
 */
#include "fcc/A320_PitchAlternate.h"

namespace {

constexpr PitchAttitudeLimits kAlternateLimits = {60.0, -60.0};

} // namespace

A320_PitchAlternate::A320_PitchAlternate() : A320_PitchLaw(kAlternateLimits) {}

double A320_PitchAlternate::Compute(const A320PitchLawInputs& in, bool withoutProtection)
{
    const StickDemand s = BeginCycle(in);
    const double load = s.deflection * stickGain_;
    double d = load;
    if (withoutProtection) {
        // Command's integrator reads both flags; left set from an earlier cycle, they would keep
        // recapturing the attitude.
        protectionActive_ = false;
        lowerLimitActive_ = false;
    } else {
        d = load + LimitByProtection(load, s.upper) + MaxSelect(load, s.lower);
    }
    return Command(in, load, d);
}
