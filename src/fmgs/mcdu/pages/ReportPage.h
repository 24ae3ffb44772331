// REPORT: the position report of the flight (last waypoint overflown with
// its air data, TO and NEXT, T/D in cruise, destination). Display only.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"

#include <cstdint>

class CRouteManager;
class CPerformanceManager;

class CReportPage : public CMcduBasePage {
public:
    CReportPage();

    // The plan's route manager: slots 1 and 2 and the T/D come from it.
    void SetPlanManagers(CRouteManager* route, CPerformanceManager* perf);
    int Update(int key, const char* scratchpadText, int id);

    void InitialisePage() override;
    void ShowPageData() override;

private:
    void ShowOverhead();
    void ShowSlot(int slot, int row);
    void ShowTopOfDescent();
    void Item(const char* text, int size, int row, int column);

    CRouteManager* route = nullptr;
    std::uint8_t keyReleased = 1;
};
