/*
 * Checks the geometry of a route plan: finding waypoints by distance, placing positions on legs,
 * inserting crossing points, shifting waypoints sideways and building turn curves. A test lays out
 * a small plan by slot number, calls the route manager and judges the result mostly by independent
 * geometry, such as two part distances adding up to a leg or a track lying square to a radius.
 * Position requests leave their answer in the route, from where it is read back afterwards. Offset
 * settings, aircraft position and sequencing state go in through the page, so they must be set
 * before the call that uses them.
 */
#include "RoutePlanFixture.h"

#include "foundation/GeoFunctions.h"
#include "foundation/Units.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

// Offsets are passed in metres. At 45N this distance is about 0.167 degrees of latitude, which is
// why a shifted waypoint is later expected beyond 45.1.
constexpr double kTenNm = 10.0 * kMetresPerNm;
// Room for the rounding of positions placed along a leg.
constexpr double kRadiusMismatch = 0.0025;

// Adds two readers to the plan fixture. Both look at the state the route holds at that moment, so
// they must be called straight after the operation under test.
struct Geometry : RoutePlanFixture {
    GeoPosition Computed()
    {
        // Starts from zeros and lets the route fill the position in; the result of the latest
        // position request is what comes back.
        GeoPosition p{};
        route->GetComputedPosition(p);
        return p;
    }

    int CountOfKind(int kind)
    {
        int n = 0;
        for (int s = 0; s < route->GetNumberOfWayPoints(); ++s)
            n += At(s).GetType() == kind;
        return n;
    }
};

// Takes copies so that a returned position can be passed directly, while the library function
// still gets addresses to read from.
double Distance(GeoPosition a, GeoPosition b)
{
    return GreatCircleDistanceMetres(&a, &b);
}

// Converts to degrees, the unit in which the tests state their expected bearings and angle
// tolerances.
double CourseDeg(GeoPosition from, GeoPosition to)
{
    return DepartureCourse(&from, &to) * kRadToDeg;
}

// Four waypoints a degree of longitude apart at 45N (legs of about 78.8 km).
constexpr PlanPoint kEast[] = {{"A", 45.0, 10.0}, {"B", 45.0, 11.0}, {"C", 45.0, 12.0}, {"D", 45.0, 13.0}};

// Both finders name the slot at the start of the leg that holds the point. With equal legs, leg +
// 1000 m from the start lies just after B, and the same distance back from D lies just before C,
// so both give slot 1. A point 2.5 legs back from D falls on the first leg, for which FindWaypoint
// gives -1 where FindWaypointFromStart would give 0. Distances beyond the plan, negative ones and
// NaN give -1 from both.
TEST_F(Geometry, FindersGiveTheWaypointBeforeADistanceFromEitherEnd)
{
    Build({kEast[0], kEast[1], kEast[2], kEast[3]});
    const double leg = At(1).GetCumDistance();
    ASSERT_GT(leg, 70000.0);
    ASSERT_NEAR(route->GetDistanceToDestination(), At(3).GetCumDistance(), 1e-6);
    struct Case {
        double distance;
        int fromStart;
        int fromEnd;
    };
    const Case cases[] = {
        {10000.0, 0, 2},
        {leg + 1000.0, 1, 1},
        {2.5 * leg, 2, -1},
        {3.0 * leg + 1000.0, -1, -1},
        {-1.0, -1, -1},
        {std::nan(""), -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(route->FindWaypointFromStart(c.distance), c.fromStart) << c.distance;
        EXPECT_EQ(route->FindWaypoint(c.distance), c.fromEnd) << c.distance;
    }
}

TEST_F(Geometry, PositionsAlongALegBackwardAndForward)
{
    Build({kEast[0], kEast[1], kEast[2], kEast[3]});
    const double leg = At(1).GetLegDistance();
    const GeoPosition b = PositionAt(1), c = PositionAt(2);

    // The slot names the waypoint at the end of the leg, and the distance is measured back from
    // it: here 10 km from C towards B.
    ASSERT_TRUE(route->ComputeGeogPosition(2, 10000.0));
    GeoPosition p = Computed();
    EXPECT_NEAR(Distance(p, c), 10000.0, 10000.0 * kRadiusMismatch);
    EXPECT_NEAR(Distance(b, p) + Distance(p, c), leg, 5.0);  // on the leg, before C

    // Forward from B: 0 is B itself (the whole leg back from C), half way is the middle.
    struct Case {
        double distance;
        double fromB;
    };
    // The forward form names the waypoint at the start of the leg instead. Both ends are included,
    // so a distance equal to the leg is still accepted and lands on C.
    for (const Case& k : {Case{0.0, 0.0}, Case{leg / 2.0, leg / 2.0}, Case{leg, leg}}) {
        ASSERT_TRUE(route->ComputeGeogPositionFwd(1, k.distance)) << k.distance;
        p = Computed();
        EXPECT_NEAR(Distance(b, p), k.fromB, leg * kRadiusMismatch) << k.distance;
        EXPECT_NEAR(Distance(b, p) + Distance(p, c), leg, 2.0 * leg * kRadiusMismatch) << k.distance;
    }

    ASSERT_TRUE(route->ComputeGeogPosition(0, 20000.0, 0.0));  // along a given course
    // Course 0 runs along the meridian, so only the latitude may change. Slot 0 has no leg leading
    // into it, but with a given course none is needed.
    EXPECT_NEAR(Computed().longitude, 10.0, 1e-9);
    EXPECT_NEAR(Distance(PositionAt(0), Computed()), 20000.0, 1.0);

    ASSERT_TRUE(route->ComputeGeogPositionOld(2, 10000.0));  // back along C's own course (east)
    EXPECT_LT(Computed().longitude, 12.0);
    EXPECT_NEAR(Distance(Computed(), c), 10000.0, 10000.0 * kRadiusMismatch);
}

TEST_F(Geometry, PositionRequestsOutsideThePlanOrTheLegFailAndClearThePosition)
{
    Build({kEast[0], kEast[1], kEast[2], kEast[3]});
    // One leg length serves all the cases, because the legs are equal: the same latitude and one
    // degree of longitude each. Ten metres more than this is already too far.
    const double leg = At(1).GetLegDistance();
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain function pointer. The second argument is
        // the leg length, which cases that do not depend on it ignore.
        bool (*call)(CRouteManager&, double);
    };
    const Case cases[] = {
        {"slot below 0", [](CRouteManager& r, double) { return r.ComputeGeogPosition(-1, 10.0); }},
        {"slot past the end", [](CRouteManager& r, double) { return r.ComputeGeogPosition(4, 10.0); }},
        {"no leg into slot 0", [](CRouteManager& r, double) { return r.ComputeGeogPosition(0, 0.0); }},
        {"longer than the leg", [](CRouteManager& r, double l) { return r.ComputeGeogPosition(2, l + 10.0); }},
        {"not a distance", [](CRouteManager& r, double) { return r.ComputeGeogPosition(2, std::nan("")); }},
        {"forward past the leg", [](CRouteManager& r, double l) { return r.ComputeGeogPositionFwd(1, l + 10.0); }},
        {"forward from past the end", [](CRouteManager& r, double) { return r.ComputeGeogPositionFwd(9, 0.0); }},
        {"course out of range", [](CRouteManager& r, double) { return r.ComputeGeogPosition(1, 10.0, 400.0); }},
        {"old form past the leg", [](CRouteManager& r, double l) { return r.ComputeGeogPositionOld(2, l + 10.0); }},
        {"offset of no slot", [](CRouteManager& r, double) { return r.ComputeGeogPositionOffset(7, kTenNm); }},
    };
    for (const Case& c : cases) {
        // A request that succeeds comes first, so the stored position is not zero beforehand.
        // Without it, the zeros checked below could be left over from the start instead of showing
        // that the failure cleared the position.
        ASSERT_TRUE(route->ComputeGeogPosition(2, 10.0));
        EXPECT_FALSE(c.call(*route, leg)) << c.name;
        EXPECT_EQ(Computed().latitude, 0.0) << c.name;
        EXPECT_EQ(Computed().longitude, 0.0) << c.name;
    }
}

// The ident is the hemisphere letter and three digits of the whole degrees, with the fraction
// dropped towards zero: 45.5 gives N045, and -45.5 gives S045, not S046.
TEST_F(Geometry, ACrossingPointIsNamedByHemisphereAndWholeDegreesAndPlacedOnTheCrossedLeg)
{
    struct Case {
        double value;
        bool isLatitude;
        const char* ident;
        double sign;  // the plan is built in this hemisphere
    };
    const Case cases[] = {
        {45.5, true, "N045", 1.0},
        {-20.0, false, "W020", -1.0},
        {-45.5, true, "S045", -1.0},
        {20.25, false, "E020", 1.0},
    };
    for (const Case& c : cases) {
        // The same route serves all the cases, so the plan of the previous case must go before the
        // next one is built.
        route->DeleteAllWayPoints();
        route->ClearSlots();
        // Latitudes 44..47 and longitudes 16..25 on the side of the case; the
        // third leg (slot 2 to 3) crosses both values.
        const double s = c.sign;
        Build({{"P0", s * 44.0, s * 25.0}, {"P1", s * 44.5, s * 24.0}, {"P2", s * 45.0, s * 22.0},
               {"P3", s * 46.0, s * 18.0}, {"P4", s * 47.0, s * 16.0}});
        // The return value is the slot where the crossed leg starts. The new point goes in behind
        // it at slot 3, which pushes P3 to slot 4; the positions read below rely on this.
        const int leg = route->ComputeXingPoint(c.value, c.isLatitude);
        ASSERT_EQ(leg, 2) << c.ident;
        ASSERT_EQ(route->GetNumberOfWayPoints(), 6) << c.ident;
        CWayPoint& x = At(3);
        EXPECT_STREQ(x.GetName(), c.ident);
        EXPECT_EQ(x.GetType(), XING_WAYPOINT) << c.ident;
        EXPECT_EQ(x.GetPhase(), POF_NONE) << c.ident;
        EXPECT_EQ(x.GetDatabaseRef(), 999999) << c.ident;
        const double at = c.isLatitude ? x.GetLatitude() : x.GetLongitude();
        // Two nautical miles expressed in degrees. For latitude this is 2/60; for longitude it
        // depends on the latitude, and near 45.5 degrees a degree of longitude is about 42 NM,
        // giving about 0.048 degrees.
        const double tolerance =
            c.isLatitude ? 2.0 / 60.0 : 2.0 / (MetresPerDegreeLongitudeAt(x.GetLatitude()) * kMetresToNm);
        EXPECT_LT(std::fabs(at - c.value), tolerance) << c.ident;
        const GeoPosition p2 = PositionAt(2), p3 = PositionAt(4), xp = PositionAt(3);
        // If the point lies on the leg, the two parts add up to the whole; a point off to the side
        // would make the sum longer.
        EXPECT_NEAR(Distance(p2, xp) + Distance(xp, p3), Distance(p2, p3), Distance(p2, p3) * kRadiusMismatch)
            << c.ident;
    }
}

TEST_F(Geometry, OnlyLegsFromSlotTwoOnAreSearchedForACrossing)
{
    Build({{"P0", 44.0, -25.0}, {"P1", 44.5, -24.0}, {"P2", 45.0, -22.0}, {"P3", 46.0, -18.0}});
    // 44.25 lies on the FROM-TO leg, 44.75 on the leg after the TO waypoint.
    for (double value : {44.25, 44.75, 50.0}) {
        EXPECT_EQ(route->ComputeXingPoint(value, true), -1) << value;
        EXPECT_EQ(route->GetNumberOfWayPoints(), 4) << value;
    }
    // The finders do report the first leg, so the limit to slot 2 and later belongs to
    // ComputeXingPoint and not to the search itself.
    EXPECT_EQ(route->FindLatitudeCrossingLeg(44.25), 0);
    EXPECT_EQ(route->FindLatitudeCrossingLeg(45.5), 2);
    EXPECT_EQ(route->FindLongitudeCrossingLeg(-20.0), 2);
    EXPECT_EQ(route->FindLongitudeCrossingLeg(-30.0), -1);
    EXPECT_FALSE(route->LegCrossesValue(3, 45.5, true));  // no leg after the last waypoint
    EXPECT_FALSE(route->LegCrossesValue(2, 45.0, true));  // the value must lie strictly between
}

TEST_F(Geometry, AtMostTwentyCrossingPointsAreInsertedAndTheOldOnesCanBeDeleted)
{
    Build({{"P0", 40.0, 5.0}, {"P1", 40.2, 5.0}, {"P2", 40.5, 5.0}, {"P3", 46.0, 5.5}, {"P4", 46.5, 5.5}});
    // The arguments are first value, step, number of values, latitude or longitude, and whether
    // old crossing points are deleted first. The 30 values asked for run from 41.0 to 43.9 and all
    // lie on the leg from 40.5 to 46.0, so only the limit stops the count at 20, with 42.9 as the
    // last.
    EXPECT_EQ(route->InsertXingPoints(41.0, 0.1, 30, true, false), 20);
    EXPECT_EQ(CountOfKind(XING_WAYPOINT), 20);
    EXPECT_EQ(route->GetNumberOfWayPoints(), 25);
    // In plan order, each one crossing its own value.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(At(3 + i).GetType(), XING_WAYPOINT) << i;
        EXPECT_NEAR(At(3 + i).GetLatitude(), 41.0 + 0.1 * i, 2.0 / 60.0) << i;
    }
    // With no values to insert and the delete argument set, the call only removes, and P3 returns
    // to slot 3.
    EXPECT_EQ(route->InsertXingPoints(45.0, 0.0, 0, true, true), 0);
    EXPECT_EQ(CountOfKind(XING_WAYPOINT), 0);
    EXPECT_EQ(route->GetNumberOfWayPoints(), 5);
    EXPECT_STREQ(At(3).GetName(), "P3");
    // 45 only, on the leg the deleted points had split: 46 and 47 are never reached.
    EXPECT_EQ(route->InsertXingPoints(45.0, 1.0, 3, true, true), 1);
    EXPECT_EQ(CountOfKind(XING_WAYPOINT), 1);
}

// One waypoint of the offset plan, with whether a sideways offset is expected to move it.
struct OffsetCase {
    const char* ident;
    waypoint_type kind;
    bool moved;
};

TEST_F(Geometry, ATenMileOffsetMovesEachEligibleWaypointLeftOfItsCourseUntilTheStretchEnds)
{
    // An eastbound plan: left of the course is north.
    const OffsetCase plan[] = {
        {"FROM", STANDARD_WAYPOINT, false},  // slot 0 only has its offset cleared
        {"W1", STANDARD_WAYPOINT, true},
        {"V2", V2_WAYPOINT, false},
        {"W3", STANDARD_WAYPOINT, true},
        {"STAR", STAR_WAYPOINT, false},
        {"W5", STANDARD_WAYPOINT, false},  // past the end of the stretch
    };
    Build({{plan[0].ident, 45.0, 10.0, plan[0].kind}, {plan[1].ident, 45.0, 10.5, plan[1].kind},
           {plan[2].ident, 45.0, 11.0, plan[2].kind}, {plan[3].ident, 45.0, 11.5, plan[3].kind},
           {plan[4].ident, 45.0, 12.0, plan[4].kind}, {plan[5].ident, 45.0, 12.5, plan[5].kind}});
    At(0).SetOffsetPosition(WaypointLonLat{10.0, 45.1});
    const WaypointLonLat elsewhere{12.5, 44.9};
    At(5).SetOffsetPosition(elsewhere);

    // A positive offset lies left of the course and a negative one right. The call with zero
    // cancels what the previous pass applied, so each pass starts from the plan positions.
    for (double offset : {kTenNm, -kTenNm}) {
        route->ApplyOffsets(0.0);
        At(5).SetOffsetPosition(elsewhere);
        route->ApplyOffsets(offset);
        for (int s = 0; s < 5; ++s) {
            const OffsetCase& c = plan[s];
            // The argument true asks for the plan position even while an offset is in force;
            // PositionAt gives the active one. The two coincide for a waypoint that was not moved.
            const GeoPosition base{At(s).GetLongitudeOf(true), At(s).GetLatitudeOf(true)};
            const GeoPosition active = PositionAt(s);
            EXPECT_EQ(At(s).IsOffset(), c.moved) << c.ident << offset;
            if (!c.moved) {
                EXPECT_EQ(Distance(base, active), 0.0) << c.ident << offset;
                continue;
            }
            EXPECT_NEAR(Distance(base, active), kTenNm, kTenNm * kRadiusMismatch) << c.ident << offset;
            // On this eastbound plan the course is about 90, so the shift should point to about 0
            // (north) for a positive offset and about 180 (south) for a negative one.
            const double side = offset > 0.0 ? -90.0 : 90.0;
            EXPECT_NEAR(AbsAngleDifference(CourseDeg(base, active), At(s).GetCourse() + side), 0.0, 0.1)
                << c.ident << offset;
        }
        EXPECT_EQ(At(5).GetLatitude(), elsewhere.latitude);  // past the stretch: untouched
    }

    // A new offset replaces the one in force: it is measured from the plan position.
    route->ApplyOffsets(kTenNm);
    route->ApplyOffsets(-kTenNm);
    const GeoPosition w1Base{At(1).GetLongitudeOf(true), At(1).GetLatitudeOf(true)};
    // If the second offset were measured from the already shifted position, the two would cancel
    // out and this distance would be near zero.
    EXPECT_NEAR(Distance(w1Base, PositionAt(1)), kTenNm, kTenNm * kRadiusMismatch);
    EXPECT_LT(At(1).GetLatitude(), 45.0);

    // The cancel clears up to and including the STAR waypoint and leaves the rest.
    At(4).SetOffsetPosition(WaypointLonLat{12.0, 45.2});
    route->ApplyOffsets(0.0);
    for (int s = 0; s < 5; ++s) {
        EXPECT_FALSE(At(s).IsOffset()) << plan[s].ident;
        EXPECT_EQ(At(s).GetLatitude(), 45.0) << plan[s].ident;
    }
    EXPECT_TRUE(At(5).IsOffset());
    EXPECT_EQ(At(5).GetLatitude(), elsewhere.latitude);
}

TEST_F(Geometry, TheLegUpdateKeepsAnActiveOffsetWithoutMovingAWaypointTwice)
{
    Build({{"A", 45.0, 10.0}, {"B", 45.0, 10.5}, {"X", 45.2, 11.0, XING_WAYPOINT}, {"S", 45.0, 11.5, STAR_WAYPOINT},
           {"C", 45.0, 12.0}});
    const GeoPosition b0 = PositionAt(1), x0 = PositionAt(2), s0 = PositionAt(3);

    route->AdjustForOffset(&At(1));  // no offset active: nothing moves
    EXPECT_FALSE(At(1).IsOffset());

    page->offsetActive = 1;
    page->offsetDistance = kTenNm;
    // The leg update runs over the same waypoints again and again, so the passes must all give the
    // same positions. Adding the offset anew would put B 20 NM out on the second pass.
    for (int pass = 0; pass < 3; ++pass) {
        for (int s : {1, 2, 3})
            route->AdjustForOffset(&At(s));
        EXPECT_NEAR(Distance(b0, PositionAt(1)), kTenNm, kTenNm * kRadiusMismatch) << pass;
        EXPECT_GT(At(1).GetLatitude(), 45.1) << pass;
        // A crossing point already lies on the offset track: its plan position is derived.
        EXPECT_EQ(Distance(x0, PositionAt(2)), 0.0) << pass;
        // For a crossing point the roles are reversed: the active position stays and the plan
        // position is worked out by going back across the track, here 10 NM to the south.
        const GeoPosition xBase{At(2).GetLongitudeOf(true), At(2).GetLatitudeOf(true)};
        EXPECT_NEAR(Distance(x0, xBase), kTenNm, kTenNm * kRadiusMismatch) << pass;
        EXPECT_LT(xBase.latitude, x0.latitude) << pass;
        EXPECT_EQ(Distance(s0, PositionAt(3)), 0.0) << pass;
    }
    // Null waypoints are accepted and change nothing, so slot 4 carries no mark until the call
    // with a real waypoint sets one.
    route->AdjustForOffset(nullptr);
    route->AdjustForOffset(4, nullptr);
    EXPECT_FALSE(At(4).TakeRecomputeMark());
    route->AdjustForOffset(4, &At(4));
    EXPECT_TRUE(At(4).TakeRecomputeMark());

    // A waypoint created while the offset is active is marked for the leg update.
    waypoint r{};
    // The record starts zeroed and the copy leaves out the last byte, so the ident stays
    // terminated whatever its length.
    std::strncpy(r.ident, "NEW", sizeof r.ident - 1);
    r.kind = STANDARD_WAYPOINT;
    r.latitude = 45.0;
    r.longitude = 12.5;
    ASSERT_GT(route->InsertWayPoint(r, 5), 0);
    EXPECT_TRUE(At(5).TakeRecomputeMark());

    // The offset is still switched on here, but a distance that is not a number must leave the
    // waypoint where it is.
    page->offsetDistance = std::nan("");
    const GeoPosition b1 = PositionAt(1);
    route->AdjustForOffset(&At(1));
    EXPECT_EQ(Distance(b1, PositionAt(1)), 0.0);
}

// Waypoints before the hold keep their offset, while the hold itself and those after it return to
// their plan position.
TEST_F(Geometry, AHoldEndsTheOffsetFromItsWaypointOn)
{
    Build({{"A", 45.0, 10.0}, {"B", 45.0, 10.5}, {"H", 45.0, 11.0, HOLD_WAYPOINT}, {"C", 45.0, 11.5}});
    for (int s = 0; s < 4; ++s)
        At(s).SetOffsetPosition(WaypointLonLat{At(s).GetLongitude(), 45.1});
    route->ClearOffsetsFromHold();
    const bool cleared[] = {false, false, true, true};
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(At(s).IsOffset(), !cleared[s]) << s;
        EXPECT_EQ(At(s).GetLatitude(), cleared[s] ? 45.0 : 45.1) << s;
    }
}

// A turn-controlled waypoint A after B: the turn starts at B on B's inbound course.
struct ControlledTurn : Geometry {
    // This replaces the inherited SetUp, so the base version has to be called first or its
    // preparation would be skipped.
    void SetUp() override
    {
        Geometry::SetUp();
        Build({{"O", 45.0, 9.0}, {"F", 45.0, 9.5}, {"B", 45.0, 10.0}, {"A", 45.2, 10.1}, {"E", 45.5, 10.5}});
        // The tangent test moves A but leaves this value alone, which is why it can expect one
        // radius for all its cases.
        At(3).SetTgtVtas(128.6);
    }
    CWayPoint& A() { return At(3); }
    CWayPoint& B() { return At(2); }
};

TEST_F(ControlledTurn, TheCurveLeavesTheCircleOnTheTangentToTheWaypointThroughNorth)
{
    struct Case {
        double inbound;
        double targetBearing;  // from B to A
        bool turnLeft;
    };
    // Several cases pass through 0 degrees, such as a left turn from 5 to 320 or a right turn from
    // 355 to 30, where plain subtraction of the angles would give the wrong sweep.
    const Case cases[] = {
        {355.0, 320.0, true}, {5.0, 320.0, true}, {355.0, 30.0, false}, {5.0, 60.0, false},
        {90.0, 10.0, true},   {270.0, 180.0, true}, {180.0, 250.0, false},
    };
    for (const Case& c : cases) {
        const GeoPosition b = PositionAt(2);
        GeoPosition a{};
        // A tangent from A exists only if A lies outside the turn circle. At 20 km from B it does
        // in all cases, since the circle passes through B and is only about 6.4 km across.
        ASSERT_TRUE(PositionFromBearingDistance(&b, c.targetBearing, 20000.0, &a));
        A().SetLatitude(a.latitude);
        A().SetLongitude(a.longitude);
        // Despite the setter's name, the value stored on B here is used as the inbound course in
        // degrees, and the turn starts on it.
        B().SetCurveDistance(c.inbound);
        // A standing mark would make the next call keep the curve of the previous case.
        A().SetCurveMark(false);
        ASSERT_TRUE(route->ComputeControlledTurn(c.turnLeft, &A(), &B())) << c.inbound << " " << c.targetBearing;

        const double radius = A().GetCurveRadius();
        EXPECT_NEAR(radius, 3183.0, 1.0);
        EXPECT_EQ(A().Record().turnRight != 0, !c.turnLeft);
        const WaypointLonLat s = A().GetCurveStart(), o = A().GetCurveCentre(), e = A().GetCurveEnd();
        const GeoPosition start{s.longitude, s.latitude}, centre{o.longitude, o.latitude}, exit{e.longitude, e.latitude};
        EXPECT_EQ(Distance(start, b), 0.0);
        EXPECT_NEAR(Distance(start, centre), radius, radius * kRadiusMismatch);
        // The centre lies square to the inbound course on the side of the turn. Inbound 5 with a
        // left turn gives -85, which is normalised to 275.
        EXPECT_NEAR(AbsAngleDifference(CourseDeg(start, centre), Normalise360(c.inbound + (c.turnLeft ? -90.0 : 90.0))), 0.0,
                    0.1);
        EXPECT_NEAR(Distance(centre, exit), radius, radius * kRadiusMismatch);
        // Leaving the circle the aircraft flies straight to A: the track to A
        // is square to the radius and points the way the turn goes.
        const double track = CourseDeg(exit, a);
        // On a left turn the direction of flight is the bearing of the radius less 90: at a point
        // due east of the centre the aircraft heads north. A right turn adds 90.
        const double expected = CourseDeg(centre, exit) + (c.turnLeft ? -90.0 : 90.0);
        EXPECT_NEAR(AbsAngleDifference(track, Normalise360(expected)), 0.0, 0.5)
            << c.inbound << " " << c.targetBearing;
    }
}

TEST_F(ControlledTurn, JustAfterSequencingTheTurnStartsAheadOfTheAircraftAndIsKept)
{
    B().SetCurveDistance(0.0);
    // Matching this id to A makes the turn start ahead of the aircraft instead of at B. With
    // heading 0 the start must lie due north of the present position.
    page->toUniqueIdAfterSequencing = A().GetUniqueId();
    page->fmsInputs.presentLatitude = 44.9;
    page->fmsInputs.presentLongitude = 10.0;
    page->hold.headingSourceA360 = 0.0;
    ASSERT_TRUE(route->ComputeControlledTurn(true, &A(), &B()));
    EXPECT_TRUE(A().GetCurveMark());
    const WaypointLonLat s = A().GetCurveStart();
    const GeoPosition present{10.0, 44.9}, start{s.longitude, s.latitude};
    EXPECT_NEAR(Distance(present, start), 3703.2082701, 3703.2 * kRadiusMismatch);
    EXPECT_GT(start.latitude, 44.9);

    // The kept curve is not computed again while the mark stands.
    page->fmsInputs.presentLatitude = 44.0;
    EXPECT_TRUE(route->ComputeControlledTurn(true, &A(), &B()));
    // Computed again from latitude 44.0, the start would be near 44.03, so an equal latitude shows
    // that the first curve was kept.
    EXPECT_EQ(A().GetCurveStart().latitude, s.latitude);

    // Not the waypoint just sequenced: from B again, and the mark goes.
    A().SetCurveMark(false);
    // No waypoint counts as just sequenced now. Together with the cleared mark this brings back
    // the ordinary case, where the curve starts at B itself and sets no mark.
    page->toUniqueIdAfterSequencing = -1;
    ASSERT_TRUE(route->ComputeControlledTurn(true, &A(), &B()));
    EXPECT_FALSE(A().GetCurveMark());
    EXPECT_EQ(A().GetCurveStart().latitude, B().GetLatitude());
}

TEST_F(ControlledTurn, NoCurveForMissingWaypointsEndsOrAnImpossibleStart)
{
    EXPECT_FALSE(route->ComputeControlledTurn(true, nullptr, &B()));
    EXPECT_FALSE(route->ComputeControlledTurn(true, &A(), nullptr));
    // A discontinuity has no place to turn towards, so no curve is built. The type is put back for
    // the checks that follow.
    A().SetType(DISC_WAYPOINT);
    EXPECT_FALSE(route->ComputeControlledTurn(true, &A(), &B()));
    A().SetType(STANDARD_WAYPOINT);

    // A start that cannot be placed leaves the curve as it was and sets no mark.
    ASSERT_TRUE(route->ComputeControlledTurn(true, &A(), &B()));
    const WaypointLonLat before = A().GetCurveCentre();
    page->toUniqueIdAfterSequencing = A().GetUniqueId();
    // No latitude exceeds 90, so the start cannot be placed. The call also asks for the opposite
    // turn direction, so a partly written curve would show up as a changed centre.
    page->fmsInputs.presentLatitude = 95.0;
    EXPECT_FALSE(route->ComputeControlledTurn(false, &A(), &B()));
    EXPECT_FALSE(A().GetCurveMark());
    EXPECT_EQ(A().GetCurveCentre().latitude, before.latitude);
    EXPECT_EQ(A().GetCurveCentre().longitude, before.longitude);

    // The reset collapses the curve to a point: centre and end fall on the waypoint and the radius
    // is zero.
    route->ResetTurnCurve(&A());
    EXPECT_EQ(A().GetCurveCentre().latitude, A().GetLatitude());
    EXPECT_EQ(A().GetCurveEnd().longitude, A().GetLongitude());
    EXPECT_EQ(A().GetCurveRadius(), 0.0);
}

// The mark is set when the shorter angle between the two courses is below 90. From 359 to 88 it is
// 89 and the mark is set; from 300 to 30 it is exactly 90 and it is not.
TEST_F(ControlledTurn, TheSteeringMarkFollowsTheCourseChangeThroughNorth)
{
    struct Case {
        double fromCourse;
        double toCourse;
        bool steering;
    };
    const Case cases[] = {
        {350.0, 10.0, true},  {10.0, 350.0, true},  {359.0, 88.0, true}, {300.0, 30.0, false},
        {270.0, 5.0, false},  {0.0, 180.0, false},  {45.0, 130.0, true},
    };
    B().SetTurnCtl(1);
    for (const Case& c : cases) {
        At(1).SetCourse(c.fromCourse * kDegToRad);
        B().SetCourse(c.toCourse * kDegToRad);
        // The flag starts at the opposite of the expected value, so a call that leaves it alone
        // fails the check.
        B().SetSteeringFlag(!c.steering);
        route->UpdateSteeringFlag(&At(1), &B());
        EXPECT_EQ(B().GetSteeringFlag(), c.steering) << c.fromCourse << " -> " << c.toCourse;
    }
    B().ClearTurnCtl();
    B().SetSteeringFlag(false);
    // The courses still hold the last case, 45 to 130, a change of 85 that would set the mark. It
    // stays off because B no longer has turn control.
    route->UpdateSteeringFlag(&At(1), &B());
    EXPECT_FALSE(B().GetSteeringFlag());
    route->UpdateSteeringFlag(nullptr, &B());
}

}  // namespace
