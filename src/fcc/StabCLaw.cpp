/*
 * Waits for a pitch command beyond a start threshold, accumulates at a fixed rate of 2 either way,
 * and gives a fixed small output once a bound of 1 is passed. The output then holds until the
 * command falls below the lower stop threshold or the wait time runs out, and a reset returns to
 * accumulating.
 */
#include "fcc/StabCLaw.h"

#include "foundation/ConfigControl.h"
#include "foundation/Limit.h"

#include <cmath>

namespace {

constexpr double kWait = 10.0;
constexpr double kAccumulatorLimit = 15.0;

} // namespace

StabCLaw::StabCLaw()
{
    Initialise();
}

void StabCLaw::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, nullptr, {"%Z% QN-P-0023 QN-P-0023-01-7009:01 StabCLaw.cpp $Revision: 1.3 $"});
}

void StabCLaw::Initialise()
{
    state_ = 1;
    threshold_ = 0.0;
    trimRate_ = 0.0;
    accumulator_ = 0.0;
    resetRequest_ = true;
    output_ = 0.0;
    timer_ = 0.0;
}

double StabCLaw::Compute(bool clean, double pitchCommand, double timeStep, double bank)
{
    // Start lies above stop in both configurations, so a command hovering near one threshold does
    // not toggle the law.
    startThreshold_ = clean ? 1.0 : 1.2;
    stopThreshold_ = clean ? 0.8 : 1.0;
    const double bankLimit = clean ? 10.0 : 15.0;
    const double command = std::isfinite(pitchCommand) ? pitchCommand : 0.0;
    // A bad or negative step counts as zero, which freezes the accumulator and timer.
    const double dt = std::isfinite(timeStep) && timeStep > 0.0 ? timeStep : 0.0;

    switch (state_) {
    case 1:
        threshold_ = startThreshold_;
        if (std::fabs(command) > threshold_) {
            trimRate_ = command > 0.0 ? 2.0 : -2.0;
            resetRequest_ = false;
        }
        timer_ = 0.0;
        break;
    case 0:
    case 2:
        threshold_ = stopThreshold_;
        if (std::fabs(command) < threshold_) {
            trimRate_ = 0.0;
            resetRequest_ = true;
            timer_ = 0.0;
        }
        timer_ += dt;
        if (timer_ > kWait) {
            trimRate_ = 0.0;
            resetRequest_ = true;
            timer_ = 0.0;
        }
        break;
    default:
        threshold_ = 10.0;
        break;
    }

    // Written as a negated test so that a NaN bank counts as exceeded.
    const bool bankExceeded = !(std::fabs(bank) <= bankLimit);
    // Runs before the bound checks, so a cleared accumulator cannot trigger an output in the same
    // call.
    if (resetRequest_) {
        accumulator_ = 0.0;
        state_ = 1;
        output_ = 0.0;
    } else if (state_ == 1) {
        accumulator_ += dt * trimRate_;
    }
    // The accumulator stays past its bound while waiting, so the output is chosen again on each
    // call and returns when the bank comes back within limits.
    if (accumulator_ > upperBound_) {
        output_ = bankExceeded ? 0.0 : outputAtUpper_;
        state_ = 0;
    } else if (accumulator_ < lowerBound_) {
        output_ = bankExceeded ? 0.0 : outputAtLower_;
        state_ = 2;
    }
    accumulator_ = Limit(-kAccumulatorLimit, accumulator_, kAccumulatorLimit);
    return output_;
}
