/*
 * Tests the holding-pattern part of CRouteManager: the entry a heading calls for, the waypoints a
 * hold insertion adds, how a temporary hold is erased or made permanent, and when a turn point
 * counts as reached. The first two tests feed static functions from tables of angles. The rest
 * build a small plan, insert a hold at a fix named by its unique id and read slots, kinds and
 * courses back. Cases that need an empty plan call Fresh first, since the manager keeps its plan
 * between calls.
 */
#include "RoutePlanFixture.h"

#include "foundation/GeoFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

TEST(RouteManagerHold, EntryFollowsTheSectorOfTheHeading)
{
    struct Case {
        double heading;
        double inbound;
        int left;
        int right;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {0.0, 0.0, CRouteManager::kHoldDownLeg, CRouteManager::kHoldDownLeg},
        {89.9, 0.0, CRouteManager::kHoldDownLeg, CRouteManager::kHoldDownLeg},
        {100.0, 0.0, CRouteManager::kHoldParallel, CRouteManager::kHoldTearDrop},
        {190.0, 10.0, CRouteManager::kHoldTearDrop, CRouteManager::kHoldParallel},
        {269.9, 0.0, CRouteManager::kHoldTearDrop, CRouteManager::kHoldParallel},
        {270.0, 0.0, CRouteManager::kHoldDownLeg, CRouteManager::kHoldDownLeg},
        {10.0, 300.0, CRouteManager::kHoldDownLeg, CRouteManager::kHoldDownLeg},
        {200.0, 350.0, CRouteManager::kHoldTearDrop, CRouteManager::kHoldParallel},
        {nan, 0.0, CRouteManager::kHoldDownLeg, CRouteManager::kHoldDownLeg},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CRouteManager::HoldEntryForHeading(c.heading, c.inbound, true), c.left) << c.heading << " " << c.inbound;
        EXPECT_EQ(CRouteManager::HoldEntryForHeading(c.heading, c.inbound, false), c.right) << c.heading << " " << c.inbound;
    }
}

// The difference is taken the short way round, so 355 and 5 are 10 degrees apart and within 15 in
// either order, while 100 and 116 are 16 apart and not.
TEST(RouteManagerHold, AnglesWithinAcrossNorth)
{
    struct Case {
        double a;
        double b;
        double tolerance;
        bool within;
    };
    const Case cases[] = {
        {10.0, 20.0, 15.0, true}, {10.0, 30.0, 15.0, false}, {355.0, 5.0, 15.0, true},
        {5.0, 355.0, 15.0, true}, {0.0, 180.0, 15.0, false}, {100.0, 116.0, 15.0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CRouteManager::AnglesWithin(c.a, c.b, c.tolerance), c.within) << c.a << " " << c.b;
}

// A plan A -> B -> C along the equator, B 111 km after A.
struct HoldInsert : RoutePlanFixture {
    int ids[3] = {};

    void SetUp() override { ASSERT_TRUE(Start(4)); }

    // Puts A, B and C at longitudes 1, 2 and 3; only B takes the altitude, speed and kind of the
    // case. It hides the point-list Build of RoutePlan, which needs its qualified name in these
    // tests.
    void Build(double altitudeB, double predictedTasB, waypoint_type kindB = STANDARD_WAYPOINT)
    {
        const char* names[3] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) {
            waypoint r{};
            std::strcpy(r.ident, names[i]);
            r.kind = i == 1 ? kindB : STANDARD_WAYPOINT;
            r.constraint = NO_CSTR;
            r.longitude = 1.0 + i;  // (0, 0) is no position
            r.targetAltitude = i == 1 ? altitudeB : 3000.0;
            r.predictedTas = i == 1 ? predictedTasB : 0.0;
            ASSERT_GT(route->InsertWayPoint(r, i), 0);
            ids[i] = route->GetLastInsertedUniqueId();
        }
        route->UpdateAllWayPoints();
        route->UpdateAllWayPoints();
        route->AcquireWayPoint(ids[1])->SetTgtVtas(predictedTasB);
    }

    double DistanceToB(const CWayPoint& w) const
    {
        const GeoPosition b{2.0, 0.0};
        const GeoPosition p{w.GetLongitude(), w.GetLatitude()};
        return GreatCircleDistanceMetres(&b, &p);
    }
};

// A computed hold adds two waypoints in front of the fix: a deceleration point at slot 1 and the
// hold at slot 2, which moves B to slot 3. The leg lasts 60 s up to 4267.2 m (14000 ft) and 90 s
// above.
TEST_F(HoldInsert, ComputedHoldSlowsDownBeforeTheFixAndTimesItsLegsByAltitude)
{
    struct Case {
        double altitude;
        double predictedTas;
        double legTime;
        double deccelDistance;  // m before B
    };
    const double hold = CRouteManager::kHoldSpeed;
    // The distance allows one second at the predicted speed for each knot to lose: speed times the
    // excess over the hold speed, divided by the metres per second in a knot. An excess of 0.5 m/s
    // takes a fixed 3000 m, and at 300 m/s the result is cut to 88956 m.
    const Case cases[] = {
        {4267.200000017069, 200.0, 60.0, 200.0 * (200.0 - hold) / 0.5144456333854638},
        {4300.0, 200.0, 90.0, 200.0 * (200.0 - hold) / 0.5144456333854638},
        {3000.0, hold + 0.5, 60.0, 3000.0},  // no faster than the hold speed
        {3000.0, 300.0, 60.0, 0.8 * 111195.0},  // limited to 80 % of the leg
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.altitude);
        TearDown();
        ASSERT_TRUE(Fresh(4));
        Build(c.altitude, c.predictedTas);
        const int holdId = route->InsertHoldWayPoint(ids[1]);
        ASSERT_GT(holdId, 0);
        ASSERT_EQ(route->GetNumberOfWayPoints(), 5);
        CWayPoint& decel = *route->GetWayPoint(1);
        CWayPoint& h = *route->GetWayPoint(2);
        EXPECT_EQ(decel.GetType(), TEMP_DECCEL_WAYPOINT);
        EXPECT_STREQ(decel.GetName(), "B");
        EXPECT_NEAR(DistanceToB(decel), c.deccelDistance, 0.01 * c.deccelDistance);
        EXPECT_EQ(h.GetUniqueId(), holdId);
        EXPECT_EQ(h.GetType(), TEMP_HOLD_WAYPOINT);
        EXPECT_STREQ(h.GetName(), "HOLD");
        EXPECT_STREQ(h.GetHoldName(), "B");
        EXPECT_EQ(h.GetHoldLegTime(), c.legTime);
        EXPECT_FALSE(h.IsHoldLeftTurn());
        EXPECT_NEAR(DistanceToB(h), 0.0, 1.0);
        EXPECT_EQ(h.GetHoldInboundCourse(), 90);
        EXPECT_EQ(route->AcquireWayPoint(ids[1])->GetHoldNumber(), holdId);
    }
}

// The computed hold's inbound course is the one the fix is reached on, whatever
// the leg after it.
TEST_F(HoldInsert, ComputedHoldIsFlownInboundOnTheCourseIntoTheFix)
{
    const GeoPosition c{10.0, 45.0};
    GeoPosition d{};
    // D lies on 054 from C in every case, so a hold that took the outbound leg would show 54 and
    // match no arrival.
    ASSERT_TRUE(PositionFromBearingDistance(&c, 54.0, 100000.0, &d));
    for (double arrival : {90.0, 180.0, 270.0, 0.0}) {
        SCOPED_TRACE(arrival);
        ASSERT_TRUE(Fresh(4));
        GeoPosition b{}, a{};
        // Laid out backwards from C because a great circle changes course along its way: only the
        // bearing at C fixes the course on reaching C. For arrival 270 the bearing is 450,
        // normalised to 90, and B lies east of C.
        ASSERT_TRUE(PositionFromBearingDistance(&c, Normalise360(arrival + 180.0), 100000.0, &b));
        ASSERT_TRUE(PositionFromBearingDistance(&b, Normalise360(arrival + 180.0), 100000.0, &a));
        RoutePlan::Build({{"A", a.latitude, a.longitude},
                          {"B", b.latitude, b.longitude},
                          {"C", c.latitude, c.longitude},
                          {"D", d.latitude, d.longitude}});
        route->GetWayPoint(1)->SetTgtVtas(200.0);
        route->GetWayPoint(2)->SetTgtVtas(200.0);
        route->GetWayPoint(2)->SetTgtAlt(3000.0);
        const int fix = route->GetWayPoint(2)->GetUniqueId();
        const int holdId = route->InsertHoldWayPoint(fix);
        ASSERT_GT(holdId, 0);
        const CWayPoint& h = *route->AcquireWayPoint(holdId);
        EXPECT_EQ(h.GetType(), TEMP_HOLD_WAYPOINT);
        EXPECT_EQ(h.GetHoldInboundCourse(), static_cast<int>(arrival));
        // The first C is the deceleration point, which bears the name of the fix.
        EXPECT_EQ(Names(), "A B C HOLD C D ");
    }
}

TEST_F(HoldInsert, NothingIsInsertedWithoutADecelerationPointOrWaypoint)
{
    Build(3000.0, 200.0);
    EXPECT_EQ(route->InsertHoldWayPoint(ids[0]), -1);  // nothing before the first waypoint
    EXPECT_EQ(route->InsertHoldWayPoint(999), -1);
    EXPECT_EQ(route->InsertHoldWayPoint(999, true, 90.0, "X"), -1);
    EXPECT_EQ(route->InsertHoldWayPoint(999, true, "X"), -1);
    // A refusal leaves no half-made hold, such as a lone deceleration point, in the plan.
    EXPECT_EQ(route->GetNumberOfWayPoints(), 3);
}

// A hold with a given turn and course gets no deceleration point, so it stands at slot 1 directly
// before the fix. The ident passed in is kept at the standard waypoint; at the two missed-approach
// kinds the name is HOLD.
TEST_F(HoldInsert, ProcedureHoldsTakeTheirKindFromTheFix)
{
    struct Case {
        waypoint_type fixKind;
        bool left;
        waypoint_type holdKind;
        const char* ident;
    };
    const Case cases[] = {
        {STANDARD_WAYPOINT, true, TEMP_HOLD_WAYPOINT, "HLD1"},
        {MAPP_WAYPOINT, false, MAPP_HOLD_WAYPOINT, "HOLD"},
        {MAPP_FIX_WAYPOINT, true, MAPP_HOLD_WAYPOINT, "HOLD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixKind);
        TearDown();
        ASSERT_TRUE(Fresh(4));
        Build(5000.0, 150.0, c.fixKind);
        const int holdId = route->InsertHoldWayPoint(ids[1], c.left, 275.6, "HLD1");
        ASSERT_GT(holdId, 0);
        CWayPoint& h = *route->GetWayPoint(1);
        EXPECT_EQ(h.GetUniqueId(), holdId);
        EXPECT_EQ(h.GetType(), c.holdKind);
        EXPECT_STREQ(h.GetName(), c.ident);
        EXPECT_STREQ(h.Record().airway, "C275^");
        EXPECT_EQ(h.IsHoldLeftTurn(), c.left);
        // The course is magnetic: the hold keeps it true.
        EXPECT_EQ(h.GetHoldInboundCourse(), static_cast<int>(Normalise360(275.6 + h.GetMagVar())));
        // With no variation the check above could not tell a true course from a magnetic one.
        EXPECT_NE(h.GetMagVar(), 0.0);
        EXPECT_EQ(h.GetHoldLegTime(), 90.0);
        EXPECT_EQ(h.GetTgtSpeed(), 50.0);
        EXPECT_EQ(route->AcquireWayPoint(ids[1])->GetHoldNumber(), holdId);
    }
}

TEST_F(HoldInsert, TemporaryHoldIsMadePermanentOrErased)
{
    Build(3000.0, 200.0);
    ASSERT_GT(route->InsertHoldWayPoint(ids[1]), 0);
    route->CheckTemporaryPresent();
    EXPECT_TRUE(route->IsTemporaryPlan());
    // Removes both the deceleration point and the hold, 5 waypoints back to 3, and clears the
    // temporary flag without another CheckTemporaryPresent.
    route->EraseTemporaryHold();
    EXPECT_EQ(route->GetNumberOfWayPoints(), 3);
    EXPECT_FALSE(route->IsTemporaryPlan());

    ASSERT_GT(route->InsertHoldWayPoint(ids[1]), 0);
    route->MakeTemporaryHoldPermanent();
    EXPECT_EQ(route->GetWayPoint(1)->GetType(), DECCEL_WAYPOINT);
    EXPECT_EQ(route->GetWayPoint(2)->GetType(), HOLD_WAYPOINT);
    EXPECT_FALSE(route->IsTemporaryPlan());
}

// With no hold in the plan, course and leg time answer -1, a value neither can have, rather than
// 0, which is also north.
TEST_F(HoldInsert, NotHoldingGivesNoCourseAndDirectToLeavesTheHold)
{
    Build(3000.0, 200.0);
    EXPECT_EQ(route->GetHoldCourse(0.05), -1.0);
    route->ClearHoldState();
    char text[16];
    EXPECT_STREQ(route->GetHoldStateText(text, sizeof text), "NOT IN HOLD");
    EXPECT_FALSE(route->IsInHold());
    EXPECT_EQ(route->GetToHoldLegTime(), -1.0);
}

// CheckHoldLeg compares the distance with that of the call before, so the order of steps matters.
// Close in, one growing step is enough. Far out the distance has to keep growing for a time summed
// from dt: 9100 and 9200 m are not enough, the third growing step at 9300 m is. With dt 0 no time
// adds up.
TEST_F(HoldInsert, TurnPointIsReachedCloseByOrWhenFlyingAway)
{
    Build(3000.0, 200.0);
    const GeoPosition target{2.0, 0.0};
    struct Step {
        double metresWest;  // aircraft west of the target
        double dt;
        bool reached;
    };
    struct Case {
        const char* name;
        Step steps[4];
        int count;
    };
    const Case cases[] = {
        {"490 m at once", {{490.0, 0.0, true}}, 1},
        {"4000 m closing", {{4100.0, 0.0, false}, {4000.0, 0.0, false}}, 2},
        {"4000 m growing", {{3900.0, 0.0, false}, {4000.0, 0.0, true}}, 2},
        {"far away, frame time given", {{9000.0, 2.0, false}, {9100.0, 2.0, false}, {9200.0, 2.0, false}, {9300.0, 2.0, true}}, 4},
        {"far away, no frame time", {{9000.0, 0.0, false}, {9100.0, 0.0, false}, {9200.0, 0.0, false}, {9300.0, 0.0, false}}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        ASSERT_TRUE(Fresh(4));
        Build(3000.0, 200.0);
        // A distance far larger than any step first, so the first step closes in.
        page->fmsInputs.presentLongitude = -10.0;
        route->CheckHoldLeg(target, 0.0);
        for (int i = 0; i < c.count; ++i) {
            GeoPosition p{};
            PositionFromBearingDistance(&target, 270.0, c.steps[i].metresWest, &p);
            page->fmsInputs.presentLatitude = p.latitude;
            page->fmsInputs.presentLongitude = p.longitude;
            EXPECT_EQ(route->CheckHoldLeg(target, c.steps[i].dt), c.steps[i].reached) << i;
        }
    }
}

} // namespace
