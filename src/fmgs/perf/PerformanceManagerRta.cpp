// Required time of arrival: while the predicted time at the RTA waypoint
// misses the required time, the managed climb, cruise and descent speeds are
// moved one step per check towards it, and the crew is told when the speeds
// can move no further.
#include "fmgs/perf/CPerformanceManager.h"

#include "fmgs/route/CRouteManager.h"

#include <cstdio>

void CPerformanceManager::SetRta(const fmgs::RtaRecord& record)
{
    if (routeManager != nullptr && routeManager->AcquireWayPoint(record.uniqueId) != nullptr) {
        rtaRequest = record;
        ResetRtaSpeeds();
    } else {
        rtaRequest = {};
    }
}

void CPerformanceManager::ClearRta()
{
    rtaSettingChange.SetBool(false);
    rtaSettingChange.Accept();
    rtaRequest = {};
    ResetRtaSpeeds();
}

void CPerformanceManager::ResetRtaSpeeds()
{
    // Cleared and taken, so that the next check that corrects sees a new setting.
    rtaSettingChange.SetBool(false);
    rtaSettingChange.Accept();
    AdjustClimbSpeed(0.0, 0.0);
    AdjustCruiseSpeed(0.0, 0.0);
    AdjustDescentSpeed(0.0, 0.0);
}

void CPerformanceManager::CheckRta()
{
    if (routeManager == nullptr || !rtaRequest.active || !rtaRequest.entered)
        return;
    CWayPoint* w = routeManager->AcquireWayPoint(rtaRequest.uniqueId);
    if (w == nullptr || !w->HasRta() || w->GetRtaError() || w->IsToWayPoint())
        return;
    rtaSettingChange.SetBool(true);
    CorrectRtaSpeeds(w);
}

void CPerformanceManager::CorrectRtaSpeeds(CWayPoint* waypoint)
{
    if (waypoint == nullptr || routePage == nullptr)
        return;
    // Late (positive) raises the speeds.
    const double error = static_cast<double>(waypoint->GetEta()) - waypoint->GetRta();
    const int flightPhase = routePage->fmsInputs.phaseOfFlight;
    bool atLimit = false;
    switch (waypoint->GetPhase()) {
    case POF_TAKEOFF:
    case POF_RUNWAY:
    case POF_CLIMB:
    case POF_CLIMB_LEVEL:
        atLimit = AdjustClimbSpeed(error, 1.0);
        break;
    case POF_CRUISE: {
        const bool climb = AdjustClimbSpeed(error, 0.2);
        const bool cruise = AdjustCruiseSpeed(error, 0.8);
        atLimit = cruise && (climb || flightPhase != CLIMB);
        break;
    }
    case POF_DESCENT:
    case POF_DESCENT_LEVEL: {
        const bool climb = AdjustClimbSpeed(error, 0.1);
        const bool cruise = AdjustCruiseSpeed(error, 0.5);
        const bool descent = AdjustDescentSpeed(error, 0.4);
        atLimit = descent && (climb || flightPhase != CLIMB) && (cruise || flightPhase != CRUISE);
        break;
    }
    default:
        break;
    }
    rtaChange.SetBool(atLimit);
    if (rtaChange.RisingEdge()) {
        // The message keeps 22 characters: at most six of the name.
        char text[23];
        std::snprintf(text, sizeof text, "TIME ERR AT WPT %s", waypoint->GetName());
        SetPerfMessage(text);
    }
    if (rtaSettingChange.RisingEdge()) {
        SetPerfMessage("SETTING RTA");
        rtaSettingChange.SetBool(true);
    }
}
