// Construction, law selection, the pitch cycle, stabiliser trim and the
// monitor of the ELAC/SEC computer.
#include "fcc/CElacSec.h"

#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/Limit.h"
#include "foundation/Table.h"
#include "foundation/Units.h"
#include "shm/ElacSecBlock.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kHighValue = 662.0000000030481;
// About 36 m/s; ComputePitch uses it to widen the nose-up limit at low speed on the ground and at
// take-off.
constexpr double kStallGround = 70.0 * kMetresPerSecondPerKnot;
constexpr double kFlareThreshold = 0.99;
constexpr double kBandMargin = 1.0;
constexpr double kMonitorTime = 10.0;
constexpr double kGroundTrimLimit = 0.2;
constexpr double kTrimBank = 33.0;
constexpr int kFailedState = 4;

bool TwoOfThree(const bool* b)
{
    return (b[0] && b[1]) || (b[0] && b[2]) || (b[1] && b[2]);
}

} // namespace

CElacSec::CElacSec()
{
    ResetAlphaSpeeds();
    flightMode_ = kModeGround;
    trimInhibit_ = false;
    normal_.Initialise();
    alternate_.Initialise();
    direct_.Initialise();
    flare_.Initialise();
    autopilot_.Initialise();
    roll_.Initialise();
    aileron_.Initialise();
    stab_.Initialise();
}

CElacSec::~CElacSec()
{
    DeleteAlphaSpeedTables();
}

void CElacSec::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, "CElacSec",
                        {"%Z% QN-P-0023 QN-P-0023-01-7005:01 CElacSec.cpp $Revision: 1.14 $",
                         "%Z% QN-P-0023 QN-P-0023-01-7005:02 ElacSec.h $Revision: 1.8 $",
                         "%Z% QN-P-0023 QN-P-0023-01-7005:03 AlphaSpeeds.cpp $Revision: 1.3 $",
                         "%Z% QN-P-0023 QN-P-0023-01-7005:04 AlphaSpeedLfi.cpp $Revision: 1.2 $"});
    BaseFcc::RegisterRevisions();
    BaseClaw::RegisterRevisions();
    StabCLaw::RegisterRevisions();
}

// Other fit numbers leave maxFlapAngle_ as it was.
void CElacSec::SetAircraftType(int fit)
{
    if (fit == 10 || fit == 12 || fit == 13 || fit == 14)
        maxFlapAngle_ = 40.0;
    else if (fit == 11)
        maxFlapAngle_ = 25.0;
}

double CElacSec::SharedDouble(std::size_t offset, double fallback) const
{
    if (!sharedBlock_)
        return fallback;
    const double v = ReadAt<double>(sharedBlock_, offset);
    return std::isfinite(v) ? v : fallback;
}

// Gathers the state of computers, LRIs and hydraulics into five reasons, then lowers the laws from
// normal as far as the reasons demand. ReadSensors and ReadHydraulics should have run before,
// since lriHealth_, the pressures, the flap and slat angles and radioAltitudeValid_ come from
// them. The result in pitchLaw_ steers ComputePitch and MonitorLaws.
void CElacSec::SelectLaws(bool flag)
{
    // Kept before pitchLaw_ is overwritten, because the flare condition in reasons_[4] depends on
    // the law of the last cycle.
    const int previousPitch = pitchLaw_;
    const bool slatFlapBit = genericSim_ && (genericSim_[kGsSlatFlapStatus] & 0x08) != 0;
    const bool slatFlap = slatFlapBit && slatAngle_ < 17.0 && flapAngle_ > 13.0;
    const bool monitorA = HostByte(kGsElacMonitorFault);
    const bool e1 = HostInt(kGsElevatorState1) != kFailedState;
    const bool e2 = HostInt(kGsElevatorState2) != kFailedState;
    const bool bothE = e1 && e2;

    int sec[kGsSecStateCount];
    for (int i = 0; i < kGsSecStateCount; ++i)
        sec[i] = HostInt(kGsSecStates + kGsSecStateStride * i);
    // A computer number outside 1 to 5 leaves vote false, which sets reasons_[1] and so rules out
    // normal law.
    bool vote = false;
    bool x = false;
    switch (computerNumber_) {
    case 1:
    case 2: {
        int votes = 0;
        for (int i = 0; i < kGsElacVoteCount; ++i)
            votes += HostByte(kGsElacVotes + i) ? 1 : 0;
        // Two votes are enough, so a single differing source does not decide.
        vote = votes >= 2;
        x = sec[0] != kFailedState && sec[1] != kFailedState && sec[2] != kFailedState;
        break;
    }
    case 3:
    case 4:
    case 5: {
        // Each spoiler/elevator computer looks at the other two.
        const int self = computerNumber_ - 3;
        vote = true;
        x = status_ == 5;
        for (int i = 0; i < kGsSecStateCount; ++i)
            if (i != self)
                x = x && sec[i] != kFailedState;
        break;
    }
    default:
        break;
    }

    const bool twoOf456 = TwoOfThree(&lriHealth_[0]);
    const bool twoOf123 = TwoOfThree(&lriHealth_[3]);
    const bool anyOf456 = lriHealth_[0] || lriHealth_[1] || lriHealth_[2];
    // No shared block counts as both enable bytes being zero. Either case sets reasons_[2], so
    // normal law needs a shared block with at least one enable byte set, unless the host forces
    // it.
    const bool sharedClear =
        !sharedBlock_ || (sharedBlock_[SharedFlightControlBlock::kLawEnable1] == 0 &&
                          sharedBlock_[SharedFlightControlBlock::kLawEnable2] == 0);
    const bool groups = BothGroupsActive();
    const bool high = HostDouble(kGsElacHighValue) > kHighValue || radioAltitudeValid_;

    int pitch = kLawNormal;
    int roll = kLawNormal;
    reasons_[0] = !twoOf456 || !twoOf123 || slatFlap || monitorA || (!green_ && !blue_) || (!green_ && !yellow_);
    reasons_[1] = !twoOf123 || !twoOf456 || bothE || !groups || x || (e1 && (!green_ || !yellow_)) ||
                  (e2 && !blue_) || !vote;
    reasons_[2] = sharedClear;
    reasons_[3] = !anyOf456;
    // The second part moves alternate law to direct once the alternate flare weight passes 0.99.
    // As direct is also accepted as the previous law, the selection stays there while the weight
    // remains high, instead of swinging back on the next cycle.
    reasons_[4] = (!high && HostByte(kGsElacDirectRequest)) ||
                  (alternateWeights_.flare > kFlareThreshold &&
                   (previousPitch == kLawDirect || previousPitch == kLawAlternate));
    // Any of the first three reasons gives alternate pitch with direct roll. The test on reasons 3
    // and 4 comes later so that it wins: with reasons 1 and 3 both set, pitch and roll end in
    // direct.
    for (int i = 0; i < 3; ++i)
        if (reasons_[i]) {
            pitch = kLawAlternate;
            roll = kLawDirect;
        }
    if (reasons_[3] || reasons_[4]) {
        pitch = kLawDirect;
        roll = kLawDirect;
    }

    // These flags record the selection before the host's forcing below, so they can differ from
    // pitchLaw_.
    pitchNormal_ = pitch == kLawNormal;
    pitchAlternate_ = pitch == kLawAlternate;
    pitchDirect_ = pitch == kLawDirect;
    rollNormal_ = roll == kLawNormal;
    rollAlternate_ = roll == kLawAlternate;
    rollDirect_ = roll == kLawDirect;

    // The three tests run in sequence and the last one set wins: with direct and normal both
    // forced, pitch ends in normal. Roll is not forced.
    if (HostByte(kGsForcePitchDirect))
        pitch = kLawDirect;
    if (HostByte(kGsForcePitchAlternate))
        pitch = kLawAlternate;
    if (HostByte(kGsForcePitchNormal))
        pitch = kLawNormal;
    pitchLaw_ = pitch;
    rollLaw_ = roll;
    summary_ = ((pitch == kLawNone && roll == kLawNone) || flag) ? 4 : 2;
    alternateWithoutProtection_ = reasons_[0];
}

// Returns a pitch term from the speed margin, the speed trend and a slowly integrated target, less
// the present pitch. Each call advances overspeedTarget_ by one time step, so it belongs once in a
// cycle; ComputePitch makes that call.
double CElacSec::OverspeedProtectionLimit()
{
    const double w = Limit(0.0, SharedDouble(SharedFlightControlBlock::kOverspeedWeight, 0.0), 1.0);
    // Below a weight of 0.99 the target restarts from zero each cycle, so nothing builds up while
    // the protection is faded out. At weight 0 both gain terms vanish and the result is just
    // -theta_, for example -5 at 5 degrees of pitch.
    if (w < kFlareThreshold)
        overspeedTarget_ = 0.0;
    const double a = (maximumSpeed_ - V_) * overspeedGains_[0] * w;
    const double b = Limit(-3.0, speedTrend_, 3.0) * overspeedGains_[1] * w;
    const double next = overspeedTarget_ + (a - b) * overspeedRate_ * timeStep_;
    // The limits stop the integrator from winding up, and a non-finite step leaves the last good
    // target in place.
    if (std::isfinite(next))
        overspeedTarget_ = Limit(-12.0, next, 35.0);
    return (a - b) + (overspeedTarget_ - theta_);
}

// Runs the law chosen by SelectLaws, blends its outputs by the flight phase weights and fades the
// autopilot in or out to form pitchCommand_. Call it after the sensor and autopilot reads;
// MonitorLaws then checks its result.
void CElacSec::ComputePitch()
{
    const double lower = OverspeedProtectionLimit();
    // Laws that are not selected get the trend too, so that none holds an old value when it takes
    // over.
    for (BaseClaw* law : std::initializer_list<BaseClaw*>{&normal_, &alternate_, &direct_, &flare_, &autopilot_})
        law->SetTrendTerm(speedTrend_);
    normal_.SetFlareActive(false);
    flare_.SetFlareActive(false);

    A320PitchLawInputs in;
    in.stick = std::isfinite(inputs_.stick) ? inputs_.stick : 0.0;
    in.deadband = std::isfinite(inputs_.deadband) ? inputs_.deadband : 0.001;
    in.timeStep = timeStep_;
    in.lowerLimit = lower;
    in.V = V_;
    in.theta = theta_;
    in.q = q_;
    in.phi = phi_;
    in.r = r_;
    in.maxAttitude = 50.0;
    // At standstill the limit is 20 + 36, about 56 degrees; at 10 m/s it is about 46, and from 70
    // knots upwards it is 20.
    if (flightMode_ == kModeGround || flightMode_ == kModeTakeOff)
        in.maxAttitude = 20.0 + Limit(0.0, kStallGround - V_, kStallGround);
    in.minAttitude = -50.0;
    in.alphaSpeeds = alphaSpeeds_;

    // In these modes the reference follows the pitch. In any other mode it holds the last value,
    // which gives ComputeFlare the attitude from which the flare began.
    if (flightMode_ == kModeGround || flightMode_ == kModeTakeOff || flightMode_ == kModeFlight ||
        flightMode_ == kModeAutopilot)
        flareReference_ = theta_;

    // Index 0 is direct, 1 flare and 2 flight, matching outputs_. The normal weights serve as the
    // default, and the direct and alternate cases replace them.
    double weights[3] = {normalWeights_.direct, normalWeights_.flare, normalWeights_.flight};
    switch (pitchLaw_) {
    case kLawDirect:
        // One result fills all three slots and carries full weight, so direct law ignores the
        // flight phase.
        outputs_[0] = outputs_[1] = outputs_[2] = direct_.Compute(false, in);
        weights[0] = 0.0;
        weights[1] = 0.0;
        weights[2] = 1.0;
        break;
    case kLawAlternate:
        outputs_[2] = alternate_.Compute(in, alternateWithoutProtection_);
        // Alternate law has no flare law of its own here: the direct result fills the flare slot
        // as well.
        outputs_[0] = outputs_[1] = direct_.Compute(false, in);
        // The idle laws are kept at the present pitch, so a later change of law does not start
        // from an old integrator.
        normal_.ResetIntegrator(theta_);
        flare_.ResetIntegrator(theta_);
        weights[0] = alternateWeights_.direct;
        weights[1] = alternateWeights_.flare;
        weights[2] = alternateWeights_.flight;
        break;
    case kLawNormal:
        outputs_[2] = normal_.Compute(in);
        outputs_[0] = direct_.Compute(false, in);
        outputs_[1] = flare_.ComputeFlare(flareReference_, radioAltitude_, in);
        alternate_.ResetIntegrator(theta_);
        break;
    default:
        // No law selected yet.
        outputs_[0] = outputs_[1] = outputs_[2] = 0.0;
        break;
    }

    // With the autopilot flying, the manual laws are held at the present pitch, ready for the
    // handover. The autopilot law gets its demand and attitude limits from the values of
    // ReadAutopilotData.
    if (flightMode_ == kModeAutopilot) {
        normal_.ResetIntegrator(theta_);
        flare_.ResetIntegrator(theta_);
        alternate_.ResetIntegrator(theta_);
        A320PitchLawInputs ap = in;
        ap.stick = autopilotValues_[0];
        ap.maxAttitude = autopilotValues_[3];
        ap.minAttitude = autopilotValues_[4];
        outputs_[3] = autopilot_.Compute(true, ap);
        autopilotFraction_ += timeStep_;
    } else {
        // The fraction moves by the time step, so a full fade takes one second. While it fades
        // out, outputs_[3] still holds the last autopilot result.
        autopilotFraction_ -= timeStep_;
    }
    autopilotFraction_ = Limit(0.0, autopilotFraction_, 1.0);

    const double blended = outputs_[2] * weights[2] + outputs_[1] * weights[1] + outputs_[0] * weights[0];
    // With a fraction of 0.25, a blended command of 2 and an autopilot output of 4, the command is
    // 0.75 * 2 + 0.25 * 4 = 2.5.
    pitchCommand_ = (1.0 - autopilotFraction_) * blended + autopilotFraction_ * outputs_[3];
    recordedWeights_[0] = weights[0];
    recordedWeights_[1] = weights[1];
    recordedWeights_[2] = weights[2];
    recordedWeights_[3] = autopilotFraction_;
}

// Picks the stabiliser output from three sources in order of priority: zero while trim is
// inhibited, the limited host trim on the ground, or the trim law. It uses its own time step
// argument, not timeStep_.
void CElacSec::ComputeStabTrim(double timeStep)
{
    const double dt = std::isfinite(timeStep) && timeStep > 0.0 ? timeStep : 0.0;
    bool groundTrim = false;
    if (trimInhibit_) {
        stab_.Reset();
        stabiliserOutput_ = 0.0;
    } else if (flightMode_ == kModeGround && theta_ < 2.5 && touchdownTimer_ < 30.0) {
        groundTrim = true;
        // The host value is held within 0.2 either way, so 0.5 gives 0.2; a non-finite one gives
        // 0.
        stabiliserOutput_ = Limit(-kGroundTrimLimit, HostDouble(kGsStabiliserTrim), kGroundTrimLimit);
    } else {
        stabiliserOutput_ = stab_.Compute(inputs_.clean != 0, elevatorCommand_, dt, phi_);
    }

    // Without a shared block the output is still kept in stabiliserOutput_, but nothing is
    // published.
    if (!sharedBlock_)
        return;
    using B = SharedFlightControlBlock;
    // The slots form a square table, addressed by row i and column j. Both are limited first, so a
    // bad slot number cannot make the write leave the table.
    const int i = LimitInt(0, stabSlots_[0], B::kOutputSlots - 1);
    const int j = LimitInt(0, stabSlots_[1], B::kOutputSlots - 1);
    WriteAt<double>(sharedBlock_, B::kOutputTable + B::kOutputEntrySize * (i * B::kOutputSlots + j) + B::kOutputTrim,
                    stabiliserOutput_);

    bool first = false;
    bool second = false;
    // Each condition can only set the indications, so their order does not matter. Ground trim
    // suppresses just the 50-foot condition; a bank beyond 33 degrees sets both in any case.
    if (below50Feet_ && !groundTrim)
        first = second = true;
    if (HostByte(kGsTrimIndication))
        second = true;
    if (HostByte(kGsTrimIndications))
        first = second = true;
    if (std::fabs(phi_) > kTrimBank)
        first = second = true;
    sharedBlock_[B::kTrimIndication1] = first ? 1 : 0;
    sharedBlock_[B::kTrimIndication2] = second ? 1 : 0;
}

// Checks the weights and command of the present cycle, so it runs after ComputePitch. In laws
// other than normal and alternate it returns at once, leaving flags and timers as they stand.
void CElacSec::MonitorLaws()
{
    if (pitchLaw_ != kLawNormal && pitchLaw_ != kLawAlternate)
        return;
    const ElacLawWeights& w = pitchLaw_ == kLawNormal ? normalWeights_ : alternateWeights_;
    for (bool& f : monitorFlags_)
        f = false;
    monitorFlags_[kMonitorGround] = timeOnGround_ > 100.0 && w.direct < 0.999;
    // The blend is a weighted mean only if the weights add up to 1. Weights of 0.6, 0.3 and 0 give
    // 0.9 and raise the under flag. A record is made on each call while the sum is off, so a
    // lasting fault soon fills the history.
    const double sum = w.direct + w.flight + w.flare;
    if (sum > 1.01) {
        monitorFlags_[kMonitorOver] = true;
        RecordFault();
    } else if (sum < 0.99) {
        monitorFlags_[kMonitorUnder] = true;
        RecordFault();
    }

    // Only a command outside the band, widened by the margin, counts.
    const double lower = SharedDouble(SharedFlightControlBlock::kMonitorLower, 0.0) - kBandMargin;
    const double upper = SharedDouble(SharedFlightControlBlock::kMonitorUpper, 0.0) + kBandMargin;
    // One cycle back inside the band clears the timer, so only a lasting excursion of more than 10
    // seconds raises the flag.
    if (pitchCommand_ < lower || pitchCommand_ > upper)
        commandTimer_ += timeStep_;
    else
        commandTimer_ = 0.0;
    monitorFlags_[kMonitorCommand] = commandTimer_ > kMonitorTime;

    monitorFlags_[kMonitorAny] = monitorFlags_[kMonitorGround] || monitorFlags_[kMonitorOver] ||
                                 monitorFlags_[kMonitorUnder] || monitorFlags_[kMonitorCommand];
    faultTimer_ = monitorFlags_[kMonitorAny] ? faultTimer_ + timeStep_ : 0.0;
    // The first set of flags that lasts over 10 seconds is kept until ResetLawWeights releases the
    // latch. A command fault alone needs its own 10 seconds before this timer starts, so it
    // latches after about 20.
    if (faultTimer_ > kMonitorTime && !monitorLatched_) {
        std::copy(std::begin(monitorFlags_), std::end(monitorFlags_), std::begin(latchedFlags_));
        monitorLatched_ = true;
    }
}

void CElacSec::RecordFault()
{
    ElacFaultRecord& f = faults_[faultIndex_];
    const ElacLawWeights& w = normalWeights_;
    f.flags[0] = w.takeOff;
    f.flags[1] = w.flareEntry;
    f.flags[2] = w.flareExit;
    f.flags[3] = w.touchdown;
    f.weights[0] = w.direct;
    f.weights[1] = w.flare;
    f.weights[2] = w.flight;
    f.weights[3] = w.spare;
    f.below50Feet = below50Feet_;
    f.timeInFlight = timeInFlight_;
    f.timeOnGround = timeOnGround_;
    f.theta = theta_;
    f.radioAltitude = radioAltitude_;
    // The index stops at the last slot. The earliest records are kept, and once the history is
    // full each new fault overwrites that last one.
    if (faultIndex_ < kFaultHistory - 1)
        ++faultIndex_;
}

// On the ground the default weights stay; in the air direct goes to 0 and flight to 1, so the
// flight law has full authority at once. onGround_ must be current. Releasing the latch lets
// MonitorLaws capture again, while latchedFlags_ keeps its old content until then.
void CElacSec::ResetLawWeights()
{
    for (ElacLawWeights* w : {&normalWeights_, &alternateWeights_}) {
        *w = ElacLawWeights{};
        if (!onGround_) {
            w->direct = 0.0;
            w->flight = 1.0;
        }
    }
    monitorLatched_ = false;
}

void CElacSec::ResetLaws()
{
    // The base reset comes first because it zeroes speedTrend_, which the loop below hands to the
    // laws.
    BaseFcc::Reset();
    for (BaseClaw* law : std::initializer_list<BaseClaw*>{&normal_, &alternate_, &direct_, &flare_, &autopilot_})
        law->SetTrendTerm(speedTrend_);
    normal_.ResetIntegrator(theta_);
    flare_.ResetIntegrator(theta_);
    alternate_.ResetIntegrator(theta_);
    roll_.ResetBank(phi_);
    elevatorCommand_ = ownerValue2_ = ownerValue3_ = 0.0;
    // Reads the second and third ground switches straight from the host, so the choice does not
    // rest on bothGroundSwitches_, which covers the first and second.
    if (HostByte(kGsGroundSwitches + 1) && HostByte(kGsGroundSwitches + 2))
        GroundPresets();
    else
        FlightPresets();
}

// While the flag is set, ComputeStabTrim resets the trim law and gives zero on every call.
void CElacSec::InhibitTrim()
{
    ResetLaws();
    trimInhibit_ = true;
}

// Goes to the normal, alternate and flare laws; direct and autopilot are left alone.
void CElacSec::SetLawThresholds(double deadband, double threshold)
{
    normal_.SetThresholds(deadband, threshold);
    alternate_.SetThresholds(deadband, threshold);
    flare_.SetThresholds(deadband, threshold);
}

// Reports only in normal law; a limit active in alternate law is not shown here.
bool CElacSec::IsProtectionActive() const
{
    return pitchLaw_ == kLawNormal && normal_.IsLowerLimitActive();
}

bool CElacSec::IsLowSpeed() const
{
    return V_ < alphaSpeeds_.stall110 && !below50Feet_ && status_ == 4;
}

// The argument is the last index wanted, not a count: n = 2 copies three reasons. A negative n
// still copies one, and out must have room for up to kReasonCount entries.
void CElacSec::GetReconfigurationReasons(int n, bool* out) const
{
    const int count = LimitInt(0, n, kReasonCount - 1) + 1;
    for (int i = 0; i < count; ++i)
        out[i] = reasons_[i];
}

void CElacSec::GetMonitorFlags(bool* out) const
{
    std::copy(std::begin(monitorFlags_), std::end(monitorFlags_), out);
}

void CElacSec::GetLatchedMonitorFlags(bool* out) const
{
    std::copy(std::begin(latchedFlags_), std::end(latchedFlags_), out);
}

const ElacFaultRecord& CElacSec::GetFaultRecord(int i) const
{
    return faults_[LimitInt(0, i, kFaultHistory - 1)];
}

void CElacSec::GetRecordedWeights(double* out) const
{
    std::copy(std::begin(recordedWeights_), std::end(recordedWeights_), out);
}

// The order is direct, flare, flight and autopilot, and out needs room for all of them. In direct
// law the first three are equal.
void CElacSec::GetLawOutputs(double* out) const
{
    std::copy(std::begin(outputs_), std::end(outputs_), out);
}

void CElacSec::GetWeightBlock(bool normal, double* out) const
{
    const ElacLawWeights& w = normal ? normalWeights_ : alternateWeights_;
    out[0] = w.direct;
    out[1] = w.flare;
    out[2] = w.flight;
    out[3] = w.spare;
}

// The tests go by priority: status 1 or 5 gives 8 whatever the flags, then a false b gives 7, and
// only then does a choose between 5 and 6. So a true with b false gives 7. Indices outside 0 to 1
// are ignored.
void CElacSec::SetStatusCode(int array, int index, bool a, bool b)
{
    if (array < 0 || array > 1 || index < 0 || index > 1)
        return;
    int code = 6;
    if (status_ == 1 || status_ == 5)
        code = 8;
    else if (!b)
        code = 7;
    else if (a)
        code = 5;
    statusCodes_[array][index] = code;
}

int CElacSec::GetStatusCode(int array, int index) const
{
    if (array < 0 || array > 1 || index < 0 || index > 1)
        return 0;
    return statusCodes_[array][index];
}

// Setting takes priority over counting, and with neither the timer is parked at -2, so it cannot
// read as running until it is set again. With a value of 1 and a step of 0.25, the setting call
// and the next three counts return true; the fourth reaches 0 and returns false.
bool CElacSec::CountdownTimer(double& timer, bool set, bool count, double value) const
{
    if (set)
        timer = value;
    else if (count)
        timer -= timeStep_;
    else
        timer = -2.0;
    return timer > 0.0;
}
