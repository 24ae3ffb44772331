// LAT REV of the first F-PLN line (the origin runway): DEPARTURE, FIX INFO,
// NEW DEST and the alternate enable. Also the layout all three lateral
// revision pages share.
#pragma once

#include "fmgs/mcdu/fpln/FlightPlan.h"
#include "fmgs/mcdu/fpln/PlanPage.h"

class CPerformanceManager;
class CRouteManager;

namespace lat_rev {

// The title with the revised waypoint's ident (none when null), the
// page's frame, the ALTN enable prompt and the empty NEXT WPT field.
void ShowCommon(CMcduBasePage& page, const char* ident, const char (&frame)[12][kMcduTextSize]);
// The revised position under the title.
void ShowPosition(CMcduBasePage& page, double latitude, double longitude);
// The NEW DEST field: the pending new destination, else boxes.
void ShowNewDestination(CMcduBasePage& page, const RoutePageInterface& fmc);

}  // namespace lat_rev

class CLatRevPage : public CPlanPage {
public:
    CLatRevPage();
    ~CLatRevPage() override;

    void InitialisePage() override;
    // Once a frame while shown; the next page id.
    int Update(int key, const char* scratchpadText, int id);

private:
    int FplnPage() const { return IsSecondaryPlan() ? McduPageId::kSecFlightPlan : McduPageId::kFlightPlan; }

    std::uint8_t keyArmed = 1;
    std::uint8_t initialised = 0;
    waypoint revised{};
};
