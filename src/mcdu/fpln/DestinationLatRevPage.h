// LAT REV of the destination: ARRIVAL, ALTERNATE and the alternate enable.
#pragma once

#include "fmgs/base/CMcduBasePage.h"

class CPerformanceManager;
class CRouteManager;

class CDestinationLatRevPage : public CMcduBasePage {
public:
    static constexpr int kActivePageId = 36;
    static constexpr int kSecondaryPageId = 96;

    CDestinationLatRevPage();
    ~CDestinationLatRevPage() override;

    // The managers of the page's plan; the page does nothing without them.
    void SetPlanManagers(CRouteManager* route, CPerformanceManager* perf);

    // Once a frame while shown; the next page id.
    int Update(int key, const char* scratchpadText, int id);

private:
    CRouteManager* route = nullptr;
    CPerformanceManager* perf = nullptr;
    std::uint8_t keyArmed = 1;
    std::int32_t alternatePage = 69;
    std::int32_t fplnPage = 26;
    std::int32_t arrivalPage = 34;
    waypoint revised{};
};
