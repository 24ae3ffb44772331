/*
 * Turns the stick into an elevator command by gain alone, less the filtered pitch rate, with no
 * attitude hold or integrator. The caller chooses the pilot's or the autopilot's scaling on each
 * call.
 */
#include "fcc/A320_PitchDirect.h"

#include <cmath>

namespace {

// Far above any demand: the direct law is not protected.
constexpr double kNoLimit = 1000.0;

} // namespace

A320_PitchDirect::A320_PitchDirect()
{
    Initialise();
}

void A320_PitchDirect::Initialise()
{
    errorGain_ = 2.0;
    holdGain_ = 4.0;
    integratorRate_ = 1.0;
    stickGain_ = 0.2;
    dampingGain_ = 0.4;
    maxAttitude_ = 30.0;
    minAttitude_ = -15.0;
    washout_ = {};
    washout_.tau1 = washout_.tau2 = 0.1;
    washout_.dt = 0.1;
    protectionLag_.tau1 = 0.3;
    protectionLag_.dt = 0.1;
    directStickGain_ = 1.0;
    autopilotGain_ = 0.2;
    timer_ = 0.0;
}

double A320_PitchDirect::Compute(bool autopilot, const A320PitchLawInputs& in)
{
    SetState(in.V, in.theta, in.q, in.phi, in.r, p_);
    SetTimeStep(in.timeStep);
    timer_ += timeStep_;

    const double stick = std::isfinite(in.stick) ? in.stick : 0.0;
    // A stick of 10 gives 10 from the pilot; from the autopilot it gives 2 times LowSpeedGain,
    // which grows as speed drops below 190 knots.
    double d = autopilot ? stick * autopilotGain_ * LowSpeedGain() : stick * directStickGain_;
    d = LimitByProtection(d, kNoLimit);
    const double command = (d - WashoutFilter(q_)) * SpeedGain();
    return -command;
}
