// LAT REV FROM PPOS: the lateral revision of the FROM waypoint, with the
// FIX INFO and HOLD links and the lateral offset entry (1 to 50 NM left or
// right), held pending until INSERT or ERASE.
#pragma once

#include "fmgs/mcdu/fpln/PlanPage.h"

class CPerformanceManager;
class CRouteManager;

class CFromLatRevPage : public CPlanPage {
public:
    CFromLatRevPage();
    ~CFromLatRevPage() override;

    // Once a frame while shown; the next page id.
    int Update(int key, const char* scratchpadText, int id);

    // Drops the offset in force or pending and takes it off the route.
    void CancelOffset();
    // Whether an offset (m) may be flown from here.
    bool IsDoAble(double offset);

private:
    void ShowScreen();
    void ShowOffsetField();
    void OffsetEntry();
    int EraseKey(int id);
    // ERASE of a pending offset, and what a refused entry does to one.
    void DropPendingOffset();
    int InsertKey(int id);

    std::uint8_t keyArmed = 1;
    waypoint revised{};
    // The value of the offset a pending one replaced: ERASE puts it back
    // in force with its text.
    double previousOffset = 0.0;
};
