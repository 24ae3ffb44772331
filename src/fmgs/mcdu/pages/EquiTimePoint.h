// EQUI-TIME POINT: two reference waypoints of the plan, their bearing,
// distance and time from the aircraft and, once the route manager has put
// the equi-time point into the plan, from that point, with its location and
// the distance and time to it.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"

#include <cstdint>

class CRouteManager;

class CEquiTimePointPage : public CMcduBasePage {
public:
    CEquiTimePointPage();
    ~CEquiTimePointPage() override;

    // The route manager of the page's plan; the page does nothing without it.
    void SetPlanManagers(CRouteManager* route);

    // Once a frame while shown; always the id given.
    int Update(int key, const char* scratchpadText, int id);

    void ShowPageData() override;

    // Enters reference 1 (index 0) or 2 (index 1).
    void UpdateRef(int index, const char* text);

private:
    void ShowReference(int index);
    void ShowFromEtp(int index);
    void ShowEtp();
    void ShowTime(std::int64_t time, int row, bool set);

    CRouteManager* route = nullptr;
    std::uint8_t keyReleased = 1;
};
