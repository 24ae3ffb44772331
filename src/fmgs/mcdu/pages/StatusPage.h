// STATUS "P/N XLOAD": the part numbers of the flight-management software
// elements in seven sub-pages; 5L returns to A/C STATUS.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"

#include <cstdint>

class CRouteManager;
class CPerformanceManager;

class CStatusPage : public CMcduBasePage {
public:
    static constexpr int kSubPages = 7;

    CStatusPage();

    // The plan whose navigation-database identification is shown.
    void SetPlanManagers(CRouteManager* route, CPerformanceManager* perf);

    // One frame; returns the page id to show next.
    int Update(int key, const char* scratchpadText, int pageId);

    void Reset() override { ResetSubPage(); }
    void ShowPageData() override {}

    void ResetSubPage() { subPage = 0; }
    int GetSubPage() const { return subPage; }

private:
    void ShowSubPage();

    CRouteManager* route = nullptr;
    std::int32_t subPage = 0;
    std::uint8_t initialised = 0;
    char partNumbers[6][10] = {"QN_005_01", "QNP140615", "QN_005_03", "QN_005_04", "QN_005_05", "QN_005_06"};
    std::uint8_t keyReleased = 1;
};
