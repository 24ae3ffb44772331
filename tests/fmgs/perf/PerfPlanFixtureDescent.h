// A performance manager bound to a straight plan due north along one meridian
// (origin, evenly spaced en-route waypoints, destination), left as the climb and
// cruise predictions leave it: en-route waypoints in cruise at the cruise
// altitude with a cruise speed.
#pragma once

#include "PerfRecords.h"
#include "foundation/GeoFunctions.h"

#include <gtest/gtest.h>

#include <cstdio>

struct PerfPlanFixtureDescent : ::testing::Test, PerfRecords {
    static constexpr double kLongitude = 10.0;
    static constexpr double kFirstLatitude = 40.0;
    static constexpr double kCruise = 10668.0;          // FL350
    static constexpr double kCruiseTas = 240.0;         // m/s
    static constexpr double kDestinationAltitude = 100.0;
    static constexpr double kMetresPerNm = 1851.60413505;

    char debugText[512] = {};

    void SetUp() override
    {
        ClearRecords();
        page->debugTextBuffer = debugText;
        ASSERT_TRUE(StartRoute());
        ASSERT_TRUE(StartPerformance());
    }

    // Origin, `enRoute` waypoints `spacing` degrees of latitude apart, destination.
    void BuildPlan(int enRoute, double spacing, double cruise = kCruise)
    {
        for (int i = 0; i <= enRoute + 1; ++i) {
            waypoint r{};
            r.kind = i == 0 ? FIRST_WAYPOINT : i == enRoute + 1 ? END_WAYPOINT : STANDARD_WAYPOINT;
            r.constraint = NO_CSTR;
            std::snprintf(r.ident, sizeof r.ident, i == 0 ? "ORIG" : i == enRoute + 1 ? "DEST" : "WP%02d", i);
            r.latitude = kFirstLatitude + spacing * i;
            r.longitude = kLongitude;
            ASSERT_GT(route->InsertWayPoint(r, i), 0) << i;
        }
        page->fmsInputs.presentLatitude = kFirstLatitude;
        page->fmsInputs.presentLongitude = kLongitude;
        route->UpdateAllWayPoints();
        route->UpdateAllWayPoints();
        route->SetRouteUpdateDone(true);

        page->cruiseAltitude = cruise;
        manager->cruiseAltitudeCopy = cruise;
        manager->grossWeightKg = 180000.0;
        page->weightsBlock.zfw = 130000.0;
        page->costIndex = 30;
        page->desCabinRate = 350;
        for (int s = 1; s <= enRoute; ++s) {
            CWayPoint* w = route->GetWayPoint(s);
            w->SetPhase(POF_CRUISE);
            w->SetTgtAlt(cruise, POF_CRUISE);
            w->SetEstAlt(cruise);
            w->SetTgtVtas(kCruiseTas);
            w->SetEfob(20000.0 - 10000.0 * s / enRoute);
        }
        route->GetWayPoint(enRoute + 1)->SetTgtAlt(kDestinationAltitude, POF_APPROACH);
    }

    static GeoPosition PositionOf(const CWayPoint* w) { return {w->GetLongitude(), w->GetLatitude()}; }

    double DistanceBetween(const CWayPoint* a, const CWayPoint* b) const
    {
        const GeoPosition pa = PositionOf(a);
        const GeoPosition pb = PositionOf(b);
        return GreatCircleDistanceMetres(&pa, &pb);
    }

    CWayPoint* TopOfDescent() const
    {
        const int slot = route->FindTopOfDescentSlot();
        CWayPoint* w = slot > 0 ? route->GetWayPoint(slot) : nullptr;
        return w != nullptr && w->GetType() == TOD_WAYPOINT ? w : nullptr;
    }

    CWayPoint* Destination() const { return route->GetWayPoint(route->GetNumberOfWayPoints() - 1); }
};
