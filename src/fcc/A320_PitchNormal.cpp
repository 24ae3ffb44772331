#include "fcc/A320_PitchNormal.h"

#include "foundation/Limit.h"
#include "foundation/Units.h"

#include <cmath>

namespace {

constexpr double k30Feet = 30.0 * kMetresPerDisplayFoot;
constexpr double k50Feet = 50.0 * kMetresPerDisplayFoot;
constexpr double kFlareFloor = 2.0;

} // namespace

A320_PitchNormal::A320_PitchNormal()
{
    Initialise();
}

void A320_PitchNormal::Initialise()
{
    errorGain_ = 1.0;
    holdGain_ = 4.0;
    integratorRate_ = 1.0;
    stickGain_ = 1.0;
    dampingGain_ = 0.4;
    maxAttitude_ = 30.0;
    minAttitude_ = -15.0;
    washout_ = {};
    washout_.tau1 = washout_.tau2 = 0.1;
    washout_.dt = 0.1;
    protectionLag_.tau1 = 0.3;
    protectionLag_.dt = 0.1;
}

double A320_PitchNormal::Compute(const A320PitchLawInputs& in)
{
    SetState(in.V, in.theta, in.q, in.phi, in.r, p_);
    SetTimeStep(in.timeStep);
    double a = Deadband(in.stick, in.deadband);

    const double upper = SetProtectionData(timeStep_, in.alphaSpeeds);
    a = a * AttitudeProtectionFactor(a) * PitchRateFactor();
    const double load = a * stickGain_;
    const double lower = std::isfinite(in.lowerLimit) ? in.lowerLimit : -1000.0;
    const double d = MaxSelect(LimitByProtection(load, upper), lower);

    const double e = d - PitchAttitudeRate() * attitudeRateGain_;
    const double integrator = AttitudeIntegrator(load, timeStep_);
    holdTerm_ = AttitudeHoldTerm(load);

    const double washout = WashoutFilter(q_);
    const double damped = e * errorGain_ - washout;
    const double summed = holdTerm_ * holdGain_ + damped + integrator;
    const double net = summed - FeedForward();
    const double command = SpeedGain() * net;

    const double recorded[kRecordedCount] = {damped,     summed,  net,   command, integrator,
                                             reference_, washout, in.stick, theta_, captured_ ? 1.0 : 0.0};
    for (int i = 0; i < kRecordedCount; ++i)
        recorded_[i] = recorded[i];
    return -command;
}

double A320_PitchNormal::ComputeFlare(double reference, double radioAltitude, const A320PitchLawInputs& in)
{
    const double ra = std::isfinite(radioAltitude) ? radioAltitude : k50Feet;
    const double ref = std::isfinite(reference) ? reference : 0.0;
    const double dt = std::isfinite(in.timeStep) && in.timeStep > 0.0 ? in.timeStep : 0.0;
    if (ra <= k30Feet)
        flareTarget_ -= 0.1 * ra * dt;
    else
        flareTarget_ = ref;
    flareTarget_ = Limit(kFlareFloor, flareTarget_, ref);
    flareActive_ = ra < k50Feet;
    return Compute(in);
}
