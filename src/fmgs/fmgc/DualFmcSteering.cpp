// Lateral steering of the top object: the course to fly, the point steered
// to and the NAV-valid bytes for the host's flight guidance, in a hold, on
// a normal leg, or toward a turn-controlled waypoint.
#include "fmgs/fmgc/CDualFmc.h"

#include "foundation/BlockAccess.h"
#include "foundation/GeoFunctions.h"
#include "foundation/Limit.h"
#include "foundation/Units.h"
#include "shm/FmgcNdLayout.h"

#include <cmath>
#include <cstdint>

namespace {

// A leg course above this means there is no active leg.
constexpr double kNoLegCourse = 999.0;
// A hold course at or below this means the hold has no course.
constexpr double kNoHoldCourse = -1.0;
// The correction after a sequencing reaches full strength in 10 s.
constexpr double kFadeRate = 0.1; // 1/s

// Turn control.
constexpr double kTurnCaptureRange = 2.0 * kMetresPerNm; // m, and where the waypoint is deleted
constexpr double kTurnStartRelativeBearing = 100.0;     // deg
constexpr double kTurnStep = 15.0;                       // deg, heading step and capture window
constexpr double kTurnDeleteWindow = 30.0;               // deg
constexpr int kTurnRight = 1;

} // namespace

void CDualFmc::ComputeLateralSteering()
{
    if (sharedMemory == nullptr)
        return;
    unsigned char* gs = sharedMemory->raw;

    if (TheRoute.IsInHold()) {
        ComputeHoldNavValues();
        holdNumberDetector.SetInt(TheRoute.GetHoldNumber());
        if (holdNumberDetector.Changed())
            perfManager.ComputeWaypointEfob();
        return;
    }
    holdNumberDetector.SetInt(0);

    CWayPoint* to = TheRoute.GetToWaypoint();
    if (to != nullptr && to->IsTurnCtl()) {
        TurnControlSteering(*to);
        return;
    }

    ResetLateralSteering();
    const double course = TheRoute.GetActiveLegCourse();
    if (course > kNoLegCourse) {
        WriteAt<std::uint8_t>(gs, FmgcNdLayout::kNavValid, 0);
        WriteAt<std::uint8_t>(gs, FmgcNdLayout::kLegValid, 0);
        return;
    }

    WriteAt<float>(gs, FmgcNdLayout::kCourseToFly, static_cast<float>(course));
    std::uint8_t valid = 1;
    double latitude = 0.0;
    double longitude = 0.0;
    if (TheRoute.GetToPosition(&latitude, &longitude)) {
        WriteAt<double>(gs, FmgcNdLayout::kSteeringLatitude, latitude);
        WriteAt<double>(gs, FmgcNdLayout::kSteeringLongitude, longitude);
    } else {
        valid = 0;
    }
    const bool hasToLeg = TheRoute.HasToLeg();
    if (!hasToLeg)
        valid = 0;
    WriteAt<std::uint8_t>(gs, FmgcNdLayout::kNavValid, valid);
    WriteAt<std::uint8_t>(gs, FmgcNdLayout::kLegValid, valid);

    // After each sequencing the bearing correction fades in again.
    sequencingDetector.SetBool(fmcData.atNextWaypoint != 0);
    steeringFade += kFadeRate * frameTime;
    if (sequencingDetector.RisingEdge())
        steeringFade = 0.0;

    steeringAngle = 0.0;
    if (hasToLeg)
        steeringAngle = TheRoute.GetBearingErrorToTo(course) * Limit(0.0, steeringFade, 1.0);
    fmcData.presentCourseDeg = course;
    fmcData.steeringAngleCopy = steeringAngle;
}

void CDualFmc::ComputeHoldNavValues()
{
    unsigned char* gs = sharedMemory->raw;
    const double course = TheRoute.GetHoldCourse(frameTime);
    if (ReadAt<std::uint8_t>(gs, FmgcNdLayout::kNavValid) != 0 && course <= kNoHoldCourse) {
        log.Write("CDualFmc::ComputeHoldNavValues->Hold Course just went invalid %f", course);
        log.WriteLine("CDualFmc::ComputeHoldNavValues->NAV Valid will now be false");
    }
    WriteAt<float>(gs, FmgcNdLayout::kCourseToFly, static_cast<float>(course));
    WriteAt<std::uint8_t>(gs, FmgcNdLayout::kNavValid, course > kNoHoldCourse);
    WriteAt<std::uint8_t>(gs, FmgcNdLayout::kLegValid, TheRoute.IsOnFlightPlanLeg());

    // The hold state machine gives a point only in some of its states.
    double latitude = ReadAt<double>(gs, FmgcNdLayout::kSteeringLatitude);
    double longitude = ReadAt<double>(gs, FmgcNdLayout::kSteeringLongitude);
    TheRoute.GetHoldLegPoints(&latitude, &longitude);
    WriteAt<double>(gs, FmgcNdLayout::kSteeringLatitude, latitude);
    WriteAt<double>(gs, FmgcNdLayout::kSteeringLongitude, longitude);

    fmcData.presentCourseDeg = course;
    fmcData.steeringAngleCopy = 0.0;
    mcdu[0].DeleteRta();
    mcdu[1].DeleteRta();
}

void CDualFmc::TurnControlSteering(CWayPoint& to)
{
    inTurnControl = 1;
    currentHeading = fmcData.hold.headingSourceA360;
    const GeoPosition target{to.GetLongitude(), to.GetLatitude()};
    bearingRange = TheRoute.DistanceFromPresentPosition(target);
    bearingRad = TheRoute.BearingFromPresentPosition(target);
    bearingDeg = bearingRad * kRadToDeg;
    relativeBearing = SignedAngleDifference(bearingDeg, currentHeading);

    // A step may delete the waypoint: nothing after it looks at it again.
    switch (turnControlState) {
    case kTurnBegin: TurnControlBegin(to); break;
    case kTurnTurning: TurnControlTurning(to); break;
    default: TurnControlDirect(); break;
    }

    unsigned char* gs = sharedMemory->raw;
    WriteAt<float>(gs, FmgcNdLayout::kCourseToFly, static_cast<float>(commandedCourse));
    WriteAt<std::uint8_t>(gs, FmgcNdLayout::kLegValid, 0);
    steeringAngle = 0.0;
}

void CDualFmc::TurnControlBegin(CWayPoint& to)
{
    if (to.GetSteeringFlag())
        turnControlState = kTurnDirect;
    else if (std::fabs(relativeBearing) > kTurnStartRelativeBearing && bearingRange > kTurnCaptureRange)
        turnControlState = kTurnTurning;
    commandedCourse = currentHeading;
}

void CDualFmc::TurnControlTurning(CWayPoint& to)
{
    const double step = to.GetTurnCtlValue() == kTurnRight ? kTurnStep : -kTurnStep;
    const double target = Normalise360(currentHeading + step);
    // Measured round the circle, so a capture across north is not missed.
    const double offTarget = std::fabs(SignedAngleDifference(bearingDeg, target));
    if (offTarget < kTurnStep || captureLatch) {
        captureLatch = 1;
        commandedCourse = bearingDeg;
        turnControlState = kTurnDirect;
    } else {
        captureLatch = 0;
        commandedCourse = target;
    }
    if (bearingRange < kTurnCaptureRange && offTarget < kTurnDeleteWindow)
        TheRoute.DeleteTurnCtlWaypoint();
}

void CDualFmc::TurnControlDirect()
{
    commandedCourse = bearingDeg;
    if (bearingRange < kTurnCaptureRange)
        TheRoute.DeleteTurnCtlWaypoint();
}

void CDualFmc::ResetLateralSteering()
{
    turnControlState = kTurnBegin;
    inTurnControl = 0;
    captureLatch = 0;
    initialHeading = fmcData.hold.headingSourceA360;
}

void CDualFmc::ResetHoldSteeringState()
{
    sequencingDetector.SetBool(false);
    sequencingDetector.Accept();
    steeringFade = 0.0;
}
