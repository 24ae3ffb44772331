// The computer's cycle: sensors, mode selection, the laws of the mode with
// the fade after a change, and the side record.
#include "fcc/FlightControlComputer.h"

#include "arinc/ArincBus.h"
#include "foundation/BlockAccess.h"
#include "foundation/EngineeringFilter.h"
#include "foundation/Limit.h"
#include "foundation/ShownValue.h"
#include "foundation/Units.h"
#include "shm/FccBlock.h"
#include "shm/PfdRecord.h"

#include <cmath>

namespace {

const char* const kCaption = "QNP0001_02_FlightControlComputer";

// The thresholds are converted to metres and m/s, the units in which radioAltitude_ and airspeed_
// are compared.
constexpr double k50Feet = 50.0 * kMetresPerDisplayFoot;
constexpr double k10Feet = 10.0 * kMetresPerDisplayFoot;
constexpr double k101Knots = 101.0 * kMetresPerSecondPerKnot;
constexpr double k320Knots = 320.0 * kMetresPerSecondPerKnot;
// In m/s like airspeed_, so about 389 knots.
constexpr double kInvalidAirspeed = 200.0;
constexpr double kFadeTime = 1.0;
constexpr double kTrendLimit = 200.0;
constexpr int kGearLri = 28;

// Sensor-bus signals.
constexpr int kYawDamperSignal = 13;
constexpr int kPitchSignal = 21;
constexpr int kRollSignal = 22;
constexpr int kPitchRateSignal = 24;
constexpr int kRollRateSignal = 25;
constexpr int kYawRateSignal = 26;
constexpr int kStandardAltitudeSignal = 41;
constexpr int kMachSignal = 43;
constexpr int kAirspeedSignal = 44;
constexpr int kRadioAltitudeSignal = 116;
constexpr int kGearDiscreteSignal = 56;

} // namespace

// The fallback covers both a missing host block and a value that is not finite, so callers need no
// check of their own.
double QNP0001_02_FlightControlComputer::HostDouble(std::size_t offset, double fallback) const
{
    if (!genericSim_)
        return fallback;
    const double v = ReadAt<double>(genericSim_, offset);
    return std::isfinite(v) ? v : fallback;
}

// value is written in either case, with 0 on failure, so a stale reading cannot survive a failed
// read.
bool QNP0001_02_FlightControlComputer::ReadBusDouble(QNP0001_02_ArincBus& bus, int signal, double& value)
{
    double v = 0.0;
    if (!bus.ReadSignal(signal, &v, kArincDouble) || !std::isfinite(v)) {
        value = 0.0;
        return false;
    }
    value = v;
    return true;
}

// Runs one cycle. The inputs and the state_ copy must be complete before SetMode, which runs the
// laws on them, and WriteSideRecord comes after it because it publishes the faded commands.
void QNP0001_02_FlightControlComputer::Update(double timeStep, const FccInputs& inputs)
{
    if (!constructed_)
        return;
    ReadSensors();

    // An unusable time step becomes 0, which holds the fade timer where it is instead of running
    // it backwards or spoiling it with a NaN.
    timeStep_ = std::isfinite(timeStep) && timeStep > 0.0 ? timeStep : 0.0;
    autopilotEngaged_ = inputs.autopilotEngaged;
    autopilotPitch_ = FiniteOrZero(inputs.autopilotPitch);
    autopilotRoll_ = FiniteOrZero(inputs.autopilotRoll);
    autopilotYaw_ = FiniteOrZero(inputs.autopilotYaw);
    autopilotMaxPitch_ = FiniteOrZero(inputs.autopilotMaxPitch);
    autopilotMinPitch_ = FiniteOrZero(inputs.autopilotMinPitch);
    powered_ = inputs.powered;
    discreteFlag_ = inputs.discreteFlag;
    stickPitch_ = FiniteOrZero(inputs.stickPitch);
    stickRoll_ = FiniteOrZero(inputs.stickRoll);
    pedal_ = FiniteOrZero(inputs.pedal);

    // These copies feed the discrete word, which is sent from inside the law cycle.
    cycleAirDataValid_ = airDataValid_;
    cycleAttitudeValid_ = attitudeValid_;
    cyclePowered_ = powered_;
    cycleDiscreteFlag_ = discreteFlag_;
    cycleRadioAltitudeValid_ = radioAltitudeValid_;

    state_.airspeed = airDataValid_ ? airspeed_ : kInvalidAirspeed;
    state_.pitch = pitch_;
    state_.pitchRate = pitchRate_;
    state_.roll = roll_;
    state_.rollRate = rollRate_;
    state_.yawRate = yawRate_;
    state_.mach = mach_;
    state_.yawDamperInput = yawDamperInput_;
    requestedLaw_ = inputs.requestedLaw;

    SetMode(SelectMode());

    // Set after SetMode, so bit 7 of the discrete word carries the attitude validity of the
    // previous cycle while bit 3 carries this one's.
    modeAttitudeValid_ = attitudeValid_;
    // Each computer owns one record, found by its slot: slot 2 starts two record sizes past the
    // base.
    const std::size_t record = kGsFccSideRecord + FccSideRecord::kSize * static_cast<std::size_t>(slot_);
    WriteAt<unsigned char>(genericSim_, record + FccSideRecord::kAttitudeValid, modeAttitudeValid_ ? 1 : 0);
    spareFlag_ = inputs.spareFlag;
    WriteSideRecord();

    below10Feet_ = radioAltitude_ < k10Feet && radioAltitudeValid_;
    pitchLaw_.UpdateTouchdownBias(below10Feet_, timeStep_);
}

// Power and the reset latch outrank everything else. With good air data and attitude, law 0 gives
// direct, 1 alternate and 4 invalid; every other number gives normal. A lost radio altitude does
// not change the mode.
FccMode QNP0001_02_FlightControlComputer::SelectMode() const
{
    if (!powered_ || resetLatch_)
        return kFccUnpowered;
    if (airDataValid_ && attitudeValid_ && requestedLaw_ != 4) {
        if (requestedLaw_ == 0)
            return kFccDirect;
        if (requestedLaw_ == 1)
            return kFccAlternate;
        return kFccNormal;
    }
    return kFccInvalid;
}

// Runs the laws of the mode, then blends their commands with the ones frozen at the last change.
// In the cycle of a change no law runs: the old commands are frozen and the laws start in the next
// cycle.
void QNP0001_02_FlightControlComputer::SetMode(FccMode mode)
{
    // Only a computer on its buses has a mode.
    if (!constructed_)
        return;
    // Engaging or releasing the autopilot counts as a change even within one mode, because it
    // swaps the source of the demands and needs the same fade.
    const bool transition = mode != mode_ || autopilotEngaged_ != previousAutopilot_;
    // Without a valid radio altitude the aircraft counts as above 50 ft.
    below50Feet_ = radioAltitude_ < k50Feet && radioAltitudeValid_;

    const char* text = "";
    double stallSpeed = 0.0;
    switch (mode) {
    case kFccDirect:
        text = "Entering Direct Mode";
        if (!transition)
            RunDirectLaws();
        stallSpeed = ComputeAlternateAlphaSpeeds();
        lawsActive_ = true;
        break;
    case kFccAlternate:
        pitchLaw_.SetProtectionsEnabled(false);
        rollLaw_.SetProtectionsEnabled(false);
        text = "Entering Alternate Mode";
        // Above 50 ft with the gear up and no autopilot no law runs and the
        // commands hold.
        if (!transition && (autopilotEngaged_ || below50Feet_ || gearDown_))
            RunDirectLaws();
        stallSpeed = ComputeAlternateAlphaSpeeds();
        lawsActive_ = true;
        break;
    case kFccNormal:
        pitchLaw_.SetProtectionsEnabled(true);
        rollLaw_.SetProtectionsEnabled(true);
        text = "Entering Normal Mode";
        if (!transition) {
            // RunDirectLaws carries the autopilot demands and also serves below 50 ft, so the
            // normal laws run only in manual flight above that height.
            if (autopilotEngaged_ || below50Feet_)
                RunDirectLaws();
            else
                RunNormalLaws();
        }
        stallSpeed = ComputeNormalAlphaSpeeds();
        lawsActive_ = true;
        break;
    case kFccUnpowered:
        text = "Entering Unpowered Mode";
        EnterUnpowered();
        lawsActive_ = false;
        break;
    case kFccInvalid:
    default:
        // An unknown mode value is rewritten, so mode_ stores the invalid mode and the next
        // comparison does not see a change again.
        mode = kFccInvalid;
        text = "Entering Invalid Mode";
        EnterInvalid();
        lawsActive_ = false;
        break;
    }

    if (transition) {
        // For the unpowered and invalid modes the commands have already been cleared at this
        // point, so zeros are frozen and the outputs drop to 0 at once instead of fading.
        frozenPitch_ = lawPitch_;
        frozenRoll_ = lawRoll_;
        frozenYaw_ = lawYaw_;
        fadeTimer_ = 0.0;
        trimRate_ = 0.0;
        trimFlag_ = false;
        PostMessage(kCaption, text);
        // The integrators restart from the present attitude, so nothing accumulated before the
        // change carries over into the new law.
        pitchLaw_.ResetIntegrator(state_.pitch);
        rollLaw_.ResetIntegrator(state_.roll);
    }

    mode_ = mode;
    // The weight of the live law grows from 0 to 1 over one second. At 0.25 s, a law command of 8
    // and a frozen one of 4 give 0.25 * 8 + 0.75 * 4 = 5.
    const double k = Limit(0.0, fadeTimer_, kFadeTime) / kFadeTime;
    outPitch_ = k * lawPitch_ + (1.0 - k) * frozenPitch_;
    outRoll_ = k * lawRoll_ + (1.0 - k) * frozenRoll_;
    outYaw_ = k * lawYaw_ + (1.0 - k) * frozenYaw_;
    // Past the fade the timer need not grow further.
    if (fadeTimer_ <= kFadeTime)
        fadeTimer_ += timeStep_;
    previousAutopilot_ = autopilotEngaged_;

    // Stays 0 in the unpowered and invalid modes, where no alpha speeds are computed.
    WriteAt<double>(genericSim_, kGsFccStallSpeed, stallSpeed);
}

// Needs the lawPitch_ of this cycle, so both law runs call it after the pitch law. trimFlag_ is
// what lets WriteSideRecord report the trim as active.
void QNP0001_02_FlightControlComputer::RunStabiliserTrim()
{
    trimRate_ = pitchLaw_.ComputeStabTrim(clean_, lawPitch_, timeStep_, state_.roll);
    trimFlag_ = true;
}

// The synchronisation values are fetched before OutputOnBus sends them. outPitch_, outRoll_ and
// outYaw_ still hold the previous cycle's blend here, as SetMode mixes them after the laws; the
// surfaces just read are compared with those.
void QNP0001_02_FlightControlComputer::FinishLawCycle()
{
    pitchSync_ = pitchLaw_.GetStickSync();
    rollSync_ = rollLaw_.GetStickSync();
    OutputOnBus();
    SetArincBusOutputs();
    lastPitch_ = outPitch_;
    lastRoll_ = outRoll_;
    lastYaw_ = outYaw_;
    CheckSurfaceAgreement();
}

// The alpha and overspeed limits are worked out first, because the pitch law takes them as its
// upper and lower bounds.
void QNP0001_02_FlightControlComputer::RunNormalLaws()
{
    outputBus_->SetLriValid(true, lri_);
    const double upper = AlphaProtectionLimit();
    const double lower = OverspeedProtectionLimit();
    lawPitch_ = pitchLaw_.ComputeNormal(stickPitch_, timeStep_, upper, lower, state_.airspeed, state_.pitch,
                                        state_.pitchRate, state_.roll, state_.yawRate);
    RunStabiliserTrim();
    lawRoll_ = rollLaw_.ComputeNormal(stickRoll_, timeStep_, state_);
    lawYaw_ = yawLaw_.Compute(pedal_, timeStep_, state_);
    FinishLawCycle();
}

// Serves manual direct flight, the autopilot and the phase below 50 ft; only the source of the
// demands differs.
void QNP0001_02_FlightControlComputer::RunDirectLaws()
{
    double pitchDemand = stickPitch_;
    double rollDemand = stickRoll_;
    double yawDemand = pedal_;
    if (autopilotEngaged_) {
        pitchDemand = autopilotPitch_;
        rollDemand = autopilotRoll_;
        // The autopilot replaces the stick in pitch and roll, but the pedals still add to its yaw
        // demand: 2 from the autopilot and 1 from the pedals give 3.
        yawDemand = autopilotYaw_ + pedal_;
        pitchLaw_.SetAutopilotLimits(autopilotMaxPitch_, autopilotMinPitch_);
    }
    outputBus_->SetLriValid(true, lri_);
    lawPitch_ = pitchLaw_.ComputeDirect(pitchDemand, timeStep_, state_, autopilotEngaged_);
    RunStabiliserTrim();
    lawRoll_ = rollLaw_.ComputeDirect(rollDemand, timeStep_, state_);
    lawYaw_ = yawLaw_.Compute(yawDemand, timeStep_, state_);
    FinishLawCycle();
}

// Clears the last commands together with the law commands, so no old value is left for a later
// surface comparison.
void QNP0001_02_FlightControlComputer::ClearCommands()
{
    outputBus_->SetValidityForLri(slot_, lri_, false);
    lawPitch_ = lawRoll_ = lawYaw_ = 0.0;
    trimRate_ = 0.0;
    lastPitch_ = lastRoll_ = lastYaw_ = 0.0;
    trimFlag_ = false;
}

// Takes the whole unit off the bus and resets the laws, so they start without memory when power
// returns.
void QNP0001_02_FlightControlComputer::EnterUnpowered()
{
    outputBus_->SetLriValid(false, lri_);
    ClearCommands();
    alphaSpeeds_.computed = false;
    ResetLaws();
}

// Unlike EnterUnpowered it keeps the unit itself valid on the bus and withdraws only its signals.
// The law filters keep their state.
void QNP0001_02_FlightControlComputer::EnterInvalid()
{
    outputBus_->SetLriValid(true, lri_);
    ClearCommands();
}

void QNP0001_02_FlightControlComputer::ResetLaws()
{
    pitchLaw_.Reset();
    rollLaw_.ResetFilter();
    yawLaw_.ResetFilter();
}

void QNP0001_02_FlightControlComputer::ReadSensors()
{
    // A freeze returns before anything is cleared, so the last readings and their validity flags
    // stay in use.
    if (ReadAt<unsigned char>(genericSim_, kGsSensorFreeze) != 0)
        return;

    pitchRate_ = yawRate_ = rollRate_ = airspeed_ = pitch_ = roll_ = 0.0;
    radioAltitude_ = standardAltitude_ = mach_ = yawDamperInput_ = 0.0;
    // The flags start true and any failed read below can only clear them, so the order of the
    // reads does not affect the result.
    attitudeValid_ = airDataValid_ = radioAltitudeValid_ = true;

    QNP0001_02_ArincBus& bus = *sensorBus_;
    // Every read is attempted: each one leaves 0 behind when it fails.
    const bool attitude[] = {
        ReadBusDouble(bus, kPitchRateSignal, pitchRate_), ReadBusDouble(bus, kRollRateSignal, rollRate_),
        ReadBusDouble(bus, kYawRateSignal, yawRate_),     ReadBusDouble(bus, kPitchSignal, pitch_),
        ReadBusDouble(bus, kRollSignal, roll_),           ReadBusDouble(bus, kYawDamperSignal, yawDamperInput_),
    };
    // One failed signal of the six is enough to make the attitude invalid, and SelectMode then
    // leaves the flying modes.
    for (bool ok : attitude)
        if (!ok)
            attitudeValid_ = false;
    if (!ReadBusDouble(bus, kAirspeedSignal, airspeed_))
        airDataValid_ = false;
    // Kept apart from the air data: losing it affects the height tests but not the choice of mode.
    if (!ReadBusDouble(bus, kRadioAltitudeSignal, radioAltitude_))
        radioAltitudeValid_ = false;
    if (!ReadBusDouble(bus, kStandardAltitudeSignal, standardAltitude_))
        airDataValid_ = false;
    // A Mach loss at low speed is expected and ignored.
    if (!ReadBusDouble(bus, kMachSignal, mach_) && airspeed_ > k101Knots)
        airDataValid_ = false;

    ReadFlapConfiguration();
    ReadSlatAngle();

    // Seeded with the first airspeed: a computer switched on in flight would
    // otherwise see the whole airspeed as a trend and both protections act.
    if (!trendSeeded_ && airDataValid_) {
        speedTrendFilter_->SetState(airspeed_);
        trendSeeded_ = true;
    }
    speedTrend_ = speedTrendFilter_->Filter(airspeed_, timeStep_);
    if (speedTrend_ > kTrendLimit) {
        speedTrend_ = kTrendLimit;
        speedTrendFilter_->SetState(kTrendLimit);
    } else if (speedTrend_ < -kTrendLimit) {
        speedTrend_ = -kTrendLimit;
        speedTrendFilter_->SetState(-kTrendLimit);
    }

    // The maximum speed of the first PFD record that shows one.
    maximumSpeed_ = k320Knots;
    for (int side = 0; side < 2; ++side) {
        const std::size_t pfd = kGsPfdRecord + kGsPfdRecordSize * static_cast<std::size_t>(side);
        const float limit = ReadAt<float>(genericSim_, pfd + PfdRecord::kHighSpeedLimit);
        if (ReadAt<int>(genericSim_, pfd + PfdRecord::kHighSpeedHidden) == 0 && std::isfinite(limit)) {
            maximumSpeed_ = limit;
            break;
        }
    }

    ReadGearDiscrete();
}

void QNP0001_02_FlightControlComputer::ReadGearDiscrete()
{
    if (flapBus_->IsLriValid(kGearLri)) {
        // Either of the two bits alone is enough to count the gear as down.
        gearDown_ = flapBus_->GetDiscreteOnBus(kGearDiscreteSignal, 2, kGearLri, 0) ||
                    flapBus_->GetDiscreteOnBus(kGearDiscreteSignal, 3, kGearLri, 0);
    } else {
        gearDown_ = slatAngle_ > 0.5 || clean_;
    }
}

// Publishes the outputs of the cycle for this slot. The commands are the blended ones, not the raw
// law results.
void QNP0001_02_FlightControlComputer::WriteSideRecord()
{
    const std::size_t record = kGsFccSideRecord + FccSideRecord::kSize * static_cast<std::size_t>(slot_);
    WriteAt<double>(genericSim_, record + FccSideRecord::kPitchCommand, outPitch_);
    WriteAt<double>(genericSim_, record + FccSideRecord::kRollCommand, outRoll_);
    WriteAt<double>(genericSim_, record + FccSideRecord::kYawCommand, outYaw_);
    WriteAt<double>(genericSim_, record + FccSideRecord::kTrimRate, trimRate_);
    // Both ends count as in range: 4.5 and -11.5 pass, 4.6 does not.
    const bool stabiliserInRange = !(stabiliser_ > 4.5 || stabiliser_ < -11.5);
    // Trim is inhibited only when both host flags are set; one alone has no effect.
    const bool inhibited = ReadAt<unsigned char>(genericSim_, kGsTrimInhibitA) != 0 &&
                           ReadAt<unsigned char>(genericSim_, kGsTrimInhibitB) != 0;
    // In direct mode the status is false even though RunStabiliserTrim has run, while the trim
    // rate above is still written.
    const bool status = trimFlag_ && stabiliserInRange && !inhibited && mode_ != kFccDirect;
    WriteAt<unsigned char>(genericSim_, record + FccSideRecord::kTrimStatus, status ? 1 : 0);
    // The law must supply at least kPitchLawValueCount doubles, which are stored 8 bytes apart;
    // the roll values follow the same pattern.
    const double* pitch = pitchLaw_.GetRecordedValues();
    for (int i = 0; i < FccSideRecord::kPitchLawValueCount; ++i)
        WriteAt<double>(genericSim_, record + FccSideRecord::kPitchLawValues + 8 * static_cast<std::size_t>(i), pitch[i]);
    const double* roll = rollLaw_.GetRecordedValues();
    for (int i = 0; i < FccSideRecord::kRollLawValueCount; ++i)
        WriteAt<double>(genericSim_, record + FccSideRecord::kRollLawValues + 8 * static_cast<std::size_t>(i), roll[i]);
}

// One axis beyond the tolerance is enough to report disagreement, while a difference of exactly
// the tolerance still agrees. It relies on the positions OutputOnBus read earlier in the same law
// cycle.
void QNP0001_02_FlightControlComputer::CheckSurfaceAgreement()
{
    surfacesAgree_ = !(std::fabs(elevator_ - lastPitch_) > surfaceTolerance_ ||
                       std::fabs(aileron_ - lastRoll_) > surfaceTolerance_ ||
                       std::fabs(rudder_ - lastYaw_) > surfaceTolerance_);
}
