/*
 * Tests how the origin and destination get into the plan, from the airport database by ident and
 * from runway records. Two places hold them: the waypoints at the ends of the plan, and separate
 * stored origin and destination objects that start empty. The Add calls fill the plan, the Set
 * calls load the stored objects, and UpdateStartWayPoint and UpdateEndWayPoint carry a runway to
 * the plan and, under conditions tested here, to the stored object. The airport file has to be
 * read before an airport can be added, which the fixture does in SetUp.
 */
#include "RoutePlanFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// 499 ft in metres, about 152.1.
constexpr double kToulouseElevation = 499 * 0.3048;

waypoint RunwayRecord(waypoint_type kind, const char* ident, double latitude, double longitude, double course)
{
    waypoint r{};
    r.kind = kind;
    // The record starts zeroed and the last byte is left out of the copy, so the ident ends in a
    // zero even when the text is too long.
    std::strncpy(r.ident, ident, sizeof r.ident - 1);
    r.latitude = latitude;
    r.longitude = longitude;
    r.course = course;
    // The runway geometry takes longitude before latitude, the reverse of this function's
    // parameters. The far end is 0.03 degrees east and 0.01 north, so a runway at 43.65 ends at
    // 43.66.
    r.geometry.runway = WaypointRunwayGeometry{longitude, latitude, longitude + 0.03, latitude + 0.01};
    return r;
}

// A route manager over the sample airports.
struct OriginDestination : RoutePlanFixture {
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running, so no test works on a
        // manager that did not start or has no airports.
        ASSERT_TRUE(Start(0));
        ASSERT_TRUE(route->GetAirportManager().ReadDataBase(OSTREL_NAVDATA "/airports.dat"));
    }
};

// Without a slot the destination is appended behind the origin. Its elevation serves as target
// altitude, estimated altitude and page elevation alike, held by an AT_ALT constraint. With only
// two waypoints, the destination is also the TO waypoint.
TEST_F(OriginDestination, CityPairBuildsOriginAndDestination)
{
    ASSERT_TRUE(route->AddOriginWayPoint("LFMN"));
    ASSERT_TRUE(route->AddDestinationWayPoint("LFBO"));
    ASSERT_EQ(route->GetNumberOfWayPoints(), 2);

    const CWayPoint* origin = route->GetWayPoint(0);
    EXPECT_STREQ(route->GetNameAtSlot(0), "LFMN");
    EXPECT_EQ(origin->GetType(), SID_WAYPOINT);
    EXPECT_EQ(origin->GetPhase(), POF_RUNWAY);
    EXPECT_EQ(origin->GetDatabaseRef(), kAirportDatabaseRef);
    EXPECT_TRUE(route->IsOriginEntered());

    const CWayPoint* destination = route->GetWayPoint(1);
    EXPECT_STREQ(route->GetNameAtSlot(1), "LFBO");
    EXPECT_EQ(destination->GetType(), END_WAYPOINT);
    EXPECT_EQ(destination->GetPhase(), POF_RUNWAY);
    EXPECT_EQ(destination->GetCstrType(), AT_ALT);
    EXPECT_NEAR(destination->GetTgtAlt(), kToulouseElevation, 0.01);
    EXPECT_NEAR(destination->GetEstAlt(), kToulouseElevation, 0.01);
    EXPECT_NEAR(route->GetDestinationElevation(), kToulouseElevation, 0.01);

    double latitude = 0, longitude = 0, elevation = 0;
    ASSERT_TRUE(route->GetRunwayRecord(1, &latitude, &longitude, &elevation));
    EXPECT_NEAR(latitude, 43.635, 1e-9);
    EXPECT_NEAR(longitude, 1.3678, 1e-9);
    EXPECT_EQ(route->GetDestinationWaypoint(), destination);
    EXPECT_EQ(route->GetToWaypoint(), destination);
}

TEST_F(OriginDestination, AnUnknownAirportChangesOnlyTheRouteChangeMark)
{
    ASSERT_TRUE(route->AddOriginWayPoint("LFMN"));
    ASSERT_TRUE(route->AddDestinationWayPoint("LFBO"));
    // Cleared first, so that the mark found below must come from the refused calls.
    route->SetRouteChange("Test", false);
    EXPECT_FALSE(route->AddOriginWayPoint("ZZZZ"));
    EXPECT_FALSE(route->AddDestinationWayPoint("ZZZZ", 1));
    EXPECT_FALSE(route->AddDestinationWayPoint(nullptr, 1));
    EXPECT_TRUE(route->IsRouteChangeSet());
    EXPECT_EQ(route->GetNumberOfWayPoints(), 2);
    EXPECT_EQ(route->GetDestinationElevation(), 0.0);  // cleared by the refused add
}

// With only the origin in the plan, slots 5 and -1 are both outside it, although LFBO itself is
// known.
TEST_F(OriginDestination, ADestinationOutsideThePlanIsRefused)
{
    ASSERT_TRUE(route->AddOriginWayPoint("LFMN"));
    EXPECT_FALSE(route->AddDestinationWayPoint("LFBO", 5));
    EXPECT_FALSE(route->AddDestinationWayPoint("LFBO", -1));
    EXPECT_EQ(route->GetNumberOfWayPoints(), 1);
}

// The plan's last waypoint takes the runway's name and geometry from either kind of record and
// becomes END_RWY_WAYPOINT, keeping the airport elevation as its target. The stored destination
// object follows only for a RUNWAY record.
TEST_F(OriginDestination, ArrivalRunwayReachesTheDestinationWaypointWhateverTheRecordKind)
{
    ASSERT_TRUE(route->AddOriginWayPoint("LFMN"));
    ASSERT_TRUE(route->AddDestinationWayPoint("LFBO"));

    waypoint standard = RunwayRecord(STANDARD_WAYPOINT, "RW14R", 43.65, 1.35, 143.0);
    route->UpdateEndWayPoint(standard);
    waypoint stored{};
    route->GetDestinationData(stored);
    EXPECT_EQ(stored.ident[0], 0);  // the destination object was left alone
    const CWayPoint* end = route->GetWayPoint(1);
    EXPECT_EQ(end->GetType(), END_RWY_WAYPOINT);
    EXPECT_STREQ(route->GetNameAtSlot(1), "RW14R");
    EXPECT_EQ(end->GetCstrType(), AT_ALT);
    EXPECT_NEAR(end->GetTgtAlt(), kToulouseElevation, 0.01);
    EXPECT_EQ(end->Record().geometry.runway.endLatitude, 43.66);

    // A runway record also goes into the destination object.
    waypoint runway = RunwayRecord(RUNWAY_WAYPOINT, "RW32L", 43.62, 1.38, 323.0);
    // Loads the stored object with an END record, so that the runway update has something to
    // change and the name goes from LFBO to RW32L.
    route->SetDestinationData(RunwayRecord(END_WAYPOINT, "LFBO", 43.635, 1.3678, 0.0));
    route->UpdateEndWayPoint(runway);
    EXPECT_STREQ(route->GetDestinationName(), "RW32L");
    route->GetDestinationData(stored);
    EXPECT_EQ(stored.kind, END_RWY_WAYPOINT);
}

// One update reaches both the waypoint at slot 0 and the stored origin loaded before it. Unlike
// the arrival side, the waypoint keeps the kind RUNWAY_WAYPOINT.
TEST_F(OriginDestination, DepartureRunwayReachesTheOrigin)
{
    ASSERT_TRUE(route->AddOriginWayPoint("LFMN"));
    route->SetStartWayPoint(RunwayRecord(FIRST_WAYPOINT, "LFMN", 43.66, 7.21, 0.0));
    route->UpdateStartWayPoint(RunwayRecord(RUNWAY_WAYPOINT, "RW04R", 43.65, 7.20, 43.0));
    EXPECT_STREQ(route->GetNameAtSlot(0), "RW04R");
    EXPECT_EQ(route->GetWayPoint(0)->GetType(), RUNWAY_WAYPOINT);
    EXPECT_STREQ(route->GetOriginName(), "RW04R");
}

// No airport is added here, so the answers cannot come from the plan. An empty object leaves the
// caller's record untouched, shown by the id 42, and gives an empty name and the reference -1.
TEST_F(OriginDestination, StoredObjectsAnswerOnlyOnceLoaded)
{
    waypoint untouched{};
    untouched.uniqueId = 42;
    route->GetOriginData(untouched);
    EXPECT_EQ(untouched.uniqueId, 42);
    EXPECT_STREQ(route->GetOriginName(), "");
    EXPECT_EQ(route->GetOriginDataBaseRef(), -1);

    // Only a FIRST waypoint becomes the origin; only an END record the destination.
    route->SetStartWayPoint(RunwayRecord(STANDARD_WAYPOINT, "NOPE", 1.0, 1.0, 0.0));
    EXPECT_STREQ(route->GetOriginName(), "");
    route->SetStartWayPoint(RunwayRecord(FIRST_WAYPOINT, "LFMN", 43.66, 7.21, 0.0));
    EXPECT_STREQ(route->GetOriginName(), "LFMN");

    waypoint dest = RunwayRecord(STANDARD_WAYPOINT, "LFBO", 43.6, 1.3, 0.0);
    dest.targetAltitude = 150.0;
    route->SetDestinationRecord(dest);
    EXPECT_STREQ(route->GetDestinationName(), "");
}

}  // namespace
