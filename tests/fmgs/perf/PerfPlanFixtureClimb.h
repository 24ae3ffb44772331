// A performance manager bound to a long plan eastward from the origin: a
// FIRST_WAYPOINT, plain waypoints every 0.8 degrees of longitude (about 31 NM)
// and the destination, with the aircraft at the origin before take-off.
#pragma once

#include "PerfRecords.h"
#include "foundation/Units.h"

#include <gtest/gtest.h>

#include <cstdio>

struct PlanPosition {
    double latitude;
    double longitude;
};

// Cleared records and a route of legs + 1 waypoints WP00, WP01, ... at
// at(0), at(1), ...: the origin a FIRST_WAYPOINT, the last the END_WAYPOINT;
// the aircraft at the origin.
template <class Position>
void StartStraightPlan(PerfRecords& records, int legs, Position at)
{
    records.ClearRecords();
    ASSERT_TRUE(records.StartRoute());
    for (int i = 0; i <= legs; ++i) {
        waypoint r{};
        r.kind = i == 0 ? FIRST_WAYPOINT : (i == legs ? END_WAYPOINT : STANDARD_WAYPOINT);
        r.constraint = NO_CSTR;
        std::snprintf(r.ident, sizeof r.ident, "WP%02d", i);
        const PlanPosition point = at(i);
        r.latitude = point.latitude;
        r.longitude = point.longitude;
        ASSERT_GT(records.route->InsertWayPoint(r, i), 0) << i;
    }
    const PlanPosition origin = at(0);
    records.page->fmsInputs.presentLatitude = origin.latitude;
    records.page->fmsInputs.presentLongitude = origin.longitude;
}

struct ClimbPlanFixture : ::testing::Test, PerfRecords {
    static constexpr int kLegs = 40;
    static constexpr double kLatitude = 49.0;
    static constexpr double kFirstLongitude = 2.5;
    static constexpr double kSpacing = 0.8;  // deg of longitude

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartStraightPlan(*this, kLegs, [](int i) {
            return PlanPosition{kLatitude, kFirstLongitude + i * kSpacing};
        }));
        route->UpdateAllWayPoints();
        route->SetRouteUpdateDone(true);
        ASSERT_TRUE(StartPerformance());
        SetFlight(200000.0, 35000.0, 30);
    }

    // Weight (kg) at every waypoint, cruise altitude (ft) and cost index.
    void SetFlight(double weight, double cruiseFeet, int costIndex)
    {
        const double cruise = cruiseFeet * kMetresPerFoot;
        page->cruiseAltitude = cruise;
        page->predictedCruiseAltitude = cruise;
        page->costIndex = costIndex;
        manager->cruiseAltitudeCopy = cruise;
        manager->currentWeight = weight;
        manager->grossWeightKg = weight;
        manager->fobKg = weight - manager->zfwKg;
        for (int i = 0; i < route->GetNumberOfWayPoints(); ++i)
            route->GetWayPoint(i)->SetEfob(weight - manager->zfwKg);
        // The first leg is measured from the aircraft at the origin.
        route->SetDistanceToGo(route->GetWayPoint(1)->GetRouteDistance());
    }

    CWayPoint* At(int slot) { return route->GetWayPoint(slot); }

    // Distance (NM) of the T/C from the origin, -1 without one.
    double TopOfClimbNm()
    {
        const int slot = route->FindTopOfClimbSlot();
        return slot > 0 ? At(slot)->GetCumDistance() * kMetresToNm : -1.0;
    }
};
