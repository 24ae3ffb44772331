// The AIRPORT mode key: each press chooses the next of the alternate, the
// destination and the origin and shows F-PLN from it. Nothing is drawn; the
// dispatcher hands the chosen slot to the F-PLN page after the frame.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"

#include <cstdint>

class CRouteManager;
class CPerformanceManager;

class CAirportKeyPage : public CMcduBasePage {
public:
    CAirportKeyPage();

    // The plan whose slots are chosen; without one every press chooses the origin.
    void SetPlanManagers(CRouteManager* route, CPerformanceManager* perf);

    // One press of the AIRPORT key; returns the F-PLN page id.
    int Update(int key, const char* scratchpadText, int pageId);

    void Reset() override { selector = 0; }

    // The slot F-PLN shows first: the origin (0), the alternate (-1 when the
    // plan has none) or the last destination.
    int GetSelectedSlot() const { return selectedSlot; }

private:
    CRouteManager* route = nullptr;
    std::int32_t selector = 0;
    std::int32_t selectedSlot = 0;
};
