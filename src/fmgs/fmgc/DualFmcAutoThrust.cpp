// Auto-thrust commands of the top object: the managed CAS or Mach target
// with its validity, the descent speed window, the preselected climb and
// cruise speeds, the flex temperature and the derate bytes.
#include "fmgs/fmgc/CDualFmc.h"

#include "foundation/BlockAccess.h"
#include "foundation/Limit.h"
#include "foundation/ShownValue.h"
#include "foundation/Units.h"
#include "shm/FmgcGuidanceLayout.h"
#include "shm/FmgcLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Managed CAS and Mach are converted into each other at this altitude.
constexpr double kCrossoverAltitude = 7620.0;  // m
// Far above any speed flown, so a limit of this size leaves a target unchanged.
constexpr double kNoSpeedLimit = 1000.0;       // m/s
// An active preselection must last longer than this before the managed targets are marked invalid.
constexpr double kPreselectHoldTime = 0.5;     // s
constexpr double kMinimumMachTarget = 0.4;
// Above the host's minimum speed by this much at least.
constexpr double kMinimumSpeedMargin = 3.0;  // m/s
constexpr double kGoAroundMarginSmall = 15.0 * kMetresPerSecondPerKnot;
constexpr double kGoAroundMarginLarge = 25.0 * kMetresPerSecondPerKnot;
constexpr int kSpeedSourceComputed = 10;
// Window half width around the descent target, and its base when no TO exists.
constexpr double kDescentWindowHalf = 15.0;  // kt
constexpr double kDescentBaseKt = 210.0;
constexpr double kDescentBaseMaxKt = 500.0;
// The captured deceleration speed takes over this long before the point.
constexpr double kDecelLeadTime = 180.0;  // s
// Descent path hold: latched well below the path, released near it.
constexpr double kPathLatchBelow = -167.64;   // m
// The gap to the latch value is a hysteresis: at -100 m the hold stays as it was, on or off.
constexpr double kPathReleaseAbove = -22.86;  // m
// Dead band on deviation plus weighted rate; inside it the speed offset is left alone.
constexpr double kPathBand = 50.0;
// Ramp limits of RampTarget: 200 to 240 kt.
constexpr double kRampLow = 200.0 * kMetresPerSecondPerKnot;
constexpr double kRampHigh = 240.0 * kMetresPerSecondPerKnot;

// Phases of flight as the host codes them.
constexpr int kPhasePreflight = 1;
constexpr int kPhaseTakeOff = 2;
constexpr int kPhaseClimb = 3;
constexpr int kPhaseCruise = 4;
constexpr int kPhaseDescent = 5;
constexpr int kPhaseApproach = 6;
constexpr int kPhaseGoAround = 7;
constexpr int kPhaseDone = 8;

// V2, the third of the take-off speeds.
constexpr std::size_t kGsFmsV2 = kGsFmsTakeOffSpeeds + 2 * sizeof(float);

// The crew enters knots up to 350 and a Mach as its thousandths from .40 up.
constexpr std::int32_t kPreselectMachFrom = 400;

// Integer outputs take whole units; anything out of range saturates.
std::uint16_t ToWord(double value)
{
    // Saturated before narrowing, because casting an out-of-range double to an integer is
    // undefined. The fraction is cut, so callers that want rounding add 0.5 first.
    return ClampToWord(SaturateToInt(value));
}

std::uint16_t ToWord(std::int32_t value)
{
    return ClampToWord(value);
}

// Whole knots of the descent window: a value a hair below a whole knot
// after the m/s round trip is that knot.
std::uint16_t KnotsWord(double knots)
{
    return ClampToWord(TruncateShown(knots));
}

// Vfe, minimum speed and index of one flap/slat configuration row.
struct ConfRow {
    // The flap value must be strictly above this for the row to apply.
    double flapAbove;
    double vfeKt;
    double minKt;
    // Selects the case in ComputeSpeedReferences; 0 is clean and 1 is slats only, neither of which
    // has a row.
    int index;
};

constexpr ConfRow kA320Flaps[] = {
    {21.0, 177.5, 105.0, 5},
    {16.0, 185.5, 115.0, 4},
    {11.0, 200.5, 80.0, 3},
    {1.0, 215.5, 110.0, 2},
};

constexpr ConfRow kA330Flaps[] = {
    {27.0, 182.5, 125.0, 5},
    {23.0, 188.5, 145.0, 4},
    {18.0, 198.5, 110.0, 3},
    {1.0, 242.5, 110.0, 2},
};

constexpr double kSlatsOnlyVfeKt = 242.5;
constexpr double kSlatsAbove = 1.0;

}  // namespace

// Drops the preselection timer and the captured deceleration leg, so the next deceleration
// waypoint is captured afresh. The path hold is not touched here; UpdateAtsReferenceSpeeds clears
// it outside descent.
void CDualFmc::ResetAtsState()
{
    preselectTimer = 0.0;
    decelSpeed = 0.0;
    decelLegTime = 0.0;
    decelRemaining = 0.0;
    decelLatch = 0;
}

void CDualFmc::SetAtsTargetValid(bool valid)
{
    WriteAt<std::uint8_t>(sharedMemory, kGsAtsMachTargetValid, valid ? 1 : 0);
    WriteAt<std::uint8_t>(sharedMemory, kGsAtsCasTargetValid, valid ? 1 : 0);
}

void CDualFmc::ClearAtsTarget()
{
    WriteAt<std::uint16_t>(sharedMemory, kGsAtsMachTarget, 0);
    WriteAt<std::uint16_t>(sharedMemory, kGsAtsCasTarget, 0);
    SetAtsTargetValid(false);
}

// Takes m/s and cuts to whole units. The Mach word is zeroed because ApplySpeedEnvelope looks at
// it first and would otherwise clamp a stale Mach and ignore this target. Validity is left to the
// caller.
void CDualFmc::WriteCasTarget(double cas)
{
    WriteAt<std::uint16_t>(sharedMemory, kGsAtsMachTarget, 0);
    WriteAt<std::uint16_t>(sharedMemory, kGsAtsCasTarget, ToWord(cas));
}

void CDualFmc::WriteMachTarget(double mach)
{
    // Rounded, not cut: a Mach read back from the word and written again
    // must not lose a thousandth each time.
    WriteAt<std::uint16_t>(sharedMemory, kGsAtsMachTarget, ToWord(mach * 1000.0 + 0.5));
    WriteAt<std::uint16_t>(sharedMemory, kGsAtsCasTarget, 0);
}

// Works in a fixed order: limits, flap configuration, host minimum and envelope first, then the
// target of the phase, then the final clamp. The target methods read the fields set before them.
// UpdateAtsReferenceSpeeds also relies on speedLimit and hostSpeedKt from here.
void CDualFmc::ComputeAtsCommands()
{
    // With a preselection active the target words keep their last values and none of the fields
    // below are refreshed.
    if (CheckPreselectedSpeeds())
        return;
    speedLimit = GetSpeedLimit();
    ComputeVfe(fmcData.fmsInputs.inputValue104, fmcData.fmsInputs.inputValue108);
    hostSpeed = ReadAt<double>(sharedMemory, kGsHostMinimumSpeed);
    // A host value that is no number would take every limit with it.
    if (!std::isfinite(hostSpeed))
        hostSpeed = 0.0;
    hostSpeedKt = hostSpeed * kKnotsPerMetrePerSecond;
    perfManager.SetTargetSpeed(hostSpeed);
    secPerfManager.SetTargetSpeed(hostSpeed);
    // The Mach targets below need the envelope of this altitude, not the last one.
    ComputeSpeedEnvelope(AircraftAltitude());

    // Phases without a case, such as 0 and 8, clear the target, and the clamp at the end leaves a
    // cleared target alone. In descent nothing is written in the switch, but the clamp still
    // applies to the words found there.
    const int phase = AtsPhase();
    float thrustTarget = ReadAt<std::uint16_t>(sharedMemory, kGsAtsCasTarget);
    switch (phase) {
    case kPhasePreflight:
    case kPhaseTakeOff:
        TakeOffTarget();
        break;
    case kPhaseClimb:
    case kPhaseCruise:
        ClimbCruiseTarget();
        break;
    case kPhaseDescent:
        // The descent outputs are UpdateAtsReferenceSpeeds' own.
        break;
    case kPhaseApproach:
        ApproachTarget();
        thrustTarget = static_cast<float>(fmcData.vapp * kKnotsPerMetrePerSecond);
        break;
    case kPhaseGoAround: {
        GoAroundTarget();
        const double shown = fmcData.fmsInputs.speedSource == kSpeedSourceComputed ? fmcData.vapp : fmcData.greenDotCas;
        thrustTarget = static_cast<float>(shown * kKnotsPerMetrePerSecond);
        break;
    }
    default:
        ClearAtsTarget();
        break;
    }
    WriteAt<float>(sharedMemory, kGsAtsThrustTarget, thrustTarget);
    // The references follow the airspeed until the go-around begins, so GoAroundTarget starts from
    // the last speed before it.
    if (phase != kPhaseGoAround) {
        gaReference = fmcData.fmsInputs.airspeed;
        gaReferenceHold = fmcData.fmsInputs.airspeed;
    }
    // Take-off is left out because the clamp treats just approach and go-around as flaps-out
    // phases and would raise a V2 target to the clean green dot.
    if (phase != kPhasePreflight && phase != kPhaseTakeOff)
        ApplySpeedEnvelope();
}

// Returns m/s. Up to climb the limit is V2 below the acceleration altitude, then the climb limit
// up to its own altitude; from cruise on the descent limit applies. Comparisons are strict, so at
// exactly the limit altitude the restriction is already gone.
double CDualFmc::GetSpeedLimit() const
{
    const double altitude = AircraftAltitude();
    const int phase = AtsPhase();
    if (phase >= 0 && phase <= kPhaseClimb) {
        if (altitude < fmcData.accelerationAltitudeEntry)
            return fmcData.v2Knots * kMetresPerSecondPerKnot;
        if (altitude < fmcData.climbSpeedLimitAltitude)
            return fmcData.climbSpeedLimit;
        return kNoSpeedLimit;
    }
    if (phase >= kPhaseCruise && phase <= kPhaseDone) {
        if (altitude < fmcData.descentSpeedLimitAltitude)
            return fmcData.descentSpeedLimit;
        return kNoSpeedLimit;
    }
    return kNoSpeedLimit;
}

// Starts from the clean case, VMO with no minimum and index 0, and lets the first matching flap
// row replace it. The results are stored in m/s.
void CDualFmc::ComputeVfe(double flap, double slat)
{
    double vfeKt = vmoKt;
    double minKt = 0.0;
    int index = 0;
    bool found = false;
    for (const ConfRow& row : fitA320 ? kA320Flaps : kA330Flaps) {
        if (flap > row.flapAbove) {
            vfeKt = row.vfeKt;
            minKt = row.minKt;
            index = row.index;
            found = true;
            break;
        }
    }
    // Slats without flaps give index 1 and leave the configuration minimum at 0;
    // ComputeSpeedReferences takes the minimum from the weight instead.
    if (!found && slat > kSlatsAbove) {
        vfeKt = kSlatsOnlyVfeKt;
        index = 1;
    }
    vfe = vfeKt * kMetresPerSecondPerKnot;
    minConfSpeed = minKt * kMetresPerSecondPerKnot;
    confIndex = index;
    // Must come last, as it reads the vfe, minConfSpeed and confIndex just stored.
    ComputeSpeedReferences();
}

// Turns the configuration index into the speed to fly and the range allowed around it. Clean uses
// green dot, indexes 1 to 3 use weight-based speeds, and higher ones take the minimum from the
// flap table.
void CDualFmc::ComputeSpeedReferences()
{
    maxRefSpeed = vfe;
    const double weight = fmcData.weightsBlock.grossWeight;
    switch (confIndex) {
    case 0:
        minRefSpeed = refSpeed = fmcData.greenDotCas;
        refIndex = 0;
        break;
    case 1:
        minRefSpeed = refSpeed = perfManager.GetWeightSpeed2(weight);
        // refIndex has its own numbering: configurations 0 to 5 map to 0, 5, 1, 2, 3 and 4.
        refIndex = 5;
        break;
    case 2:
        minRefSpeed = refSpeed = perfManager.GetWeightSpeed(weight, false);
        refIndex = 1;
        break;
    case 3:
        minRefSpeed = refSpeed = perfManager.GetWeightSpeed(weight, true);
        refIndex = 2;
        break;
    case 4:
        minRefSpeed = minConfSpeed;
        // Index 4 is a landing configuration just when landingConf3 is set; then an entered VAPP
        // goes before the computed one. Otherwise a weight-based speed is used.
        if (fmcData.landingConf3)
            refSpeed = fmcData.vappEntered ? fmcData.vapp : fmcData.vappConf3;
        else
            refSpeed = perfManager.GetWeightSpeed(weight, false);
        refIndex = 3;
        break;
    default:
        minRefSpeed = minConfSpeed;
        refSpeed = fmcData.vappEntered ? fmcData.vapp : fmcData.vappFull;
        refIndex = 4;
        break;
    }
}

// Expresses VMO as a Mach and MMO as a CAS at this altitude and keeps the lower limit in each
// unit. VMO binds at low altitude and MMO higher up, so the result goes stale as the altitude
// changes.
void CDualFmc::ComputeSpeedEnvelope(double altitude)
{
    vmoCas = vmoMs;
    mmoCas = atmosphere.CasFromMach(mmo, altitude);
    vmoMach = atmosphere.MachFromTas(atmosphere.TasFromCas(vmoMs, altitude), altitude);
    machMax = std::min(mmo, vmoMach);
    // maxCas is in knots and maxCasMs in m/s; with VMO at 350 kt and an MMO worth 170 m/s they
    // become about 330 and 170.
    maxCas = std::min(vmoKt, mmoCas * kKnotsPerMetrePerSecond);
    maxCasMs = maxCas * kMetresPerSecondPerKnot;
}

// Clamps the target word already written, Mach or CAS, and writes it back in place. It must run
// after the phase has set its target.
void CDualFmc::ApplySpeedEnvelope()
{
    const double altitude = AircraftAltitude();
    ComputeSpeedEnvelope(altitude);
    const double floorCas = hostSpeed + kMinimumSpeedMargin;
    // The Mach floor is the higher of the host minimum plus margin, converted at this altitude,
    // and the green dot Mach.
    const double floorMach =
        std::max(atmosphere.MachFromTas(atmosphere.TasFromCas(floorCas, altitude), altitude), fmcData.greenDotMach);
    const double mach = ReadAt<std::uint16_t>(sharedMemory, kGsAtsMachTarget) / 1000.0;
    // The word holds thousandths, so 780 is Mach .78. A value above 0.1 marks a Mach target;
    // otherwise the CAS word is examined.
    if (mach > 0.1) {
        WriteAt<std::uint16_t>(sharedMemory, kGsAtsMachTarget, ToWord(Limit(floorMach, mach, machMax) * 1000.0 + 0.5));
        return;
    }
    // A cleared target stays cleared.
    const std::uint16_t cas = ReadAt<std::uint16_t>(sharedMemory, kGsAtsCasTarget);
    if (cas == 0)
        return;
    // In approach and go-around the flaps are out: VAPP or the go-around
    // speed is flown below their VFE and never raised to the clean green dot.
    const int phase = AtsPhase();
    const bool flapsPhase = phase == kPhaseApproach || phase == kPhaseGoAround;
    // With flaps at a VFE of 177.5 kt, about 91.3 m/s, an approach target of 95 is written as 91,
    // provided the VMO and MMO ceiling is higher.
    const double ceiling = flapsPhase ? std::min(maxCasMs, vfe) : maxCasMs;
    double minCas = flapsPhase ? floorCas : std::max(floorCas, atmosphere.CasFromMach(fmcData.greenDotMach, altitude));
    // No floor lifts a target past the ceiling.
    minCas = std::min(minCas, ceiling);
    WriteAt<std::uint16_t>(sharedMemory, kGsAtsCasTarget, ToWord(Limit(minCas, static_cast<double>(cas), ceiling)));
}

// Publishes the preselected speeds and returns true while one is active, which makes
// ComputeAtsCommands skip the managed target. Both states start at none, so a phase has to name
// the ones it shows.
bool CDualFmc::CheckPreselectedSpeeds()
{
    WriteAt<std::int32_t>(sharedMemory, kGsAtsClimbPreselectState, kPreselectNone);
    WriteAt<std::int32_t>(sharedMemory, kGsAtsCruisePreselectState, kPreselectNone);
    const std::uint8_t clearByte = fmcData.fmsInputs.guidanceBytes[1];
    // Acts on the change from zero to nonzero, so a byte held over several frames clears the
    // preselection once.
    const bool clearEdge = clearByte != 0 && lastPreselectClear == 0;
    lastPreselectClear = clearByte;

    // Shows one preselection in the given state; false when there is none.
    auto show = [this](bool set, std::int32_t value, std::size_t machAt, std::size_t valueAt, std::size_t stateAt,
                       int state) {
        // Value and Mach flag keep their old content here; the state of none set above tells that
        // they do not count.
        if (!set)
            return false;
        WriteAt<std::int32_t>(sharedMemory, stateAt, state);
        WriteAt<std::uint16_t>(sharedMemory, valueAt, ToWord(value));
        // The entry itself tells its unit: 250 is knots, 780 is Mach .78.
        WriteAt<std::uint8_t>(sharedMemory, machAt, value >= kPreselectMachFrom ? 1 : 0);
        return true;
    };

    bool active = false;
    switch (AtsPhase()) {
    case kPhaseClimb:
        // The PERF CLB page drops its preselection when the phase is taken up.
        if (clearEdge)
            for (CMcduManagement& manager : mcdu)
                manager.ClearClimbPreselectedSpeed();
        active = show(fmcData.climbPreselectSet, fmcData.climbPreselectValue, kGsAtsClimbPreselectMach,
                      kGsAtsClimbPreselectValue, kGsAtsClimbPreselectState, kPreselectActive);
        // The result is dropped on purpose: in climb a cruise preselection is shown but must not
        // suspend the managed target.
        show(fmcData.cruisePreselectSet, fmcData.cruisePreselectValue, kGsAtsCruisePreselectMach,
             kGsAtsCruisePreselectValue, kGsAtsCruisePreselectState, kPreselectShown);
        break;
    case kPhaseCruise:
        if (clearEdge)
            for (CMcduManagement& manager : mcdu)
                manager.ClearCruisePreselectedSpeed();
        active = show(fmcData.cruisePreselectSet, fmcData.cruisePreselectValue, kGsAtsCruisePreselectMach,
                      kGsAtsCruisePreselectValue, kGsAtsCruisePreselectState, kPreselectActive);
        break;
    default:
        show(fmcData.climbPreselectSet, fmcData.climbPreselectValue, kGsAtsClimbPreselectMach,
             kGsAtsClimbPreselectValue, kGsAtsClimbPreselectState, kPreselectShown);
        break;
    }

    if (active) {
        // With frames of 0.2 s the timer reads 0.6 in the third frame and the targets turn
        // invalid. Up to then the last managed target stays valid.
        preselectTimer += frameTime;
        if (preselectTimer > kPreselectHoldTime)
            SetAtsTargetValid(false);
    } else {
        preselectTimer = 0.0;
    }
    return active;
}

void CDualFmc::TakeOffTarget()
{
    const double v2 = ReadAt<float>(sharedMemory, kGsFmsV2);
    // A smaller V2 counts as not entered and clears the target. The added half rounds, so 72.7 is
    // written as 73.
    if (v2 >= 10.0) {
        WriteCasTarget(v2 + 0.5);
        SetAtsTargetValid(true);
    } else {
        ClearAtsTarget();
    }
}

// The waypoint's target speed also tells its kind: negative means none, up to 1 is a Mach, above 1
// is a CAS. Relies on speedLimit and the reference speeds set earlier in the frame.
void CDualFmc::ClimbCruiseTarget()
{
    CWayPoint* to = TheRoute.GetToWaypoint();
    // Without a TO waypoint the target words and their validity stay as they were.
    if (to == nullptr)
        return;
    toTargetSpeed = to->GetTgtSpeed();
    toTargetVtas = to->GetVtas();
    const int kind = to->GetType();
    if (kind == END_OF_ROUTE_WAYPOINT || kind == END_RWY_WAYPOINT || kind == END_OF_ALTN_RTE_WPT ||
        toTargetSpeed < 0.0) {
        // At the end of a route, or with no speed on the waypoint, the present airspeed is written
        // but marked invalid.
        WriteCasTarget(fmcData.fmsInputs.airspeed);
        SetAtsTargetValid(false);
        return;
    }
    if (fmcData.fmsInputs.guidanceBytes[4]) {
        ManagedSpeedTarget();
    } else if (toTargetSpeed > 1.0) {
        // toTargetSpeed just chooses the branch; the value flown starts from toTargetVtas. With
        // 140 m/s, a speed limit of 128.6 and references of 100 to 180 the word becomes 129. The
        // host minimum is applied last, so it wins over the configuration maximum.
        const double limited = Limit(hostSpeed, toTargetVtas, speedLimit);
        WriteCasTarget(std::max(hostSpeed, Limit(minRefSpeed, limited, maxRefSpeed)) + 0.5);
    } else {
        MachTarget(toTargetSpeed);
    }
    // A managed target is flown again once a preselection, an end of route
    // or a database swap has marked the targets invalid.
    SetAtsTargetValid(true);
}

// At or above the crossover altitude a Mach is written, below it a CAS. The speed limit is applied
// to the CAS alone.
void CDualFmc::MachTarget(double mach)
{
    if (AircraftAltitude() >= kCrossoverAltitude) {
        WriteMachTarget(Limit(kMinimumMachTarget, mach, machMax));
        return;
    }
    // Converted at the crossover altitude, not the present one, so the CAS stays constant below it
    // and joins the Mach there. Mach .78 gives about 169 m/s at standard pressure.
    const double cas = atmosphere.CasFromMach(mach, kCrossoverAltitude);
    WriteCasTarget(Limit(hostSpeed, Limit(hostSpeed, cas, speedLimit), vmoMs));
}

// An altitude below the crossover is raised to it, so a given Mach yields one fixed CAS there,
// matching MachTarget.
double CDualFmc::MachToCas(double mach, double altitude) const
{
    const double at = std::max(altitude, kCrossoverAltitude);
    return atmosphere.CasFromTas(atmosphere.TasFromMach(mach, at), at);
}

// Writes the target word and returns the same speed as a CAS in m/s, which the descent outputs
// need even when a Mach was written. aboveFcuAltitude selects the maximum speed, otherwise green
// dot. Validity is left to the callers.
double CDualFmc::ManagedSpeedTarget()
{
    if (aboveFcuAltitude) {
        const double altitude = AircraftAltitude();
        if (altitude > kCrossoverAltitude) {
            WriteMachTarget(mmo);
            // Its callers take the result as a CAS, m/s.
            return MachToCas(mmo, altitude);
        }
        const double cas = vmoMs - 0.5;
        WriteCasTarget(cas);
        return cas;
    }
    const double greenDot = ReadAt<float>(sharedMemory, kGsGreenDotCas);
    WriteCasTarget(greenDot);
    return greenDot;
}

// refSpeed comes from ComputeVfe in the same frame, so the target follows the flaps from green dot
// down to VAPP as they extend.
void CDualFmc::ApproachTarget()
{
    WriteCasTarget(refSpeed);
    SetAtsTargetValid(true);
}

// Holds the speed at which the go-around began, but not below VAPP and not above VLS plus a
// margin. Any speed source other than the computed one flies green dot.
void CDualFmc::GoAroundTarget()
{
    SetAtsTargetValid(true);
    const double vapp = fmcData.vapp;
    const double base = gaReferenceHold > vapp ? gaReferenceHold : vapp;
    // With VLS at 68 m/s and a held speed of 80, the 15 kt margin limits the target to about 75.7,
    // while the 25 kt margin lets 80 through.
    const double upper = fmcData.vls + (fmcData.fmsInputs.inputByte270 ? kGoAroundMarginSmall : kGoAroundMarginLarge);
    const double speed =
        fmcData.fmsInputs.speedSource == kSpeedSourceComputed ? Limit(vapp, base, upper) : fmcData.greenDotCas;
    WriteCasTarget(speed);
    gaBugKt = vapp * kKnotsPerMetrePerSecond;
    gaVlsKt = fmcData.vls * kKnotsPerMetrePerSecond;
    gaMaxKt = upper * kKnotsPerMetrePerSecond;
    gaSpeedKt = speed * kKnotsPerMetrePerSecond;
}

void CDualFmc::RampTarget()
{
    const double ceiling = Limit(kRampLow, fmcData.greenDotTas, kRampHigh);
    // The reference moves by a tenth of the vertical speed per second: climbing at 10 m/s adds 1
    // m/s each second.
    gaReference += fmcData.fmsInputs.verticalSpeed * 0.1 * frameTime;
    WriteCasTarget(Limit(gaReferenceHold, gaReference, ceiling));
    SetAtsTargetValid(true);
    // Stored after the target is written, so the lower bound above is the reference of the
    // previous call.
    gaReferenceHold = gaReference;
}

// Computes the descent speed and its window and returns true, or outside descent resets the path
// hold and returns false. The speed comes from the waypoint, is shifted to correct the path
// deviation and is then kept inside the window.
bool CDualFmc::UpdateAtsReferenceSpeeds()
{
    if (AtsPhase() != kPhaseDescent) {
        pathLatch = 0;
        pathOffset = 0.0;
        descentTarget = 0.0;
        return false;
    }
    const double altitude = AircraftAltitude();
    ComputeSpeedEnvelope(altitude);

    // Must be called before descentMin is read below, since it sets that base when there is no TO
    // waypoint.
    double s = GetDescentTargetSpeed();
    if (s < 1.0)
        s = MachToCas(s, altitude);
    // d is in m/s and e is the same speed in knots. Without a TO waypoint both are 0 and the
    // window rests on its base.
    const double d = Limit(0.0, s, speedLimit);
    const double e = d * kKnotsPerMetrePerSecond;

    // The window is in knots, its base with it.
    const double baseKt = descentMin * kKnotsPerMetrePerSecond;
    // For a target of 250 kt and no lower limit the window is 235 to 265; a speed limit of 250 kt
    // cuts the upper end to 250. maxCas is already in knots.
    const double upper = Limit(baseKt, Limit(baseKt, e + kDescentWindowHalf, speedLimit * kKnotsPerMetrePerSecond), maxCas);
    // The host's minimum raises the lower speed, but never past the upper.
    double lower = std::max(Limit(baseKt, e - kDescentWindowHalf, upper), hostSpeedKt);
    // Keeps the window at least one knot wide when the host minimum lies above the upper end.
    if (lower > upper)
        lower = upper - 1.0;
    WriteAt<std::uint16_t>(sharedMemory, kGsAtsDescentWindowUpper, KnotsWord(upper));
    WriteAt<std::uint16_t>(sharedMemory, kGsAtsDescentWindowLower, KnotsWord(lower));

    const double deviation = ReadAt<float>(sharedMemory, kGsFmsVerticalDeviation);
    // The offset is in m/s like d, so the two are added before the conversion to knots.
    const double w = (d + ComputeDescentSpeedOffset(deviation, fmcData.verticalDeviationRate)) * kKnotsPerMetrePerSecond;
    const double targetKt = Limit(lower, w, upper);
    SetAtsTargetValid(true);

    // The managed speed replaces the target just worked out and the window closes around it: 200
    // kt gives 200 and 199 after the cut to whole knots.
    if (fmcData.fmsInputs.guidanceBytes[4]) {
        const double m = ManagedSpeedTarget();
        const double mKt = m * kKnotsPerMetrePerSecond;
        WriteAt<std::uint16_t>(sharedMemory, kGsAtsDescentWindowUpper, KnotsWord(mKt + 0.5));
        WriteAt<std::uint16_t>(sharedMemory, kGsAtsDescentWindowLower, KnotsWord(mKt - 0.5));
        WriteAt<float>(sharedMemory, kGsAtsDescentTarget, static_cast<float>(m));
    } else {
        const double target = targetKt * kMetresPerSecondPerKnot;
        WriteAt<float>(sharedMemory, kGsAtsDescentTarget, static_cast<float>(target));
        WriteCasTarget(target);
        descentTarget = target;
    }
    return true;
}

// Returns the waypoint's speed, which may be a Mach below 1 that the caller converts, or 0 without
// a TO waypoint. A deceleration waypoint is handled by time, so its lower speed is not taken up
// too early.
double CDualFmc::GetDescentTargetSpeed()
{
    CWayPoint* to = TheRoute.GetToWaypoint();
    if (to == nullptr) {
        descentMin = Limit(hostSpeedKt, kDescentBaseKt, kDescentBaseMaxKt) * kMetresPerSecondPerKnot;
        return 0.0;
    }
    const int kind = to->GetType();
    if ((kind == DES_DECCEL_WAYPOINT || kind == ILS_DECEL_WAYPOINT) && AtsPhase() == kPhaseDescent) {
        if (!decelLatch) {
            // Speed and leg time are captured once; from then on the remaining time is counted
            // down by frames instead of being read from the waypoint again.
            decelSpeed = to->GetTgtSpeed();
            decelLegTime = to->GetLegTime();
            decelRemaining = decelLegTime;
            decelLatch = 1;
        } else {
            decelRemaining -= frameTime;
        }
        // Until the lead time is reached the speed of the earlier waypoint holds, as toTargetSpeed
        // is not updated in this branch. A leg of 300 s switches once more than 120 s have passed.
        return decelRemaining < kDecelLeadTime ? decelSpeed : toTargetSpeed;
    }
    toTargetSpeed = to->GetTgtSpeed();
    toTargetVtas = to->GetVtas();
    decelLatch = 0;
    return toTargetSpeed;
}

// Returns a speed correction in m/s that builds up or fades by at most pathRate per second, which
// avoids jumps in the target. Deviation is negative below the path.
double CDualFmc::ComputeDescentSpeedOffset(double deviation, double rate)
{
    if (deviation < kPathLatchBelow)
        pathLatch = 1;
    if (deviation > kPathReleaseAbove)
        pathLatch = 0;
    const double step = pathRate * frameTime;
    // While latched the offset fades to zero whatever the deviation does; the bounds at 0.0 stop
    // the last step from crossing it.
    if (pathLatch) {
        if (pathOffset > 0.0)
            pathOffset = std::max(0.0, pathOffset - step);
        else if (pathOffset < 0.0)
            pathOffset = std::min(0.0, pathOffset + step);
        return pathOffset;
    }
    // The rate term anticipates the movement: a deviation of -20 with a weighted rate of -40 gives
    // -60, beyond the band, so the speed drops by one step. Above the path it rises instead.
    const double x = rate * pathGain + deviation;
    if (x < -kPathBand)
        pathOffset -= step;
    else if (x > kPathBand)
        pathOffset += step;
    pathOffset = Limit(-pathLimit, pathOffset, pathLimit);
    return pathOffset;
}

// The entered temperature is sent in phases 0, 1, 2 and 8; in other phases, or without an entry,
// the word is 100.
void CDualFmc::SendFlexTemperature()
{
    const int phase = AtsPhase();
    const bool onGround = phase == 0 || phase == kPhasePreflight || phase == kPhaseTakeOff || phase == kPhaseDone;
    const std::uint16_t flex = onGround && fmcData.flexEntered ? ToWord(fmcData.flexTemperature) : 100;
    WriteAt<std::uint16_t>(sharedMemory, kGsAtsFlexTemperature, flex);
}

// Copies the derate bytes unchanged to consecutive places in the block; fmcData.derate must hold
// at least kGsAtsDerateCount entries.
void CDualFmc::SendDerate()
{
    for (int i = 0; i < kGsAtsDerateCount; ++i)
        WriteAt<std::uint8_t>(sharedMemory, kGsAtsDerate + i, fmcData.derate[i]);
}
