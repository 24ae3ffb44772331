// ROUTE INFO: the flight plan five slots at a time, each line in the colour
// of the plan segment it belongs to, for the technician. The slew keys step
// the slots; the page starts at slot 0 each time it is entered.
#pragma once

#include "fmgs/mcdu/pages/CmsSubPage.h"

#include <cstdint>

class CRouteManager;
class CPerformanceManager;

class CCmsFmgsPage : public CCmsSubPage {
public:
    static constexpr int kShownSlots = 5;

    CCmsFmgsPage();

    // The plan listed; nothing is listed without one.
    void SetPlanManagers(CRouteManager* route, CPerformanceManager* perf);

    // One frame; returns the page id to show next.
    int Update(int key, const char* scratchpadText, int pageId);

    // The colour of a slot by the plan segment that holds it.
    std::uint8_t SegmentColour(int slot) const;
    int GetFirstSlot() const { return firstSlot; }

private:
    CRouteManager* route = nullptr;
    std::int32_t firstSlot = 0;
    std::int32_t shownSlots[kShownSlots] = {};
};
