// A page of side 0 over a zeroed GenericSim block, bound to a real route
// manager and performance manager of a small cruise plan (origin, four
// waypoints, destination), with the screen read back as text.
#pragma once

#include "fmgs/perf/CPerformanceManager.h"
#include "fmgs/route/CRouteManager.h"
#include "fmgs/route/CWayPoint.h"
#include "fmgs/mcdu/fpln/PlanLinksFixture.h"
#include "fmgs/mcdu/fpln/PlanPoints.h"
#include "support/McduScreenDump.h"

#include <cstring>
#include <memory>
#include <string>

struct PlanManagersFixture : PlanLinksFixture {
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartRecords());
        struct Point {
            const char* ident;
            double latitude, longitude;
            waypoint_type kind;
            waypoint_pof phase;
        };
        const Point points[] = {{"LFPG", 49.0, 2.5, FIRST_WAYPOINT, POF_RUNWAY},
                                {"ALPHA", 49.5, 3.5, STANDARD_WAYPOINT, POF_CLIMB},
                                {"BRAVO", 50.0, 4.5, STANDARD_WAYPOINT, POF_CRUISE},
                                {"CHARL", 50.5, 5.5, STANDARD_WAYPOINT, POF_CRUISE},
                                {"DELTA", 50.5, 6.5, STANDARD_WAYPOINT, POF_DESCENT},
                                {"EDDF", 50.0, 8.5, END_WAYPOINT, POF_RUNWAY}};
        ASSERT_NO_FATAL_FAILURE(InsertPlanPoints(*route, points));
        route->UpdateAllWayPoints();
        route->UpdateAllWayPoints();
        for (const Point& p : points)
            Named(p.ident)->SetPhase(p.phase);
        ASSERT_TRUE(StartPerformance());
        LinkManagers();
        // The shared values belong to the whole program: every test starts them afresh.
        const std::int32_t none[CMcduBasePage::kNameKinds] = {};
        CMcduBasePage::SetEntryCounters(none);
        CMcduBasePage::SetWeightUnitFactor(1.0);
    }

    CWayPoint* Named(const char* ident)
    {
        const int slot = route->FindSlotByName(ident);
        return slot >= 0 ? route->GetWayPoint(slot) : nullptr;
    }
    int SlotOf(const char* ident) { return route->FindSlotByName(ident); }

    std::string Data(int row) const { return mcdu_dump::DataLine(shm.get(), 0, row); }
    std::string Label(int row) const { return mcdu_dump::LabelLine(shm.get(), 0, row); }
    std::string Title() const { return mcdu_dump::TitleLine(shm.get(), 0); }
    std::string DataColours(int row) const { return mcdu_dump::LineColours(shm.get(), 0, McduDataLineOffset(row)); }
    std::string LabelColours(int row) const
    {
        return mcdu_dump::LineColours(shm.get(), 0, McduLabelLineOffset(row));
    }
    std::string Screen() const { return mcdu_dump::DumpMcduScreen(shm.get(), 0); }
    // The scratchpad message posted for side 0: the flag messages by name
    // ("OUT OF RANGE" for both range messages), else the pending text.
    std::string Posted() const
    {
        const auto& typeOne = page->typeOneMessage[0];
        if (typeOne.formatError != 0)
            return "FORMAT ERROR";
        if (typeOne.outOfRange != 0)
            return "OUT OF RANGE";
        if (typeOne.notAllowed != 0)
            return "NOT ALLOWED";
        if (typeOne.textPending != 0)
            return std::string(typeOne.text, strnlen(typeOne.text, sizeof typeOne.text));
        const auto& slot = page->mcduMessage[0];
        return std::string(slot.text, strnlen(slot.text, sizeof slot.text));
    }
    void ClearPosted()
    {
        std::memset(&page->typeOneMessage[0], 0, sizeof page->typeOneMessage[0]);
        std::memset(&page->mcduMessage[0], 0, sizeof page->mcduMessage[0]);
    }
    // A fresh plan and managers for the next case of a table.
    void Renew()
    {
        manager.reset();
        route = std::make_unique<CRouteManager>();
        manager = std::make_unique<CPerformanceManager>();
        SetUp();
    }
};
