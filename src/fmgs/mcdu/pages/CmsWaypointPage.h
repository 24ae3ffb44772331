// CMS WAYPOINT: one flight-plan waypoint's target and estimated altitude,
// constraint, phase, fuel and turn geometry, for the technician. The page
// keys step through the plan, the slew keys through the lines; the waypoint
// shown is also put at the centre of side 0's plan display.
#pragma once

#include "fmgs/mcdu/pages/CmsSubPage.h"
#include "shm/WaypointRecord.h"

#include <cstdint>

class CRouteManager;
class CPerformanceManager;
class CWayPoint;

class CCmsWaypointPage : public CCmsSubPage {
public:
    static constexpr int kInfoLines = 20;
    static constexpr int kMaxFirstLine = 14;

    CCmsWaypointPage();

    // The plan shown; nothing is shown without one.
    void SetPlanManagers(CRouteManager* route, CPerformanceManager* perf);

    // One frame; returns the page id to show next.
    int Update(int key, const char* scratchpadText, int pageId);

    int GetShownSlot() const { return shownSlot; }

    static const char* ConstraintText(int constraint);
    static const char* PhaseText(int phase);

private:
    void ShowWaypoint();

    CRouteManager* route = nullptr;
    cms_pages::ScrollMap<kInfoLines> lines;
    std::int32_t shownSlot = 0;
    waypoint record{};
    double estimatedAltitude = 0.0;  // m
    std::uint8_t valid = 0;
    CWayPoint* point = nullptr;
};
