// RTA: a required time of arrival at one waypoint of the plan, the distance
// to it, its ETA and the RTA error; in PREFLIGHT also the estimated take-off
// time. The request lives in the plan record's RTA record, which the
// performance manager adjusts its speeds to.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"

#include <cstdint>

class CPerformanceManager;
class CRouteManager;
class CWayPoint;

class CRtaPage : public CMcduBasePage {
public:
    static constexpr int kSecondsPerDay = 86400;

    // Where the page keeps its values in the record's value words.
    enum RtaValue : int {
        kRtaTime = 0,   // s, on the scale of the waypoint's ETA
        kRtaTime2 = 1,  // cleared with the record only
        kRtaEta = 2,    // s, refreshed by the page
        kEttSet = 3,
        kEttSign = 4,   // '+', '-' or ' ' as typed
    };

    CRtaPage();
    ~CRtaPage() override;

    // The managers of the page's plan; the page does nothing without them.
    void SetPlanManagers(CRouteManager* route, CPerformanceManager* perf);

    // Once a frame while shown; the next page id.
    int Update(int key, const char* scratchpadText, int id);

    void ShowPageData() override;

    // Calls of the MCDU manager.
    void CheckRtaWaypoint();
    void DeleteRta();
    void ApplyRta();
    void ClearRtaRecord();

    void WaypointEntry(const char* text);
    void RtaTimeEntry(const char* text);
    void EttEntry(const char* text);

    // The candidate of the entered time of day (s) nearer to the ETA: on the
    // ETA's own UTC day, or one day later when that is at least as near.
    static std::int64_t ChooseRtaDay(std::int64_t eta, int timeOfDay);
    // The ETT of an entered time of day (s) on the UTC day of now.
    static std::int64_t ChooseEttDay(std::int64_t now, int timeOfDay);

private:
    void ShowManagedTargets();
    void ShowRtaError(CWayPoint& w);
    void ShowClockOrEtt();
    CWayPoint* RtaWaypoint();

    CRouteManager* route = nullptr;
    CPerformanceManager* perf = nullptr;
    std::uint8_t keyReleased = 1;
};
