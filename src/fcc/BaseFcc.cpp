/*
 * Builds the link to the GenericSim block and turns its raw data into the member values that the
 * flight control laws work from. Initialise stores the block pointers and SetSharedBlock then
 * makes the buses, filter and atmosphere; until that succeeds, ReadSensors returns without
 * reading. Each ReadSensors call clears the last values, reads the sensor bus, derives speed trend
 * and maximum speed, then reads gear, flaps, slats and LRI health into the same members.
 * ReadHydraulics and ReadAutopilotData are separate calls that need only the GenericSim pointer.
 * Bad input is replaced by a fixed value, and bus failures also clear validity flags.
 */
#include "fcc/BaseFcc.h"

#include "arinc/ArincBus.h"
#include "foundation/BlockAccess.h"
#include "foundation/CAtmosphere.h"
#include "foundation/ConfigControl.h"
#include "foundation/EngineeringFilter.h"
#include "foundation/Limit.h"
#include "foundation/Units.h"
#include "shm/ArincBusBlock.h"
#include "shm/ElacSecBlock.h"
#include "shm/FccBlock.h"
#include "shm/NdRecord.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double k50Feet = 50.0 * kMetresPerDisplayFoot;
constexpr double k101Knots = 101.0 * kMetresPerSecondPerKnot;
constexpr double k350Knots = 350.0 * kMetresPerSecondPerKnot;
constexpr double kMaximumMach = 0.82;
constexpr double kTrendStateLimit = 200.0;
constexpr double kPressurised = 100.0;
constexpr double kExtended = 2.0;

// Sensor bus.
constexpr int kSignal13 = 13;
constexpr int kSignal15 = 15;
constexpr int kPitchSignal = 21;
constexpr int kRollSignal = 22;
constexpr int kPitchRateSignal = 24;
constexpr int kRollRateSignal = 25;
constexpr int kYawRateSignal = 26;
constexpr int kStandardAltitudeSignal = 41;
constexpr int kMachSignal = 43;
constexpr int kAirspeedSignal = 44;
constexpr int kRadioAltitudeSignal = 116;
// Flap bus.
constexpr int kLeftFlapSignal = 51;
constexpr int kRightFlapSignal = 52;
constexpr int kLeftSlatSignal = 53;
constexpr int kRightSlatSignal = 54;
constexpr int kGearSignal = 56;
constexpr int kGearLri = 28;

// The order fixes the indices of lriHealth_: entries 0 to 2 are LRIs 4, 5, 6 and entries 3 to 5
// are LRIs 1, 2, 3. CElacSec::SelectLaws votes on these two triples by index, so reordering this
// list changes the law selection.
constexpr int kHealthLris[] = {4, 5, 6, 1, 2, 3, 58, 59};

} // namespace

BaseFcc::BaseFcc() = default;
BaseFcc::~BaseFcc() = default;

void BaseFcc::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, nullptr,
                        {"%Z% QN-P-0023 QN-P-0023-01-7004:01 BaseFcc.cpp $Revision: 1.7 $",
                         "%Z% QN-P-0023 QN-P-0023-01-7004:02 BaseFcc.h $Revision: 1.5 $",
                         "%Z% QN-P-0023 QN-P-0023-01-7004:03 FccInterface.cpp $Revision: 1.3 $"});
}

void BaseFcc::Initialise(int side, void* genericSim, void* sharedBlock)
{
    // The GenericSim pointer must be stored first, because SetSharedBlock goes straight on to
    // CreateResources, which builds nothing without it.
    Initialise(side, genericSim);
    SetSharedBlock(sharedBlock);
}

void BaseFcc::Initialise(int side, void* genericSim)
{
    side_ = LimitInt(0, side, 1);
    genericSim_ = static_cast<unsigned char*>(genericSim);
}

void BaseFcc::SetSharedBlock(void* block)
{
    sharedBlock_ = static_cast<unsigned char*>(block);
    CreateResources();
}

// Runs its body once. A call without a GenericSim block leaves resourcesCreated_ false, so a later
// call can still build; after success the buses stay bound to the block they were made with.
void BaseFcc::CreateResources()
{
    // The buses lie in the GenericSim block: nothing to build without it.
    if (resourcesCreated_ || !genericSim_)
        return;
    speedTrendFilter_ = std::make_unique<EngineeringFilter>();
    speedTrendFilter_->SetUp(kFilterWashout, 1.0, 1.0);
    speedTrendFilter_->SetState(0.0);
    sensorBus_ = std::make_unique<QNP0001_02_ArincBus>(1, genericSim_ + kGsArincBus1);
    flapBus_ = std::make_unique<QNP0001_02_ArincBus>(3, genericSim_ + kGsArincBus3);
    atmosphere_ = std::make_unique<CAtmosphere>(0);
    resourcesCreated_ = true;
}

void BaseFcc::SetTimeStep(double timeStep)
{
    // A zero step stops the integrators and timers that multiply by timeStep_, so a negative or
    // NaN step cannot drive them backwards or spoil them.
    timeStep_ = std::isfinite(timeStep) && timeStep > 0.0 ? timeStep : 0.0;
}

void BaseFcc::SetElevatorCommand(double command)
{
    elevatorCommand_ = std::isfinite(command) ? command : 0.0;
}

void BaseFcc::Reset()
{
    speedTrend_ = 0.0;
    // With its state at the present airspeed the washout starts from a trend of zero instead of
    // seeing the whole airspeed as a sudden change.
    if (speedTrendFilter_)
        speedTrendFilter_->SetState(V_);
}

// The negative scale is itself a negative number, so the sign of the value is kept: with scales 30
// and -15, a value of 15 gives 0.5 and -7.5 gives -(-7.5 / -15) = -0.5. Neither scale may be zero.
double BaseFcc::Normalise(double positiveScale, double negativeScale, double value)
{
    return value > 0.0 ? value / positiveScale : -(value / negativeScale);
}

double BaseFcc::HostDouble(std::size_t offset, double fallback) const
{
    if (!genericSim_)
        return fallback;
    const double v = ReadAt<double>(genericSim_, offset);
    return std::isfinite(v) ? v : fallback;
}

bool BaseFcc::HostByte(std::size_t offset) const
{
    return genericSim_ && genericSim_[offset] != 0;
}

int BaseFcc::HostInt(std::size_t offset) const
{
    return genericSim_ ? ReadAt<int>(genericSim_, offset) : 0;
}

bool BaseFcc::ReadBusDouble(QNP0001_02_ArincBus* bus, int signal, double& value)
{
    double v = 0.0;
    if (!bus || !bus->ReadSignal(signal, &v, kArincDouble) || !std::isfinite(v)) {
        value = 0.0;
        return false;
    }
    value = v;
    return true;
}

void BaseFcc::ReadSensors()
{
    // During a sensor freeze every member keeps its last value, validity flags included.
    if (!resourcesCreated_ || HostByte(kGsSensorFreeze))
        return;

    standardAltitude_ = radioAltitude_ = q_ = r_ = p_ = V_ = theta_ = phi_ = 0.0;
    mach_ = signal13_ = angle_ = signal15_ = speedTrend_ = weightOnWheels_ = 0.0;
    // Validity starts as true and is only taken away below, so several signals can share one flag.
    signal15Valid_ = attitudeValid_ = airDataValid_ = radioAltitudeValid_ = readDone_ = true;

    QNP0001_02_ArincBus* bus = sensorBus_.get();
    bool attitude = true;
    // The non-short-circuit &= makes every read run, so one failed signal does not leave the
    // others at zero.
    attitude &= ReadBusDouble(bus, kPitchRateSignal, q_);
    attitude &= ReadBusDouble(bus, kRollRateSignal, p_);
    attitude &= ReadBusDouble(bus, kYawRateSignal, r_);
    attitude &= ReadBusDouble(bus, kPitchSignal, theta_);
    attitude &= ReadBusDouble(bus, kRollSignal, phi_);
    attitude &= ReadBusDouble(bus, kSignal13, signal13_);
    attitudeValid_ = attitude;
    if (!ReadBusDouble(bus, kAirspeedSignal, V_))
        airDataValid_ = false;
    if (!ReadBusDouble(bus, kRadioAltitudeSignal, radioAltitude_))
        radioAltitudeValid_ = false;
    if (!ReadBusDouble(bus, kStandardAltitudeSignal, standardAltitude_))
        airDataValid_ = false;
    signal15Valid_ = ReadBusDouble(bus, kSignal15, signal15_);
    // A missing Mach number counts against air data only above 101 knots; below that mach_ simply
    // stays 0.
    if (!ReadBusDouble(bus, kMachSignal, mach_) && V_ > k101Knots)
        airDataValid_ = false;

    angle_ = HostDouble(kGsElacAngleInput) * kRadToDeg;

    speedTrend_ = speedTrendFilter_->Filter(V_, timeStep_);
    if (!std::isfinite(speedTrend_)) {
        speedTrend_ = 0.0;
        speedTrendFilter_->SetState(V_);
    }
    // The washout's state is the airspeed less the trend; only the state is bounded.
    const double state = V_ - speedTrend_;
    if (state > kTrendStateLimit)
        speedTrendFilter_->SetState(kTrendStateLimit);
    else if (state < -kTrendStateLimit)
        speedTrendFilter_->SetState(-kTrendStateLimit);

    const double vmax = atmosphere_->CasFromMach(kMaximumMach, standardAltitude_);
    // The lower of the two limits holds: 350 knots at low altitude, and the airspeed for Mach 0.82
    // once that falls below 350 knots higher up.
    maximumSpeed_ = std::isfinite(vmax) ? std::min(vmax, k350Knots) : k350Knots;
    // The validity test matters because a failed read leaves radioAltitude_ at 0, which would pass
    // as below 50 feet.
    below50Feet_ = radioAltitude_ < k50Feet && radioAltitudeValid_;

    // This runs before ReadFlaps and ReadSlats, so its fallback on flap and slat extension uses
    // the flags of the previous read.
    ReadGearAndGround();
    ReadFlaps();
    ReadSlats();
    ReadLriHealth();
}

void BaseFcc::ReadGearAndGround()
{
    static constexpr int kPositions[3] = {0, 2, 3};
    for (int i = 0; i < 3; ++i)
        gearDiscrete_[i] = flapBus_->GetDiscreteOnBus(kGearSignal, kPositions[i], kGearLri, 0);

    onGround_ = false;
    for (int i = 0; i < kGsGroundSwitchCount; ++i)
        onGround_ = onGround_ || HostByte(kGsGroundSwitches + i);
    bothGroundSwitches_ = HostByte(kGsGroundSwitches) && HostByte(kGsGroundSwitches + 1);

    // Without a valid gear LRI, or with either override set, extended slats or flaps stand in for
    // the gear discretes. An override also forces onGround_ false, but leaves bothGroundSwitches_
    // as read.
    if (!flapBus_->IsLriValid(kGearLri)) {
        gearDown_ = slatsExtended_ || flapsExtended_;
    } else if (!HostByte(kGsGearOverride1) && !HostByte(kGsGearOverride2)) {
        gearDown_ = gearDiscrete_[1] || gearDiscrete_[2];
    } else {
        gearDown_ = slatsExtended_ || flapsExtended_;
        onGround_ = false;
    }

    // The first ND record whose status is 0 gives the value.
    weightOnWheels_ = 0.0;
    for (int side = 0; side < 2; ++side) {
        const std::size_t record = kGsNdRecord + kGsNdRecordSize * static_cast<std::size_t>(side);
        if (ReadAt<int>(genericSim_, record + NdRecord::kGroundSpeedStatus) == 0) {
            const float v = ReadAt<float>(genericSim_, record + NdRecord::kGroundSpeed);
            weightOnWheels_ = std::isfinite(v) ? v : 0.0;
            break;
        }
    }
    // Airborne, the value is forced to 0 whatever the ND record gave; this must follow the
    // override above, which can clear onGround_.
    if (!onGround_)
        weightOnWheels_ = 0.0;
}

void BaseFcc::ReadFlaps()
{
    double left = 0.0;
    double right = 0.0;
    if (ReadBusDouble(flapBus_.get(), kLeftFlapSignal, left) && ReadBusDouble(flapBus_.get(), kRightFlapSignal, right)) {
        flapAngle_ = (left + right) / 2.0;
        const int host = HostInt(kGsElacConfiguration);
        // Host values 1 to 5 are taken over, 10 and 12 to 15 keep the previous configuration, and
        // others fall back to 1. After a 3, a host value of 12 leaves 3, while 7 gives 1.
        if (host >= 1 && host <= 5)
            configuration_ = host;
        else if (host != 10 && !(host >= 12 && host <= 15))
            configuration_ = 1;
        flapsExtended_ = flapAngle_ > kExtended;
    } else {
        configuration_ = 1;
    }
    clean_ = configuration_ == 1;
}

void BaseFcc::ReadSlats()
{
    double left = 0.0;
    double right = 0.0;
    if (ReadBusDouble(flapBus_.get(), kLeftSlatSignal, left) && ReadBusDouble(flapBus_.get(), kRightSlatSignal, right)) {
        slatAngle_ = (left + right) / 2.0;
        slatsExtended_ = slatAngle_ > kExtended;
    } else {
        // Unless both slat signals are good the slats count as retracted.
        slatAngle_ = 0.0;
        slatsExtended_ = false;
    }
}

void BaseFcc::ReadLriHealth()
{
    int i = 0;
    for (int lri : kHealthLris)
        lriHealth_[i++] = sensorBus_->IsLriValid(lri);
    // Entries beyond the listed LRIs are set true, so they never count as failed.
    for (; i < kLriHealthCount; ++i)
        lriHealth_[i] = true;
}

void BaseFcc::ReadHydraulics()
{
    if (!genericSim_)
        return;
    // A null or non-finite pressure reads as 0 and therefore as unpressurised.
    green_ = HostDouble(kGsGreenPressure) > kPressurised;
    yellow_ = HostDouble(kGsYellowPressure) > kPressurised;
    blue_ = HostDouble(kGsBluePressure) > kPressurised;
    hydraulicLetters_[0] = green_ ? 'G' : 'g';
    hydraulicLetters_[1] = blue_ ? 'B' : 'b';
    hydraulicLetters_[2] = yellow_ ? 'Y' : 'y';
    // Three characters are written back without a terminator.
    for (int i = 0; i < 3; ++i)
        genericSim_[kGsHydraulicLetters + i] = static_cast<unsigned char>(hydraulicLetters_[i]);
}

void BaseFcc::ReadAutopilotData()
{
    if (!genericSim_)
        return;
    autopilotEngaged_ = HostByte(kGsAutopilot1Engaged) || HostByte(kGsAutopilot2Engaged);
    const std::size_t fields[5] = {kGsAutopilotPitchDemand, kGsAutopilotValue2, kGsAutopilotValue3,
                                   kGsAutopilotMaxPitch, kGsAutopilotMinPitch};
    // The index order is relied on by CElacSec::ComputePitch, which takes entry 0 as the demand
    // and entries 3 and 4 as the maximum and minimum attitude.
    for (int i = 0; i < 5; ++i)
        autopilotValues_[i] = HostDouble(fields[i]);
}

// The two flags need not come from the same computer: A set in one entry and B in another gives
// true.
bool BaseFcc::BothGroupsActive() const
{
    bool a = false;
    bool b = false;
    for (int i = 0; i < kGsComputerGroupCount; ++i) {
        a = a || HostByte(kGsComputerGroupA + kGsComputerGroupStride * i);
        b = b || HostByte(kGsComputerGroupB + kGsComputerGroupStride * i);
    }
    return a && b;
}
