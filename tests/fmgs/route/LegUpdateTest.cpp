#include "RoutePlanFixture.h"

#include "foundation/GeoFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct Point {
    const char* ident;
    double latitude;
    double longitude;
    waypoint_type kind = STANDARD_WAYPOINT;
};

// A plan of the given points, in pre-flight unless a test says otherwise.
struct LegUpdate : RoutePlanFixture {
    void Build(std::initializer_list<Point> points)
    {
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
    }

    // Courses come from the leg after a waypoint: two passes settle a plan.
    void TwoPasses()
    {
        route->UpdateAllWayPoints();
        route->UpdateAllWayPoints();
    }
};

TEST_F(LegUpdate, ANinetyDegreeTurnAt250KnotsIsFlownAtThirtyDegreesOfBank)
{
    Build({{"A", 0.0, 1.0}, {"B", 0.0, 2.0}, {"C", 1.0, 2.0}});
    At(0).SetTgtVtas(128.6);
    TwoPasses();
    EXPECT_NEAR(At(0).GetCourse(), 90.0, 1e-9);
    EXPECT_NEAR(At(1).GetCourse(), 0.0, 1e-9);
    EXPECT_NEAR(At(0).GetCurveRadius(), 3183.0, 1.0);
    EXPECT_NEAR(At(0).GetTurnDistance(), 3183.0, 1.0);  // d = R for a right angle
    EXPECT_TRUE(At(0).Record().turnRight == 0);          // east to north is a left turn
    EXPECT_NEAR(At(1).GetLegWindowMin(), At(0).GetTurnDistance(), 1e-9);

    // The turn starts d before B on the inbound leg and ends d after it on the outbound leg.
    const GeoPosition b{2.0, 0.0};
    const WaypointLonLat start = At(0).GetCurveStart();
    const WaypointLonLat end = At(0).GetCurveEnd();
    const GeoPosition s{start.longitude, start.latitude};
    const GeoPosition e{end.longitude, end.latitude};
    EXPECT_NEAR(GreatCircleDistanceMetres(&b, &s), 3183.0, 1.0);
    EXPECT_NEAR(GreatCircleDistanceMetres(&b, &e), 3183.0, 1.0);
    EXPECT_LT(start.longitude, 2.0);
    EXPECT_GT(end.latitude, 0.0);
}

// In the descent the turn is planned 15 kt faster than the predicted speed, so
// it is wider and starts earlier; in the other phases it is flown at that speed.
TEST_F(LegUpdate, ADescentTurnIsPlannedFifteenKnotsFaster)
{
    struct Case {
        int phase;
        double radius;  // m, 90 degrees at 250 kt predicted, 30 degrees of bank
    };
    const Case cases[] = {{3, 3183.0}, {4, 3183.0}, {5, 3545.0}, {6, 3183.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        ASSERT_TRUE(Fresh(c.phase));
        Build({{"A", 0.0, 1.0}, {"B", 0.0, 2.0}, {"C", 1.0, 2.0}});
        At(0).SetTgtVtas(128.6);
        TwoPasses();
        EXPECT_NEAR(At(0).GetCurveRadius(), c.radius, 2.0);
        EXPECT_NEAR(At(0).GetTurnDistance(), c.radius, 2.0);  // d = R for a right angle
        const GeoPosition b{2.0, 0.0};
        const WaypointLonLat start = At(0).GetCurveStart();
        const GeoPosition s{start.longitude, start.latitude};
        EXPECT_NEAR(GreatCircleDistanceMetres(&b, &s), c.radius, 2.0);
    }
}

// The turn at a waypoint is from the course on arrival to the course on leaving
// it; on oceanic legs the stored course (the one on arrival at the next
// waypoint) differs from the leaving one by many degrees. The changes expected
// are those of an independent great-circle calculation.
TEST_F(LegUpdate, FlyByTurnsOnLongLegsGoFromTheArrivalToTheDepartureCourse)
{
    constexpr double kTas = 240.0;  // m/s, cruise
    struct Case {
        const char* name;
        Point before, at, after;
        double change;  // degrees, right positive; 0 for none
    };
    const Case cases[] = {
        {"30.6 deg right at 55N35W", {"5630N", 56.0, -30.0}, {"5535N", 55.0, -35.0}, {"5465N", 54.0, -65.0}, 30.594},
        {"15.3 deg right at 55N35W", {"5520N", 55.0, -20.0}, {"5535N", 55.0, -35.0}, {"5465N", 54.0, -65.0}, 15.251},
        {"31.8 deg left at 54N65W", {"5535N", 55.0, -35.0}, {"5465N", 54.0, -65.0}, {"CYOW", 45.32, -75.67}, -31.783},
        {"straight great circle at 50N", {"EAST", 48.155437967, -19.556023318}, {"5040N", 50.0, -40.0},
         {"WEST", 48.155437967, -60.443976682}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Fresh(1));
        Build({c.before, c.at, c.after});
        At(0).SetTgtVtas(kTas);
        TwoPasses();
        const GeoPosition a{c.before.longitude, c.before.latitude};
        const GeoPosition w{c.at.longitude, c.at.latitude};
        const GeoPosition b{c.after.longitude, c.after.latitude};
        const CWayPoint& turn = At(0);
        const WaypointLonLat start = turn.GetCurveStart();
        const WaypointLonLat centre = turn.GetCurveCentre();
        const WaypointLonLat end = turn.GetCurveEnd();
        if (c.change == 0.0) {
            const double shown = 2.0 * std::atan(turn.GetTurnDistance() / turn.GetCurveRadius()) * kRadToDeg;
            EXPECT_EQ(turn.GetTurnDistance(), 250.0) << "a turn of " << shown << " deg";
            EXPECT_EQ(centre.latitude, -99.0);
            EXPECT_EQ(At(1).GetLegWindowMin(), 0.0);
            continue;
        }
        const double radius = turn.GetCurveRadius();
        const double d = turn.GetTurnDistance();
        EXPECT_GT(radius, 1000.0) << "no curve";
        if (radius <= 1000.0)
            continue;
        EXPECT_EQ(turn.Record().turnRight != 0, c.change > 0.0);
        EXPECT_NEAR(2.0 * std::atan(d / radius) * kRadToDeg, std::fabs(c.change), 0.1) << d << " " << radius;
        EXPECT_NEAR(At(1).GetLegWindowMin(), d, 1e-6);
        // The turn points lie d from the waypoint on the inbound and on the outbound leg.
        const GeoPosition s{start.longitude, start.latitude};
        const GeoPosition e{end.longitude, end.latitude};
        const GeoPosition o{centre.longitude, centre.latitude};
        EXPECT_NEAR(GreatCircleDistanceMetres(&w, &s), d, 1.0);
        EXPECT_NEAR(GreatCircleDistanceMetres(&w, &e), d, 1.0);
        EXPECT_NEAR(CrossTrackMetres(a, w, s), 0.0, 5.0);
        EXPECT_NEAR(CrossTrackMetres(w, b, e), 0.0, 5.0);
        EXPECT_LT(GreatCircleDistanceMetres(&b, &e), GreatCircleDistanceMetres(&b, &w));
        // The centre lies one radius inside the turn from both ends.
        EXPECT_NEAR(GreatCircleDistanceMetres(&o, &s), radius, 5.0);
        EXPECT_NEAR(GreatCircleDistanceMetres(&o, &e), radius, 5.0);
    }
}

TEST_F(LegUpdate, SmallOrShortTurnsKeepNoCurve)
{
    EXPECT_NEAR(CRouteManager::ComputeTurnRadius(160.0, 100.0), 2023.0, 1.0);
    struct Case {
        const char* name;
        double thirdLatitude;
        double thirdLongitude;
        double speed;
    };
    // A 1 degree change, and a 20 degree change whose turn distance (357 m) is below 800 m.
    const Case cases[] = {{"one degree", 0.01745, 3.0, 128.6}, {"twenty degrees", 0.36397, 3.0, 100.0}};
    for (const Case& c : cases) {
        route->DeleteAllWayPoints();
        route->ClearSlots();
        Build({{"A", 0.0, 1.0}, {"B", 0.0, 2.0}, {"C", c.thirdLatitude, c.thirdLongitude}});
        At(0).SetTgtVtas(c.speed);
        TwoPasses();
        EXPECT_EQ(At(0).GetCurveCentre().latitude, -99.0) << c.name;
        EXPECT_EQ(At(0).GetCurveCentre().longitude, -99.0) << c.name;
        EXPECT_EQ(At(0).GetTurnDistance(), 250.0) << c.name;
        EXPECT_EQ(At(1).GetLegWindowMin(), 0.0) << c.name;
    }
}

TEST_F(LegUpdate, AnOverflyWaypointKeepsTheMinimumTurnDistance)
{
    Build({{"A", 0.0, 1.0}, {"B", 0.0, 2.0}, {"C", 1.0, 2.0}});
    At(0).SetTgtVtas(128.6);
    At(1).SetOverfly();
    TwoPasses();
    EXPECT_EQ(At(0).GetTurnDistance(), 250.0);
    EXPECT_NEAR(At(0).GetCurveRadius(), 3183.0, 1.0);
}

TEST_F(LegUpdate, TheFirstLegIsMeasuredFromTheAircraftButKeepsTheFromCourse)
{
    Build({{"A", 0.0, 1.0}, {"B", 0.0, 2.0}});
    page->fmsInputs.presentLatitude = 0.5;
    page->fmsInputs.presentLongitude = 2.0;
    route->UpdateAllWayPoints();
    const GeoPosition aircraft{2.0, 0.5}, b{2.0, 0.0};
    EXPECT_NEAR(At(1).GetRouteDistance(), GreatCircleDistanceMetres(&aircraft, &b), 1e-6);
    EXPECT_NEAR(At(0).GetCourse(), 90.0, 1e-9);
    EXPECT_TRUE(At(0).IsFromWayPoint());
}

TEST_F(LegUpdate, ALegAfterADiscontinuityStartsAtTheLastWaypointBeforeIt)
{
    Build({{"A", 0.0, 1.0}, {"B", 0.0, 2.0}, {"DISC", 0.0, 0.0, DISC_WAYPOINT}, {"D", 0.0, 3.0}});
    page->fmsInputs.presentLongitude = 1.0;
    route->UpdateAllWayPoints();
    const GeoPosition b{2.0, 0.0}, d{3.0, 0.0};
    EXPECT_EQ(At(2).GetRouteDistance(), 0.0);
    EXPECT_NEAR(At(3).GetRouteDistance(), GreatCircleDistanceMetres(&b, &d), 1e-6);
    EXPECT_NEAR(At(3).GetCumDistance(), 2 * GreatCircleDistanceMetres(&b, &d), 1.0);
    route->UpdateWayPoint(0);  // a new pass latches the plan length
    EXPECT_NEAR(route->GetLatchedRouteLength(), At(3).GetCumDistance(), 1e-6);
}

TEST_F(LegUpdate, BeforeTakeOffTheFirstEtaIsTheTakeOffTime)
{
    Build({{"A", 0.0, 1.0}, {"B", 0.0, 2.0}});
    page->fmsInputs.timeOfDay = 36000;
    page->rtaRecord.takeOffTime = 36600;
    route->UpdateWayPoint(0);
    EXPECT_EQ(At(0).GetEta(), 36600);
    char text[32];
    EXPECT_FALSE(route->GetPendingMcduText(text, sizeof text));

    page->fmsInputs.timeOfDay = 36700;
    route->UpdateWayPoint(0);
    EXPECT_EQ(At(0).GetEta(), 36700);
    ASSERT_TRUE(route->GetPendingMcduText(text, sizeof text));
    EXPECT_STREQ(text, "CLK IS TAKEOFF TIME");
    route->UpdateWayPoint(0);
    EXPECT_FALSE(route->GetPendingMcduText(text, sizeof text));  // posted once
}

TEST_F(LegUpdate, DistanceToASlotAddsTheLegsBeyondTheTo)
{
    Build({{"A", 0.0, 1.0}, {"B", 0.0, 2.0}, {"C", 0.0, 3.0}, {"D", 0.0, 4.0}});
    route->UpdateAllWayPoints();
    route->SetDistanceToGo(1000.0);
    EXPECT_EQ(route->GetDistanceToSlot(0), -1.0);
    EXPECT_EQ(route->GetDistanceToSlot(5), -1.0);
    EXPECT_EQ(route->GetDistanceToSlot(1), 1000.0);
    EXPECT_NEAR(route->GetDistanceToSlot(3), 1000.0 + At(2).GetRouteDistance() + At(3).GetRouteDistance(), 1e-6);
}

}  // namespace

namespace {

TEST_F(LegUpdate, AbeamPointReplacesTheWaypointOnTheNewLeg)
{
    Build({{"ALPHA", 0.0, 1.0}, {"BRAVO", 0.0, 2.0}, {"DISC", 0.0, 0.0, DISC_WAYPOINT}});
    const GeoPosition a{1.0, 0.5}, b{3.0, 1.5};
    AbeamRecord expected{a, b, GeoPosition{2.0, 0.0}, GeoPosition{}};
    AbeamPosition(&expected);
    ASSERT_GT(expected.abeam.latitude, 0.5);
    EXPECT_FALSE(route->ComputeAbeamPoint(a, b, 2));  // a discontinuity has no abeam point
    EXPECT_FALSE(route->ComputeAbeamPoint(a, b, 3));
    ASSERT_TRUE(route->ComputeAbeamPoint(a, b, 1));
    EXPECT_STREQ(At(1).GetName(), "ABBRA");
    EXPECT_EQ(At(1).GetLongitude(), expected.abeam.longitude);
    EXPECT_EQ(At(1).GetLatitude(), expected.abeam.latitude);
    EXPECT_EQ(At(0).GetLatitude(), 0.0);  // the TO waypoint moves, not the FROM
    EXPECT_STREQ(At(1).Record().airway, " ");
}

}  // namespace

namespace {

// The right-angle turn at B of the 3,183 m case, with what follows B varied.
TEST_F(LegUpdate, NoCurveIsKeptBeforeAnEndADiscontinuityOrAControlledLeg)
{
    struct Case {
        const char* name;
        waypoint_type nextKind;
        bool turnControlled;
        bool curve;
    };
    const Case cases[] = {
        {"a standard waypoint", STANDARD_WAYPOINT, false, true},
        {"a discontinuity", DISC_WAYPOINT, false, false},
        {"the destination", END_WAYPOINT, false, false},
        {"the end of the route", END_OF_ROUTE_WAYPOINT, false, false},
        {"an alternate-route waypoint", ALTERNATE_ROUTE_WAYPOINT, false, false},
        {"a database hold", DATABASE_HOLD_WYPT, false, false},
        {"a turn-controlled waypoint", STANDARD_WAYPOINT, true, false},
    };
    for (const Case& c : cases) {
        route->DeleteAllWayPoints();
        route->ClearSlots();
        Build({{"A", 0.0, 1.0}, {"B", 0.0, 2.0}, {"C", 1.0, 2.0}, {"D", 2.0, 2.0}});
        At(2).SetType(c.nextKind);
        if (c.turnControlled)
            At(2).SetTurnCtl(1);
        At(0).SetTgtVtas(128.6);
        // The outbound course a discontinuity would not give.
        At(1).SetCourse(0.0);
        route->UpdateAllWayPoints();
        At(1).SetCourse(0.0);
        route->UpdateWayPoint(1);
        if (c.curve) {
            EXPECT_NEAR(At(0).GetTurnDistance(), 3183.0, 1.0) << c.name;
            EXPECT_NE(At(0).GetCurveCentre().latitude, -99.0) << c.name;
        } else {
            EXPECT_EQ(At(0).GetTurnDistance(), 250.0) << c.name;
            EXPECT_EQ(At(0).GetCurveCentre().latitude, -99.0) << c.name;
            EXPECT_EQ(At(0).GetCurveStart().longitude, 2.0) << c.name;  // the curve collapses onto B
        }
        EXPECT_EQ(At(1).GetLegWindowMin(), c.curve ? At(0).GetTurnDistance() : 0.0) << c.name;
    }
}

TEST_F(LegUpdate, ALegAfterATurnControlledWaypointKeepsItsTurnUntouched)
{
    struct Case {
        int value;
        bool computed;
    };
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}}) {
        route->DeleteAllWayPoints();
        route->ClearSlots();
        Build({{"A", 0.0, 1.0}, {"B", 0.0, 2.0}, {"C", 1.0, 2.0}});
        At(0).SetTurnCtl(c.value);
        At(0).SetTgtVtas(128.6);
        route->UpdateAllWayPoints();
        route->UpdateAllWayPoints();
        EXPECT_EQ(At(0).GetTurnDistance() > 3000.0, c.computed) << c.value;
        // The leg itself is still measured.
        EXPECT_NEAR(At(0).GetCourse(), 90.0, 1e-9) << c.value;
        EXPECT_GT(At(1).GetRouteDistance(), 0.0) << c.value;
    }
}

}  // namespace

namespace {

TEST_F(LegUpdate, ConvertSpeedForAltitudeTakesMachBelowOneAndAirspeedAbove)
{
    struct Case {
        double speed;
        double altitude;  // m
        double tas;       // m/s
        double tolerance;
    };
    // Standard atmosphere: 340.29 m/s of sound at sea level, 299.46 m/s at
    // 10,000 m; 250 kt CAS at 10,000 ft is about 289 kt TAS.
    const Case cases[] = {
        {0.5, 0.0, 170.15, 0.05},   {0.8, 10000.0, 239.57, 0.05}, {0.2, 0.0, 68.06, 0.05},
        {0.999, 0.0, 339.95, 0.05}, {1.0, 0.0, 1.0, 0.01},        {128.61, 0.0, 128.61, 0.05},
        {128.61, 3048.0, 148.7, 1.0}, {0.19, 0.0, 0.0, 0.0},      {0.0, 5000.0, 0.0, 0.0},
        {-150.0, 0.0, 0.0, 0.0},    {std::nan(""), 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(route->ConvertSpeedForAltitude(c.speed, c.altitude), c.tas, c.tolerance)
            << c.speed << " at " << c.altitude << " m";
}

}  // namespace
