/*
 * Supplies the gains, limiters, filters and holds from which the derived laws build their
 * commands, working on state kept in members. A pitch cycle stores its inputs and protection data,
 * bounds the demand, then runs AttitudeIntegrator and AttitudeHoldTerm. That order matters: the
 * bounding calls set flags the later two read, and the integrator moves the reference the hold
 * uses. Integrators drop a step that is not finite, since a stored NaN would persist into later
 * cycles.
 */
#include "fcc/BaseClaw.h"

#include "foundation/ConfigControl.h"
#include "foundation/Limit.h"
#include "foundation/ShownValue.h"
#include "foundation/Units.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double k190Knots = 190.0 * kMetresPerSecondPerKnot;
constexpr double k300Knots = 300.0 * kMetresPerSecondPerKnot;
// The most the speed trend may lead the margin above 1.1 x stall speed by. A
// few m/s would let a firm deceleration carry the speed through it before the
// demand is cut; 40 m/s covers the strongest deceleration a pull can give.
constexpr double kMaxTrendLead = 40.0;

} // namespace

BaseClaw::BaseClaw()
{
    washout_.tau1 = washout_.tau2 = 0.1;
    washout_.dt = 0.1;
    protectionLag_.tau1 = 0.3;
    protectionLag_.dt = 0.1;
    protectionLag_.y = 1.0;  // no bank protection acting before the first cycle
    // Nothing computed yet: the protection stays invalid.
    alphaSpeeds_.stall110 = -1.0;
}

void BaseClaw::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, nullptr,
                        {"%Z% QN-P-0023 QN-P-0023-01-7006:01 BaseClaw.h $Revision: 1.4 $",
                         "%Z% QN-P-0023 QN-P-0023-01-7006:02 A320_PitchAlternate.cpp $Revision: 1.6 $"});
}

void BaseClaw::SetState(double V, double theta, double q, double phi, double r, double p)
{
    V_ = FiniteOrZero(V);
    theta_ = FiniteOrZero(theta);
    q_ = FiniteOrZero(q);
    phi_ = FiniteOrZero(phi);
    r_ = FiniteOrZero(r);
    p_ = FiniteOrZero(p);
}

void BaseClaw::SetTimeStep(double timeStep)
{
    timeStep_ = std::isfinite(timeStep) && timeStep > 0.0 ? timeStep : 0.0;
    washout_.dt = timeStep_;
    protectionLag_.dt = timeStep_;
}

void BaseClaw::SetThresholds(double deadband, double threshold)
{
    deadband_ = deadband;
    threshold_ = threshold;
}

void BaseClaw::ResetIntegrator(double theta)
{
    reference_ = reference2_ = FiniteOrZero(theta);
    integrator_ = 0.0;
}

void BaseClaw::ResetBank(double phi)
{
    bankReference_ = bankReference2_ = FiniteOrZero(phi);
    bankIntegrator_ = 0.0;
    washout_.s = 0.0;
}

void BaseClaw::SetTrendTerm(double value)
{
    trendTerm_ = FiniteOrZero(value);
}

double BaseClaw::SetProtectionData(double, const FccAlphaSpeeds& alphaSpeeds)
{
    alphaSpeeds_ = alphaSpeeds;
    // A negative stall110 marks speeds not yet computed, as the constructor sets it.
    if (std::isfinite(alphaSpeeds_.stall110) && alphaSpeeds_.stall110 >= 0.0) {
        // The first gain is -1, so the margin is V less stall110. At V 70, stall110 60 and a trend
        // of -2 it is 10, less a lead of 16, giving -6; a positive trend raises the limit by at
        // most 1.
        protectionLimit_ =
            (alphaSpeeds_.stall110 - V_) * protectionGains_[0] - Limit(-1.0, protectionGains_[1] * trendTerm_, kMaxTrendLead);
        protectionValid_ = true;
    } else {
        protectionLimit_ = 0.0;
        protectionValid_ = false;
    }
    return protectionLimit_;
}

double BaseClaw::Deadband(double stick, double deadband) const
{
    const double s = FiniteOrZero(stick);
    if (s > -deadband && s < deadband)
        return 0.0;
    // Subtracting the band avoids a step at its edge: 0.5 with a band of 0.1 gives 0.4.
    return s >= 0.0 ? s - deadband : s + deadband;
}

double BaseClaw::SpeedGain() const
{
    // Gives 0.8 up to 100 m/s, 0.5 at 200 m/s and 0.1 from about 333 m/s.
    return Limit(0.1, 1.1 - 0.003 * V_, 0.8);
}

double BaseClaw::RollSpeedGain() const
{
    // Gives 1 at standstill, 0.5 at 100 m/s and 0.1 from 180 m/s.
    return Limit(0.1, 1.0 - 0.005 * V_, 1.0);
}

double BaseClaw::LowSpeedGain() const
{
    double gain = 1.0;
    if (V_ <= k300Knots) {
        if (V_ < k190Knots)
            gain = 1.0 + (k190Knots - V_) / 22.0;
    } else {
        gain = 1.0 - 0.5 * Limit(0.0, V_ - 3.0, 1.0);
    }
    return Limit(0.5, gain, 3.0);
}

// Fades a demand out over the last 5 degrees before a limit: at 28 of 30 degrees a nose-up demand
// keeps 0.4. A demand back towards level passes in full.
double BaseClaw::AttitudeProtectionFactor(double demand) const
{
    double factor = 1.0;
    if (theta_ > 0.0 && demand > 0.0)
        factor = (maxAttitude_ - theta_) * 0.2;
    else if (theta_ <= 0.0 && demand < 0.0)
        factor = (theta_ - minAttitude_) * 0.2;
    return Limit(0.0, factor, 1.0);
}

double BaseClaw::PitchRateFactor() const
{
    return Limit(0.0, pitchRateLimit_ - std::fabs(q_), 1.0);
}

double BaseClaw::LimitByProtection(double x, double limit)
{
    if (!protectionValid_) {
        protectionActive_ = false;
        return x;
    }
    recordedLimit_ = limit;
    protectionActive_ = limit <= x;
    return protectionActive_ ? limit : x;
}

double BaseClaw::MaxSelect(double x, double limit)
{
    lowerLimitActive_ = limit >= x;
    return lowerLimitActive_ ? limit : x;
}

double BaseClaw::PitchAttitudeRate() const
{
    const double phi = phi_ * kDegToRad;
    // This is the rate of the pitch angle itself: with wings level it equals q, and in a bank the
    // yaw rate takes part.
    return std::cos(phi) * q_ - std::sin(phi) * r_;
}

// reference2_ keeps the captured attitude, and reference_ is reloaded from it while holding. The
// clamp comes last, so a stick released beyond a limit holds the limit. During the flare the
// target replaces both.
void BaseClaw::CaptureAttitude(bool follow)
{
    if (flareActive_) {
        reference_ = reference2_ = flareTarget_;
    } else if (follow) {
        reference_ = reference2_ = theta_;
        captured_ = true;
    } else {
        reference_ = reference2_;
    }
    reference_ = Limit(minAttitude_, reference_, maxAttitude_);
    reference2_ = Limit(minAttitude_, reference2_, maxAttitude_);
}

double BaseClaw::AttitudeIntegrator(double demand, double timeStep)
{
    // Recapturing under an active limit leaves no old attitude to pull back to when the limit lets
    // go.
    if (protectionActive_ || lowerLimitActive_)
        CaptureAttitude(true);
    if (std::fabs(demand) <= deadband_) {
        CaptureAttitude(false);
        const double next = integrator_ + (reference_ - theta_) * integratorRate_ * timeStep;
        if (std::isfinite(next))
            integrator_ = Limit(-4.0, next, 4.0);
    } else {
        CaptureAttitude(true);
        // Bleeds off towards 0 without passing it.
        const double step = timeStep * integratorRate_ * 0.1;
        if (std::isfinite(step))
            integrator_ = integrator_ > 0.0 ? std::max(0.0, integrator_ - step) : std::min(0.0, integrator_ + step);
    }
    return integrator_;
}

double BaseClaw::AttitudeHoldTerm(double demand) const
{
    // The term is 0 under the protection, so the hold does not work against the capped demand.
    if (std::fabs(demand) <= deadband_ && !protectionActive_)
        return Limit(-30.0, reference_ - theta_, 30.0);
    return 0.0;
}

double BaseClaw::WashoutFilter(double q)
{
    // The leading :: selects the free filter function, which this member's name would otherwise
    // hide.
    const double v = ::WashoutFilter(FiniteOrZero(q), &washout_);
    if (!std::isfinite(washout_.s))
        washout_.s = 0.0;
    return v * dampingGain_;
}

double BaseClaw::BankProtectionFactor(double stick)
{
    // Looks 3 s ahead: a bank of 25 rolling at 2.5 counts as 32.5, which leaves a factor of 0.5
    // against a limit of 33.
    const double lead = 3.0 * p_;
    double factor = 1.0;
    if (phi_ > 0.0 && stick > 0.0)
        factor = maxBank_ - (lead + phi_);
    else if (phi_ <= 0.0 && stick < 0.0)
        factor = (lead + phi_) - minBank_;
    const double lagged = FirstOrderLag(Limit(0.0, factor, 1.0), &protectionLag_);
    // Returns to no reduction, since a lag state that is not finite would carry into the next
    // cycle.
    if (!std::isfinite(lagged))
        protectionLag_.y = 1.0;
    return protectionLag_.y;
}

double BaseClaw::BankIntegrator(double timeStep)
{
    // An error of 10 degrees adds 0.001 per second with the default gains, a slow trim beside
    // BankHoldTerm, which answers the same error with 10.
    const double next = bankIntegrator_ + (bankReference_ - phi_) * bankErrorGain_ * bankIntegratorGain_ * timeStep;
    if (std::isfinite(next))
        bankIntegrator_ = Limit(-20.0, next, 20.0);
    return bankIntegrator_;
}

double BaseClaw::BankHoldTerm() const
{
    return Limit(-33.0, (bankReference2_ - phi_) * bankErrorGain_, 33.0);
}
