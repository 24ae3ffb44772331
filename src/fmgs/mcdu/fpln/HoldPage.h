// HOLD: the holding pattern at the waypoint under lateral revision. A
// database hold or a hold already in the plan is edited in place; at any
// other waypoint the page inserts a computed hold as a temporary one, kept
// with INSERT or dropped with ERASE. Revised at the FROM waypoint, the hold
// is made at the present position.
#pragma once

#include "fmgs/mcdu/fpln/PlanPage.h"

class CPerformanceManager;
class CRouteManager;
class CWayPoint;

class CHoldPage : public CPlanPage {
public:
    CHoldPage();
    ~CHoldPage() override;

    // Once a frame while shown; the next page id.
    int Update(int key, const char* scratchpadText, int id);

    // The three entries, on the hold of this frame.
    void ModifyInbndCrs(const char* text);
    void ModifyDirection(const char* text);
    void ModifyTime(const char* text);

private:
    bool FindHold();
    bool InsertPposHold();
    void AcquireHold();
    void ShowTitle();
    void ReadHoldValues();
    void ShowHoldValues();
    void DoEntryKeys(int key);
    int DoEraseInsertKey(int key, int id);

    waypoint revised{};
    // The hold of this frame, fetched afresh every frame: the plan may have
    // dropped it since.
    CWayPoint* hold = nullptr;
    std::uint8_t pageValid = 0;
    std::uint8_t temporaryHold = 0;
    std::uint8_t keyReleased = 0;
    double magVar = 0.0;
    double trueInboundCourse = 0.0;
    double magneticInboundCourse = 0.0;
    char turnText[3] = {};
    double legTime = 0.0;      // s
    double legDistance = 0.0;  // m
};
