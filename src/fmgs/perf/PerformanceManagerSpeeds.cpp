// Speed side of the manager: climb and descent speed limits and their pseudo
// waypoints, green dot for the pages and the hold waypoints, the weight speeds
// of the auto-thrust model and the approach speeds VLS and VAPP.
#include "fmgs/perf/CPerformanceManager.h"

#include "fmgs/perf/PerformanceLookups.h"
#include "fmgs/route/CRouteManager.h"
#include "foundation/Limit.h"
#include "foundation/Units.h"

#include <cmath>

namespace {

constexpr double kIlsDecelSpeed = 210.0 * kMetresPerSecondPerKnot;
constexpr double kMinWindCorrection = 5.0 * kMetresPerSecondPerKnot;
constexpr double kMaxWindCorrection = 15.0 * kMetresPerSecondPerKnot;
constexpr double kVlsFactor = 1.23;

// Alpha-speed inputs of the landing configurations.
constexpr double kA330Conf3 = 26.0;
constexpr double kA330Full = 32.0;
constexpr double kA320Conf3 = 20.0;
constexpr double kA320Full = 40.0;

} // namespace

using perf_lookup::FiniteOr;

bool CPerformanceManager::CheckSpdLimits()
{
    if (routePage == nullptr)
        return false;
    RoutePageInterface& page = *routePage;
    bool changed = false;
    if (page.climbSpeedLimitEntryPending) {
        page.climbSpeedLimit = page.climbSpeedLimitEntry;
        page.climbSpeedLimitAltitude = page.climbSpeedLimitAltitudeEntry;
        page.climbSpeedLimitEntryPending = 0;
        changed = true;
    }
    if (page.descentSpeedLimitEntryPending) {
        page.descentSpeedLimit = page.descentSpeedLimitEntry;
        page.descentSpeedLimitAltitude = page.descentSpeedLimitAltitudeEntry;
        page.descentSpeedLimitEntryPending = 0;
        changed = true;
    }
    if (changed)
        log.Write("CPerformanceManager::CheckSpdLimits->Changing speed limit to %f at %f",
                  page.climbSpeedLimit * kKnotsPerMetrePerSecond, page.climbSpeedLimitAltitude * kFeetPerMetre);
    return changed;
}

void CPerformanceManager::PlaceClimbSpeedLimit()
{
    if (routeManager == nullptr || routePage == nullptr)
        return;
    routeManager->DeleteClimbAccelWayPoint();
    const int phase = routePage->fmsInputs.phaseOfFlight;
    const double altitude = routePage->fmsInputs.altitude;
    if (phase >= PREFLIGHT && phase <= CRUISE && !(altitude - 100.0 > routePage->climbSpeedLimitAltitude) &&
        !routeManager->HasDiscontinuity())
        routeManager->InsertClbSpdLim();
}

void CPerformanceManager::PlaceDescentSpeedLimit()
{
    if (routeManager == nullptr || routePage == nullptr)
        return;
    routeManager->DeleteDescentDecelWayPoint();
    const int phase = routePage->fmsInputs.phaseOfFlight;
    const double altitude = routePage->fmsInputs.altitude;
    if (phase >= PREFLIGHT && phase <= CLIMB)
        routeManager->InsertDescentSpdLim();
    else if (phase >= CRUISE && phase <= GO_ARROUND && altitude + 100.0 >= routePage->descentSpeedLimitAltitude)
        routeManager->InsertDescentSpdLim();
}

void CPerformanceManager::SetTargetSpeed(double speed)
{
    // The host's speed bounds the green dot from below: keep a NaN out of it.
    targetSpeed = FiniteOr(speed, 0.0);
}

void CPerformanceManager::ComputeGreenDot()
{
    const double grossWeight = GetGrossWeight();
    GreenDotInput input{};
    if (aircraftType == 1) {
        input.weight = Limit(35000.0, FiniteOr(grossWeight, 0.0), 1000000.0);
        input.configuration = 13;
    } else {
        input.weight = Limit(80000.0, FiniteOr(grossWeight, 0.0), 1000000.0);
        input.configuration = 9;
    }
    input.altitude = routePage != nullptr ? routePage->fmsInputs.altitude : 0.0;
    input.temperature = routePage != nullptr ? routePage->fmsInputs.hostTemperature : 15.0;
    input.lowerSpeed = targetSpeed;
    greenDot.Compute(input);
}

void CPerformanceManager::PublishSpeeds()
{
    if (routePage == nullptr)
        return;
    ComputeGreenDot();
    routePage->greenDotCas = greenDot.GetCas();
    routePage->greenDotTas = greenDot.GetTas();
    routePage->greenDotMach = greenDot.GetMach();
}

void CPerformanceManager::PlaceGreenDotOnPlan()
{
    if (routeManager == nullptr)
        return;
    // The A330 table serves both set-ups.
    const double speed = a330Tables.GetGreenDotSpeed(zfwKg + fobKg) * kMetresPerSecondPerKnot;
    const int n = routeManager->GetNumberOfWayPoints();
    for (int slot = 1; slot < n; ++slot) {
        CWayPoint* w = routeManager->GetWayPoint(slot);
        if (w != nullptr && (w->GetType() == HOLD_WAYPOINT || w->GetType() == DATABASE_HOLD_WYPT))
            w->SetTgtCas(speed);
    }
}

double CPerformanceManager::GetWeightSpeed(double weight, bool flag)
{
    if (aircraftType == 1)
        return a320Tables.GetWeightSpeedA320(flag, weight) * kMetresPerSecondPerKnot;
    return a330Tables.GetWeightSpeed(weight) * kMetresPerSecondPerKnot;
}

double CPerformanceManager::GetWeightSpeed2(double weight)
{
    if (aircraftType == 1)
        return a320Tables.GetWeightSpeed2(weight) * kMetresPerSecondPerKnot;
    return a330Tables.GetWeightSpeed2(weight) * kMetresPerSecondPerKnot;
}

void CPerformanceManager::SetVapp(double speed)
{
    if (routePage == nullptr)
        return;
    routePage->vapp = speed;
    routePage->vappEntered = 1;
}

void CPerformanceManager::ClearVapp()
{
    if (routePage == nullptr)
        return;
    routePage->vappEntered = 0;
    ComputeApproachSpeeds();
}

void CPerformanceManager::ApproachSpeedsUpdate()
{
    if (routeManager == nullptr || routeManager->FindFirstStarSlot() <= 1)
        return;
    SetDestinationSpeeds();
    ComputeApproachSpeeds();
}

void CPerformanceManager::SetDestinationSpeeds()
{
    CWayPoint* destination = routeManager->GetDestinationWaypoint();
    const CWayPoint* intercept = routeManager->GetIlsInterceptWaypoint();
    if (destination == nullptr || intercept == nullptr)
        return;
    destination->SetTgtSpeed(intercept->GetVtas());
    const int decel = routeManager->FindFirstSlotOfType(ILS_DECEL_WAYPOINT);
    CWayPoint* w = decel >= 0 ? routeManager->GetWayPoint(decel) : nullptr;
    if (w != nullptr)
        w->SetTgtSpeed(kIlsDecelSpeed);
}

void CPerformanceManager::ComputeApproachSpeeds()
{
    if (routePage == nullptr)
        return;
    RoutePageInterface& page = *routePage;
    const double weight = landingWeightKg;
    if (!(weight >= 1.0)) {
        page.vapp = -1.0;
        page.vls = -1.0;
        return;
    }

    // A third of the head wind along the final course, 5 to 15 kt.
    const CWayPoint* intercept = routeManager != nullptr ? routeManager->GetIlsInterceptWaypoint() : nullptr;
    const double course = intercept != nullptr ? intercept->GetCourse() : page.fmsInputs.inputValue72;
    const double windTo = page.landingWindDirection + 180.0;
    const double tail = page.landingWindSpeed * std::cos((course - windTo) * kDegToRad);
    const double correction = Limit(kMinWindCorrection, FiniteOr(-tail * 0.333, 0.0), kMaxWindCorrection);

    double alpha3 = 0.0;
    double alphaFull = 0.0;
    if (aircraftType == 1) {
        alpha3 = elacSec.LookupAlphaSpeed(kA320Conf3, weight);
        alphaFull = elacSec.LookupAlphaSpeed(kA320Full, weight);
    } else {
        alpha3 = fcc.LookupAlphaSpeed(kA330Conf3, weight);
        alphaFull = fcc.LookupAlphaSpeed(kA330Full, weight);
    }
    const double vls3 = kVlsFactor * alpha3;
    const double vapp3 = vls3 + correction;
    const double vlsFull = kVlsFactor * alphaFull;
    const double vappFull = vlsFull + correction;

    double candidate = vappFull;
    page.vls = vlsFull;
    if (page.landingConf3) {
        candidate = vapp3;
        page.vls = vls3;
    }
    page.vappConf3 = vapp3;
    page.vappFull = vappFull;
    if (!page.vappEntered)
        page.vapp = candidate;
}
