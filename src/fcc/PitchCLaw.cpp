/*
 * Turns a pitch demand into an elevator command along a normal or a direct path, and separately
 * derives a stabiliser trim output from a pitch command. Both paths first store the cycle's speed,
 * attitude and rates in members, which the gain, attitude-rate and softening helpers then read, so
 * those helpers must run after the stores. Inside the laws positive means nose up; the sign flips
 * only on return. UpdateTouchdownBias must run before ComputeDirect for its bias to count in the
 * same cycle. The trim keeps its own state between calls and shares none with the laws.
 */
#include "fcc/PitchCLaw.h"

#include "foundation/ConfigControl.h"
#include "foundation/Limit.h"
#include "foundation/Units.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kRevisionHeader = "%Z% QN-P-0001-02 QN-P-0001-02-7010:12 PitchCLaw.h $Revision: 1.6 $";
const char* const kRevisionSource = "%Z% QN-P-0001-02 QN-P-0001-02-7010:13 PitchCLaw.cpp $Revision: 1.9 $";
const char* const kRevisionTrim = "%Z% QN-P-0001-02 QN-P-0001-02-7010:21 FccStabTrim.cpp $Revision: 1.2 $";

constexpr double kErrorGain = 2.0;
constexpr double kDampingGain = 1.0;
constexpr double kHoldGain = 4.0;
constexpr double kStickGain = 0.2;
constexpr double kThetaDotGain = 0.25;
constexpr double kAutopilotGain = 0.22;
constexpr double kDirectStickGain = 1.0;
constexpr double kIntegratorRate = 1.0;
constexpr double kNeutralLoad = 0.001;
constexpr double kCommandLimit = 30.0;
constexpr double k190Knots = 190.0 * kMetresPerSecondPerKnot;

// Trim bounds and outputs.
constexpr double kTrimUpperBound = 10.0;
constexpr double kTrimLowerBound = -10.0;
constexpr double kTrimAtUpper = -0.1;
constexpr double kTrimAtLower = 0.1;
constexpr double kTrimWait = 10.0;

} // namespace

PitchCLaw::PitchCLaw()
{
    Initialise();
}

void PitchCLaw::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, nullptr, {kRevisionHeader, kRevisionSource, kRevisionTrim});
}

void PitchCLaw::Initialise()
{
    // The protections flag belongs to the mode logic, which sets it every cycle.
    const bool protections = protectionsEnabled_;
    for (double& v : recorded_)
        v = 0.0;
    stickSync_ = 0.0;
    maxAttitude_ = 30.0;
    minAttitude_ = -15.0;
    limitedCommand_ = 0.0;
    upperLimitActive_ = false;
    protectionsEnabled_ = protections;
    q_ = r_ = V_ = theta_ = phi_ = 0.0;
    // Clears the filter's history too, so the time constants have to be set again afterwards.
    washout_ = {};
    washout_.tau1 = 0.1;
    washout_.tau2 = 0.1;
    autopilotMax_ = 30.0;
    autopilotMin_ = -15.0;
    reference_ = reference2_ = integrator_ = holdTerm_ = 0.0;
    directTimer_ = 0.0;
    touchdownTimer_ = touchdownBias_ = 0.0;
    softeningActive_ = false;
    trimState_ = 1;
    trimThreshold_ = 0.0;
    trimRate_ = 0.0;
    trimAccumulator_ = 0.0;
    trimResetRequest_ = false;
    trimOutput_ = 0.0;
    trimTimer_ = 0.0;
}

void PitchCLaw::Reset()
{
    Initialise();
    trimTimer_ = 0.0;
}

void PitchCLaw::ResetIntegrator(double theta)
{
    // Both references are set, since Hold copies the second over the first and would bring back an
    // old attitude.
    reference_ = reference2_ = std::isfinite(theta) ? theta : 0.0;
    integrator_ = 0.0;
    directTimer_ = 0.0;
}

void PitchCLaw::SetAutopilotLimits(double maximum, double minimum)
{
    autopilotMax_ = maximum;
    autopilotMin_ = minimum;
}

double PitchCLaw::SpeedGain() const
{
    // Full gain up to 100 m/s, 0.7 at 200 m/s and the 0.1 floor from 400 m/s. The floor also keeps
    // the division in GetStickSync away from zero.
    return Limit(0.1, 1.3 - 0.003 * V_, 1.0);
}

double PitchCLaw::LowSpeedGain() const
{
    // 190 knots is about 97.7 m/s; the gain is 2 at 22 m/s below that and reaches its cap of 3 at
    // 44 m/s below.
    const double gain = V_ <= k190Knots ? 1.0 + (k190Knots - V_) / 22.0 : 1.0;
    return Limit(1.0, gain, 3.0);
}

double PitchCLaw::PitchAttitudeRate() const
{
    const double phi = phi_ * kDegToRad;
    // Rate of change of the pitch angle from the body rates: with wings level it equals q, while
    // in a bank part of the yaw rate counts against it.
    return (std::cos(phi) * q_ * kDegToRad - std::sin(phi) * r_ * kDegToRad) * kRadToDeg;
}

double PitchCLaw::MinSelect(double x, double limit)
{
    // Besides choosing the smaller value, this records whether the limit won; ComputeNormal uses
    // the flag to suspend attitude hold.
    upperLimitActive_ = limit <= x;
    return upperLimitActive_ ? limit : x;
}

// Softens a demand towards an attitude limit: zero at the limit, full five
// degrees inside it.
double PitchCLaw::AttitudeLimitFactor(double maximum, double minimum, double demand) const
{
    // Only a demand leading further from level is softened, so recovery keeps full authority. With
    // a maximum of 30 and pitch at 27, a nose-up demand is scaled by 0.6.
    double factor = 1.0;
    if (theta_ > 0.0 && demand > 0.0)
        factor = (maximum - theta_) * 0.2;
    else if (theta_ <= 0.0 && demand < 0.0)
        factor = (theta_ - minimum) * 0.2;
    return Limit(0.0, factor, 1.0);
}

void PitchCLaw::Capture()
{
    reference_ = reference2_ = theta_;
}

void PitchCLaw::Hold()
{
    reference_ = reference2_;
}

double PitchCLaw::ComputeNormal(double stick, double timeStep, double upperLimit, double lowerLimit, double V,
                                double theta, double q, double phi, double r)
{
    V_ = V;
    theta_ = theta;
    q_ = q;
    phi_ = phi;
    r_ = r;
    washout_.dt = timeStep;

    double a = stick;
    if (protectionsEnabled_)
        a *= AttitudeLimitFactor(maxAttitude_, minAttitude_, a);
    const double load = a * kStickGain;
    // The lower limit is applied last, so it wins if the two limits cross.
    const double selected = std::max(MinSelect(load, upperLimit), lowerLimit);
    const double attitudeRate = PitchAttitudeRate();
    const double error = selected - attitudeRate * kThetaDotGain;

    // With the stick gain of 0.2, neutral means a softened stick within 0.005 of zero.
    const bool neutral = std::fabs(load) <= kNeutralLoad;
    if (upperLimitActive_)
        Capture();
    // While the stick is deflected the reference follows the attitude, so on release the hold
    // starts from the attitude of the last deflected cycle.
    if (!neutral) {
        Capture();
        // Bleeds off towards 0 without passing it.
        const double step = timeStep * kIntegratorRate;
        if (integrator_ > 0.0)
            integrator_ = std::max(0.0, integrator_ - step);
        else
            integrator_ = std::min(0.0, integrator_ + step);
    } else {
        Hold();
        // The integrator removes a lasting hold error, bounded to 4 either way; a non-finite step
        // is dropped because it would otherwise persist into later cycles.
        const double next = integrator_ + (reference_ - theta_) * kIntegratorRate * timeStep;
        if (std::isfinite(next))
            integrator_ = Limit(-4.0, next, 4.0);
    }
    // A stick released at 34 degrees therefore holds 30, not 34.
    reference_ = Limit(minAttitude_, reference_, maxAttitude_);
    reference2_ = Limit(minAttitude_, reference2_, maxAttitude_);

    // The hold must not oppose a pilot's demand or an active upper limit, so it drops out in both
    // cases.
    holdTerm_ = (!neutral || upperLimitActive_) ? 0.0 : Limit(-30.0, reference_ - theta_, 30.0);
    const double damped = error * kErrorGain - WashoutFilter(q_, &washout_) * kDampingGain;
    const double summed = holdTerm_ * kHoldGain + damped + integrator_;
    const double command = summed * SpeedGain();
    // Stored before the 30-degree clamp and with nose up positive, as GetStickSync needs it.
    limitedCommand_ = command;

    const double cosPhi = std::cos(phi_ * kDegToRad);
    const double recorded[kRecordedCount] = {stick,     load,    upperLimit, lowerLimit,
                                             selected,  attitudeRate, reference_, error,
                                             damped,    summed,  summed - 0.0, command,
                                             WashoutFilter(q_, &washout_), 1.0 - cosPhi * cosPhi};
    for (int i = 0; i < kRecordedCount; ++i)
        recorded_[i] = recorded[i];
    return -Limit(-kCommandLimit, command, kCommandLimit);
}

double PitchCLaw::ComputeDirect(double demand, double timeStep, const FccAircraftState& state,
                                bool autopilotEngaged)
{
    V_ = state.airspeed;
    theta_ = state.pitch;
    q_ = state.pitchRate;
    phi_ = state.roll;
    r_ = state.yawRate;
    washout_.dt = timeStep;
    directTimer_ += timeStep;

    double d = 0.0;
    double factor = 1.0;
    if (autopilotEngaged) {
        // The autopilot demand has a smaller gain, raised at low speed: a demand of 10 at 100 m/s
        // gives 2.2 before bias, softening and damping.
        d = demand * kAutopilotGain * LowSpeedGain() + touchdownBias_;
        factor = AttitudeLimitFactor(autopilotMax_, autopilotMin_, demand);
    } else {
        d = demand * kDirectStickGain + touchdownBias_;
    }
    // The softening factor scales the touchdown bias as well as the demand.
    d = MinSelect(d * factor, 1000.0);
    const double command =
        Limit(-kCommandLimit, (d - WashoutFilter(q_, &washout_) * kDampingGain) * SpeedGain(), kCommandLimit);
    softeningActive_ = factor < 1.0;
    return -command;
}

double PitchCLaw::GetStickSync()
{
    // Runs the error path backwards to the stick that gives the last normal-law command: a command
    // of 4 at full speed gain gives 4 / 2 / 0.2 = 10.
    stickSync_ = limitedCommand_ / SpeedGain() / kErrorGain / kStickGain;
    return stickSync_;
}

void PitchCLaw::UpdateTouchdownBias(bool belowTenFeet, double timeStep)
{
    // Going back above ten feet discards the bias at once, so the next touchdown starts a full
    // sequence.
    if (!belowTenFeet) {
        touchdownTimer_ = 0.0;
        touchdownBias_ = 0.0;
        return;
    }
    // Nose down for the first seconds on the ground, then back to neutral.
    if (touchdownTimer_ <= 20.0) {
        touchdownBias_ -= 1.0 * timeStep;
        touchdownTimer_ += timeStep;
    } else {
        touchdownBias_ += timeStep;
    }
    // At one degree per second the bias reaches -8 after 8 s, stays there until the timer passes
    // 20 s, then is back at 0 about 8 s later.
    touchdownBias_ = Limit(-8.0, touchdownBias_, 0.0);
}

double PitchCLaw::ComputeStabTrim(bool clean, double pitchCommand, double timeStep, double phi)
{
    // Start lies above stop to give hysteresis: when clean, 1.2 starts the trim, 0.9 lets it go on
    // and 0.7 stops it.
    const double start = clean ? 1.0 : 1.4;
    const double stop = clean ? 0.8 : 1.1;
    const double bankLimit = clean ? 10.0 : 15.0;

    switch (trimState_) {
    case 1:
        trimThreshold_ = start;
        if (std::fabs(pitchCommand) > trimThreshold_) {
            trimRate_ = pitchCommand > 0.0 ? 2.0 : -2.0;
            trimResetRequest_ = false;
        }
        trimTimer_ = 0.0;
        break;
    case 0:
    case 2:
        trimThreshold_ = stop;
        if (std::fabs(pitchCommand) < trimThreshold_) {
            trimRate_ = 0.0;
            trimResetRequest_ = true;
            trimTimer_ = 0.0;
        }
        trimTimer_ += timeStep;
        // Ends a trim output after ten seconds even if the command stays large; accumulation must
        // then begin again from zero.
        if (trimTimer_ > kTrimWait) {
            trimRate_ = 0.0;
            trimResetRequest_ = true;
            trimTimer_ = 0.0;
        }
        break;
    default:
        trimThreshold_ = 10.0;
        break;
    }

    const bool bankExceeded = std::fabs(phi) > bankLimit;
    // The request stays set until a command exceeds the start threshold in state 1, which keeps
    // the accumulator at zero meanwhile.
    if (trimResetRequest_) {
        trimAccumulator_ = 0.0;
        trimState_ = 1;
        trimOutput_ = 0.0;
    } else if (trimState_ == 1) {
        const double next = trimAccumulator_ + timeStep * trimRate_;
        if (std::isfinite(next))
            trimAccumulator_ = next;
    }
    // At a rate of 2 the bound is crossed after just over 5 s. The accumulator then stands still
    // beyond it, so this test passes again each cycle and the bank limit can withhold or restore
    // the output while waiting.
    if (trimAccumulator_ > kTrimUpperBound) {
        trimOutput_ = bankExceeded ? 0.0 : kTrimAtUpper;
        trimState_ = 0;
    } else if (trimAccumulator_ < kTrimLowerBound) {
        trimOutput_ = bankExceeded ? 0.0 : kTrimAtLower;
        trimState_ = 2;
    }
    return trimOutput_;
}
