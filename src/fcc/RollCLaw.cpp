/*
 * Turns a stick demand or a bank target into one limited roll command, scaled down as Mach rises.
 * Both Compute methods first copy the aircraft state into members and advance the washout filter,
 * so each should run once per cycle. The normal law also carries bank limits, bank references,
 * integrator and protection lag from one call to the next; the direct law leaves all of these
 * alone.
 */
#include "fcc/RollCLaw.h"

#include "foundation/ConfigControl.h"
#include "foundation/Limit.h"

#include <cmath>

namespace {

const char* const kRevisionSource = "%Z% QN-P-0001-02 QN-P-0001-02-7010:15 RollCLaw.cpp $Revision: 1.7 $";

constexpr double kIntegratorGain = 0.0001;
constexpr double kBankErrorGain = 1.0;
constexpr double kRollRateGain = 0.2;
constexpr double kDirectRateGain = 1.0;
constexpr double kNeutralStick = 0.01;
// Applied to the returned command only; the recorded output is the value before this limit.
constexpr double kCommandLimit = 67.0;

} // namespace

RollCLaw::RollCLaw()
{
    Initialise();
}

void RollCLaw::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, nullptr, {kRevisionSource});
}

// Leaves protectionsEnabled_ as it was, so a reset keeps the chosen protection setting.
void RollCLaw::Initialise()
{
    for (double& v : recorded_)
        v = 0.0;
    maxBank_ = 30.0;
    minBank_ = -30.0;
    stickSync_ = 0.0;
    q_ = r_ = p_ = V_ = theta_ = phi_ = mach_ = 0.0;
    // Clearing comes first, since it would also wipe the time constant and step set below.
    protectionLag_ = {};
    protectionLag_.tau1 = 0.3;
    protectionLag_.dt = 0.1;
    reference_ = integrator_ = reference2_ = washedRollRate_ = 0.0;
    washout_.SetUp(kFilterWashout, 0.1, 0.1);
    washout_.SetDt(0.1);
    washout_.SetState(0.0);
}

void RollCLaw::ResetIntegrator(double phi)
{
    // A non-finite bank would otherwise stay in the references, so it is replaced by wings level.
    reference_ = reference2_ = std::isfinite(phi) ? phi : 0.0;
    integrator_ = 0.0;
    washout_.SetState(0.0);
}

void RollCLaw::StoreInputs(double timeStep, const FccAircraftState& state)
{
    q_ = state.pitchRate;
    r_ = state.yawRate;
    p_ = state.rollRate;
    V_ = state.airspeed;
    theta_ = state.pitch;
    phi_ = state.roll;
    mach_ = state.mach;
    washedRollRate_ = washout_.Filter(p_, timeStep);
}

// 1 up to Mach 0.6, falling to 0.1 at Mach 0.9.
double RollCLaw::MachGain() const
{
    // At Mach 0.75 the product is 0.45, so the gain is 0.55.
    return 1.0 - Limit(0.0, (mach_ - 0.6) * 3.0, 0.9);
}

// Fades a demand that would roll further out as the bank, led by the roll
// rate, reaches the limit of the previous cycle.
double RollCLaw::BankProtectionFactor(double stick)
{
    const double lead = 3.0 * p_;
    double factor = 1.0;
    if (phi_ > 0.0 && stick > 0.0)
        factor = maxBank_ - (lead + phi_);
    else if (phi_ <= 0.0 && stick < 0.0)
        factor = (lead + phi_) - minBank_;
    // With a limit of 30, bank 25 and roll rate 1.5, the factor is 30 - 29.5 = 0.5 before the lag.
    // Demands towards wings level keep 1.
    return FirstOrderLag(Limit(0.0, factor, 1.0), &protectionLag_);
}

double RollCLaw::ComputeNormal(double stick, double timeStep, const FccAircraftState& state)
{
    StoreInputs(timeStep, state);
    protectionLag_.dt = timeStep;

    double a = stick;
    if (protectionsEnabled_)
        a = stick * BankProtectionFactor(stick);
    stickSync_ = a;
    const double damping = p_ * kRollRateGain;
    // The raw stick picks the limit, so a held stick keeps 67 even when protection has faded the
    // demand to nothing.
    const double bankLimit = std::fabs(stick) > kNeutralStick ? 67.0 : 30.0;
    maxBank_ = bankLimit;
    minBank_ = -bankLimit;

    double command = 0.0;
    double rateTerm = 0.0;
    double integratorTerm = 0.0;
    if (std::fabs(a) > kNeutralStick) {
        // The references follow the bank while rolling, so release holds the bank reached.
        // Released at 45, the limit drops to 30 and the hold term becomes 30 - 45 = -15.
        reference_ = reference2_ = Limit(minBank_, phi_, maxBank_);
        integrator_ = 0.0;
        command = a - damping;
    } else {
        reference_ = Limit(minBank_, reference_, maxBank_);
        reference2_ = Limit(minBank_, reference2_, maxBank_);
        const double next = integrator_ + (reference_ - phi_) * kBankErrorGain * kIntegratorGain * timeStep;
        // A non-finite step is dropped and the last good integrator kept.
        if (std::isfinite(next))
            integrator_ = Limit(-20.0, next, 20.0);
        const double hold = Limit(-30.0, (reference2_ - phi_) * kBankErrorGain, 30.0);
        // With reference 20, bank 15, roll rate 2 and integrator 0, this gives 5 - 0.4 - 2 = 2.6.
        command = hold + integrator_ - damping - p_;
        rateTerm = p_;
        integratorTerm = integrator_;
    }
    const double out = -(MachGain() * command);
    const double recorded[kRecordedCount] = {a, rateTerm, reference2_, integratorTerm, damping, out};
    for (int i = 0; i < kRecordedCount; ++i)
        recorded_[i] = recorded[i];
    return Limit(-kCommandLimit, out, kCommandLimit);
}

double RollCLaw::ComputeDirect(double demand, double timeStep, const FccAircraftState& state)
{
    StoreInputs(timeStep, state);
    const double target = Limit(-88.0, demand, 88.0);
    // Target 20, bank 15 and washed rate 2 leave an error of 3.
    const double error = target - (washedRollRate_ * kDirectRateGain + phi_);
    const double out = -(MachGain() * error);
    const double recorded[kRecordedCount] = {target, error, demand, phi_, washedRollRate_, out};
    for (int i = 0; i < kRecordedCount; ++i)
        recorded_[i] = recorded[i];
    return Limit(-kCommandLimit, out, kCommandLimit);
}
