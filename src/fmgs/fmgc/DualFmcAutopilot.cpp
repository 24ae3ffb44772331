// Autopilot (AFCS) commands of the top object: target and cruise flight
// levels, the vertical-speed request, hold and approach status, green-dot
// speeds, acceleration altitudes and the guidance message code.
#include "fmgs/fmgc/CDualFmc.h"

#include "foundation/BlockAccess.h"
#include "foundation/Limit.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "shm/FmgcGuidanceLayout.h"
#include "shm/FmgcLayout.h"
#include "shm/GenericSimLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// These values are compared with phaseOfFlight, and SendApproachStatus tests cruise to approach as
// one range, so they must stay in ascending order.
constexpr int kPhaseCruise = 4;
constexpr int kPhaseDescent = 5;
constexpr int kPhaseApproach = 6;

// Target level checks, feet.
constexpr int kLevelAboveCruiseMargin = 50;
// The target limit is exclusive and the cruise limit inclusive: 1000 ft is the lowest target
// accepted, 5000 ft the lowest cruise level.
constexpr int kLowestTargetFeet = 999;
constexpr int kLowestCruiseFeet = 5000;

// Cruise and hold descent request: 1000 ft/min down.
constexpr std::int16_t kCruiseDescentRequest = -10;

// Debug descent steering, m/s and m.
constexpr double kIntegratorRate = 0.05;
// In ft/min the integrator runs from -2000 to +1000, the steepest descent is -2500 and the climb
// back is 200.
constexpr double kIntegratorLow = -10.16;
constexpr double kIntegratorHigh = 5.08;
constexpr double kDeviationGain = 0.3;
constexpr double kAboveTargetMargin = 5.0;
constexpr double kSteepestDescent = -12.7;
constexpr double kClimbBackRate = 1.016;
constexpr double kLevelBand = 2.0;

// The ILS intercept point is announced this far ahead, s.
constexpr std::int64_t kInterceptAheadMin = 2;
constexpr std::int64_t kInterceptAheadMax = 2099;

constexpr double kDescentTooHighDeviation = 200.0;  // m

std::uint16_t ToWord(int value)
{
    return ClampToWord(value);
}

// Hundreds of feet, to the nearest hundred.
int FlightLevel(int feet)
{
    // Adding 50 near INT_MAX would overflow, so such inputs skip the rounding. 34950 gives 350,
    // 34949 gives 349.
    return feet > INT_MAX - 50 ? INT_MAX / 100 : (feet + 50) / 100;
}

}  // namespace

// Takes the target from the TO waypoint and the cruise level from the plan, sends both, then
// judges the target by flight phase. Without a TO waypoint the earlier values stay in shared
// memory and the guidance messages are not refreshed either.
void CDualFmc::SendAfcsAltitudes()
{
    CWayPoint* to = TheRoute.GetToWaypoint();
    if (to == nullptr)
        return;
    const int cruiseFeet = SaturateToInt(std::floor(fmcData.cruiseAltitude * kFeetPerMetre + 0.5));
    const int targetFeet = to->GetTgtAltFeet();

    std::uint16_t targetLevel = ToWord(FlightLevel(targetFeet));
    // The A320 host takes the FCU altitude in feet here with managed speed.
    if (fmcData.fmsInputs.guidanceBytes[4] && fitA320)
        targetLevel = ToWord(fmcData.fmsInputs.fcuAltitude * 100);
    // The word normally holds hundreds of feet, but fcuAltitude * 100 in the A320 case above. The
    // validity check below still uses the waypoint's own target, not the FCU value.
    WriteAt<std::uint16_t>(sharedMemory, kGsFmsToTargetFlightLevel, targetLevel);
    WriteAt<std::uint16_t>(sharedMemory, kGsFmsCruiseFlightLevel, ToWord(FlightLevel(cruiseFeet)));

    // Phases outside 1 to 6 keep this default, so the target counts as valid there.
    bool valid = true;
    switch (ReadAt<std::int32_t>(sharedMemory, kGsFmgsPhase)) {
    case 1:
    case 2:
    case 3:
        // The sum is done in 64 bits because a saturated cruise altitude plus the margin would
        // overflow an int. With cruise at 35000 ft, a target of 35050 passes and 35051 fails.
        valid = static_cast<std::int64_t>(targetFeet) <= static_cast<std::int64_t>(cruiseFeet) + kLevelAboveCruiseMargin &&
                targetFeet > kLowestTargetFeet && cruiseFeet >= kLowestCruiseFeet;
        break;
    case 4:
    case 5:
    case 6:
        valid = targetFeet > kLowestTargetFeet;
        break;
    default:
        break;
    }
    WriteAt<std::uint8_t>(sharedMemory, kGsAfcsTargetLevelValid, valid ? 1 : 0);
    SendGuidanceMessages();
}

// Both checks start from cleared flags, so a request drops as soon as its condition ends. If both
// hold, both flags are set but the single code word carries the hold-speed message, because that
// check runs last.
void CDualFmc::SendGuidanceMessages()
{
    std::uint8_t conditions[5] = {};
    std::int32_t code = kGuidanceMessageNone;
    const FmsInputRecord& in = fmcData.fmsInputs;
    const bool deviationValid = ReadAt<std::uint8_t>(sharedMemory, kGsFmsVerticalDeviationValid) != 0;
    const double deviation = ReadAt<float>(sharedMemory, kGsFmsVerticalDeviation);
    if (!in.guidanceBytes[4] && in.guidanceBytes[0] && in.phaseOfFlight == kPhaseDescent && in.inputByte268 &&
        deviationValid && deviation >= kDescentTooHighDeviation) {
        conditions[0] = 1;
        code = kGuidanceMessageDescentTooHigh;
    }
    const auto toIdent = ReadTextAt<kGsFmsToIdentSize>(sharedMemory, kGsFmsToIdent);
    if (fmcData.lastSequencedRecord.kind == DECCEL_WAYPOINT && !fmcData.discontinuityAfterTo &&
        MatchStrings(toIdent.data(), "HOLD") && in.phaseOfFlight != kPhaseApproach && !in.guidanceBytes[1] &&
        !fmcData.hold.holding) {
        conditions[1] = 1;
        code = kGuidanceMessageHoldSpeed;
    }
    messages[0].SetRequests(conditions);
    WriteAt<std::int32_t>(sharedMemory, kGsGuidanceMessageCode, code);
}

// Requests 1000 ft/min down while the TO target lies below the aircraft in cruise or in a hold,
// otherwise zero. ComputeDebugDescentSteering writes the same word, so the later of the two calls
// decides the request. The integrator is kept in the descent phase, where that method builds it
// up.
void CDualFmc::ComputeDescentSteering()
{
    CWayPoint* to = TheRoute.GetToWaypoint();
    if (to == nullptr)
        return;
    const int phase = fmcData.fmsInputs.phaseOfFlight;
    const bool belowAircraft = to->GetTgtAlt() < fmcData.fmsInputs.altitude;
    const bool descend = belowAircraft && (phase == kPhaseCruise || TheRoute.IsInHold());
    WriteAt<std::int16_t>(sharedMemory, kGsAfcsVerticalSpeed, descend ? kCruiseDescentRequest : 0);
    if (!descend && phase != kPhaseDescent)
        debugSteeringIntegrator = 0.0;
}

// Steers to the vertical profile with an integrator plus a term proportional to the deviation.
// Outside descent it only clears the integrator and leaves the request word alone.
void CDualFmc::ComputeDebugDescentSteering()
{
    if (fmcData.fmsInputs.phaseOfFlight != kPhaseDescent) {
        debugSteeringIntegrator = 0.0;
        return;
    }
    CWayPoint* to = TheRoute.GetToWaypoint();
    if (to == nullptr)
        return;
    const double target = to->GetTgtAlt();
    const double altitude = fmcData.fmsInputs.altitude;
    const bool valid = fmcData.verticalDeviationValid != 0;
    const double v = valid ? fmcData.verticalDeviation : 0.0;

    if (valid) {
        const double step = kIntegratorRate * frameTime;
        // Only the sign of the deviation sets the direction; its size acts through the
        // proportional term below.
        debugSteeringIntegrator += v <= 0.0 ? step : -step;
        debugSteeringIntegrator = Limit(kIntegratorLow, debugSteeringIntegrator, kIntegratorHigh);
    } else {
        debugSteeringIntegrator = 0.0;
    }
    // Subtracting the upper limit keeps the integrator's share at or below zero. With the
    // integrator at 0 and a deviation of 10 m, x is -5.08 - 3.0 = -8.08 m/s, sent as -16.
    double x = (debugSteeringIntegrator - kIntegratorHigh) - kDeviationGain * v;
    // Down to 5 m below the target only descent or level flight is allowed; lower than that, a
    // gentle climb replaces the computed rate.
    if (altitude + kAboveTargetMargin - target > 0.0)
        x = Limit(kSteepestDescent, x, 0.0);
    else
        x = kClimbBackRate;
    if (std::fabs(altitude - target) < kLevelBand)
        x = 0.0;
    // x is within -12.7 .. 1.016 m/s here: the request fits an int16.
    const double hundredsFtMin = x * kFeetPerMinutePerMetrePerSecond / 100.0;
    WriteAt<std::int16_t>(sharedMemory, kGsAfcsVerticalSpeed, static_cast<std::int16_t>(std::lround(hundredsFtMin)));
}

void CDualFmc::SendAfcsValues()
{
    WriteAt<std::uint8_t>(sharedMemory, kGsAfcsAboveThrustReduction, routePerf.aboveThrustReduction);
    WriteAt<std::uint8_t>(sharedMemory, kGsAfcsAboveAcceleration, routePerf.aboveAcceleration);
    WriteAt<float>(sharedMemory, kGsAfcsAccelerationAltitude, static_cast<float>(fmcData.accelerationAltitudeEntry));
    WriteAt<float>(sharedMemory, kGsAfcsGoAroundAccelAltitude, static_cast<float>(fmcData.goAroundAccelerationAltitude));
}

// Without an intercept waypoint the defaults stand: the not-FAF and ahead bytes both go out as 0.
void CDualFmc::SendApproachStatus()
{
    waypoint from{};
    const bool fromIsIntercept = TheRoute.GetWayPointData(0, from) && from.kind == ILS_INCPT_WAYPOINT;
    CWayPoint* intercept = TheRoute.GetIlsInterceptWaypoint();
    bool faf = true;
    bool ahead = false;
    if (intercept != nullptr) {
        // Only the first three characters count, so a longer name starting with FAF matches too.
        faf = std::strncmp(intercept->GetName(), "FAF", 3) == 0;
        const std::int64_t toGo =
            static_cast<std::int64_t>(intercept->GetEta()) - static_cast<std::int64_t>(fmcData.fmsInputs.timeOfDay);
        const int phase = fmcData.fmsInputs.phaseOfFlight;
        // Both ends are inclusive. An intercept already passed gives a negative time to go and
        // fails the lower bound.
        ahead = toGo >= kInterceptAheadMin && toGo <= kInterceptAheadMax && phase >= kPhaseCruise &&
                phase <= kPhaseApproach;
    }
    WriteAt<std::uint8_t>(sharedMemory, kGsAfcsIlsInterceptNotFaf, faf ? 0 : 1);
    WriteAt<std::uint8_t>(sharedMemory, kGsFmsApproachStatus, 1);
    WriteAt<std::uint8_t>(sharedMemory, kGsAfcsFromIsIlsIntercept, fromIsIntercept ? 1 : 0);
    WriteAt<std::uint8_t>(sharedMemory, kGsAfcsIlsInterceptAhead, ahead ? 1 : 0);
}

void CDualFmc::SendInHold()
{
    WriteAt<std::uint8_t>(sharedMemory, kGsAfcsInHold, TheRoute.IsInHold() ? 1 : 0);
}

void CDualFmc::SendGreenDotSpeeds()
{
    WriteAt<float>(sharedMemory, kGsGreenDotCas, static_cast<float>(fmcData.greenDotCas));
    WriteAt<float>(sharedMemory, kGsGreenDotTas, static_cast<float>(fmcData.greenDotTas));
    WriteAt<float>(sharedMemory, kGsGreenDotMach, static_cast<float>(fmcData.greenDotMach));
}
