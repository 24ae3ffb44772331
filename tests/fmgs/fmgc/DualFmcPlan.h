// Builds a small flight plan in one of the top object's route managers, with
// its legs measured and the FROM and TO waypoints at slots 0 and 1.
#pragma once

#include "fmgs/route/CRouteManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

struct DualFmcPlanPoint {
    const char* ident;
    double latitude;
    double longitude;
    waypoint_type kind = STANDARD_WAYPOINT;
};

// A plan record as the tests insert it: no constraint, the ident cut to its
// field; the caller sets whatever else its case needs.
inline waypoint DualFmcRecord(const char* ident, waypoint_type kind, double latitude, double longitude)
{
    waypoint r{};
    r.kind = kind;
    r.constraint = NO_CSTR;
    std::strncpy(r.ident, ident, sizeof r.ident - 1);
    r.latitude = latitude;
    r.longitude = longitude;
    return r;
}

inline void BuildDualFmcPlan(CRouteManager& route, std::initializer_list<DualFmcPlanPoint> points)
{
    int slot = route.GetNumberOfWayPoints();
    for (const DualFmcPlanPoint& p : points) {
        waypoint r = DualFmcRecord(p.ident, p.kind, p.latitude, p.longitude);
        r.baseLatitude = p.latitude;
        r.baseLongitude = p.longitude;
        ASSERT_GT(route.InsertWayPoint(r, slot++), 0) << p.ident;
    }
    route.UpdateAllWayPoints();
    route.UpdateAllWayPoints();
    route.RefreshToFrom();
}
