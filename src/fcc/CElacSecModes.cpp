// The ground/flight/flare mode logic of the ELAC/SEC computer and the
// weights that blend its pitch laws.
#include "fcc/CElacSec.h"

#include "foundation/Limit.h"

namespace {

// Both limits lie just above the 5.0 and 3.0 that the mode machines test with a strict comparison.
// A clamp at exactly 5.0 would keep those tests from ever passing.
constexpr double kTimerLimit = 5.1;
constexpr double kFlareTimerLimit = 3.1;

} // namespace

// Sets the timers as if the aircraft had long been airborne, so tests for more than 5 s of flight
// pass at once and no ground time lingers.
void CElacSec::FlightPresets()
{
    touchdownTimer_ = landingTimer_ = groundTransition_ = 0.0;
    flightTimer_ = kTimerLimit;
    flareTimer_ = 0.0;
    flightMode_ = autopilotEngaged_ ? kModeAutopilot : kModeFlight;
}

// The mirror of FlightPresets: the ground timers start full and the flight and flare timers empty,
// so the ground mode is not left until flightTimer_ counts again.
void CElacSec::GroundPresets()
{
    touchdownTimer_ = landingTimer_ = groundTransition_ = kTimerLimit;
    flightTimer_ = flareTimer_ = 0.0;
    flightMode_ = kModeGround;
}

// Advances the timers, then the law weights and the monitor, and only then clamps the timers and
// steps the mode. The weights therefore follow the timers and conditions directly, not the mode
// chosen in this cycle.
void CElacSec::UpdateFlightModes()
{
    const double dt = timeStep_;
    if (!onGround_) {
        // Runs down in the air instead of restarting, so a bounce costs only its own length: 2 s
        // on the ground and 0.5 s airborne leave 1.5 s. timeInFlight_ and timeOnGround_ do restart
        // at each change.
        groundTransition_ -= dt;
        timeInFlight_ += dt;
        timeOnGround_ = 0.0;
    } else {
        groundTransition_ += dt;
        timeOnGround_ += dt;
        timeInFlight_ = 0.0;
    }

    // A theta above 8 lets the flight timer run below 50 ft once airborne. Airborne below 50 ft at
    // a lower theta, the timer holds its value.
    const bool c1 = !below50Feet_ || (!onGround_ && theta_ > 8.0);
    const bool c2 = theta_ < 2.5 && groundTransition_ > 5.0;
    // The 100 s in flight keep the low height just after take-off from being taken for a flare.
    const bool c3 = below50Feet_ && timeInFlight_ > 100.0;
    const bool c5 = gearDown_ && timeInFlight_ > 100.0;
    const bool c6 = groundTransition_ > 5.0;

    if (onGround_)
        flightTimer_ = 0.0;
    else if (c1)
        flightTimer_ += dt;
    if (c2)
        touchdownTimer_ += dt;
    if (c6)
        landingTimer_ += dt;
    // Counts down as soon as the gear condition drops, so the flare fades out in the alternate law
    // instead of ending in one step.
    flareTimer_ += c5 ? dt : -dt;

    UpdateLawWeights(normalWeights_, true, c1, false, c2);
    UpdateLawWeights(alternateWeights_, false, c1, c5, c6);
    MonitorLaws();

    groundTransition_ = Limit(0.0, groundTransition_, kTimerLimit);
    flightTimer_ = Limit(0.0, flightTimer_, kTimerLimit);
    flareTimer_ = Limit(0.0, flareTimer_, kFlareTimerLimit);
    timeSinceGround_ = onGround_ ? 0.0 : timeSinceGround_ + dt;
    timeSinceFlight_ = onGround_ ? timeSinceFlight_ + dt : 0.0;

    // The direct law has no transitions of its own: ground contact alone picks the presets. A law
    // value outside the three falls back to the ground state.
    switch (pitchLaw_) {
    case kLawDirect:
        if (!onGround_)
            FlightPresets();
        else
            GroundPresets();
        break;
    case kLawAlternate:
        AlternateModeMachine();
        break;
    case kLawNormal:
        NormalModeMachine(c3, !below50Feet_);
        break;
    default:
        GroundPresets();
        break;
    }
}

// Steps at most one stage per cycle, except that FlightPresets may select the autopilot mode
// directly.
void CElacSec::NormalModeMachine(bool flare, bool above50)
{
    switch (flightMode_) {
    case kModeGround:
        if (flightTimer_ > 0.0)
            flightMode_ = kModeTakeOff;
        break;
    case kModeTakeOff:
        if (flightTimer_ > 5.0)
            FlightPresets();
        break;
    case kModeFlight:
        // The tests are ordered by rising priority, as a later one overwrites an earlier: ground
        // contact beats the autopilot, which beats the flare.
        if (flare)
            flightMode_ = kModeFlare;
        if (autopilotEngaged_)
            flightMode_ = kModeAutopilot;
        if (onGround_)
            flightMode_ = kModeGround;
        break;
    case kModeFlare:
    case kModeFlareGround:
        // Here too the last match wins: touchdownTimer_ leads to landing even if the height test
        // has just chosen flight.
        if (timeOnGround_ > 0.9)
            flightMode_ = kModeFlareGround;
        if (above50)
            flightMode_ = kModeFlight;
        if (touchdownTimer_ > 0.0)
            flightMode_ = kModeLanding;
        break;
    case kModeLanding:
        if (touchdownTimer_ > 5.0)
            GroundPresets();
        if (flightTimer_ > 5.0)
            FlightPresets();
        break;
    case kModeAutopilot:
        if (autopilotEngaged_)
            break;
        // On disengagement the mode is rebuilt from the timers. A groundTransition_ of 5.1 gives
        // ground and 2.0 gives landing; with that timer at 0, a flightTimer_ of 2.0 gives
        // take-off.
        if (groundTransition_ > 5.0)
            GroundPresets();
        else if (groundTransition_ > 0.0)
            flightMode_ = kModeLanding;
        else if (flightTimer_ > 5.0)
            FlightPresets();
        else if (flightTimer_ > 0.0)
            flightMode_ = kModeTakeOff;
        else
            FlightPresets();
        break;
    default:
        break;
    }
    groundFraction_ = Limit(0.0, groundTransition_ / 5.0, 1.0);
    flightFraction_ = Limit(0.0, flightTimer_ / 5.0, 1.0);
    flareFraction_ = 0.0;
}

// Same idea as NormalModeMachine, but the flare follows the gear-driven flareTimer_ instead of the
// 50 ft height, and the ground side settles after 3 s instead of 5 s.
void CElacSec::AlternateModeMachine()
{
    switch (flightMode_) {
    case kModeGround:
        if (flightTimer_ > 0.0)
            flightMode_ = kModeTakeOff;
        break;
    case kModeTakeOff:
        if (flightTimer_ > 5.0)
            flightMode_ = kModeFlight;
        break;
    case kModeFlight:
        if (flareTimer_ > 0.0)
            flightMode_ = kModeFlare;
        if (autopilotEngaged_)
            flightMode_ = kModeAutopilot;
        break;
    case kModeFlare:
        if (flareTimer_ > 3.0)
            flightMode_ = kModeFlareGround;
        break;
    case kModeFlareGround:
        if (landingTimer_ > 0.0)
            flightMode_ = kModeLanding;
        break;
    case kModeLanding:
        if (landingTimer_ > 3.0)
            flightMode_ = kModeGround;
        if (flightTimer_ > 5.0)
            flightMode_ = kModeFlight;
        break;
    case kModeAutopilot:
        if (autopilotEngaged_)
            break;
        if (groundTransition_ > 3.0)
            GroundPresets();
        else if (groundTransition_ > 0.0)
            flightMode_ = kModeLanding;
        else if (flareTimer_ > 3.0)
            flightMode_ = kModeFlareGround;
        else if (flareTimer_ > 0.0)
            flightMode_ = kModeFlare;
        else
            FlightPresets();
        break;
    default:
        break;
    }
    groundFractionAlternate_ = Limit(0.0, groundTransition_ / 3.0, 1.0);
    flightFraction_ = Limit(0.0, flightTimer_ / 5.0, 1.0);
    flareFraction_ = Limit(0.0, flareTimer_ / 3.0, 1.0);
}

// takeOff and touchdown are latches that stay set until a branch below clears them; flareEntry and
// flareExit are worked out afresh in each call.
void CElacSec::UpdateLawWeights(ElacLawWeights& w, bool normal, bool a, bool b, bool c)
{
    const double dt = timeStep_;
    const bool big = timeInFlight_ > 50.0;

    w.takeOff = a || w.takeOff;
    if (normal) {
        w.flareEntry = below50Feet_ && big;
        w.flareExit = !below50Feet_ && big && w.flare > 0.0;
    } else {
        w.flareEntry = b && big;
        w.flareExit = !b && big && w.flareEntry;
    }
    // Only a flare weight above 0.9 arms the fade to direct, so ground contact without a developed
    // flare does not start it.
    w.touchdown = (c && w.flare > 0.9) || w.touchdown;

    // Catches a fade that has not finished: after 30 s in flight any direct weight above 0.01 is
    // replaced by full flight weight.
    if (timeInFlight_ > 30.0 && w.direct > 0.01) {
        w.flight = 1.0;
        w.direct = w.flare = 0.0;
        w.takeOff = false;
    }
    if (below50Feet_ && onGround_)
        w.takeOff = false;
    // The same catch on the ground, where 8 s with flare weight left over force the direct law.
    if (timeOnGround_ > 8.0 && w.flare > 0.01) {
        w.direct = 1.0;
        w.flare = w.flight = 0.0;
        w.touchdown = false;
    }

    if (w.flareExit) {
        w.flare -= dt;
        w.flight += dt;
        w.direct = 0.0;
    }
    // Take-off and touchdown move 0.2 per second, a full fade in 5 s, while the flare moves 1.0
    // per second. The blocks add up: with takeOff still latched, flareEntry raises the flare
    // weight by a net 0.8 per second.
    if (w.touchdown) {
        w.flare -= 0.2 * dt;
        w.flight -= 0.2 * dt;
        w.direct += 0.2 * dt;
    }
    if (w.takeOff) {
        w.flight += 0.2 * dt;
        w.direct -= 0.2 * dt;
        w.flare -= 0.2 * dt;
    }
    if (w.flareEntry) {
        w.flare += dt;
        w.flight -= dt;
        w.direct = 0.0;
    }
    // The latches go on adding after a fade is complete, so these limits are what end it. Each
    // weight is limited separately and the sum is not rescaled to 1.
    w.direct = Limit(0.0, w.direct, 1.0);
    w.flare = Limit(0.0, w.flare, 1.0);
    w.flight = Limit(0.0, w.flight, 1.0);
}
