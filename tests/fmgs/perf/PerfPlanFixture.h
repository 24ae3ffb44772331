// A performance manager bound to a small plan (origin, three waypoints,
// destination) over zeroed records, with the four required entries made.
#pragma once

#include "PerfRecords.h"

#include <gtest/gtest.h>

#include <cstring>

struct PerfPlanFixture : ::testing::Test, PerfRecords {
    PerfUpdateInput input{};

    void SetUp() override
    {
        ClearRecords();
        ASSERT_TRUE(StartRoute());
        struct Point {
            const char* ident;
            double latitude, longitude;
            waypoint_type kind;
        };
        const Point points[] = {{"LFPG", 49.0, 2.5, FIRST_WAYPOINT},
                                {"ALPHA", 49.5, 3.5, STANDARD_WAYPOINT},
                                {"BRAVO", 50.0, 4.5, STANDARD_WAYPOINT},
                                {"CHARL", 50.5, 5.5, STANDARD_WAYPOINT},
                                {"EDDF", 50.0, 8.5, END_WAYPOINT}};
        int slot = 0;
        for (const Point& p : points) {
            waypoint r{};
            r.kind = p.kind;
            r.constraint = NO_CSTR;
            std::strncpy(r.ident, p.ident, sizeof r.ident - 1);
            r.latitude = p.latitude;
            r.longitude = p.longitude;
            ASSERT_GT(route->InsertWayPoint(r, slot++), 0) << p.ident;
        }
        page->fmsInputs.presentLatitude = 49.0;
        page->fmsInputs.presentLongitude = 2.5;
        route->UpdateAllWayPoints();
        route->UpdateAllWayPoints();
        route->SetRouteUpdateDone(false);
        route->GetDistanceToDestination();  // latches the plan length
        route->SetRouteUpdateDone(true);
        ASSERT_TRUE(StartPerformance());
    }

    void MakeRequiredEntries() { PerfRecords::MakeRequiredEntries(128950.0, 20000.0); }

    void Cycle(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            manager->Update(input);
    }

    // Runs cycles until the next one runs rotation step `step`.
    void CycleUntilNextStepIs(int step)
    {
        const int before = (step + CPerformanceManager::kRotationSteps - 1) % CPerformanceManager::kRotationSteps;
        for (int i = 0; i < 20 && manager->GetRotationStep() != before; ++i)
            Cycle();
        ASSERT_EQ(manager->GetRotationStep(), before);
    }

    // The entries made and every first-seen change taken by a recompute.
    void Settle()
    {
        MakeRequiredEntries();
        Cycle(20);
        ASSERT_FALSE(manager->IsRecalcPending());
        perf->perfStatus = 0;
        Cycle(CPerformanceManager::kRotationSteps);
        ASSERT_EQ(perf->perfStatus, 0) << "the plan keeps recomputing";
    }
};
