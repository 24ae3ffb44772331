#include "fcc/A320_PitchAlternate.h"

#include <cmath>

A320_PitchAlternate::A320_PitchAlternate()
{
    Initialise();
}

void A320_PitchAlternate::Initialise()
{
    errorGain_ = 1.0;
    holdGain_ = 4.0;
    integratorRate_ = 1.0;
    stickGain_ = 1.0;
    dampingGain_ = 0.4;
    maxAttitude_ = 60.0;
    minAttitude_ = -60.0;
    washout_ = {};
    washout_.tau1 = washout_.tau2 = 0.1;
    washout_.dt = 0.1;
    protectionLag_.tau1 = 0.3;
    protectionLag_.dt = 0.1;
}

double A320_PitchAlternate::Compute(const A320PitchLawInputs& in, bool withoutProtection)
{
    SetState(in.V, in.theta, in.q, in.phi, in.r, p_);
    SetTimeStep(in.timeStep);
    const double a = Deadband(in.stick, in.deadband);

    const double upper = SetProtectionData(timeStep_, in.alphaSpeeds);
    const double load = a * stickGain_;
    const double lower = std::isfinite(in.lowerLimit) ? in.lowerLimit : -1000.0;
    double d = load;
    if (withoutProtection) {
        protectionActive_ = false;
        lowerLimitActive_ = false;
    } else {
        d = load + LimitByProtection(load, upper) + MaxSelect(load, lower);
    }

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
