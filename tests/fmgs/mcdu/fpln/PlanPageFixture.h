// A page fixture over a real route manager: the flight-plan pages work on
// the plan itself, so the tests build a small plan and read back what the
// page did to it and to the screen.
#pragma once

#include "fmgs/mcdu/base/McduPageFixture.h"
#include "fmgs/perf/CPerformanceManager.h"
#include "fmgs/route/CRouteManager.h"
#include "fmgs/mcdu/fpln/PlanPoints.h"

#include <initializer_list>
#include <memory>

struct PlanPageFixture : McduPageFixture {
    std::unique_ptr<RoutePerfInterface> perfRecord = std::make_unique<RoutePerfInterface>();
    std::unique_ptr<CRouteManager> plan = std::make_unique<CRouteManager>();
    std::unique_ptr<CPerformanceManager> perfManager = std::make_unique<CPerformanceManager>();

    void SetUp() override
    {
        McduPageFixture::SetUp();
        fmc->fmsInputs.phaseOfFlight = 1;
        ASSERT_TRUE(plan->InitialiseRouteManagement({fmc.get(), perfRecord.get()}));
    }

    template <class Page>
    void Attach(Page& page, bool secondary = false, int side = 0)
    {
        ASSERT_TRUE(page.Initialise(shm.get(), Links(side, secondary)));
        page.SetPlanManagers(plan.get(), perfManager.get());
    }

    // The plan's waypoints in order; the aircraft sits at the first.
    void Build(std::initializer_list<PlanPoint> points)
    {
        if (points.size() > 0) {
            fmc->fmsInputs.presentLatitude = points.begin()->latitude;
            fmc->fmsInputs.presentLongitude = points.begin()->longitude;
        }
        ASSERT_NO_FATAL_FAILURE(InsertPlanPoints(*plan, points));
        plan->UpdateAllWayPoints();
        plan->UpdateAllWayPoints();
    }

    // The scratchpad message the page raised on side 0, whichever way it went.
    std::string Message() const
    {
        const auto& typeOne = fmc->typeOneMessage[0];
        if (typeOne.formatError != 0)
            return "FORMAT ERROR";
        if (typeOne.outOfRange != 0)
            return "ENTRY OUT OF RANGE";
        if (typeOne.notAllowed != 0)
            return "NOT ALLOWED";
        const std::string posted = Posted();
        return posted.empty() ? TypeOneText() : posted;
    }

    std::string NameAt(int slot)
    {
        waypoint r{};
        return plan->GetWayPointData(slot, r) ? std::string(r.ident) : std::string("<none>");
    }
    int KindAt(int slot)
    {
        waypoint r{};
        return plan->GetWayPointData(slot, r) ? static_cast<int>(r.kind) : -1;
    }
};
