// LAT REV of the destination: ARRIVAL, ALTERNATE and the alternate enable.
#pragma once

#include "fmgs/mcdu/fpln/PlanPage.h"

class CPerformanceManager;
class CRouteManager;

class CDestinationLatRevPage : public CPlanPage {
public:
    CDestinationLatRevPage();
    ~CDestinationLatRevPage() override;

    // Once a frame while shown; the next page id.
    int Update(int key, const char* scratchpadText, int id);

private:
    std::uint8_t keyArmed = 1;
    std::int32_t alternatePage = McduPageId::kAlternate;
    std::int32_t fplnPage = McduPageId::kFlightPlan;
    std::int32_t arrivalPage = McduPageId::kArrivalTop;
    waypoint revised{};
};
