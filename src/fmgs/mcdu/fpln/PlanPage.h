// A page that works on one flight plan (active or secondary): the route and
// performance managers of that plan, handed over once by the owner.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"

class CPerformanceManager;
class CRouteManager;

class CPlanPage : public CMcduBasePage {
public:
    using CMcduBasePage::CMcduBasePage;

    // The managers of the page's plan; the page does nothing without them.
    void SetPlanManagers(CRouteManager* routeOfPlan, CPerformanceManager* perfOfPlan)
    {
        route = routeOfPlan;
        perf = perfOfPlan;
    }

protected:
    CRouteManager* route = nullptr;
    CPerformanceManager* perf = nullptr;
};
