// A route manager over zeroed interface records, for the route tests; the
// along-route ones build their plan from a list of points, its legs measured.
#pragma once

#include "fmgs/route/CRouteManager.h"
#include "foundation/GeoFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

struct PlanPoint {
    const char* ident;
    double latitude;
    double longitude;
    waypoint_type kind = STANDARD_WAYPOINT;
};

// Metres off the great circle from a through b, positive to the right.
inline double CrossTrackMetres(const GeoPosition& a, const GeoPosition& b, const GeoPosition& p)
{
    const double angle = GreatCircleDistanceMetres(&a, &p) / kEarthRadius;
    const double off = DepartureCourse(&a, &p) - DepartureCourse(&a, &b);
    return std::asin(std::sin(angle) * std::sin(off)) * kEarthRadius;
}

// Plan records and a route manager over them. Not a test fixture itself, so
// that a test can hold two plans.
struct RoutePlan {
    std::unique_ptr<RoutePageInterface> page = std::make_unique<RoutePageInterface>();
    std::unique_ptr<RoutePerfInterface> perf = std::make_unique<RoutePerfInterface>();
    std::unique_ptr<CRouteManager> route = std::make_unique<CRouteManager>();

    // Both records zeroed but the phase of flight (0 none, 1 pre-flight, 4 cruise).
    void ClearRecords(int phaseOfFlight)
    {
        std::memset(page.get(), 0, sizeof *page);
        std::memset(perf.get(), 0, sizeof *perf);
        page->fmsInputs.phaseOfFlight = phaseOfFlight;
    }
    // The manager bound to the records as they stand.
    bool Bind() { return route->InitialiseRouteManagement({page.get(), perf.get()}); }
    bool Start(int phaseOfFlight)
    {
        ClearRecords(phaseOfFlight);
        return Bind();
    }
    // A new manager, for cases that each start over.
    bool NewManager()
    {
        route = std::make_unique<CRouteManager>();
        return Bind();
    }
    bool Fresh(int phaseOfFlight)
    {
        route = std::make_unique<CRouteManager>();
        return Start(phaseOfFlight);
    }

    // Builds the plan and measures its legs; the aircraft sits at the first point.
    void Build(std::initializer_list<PlanPoint> points)
    {
        int slot = 0;
        for (const PlanPoint& p : points) {
            waypoint r{};
            r.kind = p.kind;
            r.constraint = NO_CSTR;
            std::strncpy(r.ident, p.ident, sizeof r.ident - 1);
            r.latitude = p.latitude;
            r.longitude = p.longitude;
            ASSERT_GT(route->InsertWayPoint(r, slot++), 0) << p.ident;
            if (slot == 1) {
                page->fmsInputs.presentLatitude = p.latitude;
                page->fmsInputs.presentLongitude = p.longitude;
            }
        }
        route->UpdateAllWayPoints();
        route->UpdateAllWayPoints();
    }

    CWayPoint& At(int slot) { return *route->GetWayPoint(slot); }
    GeoPosition PositionAt(int slot) { return GeoPosition{At(slot).GetLongitude(), At(slot).GetLatitude()}; }

    std::string Names()
    {
        std::string names;
        for (int s = 0; s < route->GetNumberOfWayPoints(); ++s)
            names += std::string(route->GetNameAtSlot(s)) + " ";
        return names;
    }
    std::vector<int> Kinds()
    {
        std::vector<int> kinds;
        for (int s = 0; s < route->GetNumberOfWayPoints(); ++s)
            kinds.push_back(route->GetWayPoint(s)->GetType());
        return kinds;
    }
};

// A plan in pre-flight, started before each test.
struct RoutePlanFixture : ::testing::Test, RoutePlan {
    void SetUp() override { ASSERT_TRUE(Start(1)); }
};
