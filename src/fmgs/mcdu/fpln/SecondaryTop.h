// SEC INDEX: the secondary flight plan's index. COPY ACTIVE makes the
// secondary plan a copy of the active one, DELETE SEC empties it, ACTIVATE
// SEC makes it the active plan; links lead to the secondary F-PLN, INIT and
// PERF pages. The page is bound to the secondary plan; the active plan's
// managers and record come through SetActivePlanLinks.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"

class CArivalPage;
class CPerformanceManager;
class CRouteManager;

class CSecondaryTopPage : public CMcduBasePage {
public:
    CSecondaryTopPage();
    ~CSecondaryTopPage() override;

    // The secondary plan's managers (the plan of this page's record).
    void SetPlanManagers(CRouteManager* route, CPerformanceManager* perf);
    void SetActivePlanLinks(CRouteManager* route, CPerformanceManager* perf, RoutePageInterface* record);
    // Only the active ARRIVAL page is used: it tunes the ILS of a plan made active.
    void SetPageLinks(CMcduBasePage* takeOff, CMcduBasePage* stepAlts, CArivalPage* arrival,
                      CMcduBasePage* secTakeOff, CMcduBasePage* secStepAlts, CMcduBasePage* secArrival);

    // Once a frame while shown; the next page id.
    int Update(int key, const char* scratchpadText, int id);

    bool IsSecondaryComplete() const;
    void CopyActive();
    void ClearSecondary();
    void ActivateSecondary();
    void ClearActive();

    // One plan record over another; the target keeps its own links.
    static void CopyPlanRecord(const RoutePageInterface& from, RoutePageInterface& to);
    // Zeroes a plan record but its links.
    static void ClearPlanRecord(RoutePageInterface& record);

private:
    void ShowLines();
    static void CopyWayPoints(CRouteManager& from, CRouteManager& to);
    static void CopyEnds(CRouteManager& from, CRouteManager& to);

    CRouteManager* secRoute = nullptr;
    CPerformanceManager* secPerf = nullptr;
    CRouteManager* activeRoute = nullptr;
    CPerformanceManager* activePerf = nullptr;
    RoutePageInterface* activeRecord = nullptr;
    CMcduBasePage* pageLinks[6] = {};
    CArivalPage* activeArrival = nullptr;
    std::uint8_t complete = 0;
    std::uint8_t keyReleased = 1;
};
