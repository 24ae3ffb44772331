// The points a page test builds its plan from, and the one loop that puts
// them into a route manager, shared by the page fixtures of both MCDU test folders.
#pragma once

#include "fmgs/route/CRouteManager.h"

#include <gtest/gtest.h>

#include <cstring>

struct PlanPoint {
    const char* ident;
    double latitude;
    double longitude;
    waypoint_type kind = STANDARD_WAYPOINT;
};

// Inserts the points (anything with ident, latitude, longitude and kind)
// from the slot on as records without constraint; a refused insert fails
// the test, so callers wrap the call in ASSERT_NO_FATAL_FAILURE.
template <class Points>
void InsertPlanPoints(CRouteManager& route, const Points& points, int slot = 0)
{
    for (const auto& p : points) {
        waypoint r{};
        r.kind = p.kind;
        r.constraint = NO_CSTR;
        std::strncpy(r.ident, p.ident, sizeof r.ident - 1);
        r.latitude = p.latitude;
        r.longitude = p.longitude;
        ASSERT_GT(route.InsertWayPoint(r, slot++), 0) << p.ident;
    }
}
