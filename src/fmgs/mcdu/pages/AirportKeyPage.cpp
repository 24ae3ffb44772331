/*
 * Steps through alternate, last destination and origin, one per call of Update, and keeps the slot
 * found for the caller to fetch. It ignores the key, the text and the page id passed in.
 */
#include "fmgs/mcdu/pages/AirportKeyPage.h"

#include "fmgs/route/CRouteManager.h"

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 AirportKeyPage.cpp $Revision: 1.2 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 AirportKeyPage.h $Revision: 1.1 $";

}  // namespace

CAirportKeyPage::CAirportKeyPage() : CMcduBasePage(kRevisionSource, kRevisionHeader) {}

void CAirportKeyPage::SetPlanManagers(CRouteManager* routeOfPlan, CPerformanceManager*)
{
    route = routeOfPlan;
}

int CAirportKeyPage::Update(int, const char*, int)
{
    // From 0, as after Reset, the first press gives 1, the alternate; the third returns to the
    // origin.
    selector = (selector + 1) % 3;
    switch (selector) {
    case 1:
        selectedSlot = route != nullptr ? route->FindAlternateSlot() : 0;
        break;
    case 2:
        selectedSlot = route != nullptr ? route->FindLastDestinationSlot() : 0;
        break;
    default:
        selectedSlot = 0;
        break;
    }
    return McduPageId::kFlightPlan;
}
