// The computer on the output bus: its sources, surface and synchronisation
// values, and the discrete word.
#include "fcc/FlightControlComputer.h"

#include "arinc/ArincBus.h"
#include "foundation/BlockAccess.h"
#include "shm/FccBlock.h"
#include "startup/InitMessage.h"

namespace {

constexpr int kElevatorSignal = 31;
constexpr int kAileronSignal = 32;
constexpr int kRudderSignal = 33;
constexpr int kStabiliserSignal = 34;
constexpr int kPitchSyncSignal = 35;
constexpr int kRollSyncSignal = 36;
constexpr int kDiscreteWordSignal = 38;
constexpr int kLeftFlapSignal = 51;
constexpr int kRightFlapSignal = 52;

// Also the list that OutputOnBus marks valid. The discrete word is in it although OutputOnBus
// writes no value for it, because SetArincBusOutputs sends that word bit by bit.
constexpr int kSourcedSignals[] = {kElevatorSignal, kAileronSignal,   kRudderSignal,    kStabiliserSignal,
                                   kLeftFlapSignal, kRightFlapSignal, kPitchSyncSignal, kRollSyncSignal,
                                   kDiscreteWordSignal};

} // namespace

// Tries every signal even after a failure and posts a single message with the bus's error text,
// rather than one per signal.
void QNP0001_02_FlightControlComputer::SetUpSignalSources()
{
    if (!outputBus_ || !genericSim_)
        return;
    int failures = 0;
    for (int signal : kSourcedSignals)
        if (!outputBus_->SetSource(signal, slot_, lri_))
            ++failures;
    if (failures > 0 && reporting_)
        PostMessage("QNP0001_02_FlightControlComputer::SetUpSignalSources", outputBus_->GetErrorText());
}

// Reads the surface positions from the host into members, which CheckSurfaceAgreement compares
// afterwards. pitchSync_ and rollSync_ are sent as they stand, so FinishLawCycle refreshes them
// first.
void QNP0001_02_FlightControlComputer::OutputOnBus()
{
    if (!outputBus_ || !genericSim_)
        return;
    elevator_ = HostDouble(kGsElevatorPosition);
    aileron_ = HostDouble(kGsAileronPosition);
    rudder_ = HostDouble(kGsRudderPosition);
    stabiliser_ = HostDouble(kGsStabiliserTrim);
    leftFlap_ = HostDouble(kGsLeftFlapPosition);
    rightFlap_ = HostDouble(kGsRightFlapPosition);

    const struct {
        int signal;
        double value;
    } values[] = {
        {kElevatorSignal, elevator_}, {kAileronSignal, aileron_},     {kRudderSignal, rudder_},
        {kStabiliserSignal, stabiliser_}, {kLeftFlapSignal, leftFlap_}, {kRightFlapSignal, rightFlap_},
        {kPitchSyncSignal, pitchSync_}, {kRollSyncSignal, rollSync_},
    };
    int failures = 0;
    for (const auto& v : values)
        if (!outputBus_->WriteSignal(v.signal, &v.value, kArincDouble, lri_, slot_))
            ++failures;
    // Renewed in each law cycle because ClearCommands withdraws the validity of this unit's
    // signals.
    for (int signal : kSourcedSignals)
        if (!outputBus_->SetSignalValidity(signal, slot_, lri_, true))
            ++failures;
    if (failures > 0 && reporting_)
        PostMessage("QNP0001_02_FlightControlComputer::OutputOnBus", outputBus_->GetErrorText());
}

void QNP0001_02_FlightControlComputer::SetArincBusOutputs()
{
    if (!outputBus_ || !genericSim_)
        return;
    int failures = 0;
    auto send = [&](int bit, bool value) {
        if (!outputBus_->SetDiscreteOnBus(kDiscreteWordSignal, bit, value, lri_, slot_))
            ++failures;
    };
    // While inhibited only bit 2 is written, as false; the other bits are not sent at all.
    if (ReadAt<unsigned char>(genericSim_, kGsFccDiscreteInhibit) != 0) {
        send(2, false);
    } else {
        // stall110 dates from the previous cycle, as SetMode computes the alpha speeds after the
        // laws have run. Below 50 ft the flag is held off, so a normal landing does not raise it.
        const bool lowSpeed = state_.airspeed < alphaSpeeds_.stall110 && !below50Feet_;
        send(3, cycleAttitudeValid_);
        send(6, autopilotEngaged_);
        send(1, cycleDiscreteFlag_);
        send(7, modeAttitudeValid_);
        send(4, cycleAirDataValid_);
        // Also one cycle old, since CheckSurfaceAgreement runs after this method.
        send(5, surfacesAgree_);
        send(2, lowSpeed);
    }
    if (failures > 0 && reporting_)
        PostMessage("QNP0001_02_FlightControlComputer::SetArincBusOutputs", outputBus_->GetErrorText());
}
