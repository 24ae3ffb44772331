// A route manager over zeroed plan records whose table is filled slot by
// slot with the kinds given (the kinds after a destination stay as given),
// for the alternate-route and NEW DEST tests.
#pragma once

#include "RoutePlanFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

struct KindPoint {
    waypoint_type kind;
    const char* ident;
};

struct AlternatePlanFixture : RoutePlanFixture {
    void SetUp() override { Fresh(); }

    void Fresh() { ASSERT_TRUE(RoutePlan::Fresh(0)); }

    // Each point sits 0.1 degree east of the one before, all on 45 N.
    static double LongitudeOfSlot(int slot) { return 5.0 + 0.1 * slot; }

    void Build(const std::vector<KindPoint>& points)
    {
        for (const KindPoint& p : points) {
            waypoint r{};
            r.kind = p.kind;
            r.constraint = NO_CSTR;
            r.phase = POF_CRUISE;
            std::strncpy(r.ident, p.ident, sizeof r.ident - 1);
            const int slot = route->GetNumberOfWayPoints();
            r.latitude = 45.0;
            r.longitude = LongitudeOfSlot(slot);
            r.slotId = static_cast<std::int16_t>(slot);
            std::unique_ptr<CWayPoint> w = route->CreateNewWayPoint(r);
            ASSERT_TRUE(w && route->OpenSlot(slot) && route->PutWayPoint(slot, std::move(w))) << p.ident;
            route->IncrementWayPointCount();
        }
    }

    int CountOfKind(int kind)
    {
        int n = 0;
        for (int k : Kinds())
            n += k == kind;
        return n;
    }

    void SetAlternateAirport(const char* ident, double latitude, double longitude, double elevation)
    {
        std::memset(page->alternateWaypointIdent, 0, sizeof page->alternateWaypointIdent);
        std::strncpy(page->alternateWaypointIdent, ident, sizeof page->alternateWaypointIdent);
        page->alternateLatitude = latitude;
        page->alternateLongitude = longitude;
        page->alternateElevation = elevation;
    }

    // The ALTERNATE page's insert.
    int BuildAlternate()
    {
        route->DeleteAlternateRoute();
        route->InsertAlternateOrigin();
        const int slot = route->AddAlnernateWayPoint();
        route->AddAltnEndOf(slot);
        return slot;
    }
};
