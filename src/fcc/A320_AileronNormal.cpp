/*
 * Computes the roll command in two ways. A320_RollNormal picks on each call between flying the
 * stick demand, scaled down near the bank limit, and holding a bank reference. A320_AileronNormal
 * closes a loop on the bank error in ComputeRateBank or passes the stick through in ComputeDirect;
 * FilterRollRate has to run first in a cycle, as ComputeRateBank reads the rate it stored. Both
 * classes negate their result at the end.
 */
#include "fcc/A320_AileronNormal.h"

#include "foundation/Limit.h"
#include "foundation/ShownValue.h"

#include <cmath>

namespace {

constexpr double kDefaultBank = 33.0;
constexpr double kStickLimit = 88.0;
constexpr double kAileronLimit = 67.0;

FilterParameters RollWashoutParameters()
{
    FilterParameters parameters = {};
    parameters.kind = kFilterWashout;
    parameters.tau1 = 0.1;
    parameters.tau2 = 0.1;
    parameters.dt = 0.1;
    return parameters;
}

double ValidStep(double dt)
{
    return std::isfinite(dt) && dt > 0.0 ? dt : 0.0;
}

} // namespace

A320_RollNormal::A320_RollNormal() : rollWashout_(RollWashoutParameters())
{
    Initialise();
}

void A320_RollNormal::Initialise()
{
    rollWashout_.SetState(0.0);
    washedRollRate_ = 0.0;
    bankIntegratorGain_ = 0.0001;
    bankErrorGain_ = 1.0;
    rollRateGain_ = 0.2;
    protectionLag_.tau1 = 0.3;
    maxBank_ = kDefaultBank;
    minBank_ = -kDefaultBank;
    firstCycle_ = true;
}

// Hides BaseClaw's non-virtual function, so a call through a BaseClaw reference leaves
// rollWashout_ as it was.
void A320_RollNormal::ResetBank(double phi)
{
    BaseClaw::ResetBank(phi);
    rollWashout_.SetState(0.0);
}

double A320_RollNormal::Compute(double stick, const A320RollLawInputs& in)
{
    SetState(in.V, theta_, q_, in.phi, in.r, in.p);
    SetTimeStep(in.timeStep);
    washedRollRate_ = rollWashout_.Filter(p_, timeStep_);
    if (!std::isfinite(washedRollRate_)) {
        rollWashout_.SetState(0.0);
        washedRollRate_ = 0.0;
    }
    const double s = FiniteOrZero(stick);
    double a = Deadband(s, in.deadband);

    // Works against the bank limits left by the previous call, because this cycle's are set
    // further down.
    a *= BankProtectionFactor(a);
    const double damping = p_ * rollRateGain_;

    // With the stick inside the deadband the limit is 33: released at a bank of 50, the clamp in
    // the hold branch pulls the reference back to 33.
    const double limit = std::fabs(s) > in.deadband ? FiniteOrZero(in.bankLimit) : kDefaultBank;
    maxBank_ = limit;
    minBank_ = -limit;

    double command = 0.0;
    if (std::fabs(a) > in.deadband) {
        // The reference tracks the bank during a demand, so a later hold has no old target or
        // integral to return to.
        bankReference_ = bankReference2_ = Limit(minBank_, phi_, maxBank_);
        bankIntegrator_ = 0.0;
        command = a - damping;
    } else {
        if (firstCycle_) {
            bankReference_ = bankReference2_ = 0.0;
            firstCycle_ = false;
        }
        bankReference_ = Limit(minBank_, bankReference_, maxBank_);
        bankReference2_ = Limit(minBank_, bankReference2_, maxBank_);
        if (in.resetBank)
            bankReference_ = bankReference2_ = 0.0;
        // Holding damps harder than a demand does: at a roll rate of 5, 1 + 5 = 6 is taken off
        // instead of 1.
        command = BankHoldTerm() + BankIntegrator(timeStep_) - damping - p_;
    }
    return -(SpeedGain() * command);
}

A320_AileronNormal::A320_AileronNormal() : rollWashout_(RollWashoutParameters())
{
    Initialise();
}

void A320_AileronNormal::Initialise()
{
    rollWashout_.SetState(0.0);
    washedRollRate_ = 0.0;
    rateGain_ = 2.0;
    integratorGain_ = 0.002;
    outputGain_ = 1.0;
    aileronIntegrator_ = 0.0;
}

double A320_AileronNormal::FilterRollRate(double p, double timeStep)
{
    washedRollRate_ = rollWashout_.Filter(FiniteOrZero(p), ValidStep(timeStep));
    if (!std::isfinite(washedRollRate_)) {
        rollWashout_.SetState(0.0);
        washedRollRate_ = 0.0;
    }
    return washedRollRate_;
}

double A320_AileronNormal::ComputeRateBank(double stick, const A320RollLawInputs& in)
{
    SetState(in.V, theta_, q_, in.phi, in.r, in.p);
    const double target = Limit(-kStickLimit, FiniteOrZero(stick), kStickLimit);
    const double e = washedRollRate_ * rateGain_ + (target - phi_);
    // The gain applies per call, not per second: an error of 10 adds 0.02, until the clamp at 5.
    const double next = aileronIntegrator_ + e * integratorGain_;
    if (std::isfinite(next))
        aileronIntegrator_ = Limit(-5.0, next, 5.0);
    const double command = -(e + aileronIntegrator_) * RollSpeedGain() * outputGain_;
    return Limit(-kAileronLimit, command, kAileronLimit);
}

double A320_AileronNormal::ComputeDirect(double stick, const A320RollLawInputs& in)
{
    SetState(in.V, theta_, q_, in.phi, in.r, in.p);
    // At 100 m/s RollSpeedGain is 0.5, so a stick of 88 gives -44; at standstill -88 is cut to
    // -67.
    const double command = -Limit(-kStickLimit, FiniteOrZero(stick), kStickLimit) * RollSpeedGain();
    return Limit(-kAileronLimit, command, kAileronLimit);
}
