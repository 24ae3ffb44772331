/*
 * Runs the part of a pitch cycle common to its derived laws. BeginCycle stores the state and
 * returns the stick with its bounds, the derived law turns these into a demand, and Command closes
 * the loop and records the intermediate values. The bounding calls belong between the two, since
 * Command acts on the flags they set.
 */
#include "fcc/A320_PitchLaw.h"

#include <cmath>

A320_PitchLaw::A320_PitchLaw(PitchAttitudeLimits limits) : limits_(limits)
{
    Initialise();
}

void A320_PitchLaw::Initialise()
{
    errorGain_ = 1.0;
    holdGain_ = 4.0;
    integratorRate_ = 1.0;
    stickGain_ = 1.0;
    dampingGain_ = 0.4;
    maxAttitude_ = limits_.maximum;
    minAttitude_ = limits_.minimum;
    washout_ = {};
    washout_.tau1 = washout_.tau2 = 0.1;
    washout_.dt = 0.1;
    protectionLag_.tau1 = 0.3;
    protectionLag_.dt = 0.1;
}

A320_PitchLaw::StickDemand A320_PitchLaw::BeginCycle(const A320PitchLawInputs& in)
{
    SetState(in.V, in.theta, in.q, in.phi, in.r, p_);
    SetTimeStep(in.timeStep);
    StickDemand s;
    s.deflection = Deadband(in.stick, in.deadband);
    // Needs the speed SetState has just stored, so it cannot move above that call.
    s.upper = SetProtectionData(timeStep_, in.alphaSpeeds);
    s.lower = std::isfinite(in.lowerLimit) ? in.lowerLimit : -1000.0;
    return s;
}

double A320_PitchLaw::Command(const A320PitchLawInputs& in, double load, double demand)
{
    const double e = demand - PitchAttitudeRate() * attitudeRateGain_;
    // Runs before AttitudeHoldTerm because it moves the reference that the hold measures from.
    const double integrator = AttitudeIntegrator(load, timeStep_);
    holdTerm_ = AttitudeHoldTerm(load);

    const double washout = WashoutFilter(q_);
    const double damped = e * errorGain_ - washout;
    // An attitude 2 degrees below the reference adds 2 * 4 = 8 here.
    const double summed = holdTerm_ * holdGain_ + damped + integrator;
    const double net = summed - FeedForward();
    const double command = SpeedGain() * net;

    const double recorded[kRecordedCount] = {damped,     summed,  net,   command, integrator,
                                             reference_, washout, in.stick, theta_, captured_ ? 1.0 : 0.0};
    for (int i = 0; i < kRecordedCount; ++i)
        recorded_[i] = recorded[i];
    return -command;
}
