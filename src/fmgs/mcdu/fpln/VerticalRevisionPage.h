// VERT REV: the vertical revision at one waypoint of a plan. The F-PLN or a
// LAT REV page stores the waypoint's slot in the plan record (revisionSlot)
// before it shows this page. The page edits the waypoint's speed and altitude
// constraints, asks for a new climb or descent speed limit and, on a cruise
// waypoint, fills the constant-Mach segment request that the performance
// manager applies.
#pragma once

#include "fmgs/mcdu/fpln/PlanPage.h"
#include "shm/WaypointRecord.h"

#include <cstdint>

class CPerformanceManager;
class CRouteManager;

class CVerticalRevisionPage : public CPlanPage {
public:
    CVerticalRevisionPage();

    // One frame; returns the page id to show next.
    int Update(int key, const char* scratchpadText, int pageId);

    void ShowPageData() override;

private:
    enum LinkIndex { kClimbWind, kCruiseWind, kDescentWind, kFlightPlan, kStepAlts, kRta, kLinkCount };

    void HandleKey(int key, const char* text);
    void EnterSpeedLimit(const char* text);
    void SendSpeedLimit(bool climb);
    void EnterSpeedConstraint();
    void EnterAltitudeConstraint();
    void EnterMachAndStart(const char* text);
    void EnterEndWaypoint(const char* text);
    void ReadMachAndStart(const char* text);
    void ReadMachOrStart(const char* text);
    // False (and the messages) for a Mach outside the segment's range.
    bool IsMachInRange(double mach);
    // Stores the start waypoint when it is a cruise waypoint of the plan.
    bool TakeStartWaypoint(const char* name);
    void RefuseWaypoint(const char* name);
    bool IsClearOfSide() const;
    int NextPage(int key, int pageId) const;

    void ShowSpeedLimit(bool climb);
    void ShowSpeedConstraint();
    void ShowAltitudeConstraint();
    void ShowConstantMach();
    void Write(const char* text, int row, int column, std::uint8_t colour, bool font, bool labelLine = false);

    std::int32_t linkIds[kLinkCount] = {};
    std::int32_t revisedUniqueId = -1;
    waypoint revised{};
    std::uint8_t speedLimitPending = 0;
    double pendingSpeed = 0.0;     // m/s
    double pendingAltitude = 0.0;  // m
    std::uint8_t promptsShown = 0;
    std::uint8_t keyReleased = 1;
};
