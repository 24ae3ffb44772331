// What FUEL PRED (and its A320 layout) and INIT B share: the plan's route
// and performance managers, the text writer, and the route reserve,
// alternate and final fuel entries of 3L..5L.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"

#include <cstdint>

class CPerformanceManager;
class CRouteManager;

class CFuelEntryPage : public CMcduBasePage {
public:
    // The plan's managers; without them the entries that need one do nothing.
    void SetPlanManagers(CRouteManager* route, CPerformanceManager* perf);

protected:
    CFuelEntryPage(const char* cppRevisionText, const char* hRevisionText);

    // 3L route reserve, 4L alternate fuel (or its clearing), 5L final fuel;
    // false for any other key.
    bool DoReserveEntry(int key, const char* text);

    void Write(const char* text, int row, int column, std::uint8_t colour, bool font, bool labelLine = false);

    CRouteManager* route = nullptr;
    CPerformanceManager* perf = nullptr;
};
