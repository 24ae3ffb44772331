/*
 * Tests the points the route manager computes and places between the real waypoints: top of climb
 * and descent, speed limit points, the ILS deceleration point, the V2 point, step climbs and
 * descents, and crossing points. Most tests build a short plan, set the estimated altitudes or
 * page values the computation reads, call the insertion and measure where the point landed. An
 * insertion shifts the slots behind it and splits a leg, so leg lengths and reference positions
 * are taken beforehand. Repeated calls matter as much as single ones, because several of these
 * points are recomputed while their old version is still in the plan.
 */
#include "RoutePlanFixture.h"

#include "foundation/GeoFunctions.h"

#include <cmath>
#include <vector>

namespace {

// Room for the rounding of placed positions.
constexpr double kScale = 0.003;
// The limit points are found back along the leg from its far end; the
// crossing fractions tested differ by several times this.
constexpr double kAlongTolerance = 0.015;

// Looks through the whole plan and skips empty slots, so it also finds duplicates that a search
// for the first match would hide.
int CountOfKind(CRouteManager& route, int kind)
{
    int n = 0;
    for (int s = 0; s < route.GetNumberOfWayPoints(); ++s)
        if (route.GetWayPoint(s) != nullptr && route.GetWayPoint(s)->GetType() == kind)
            ++n;
    return n;
}

// Takes positions by reference for the checks below and returns metres along the great circle.
double Distance(const GeoPosition& a, const GeoPosition& b)
{
    return GreatCircleDistanceMetres(&a, &b);
}

// Metres off the great circle from a through b, positive to the right.
double CrossTrack(const GeoPosition& a, const GeoPosition& b, const GeoPosition& p)
{
    // The distance becomes an angle at the earth's centre. Its sine times the sine of the course
    // difference is the sine of the offset angle, which the same radius turns back into metres.
    // The courses go straight into std::sin, so they are in radians.
    const double angle = GreatCircleDistanceMetres(&a, &p) / 6378137.0;
    const double off = DepartureCourse(&a, &p) - DepartureCourse(&a, &b);
    return std::asin(std::sin(angle) * std::sin(off)) * 6378137.0;
}

// Legs of 2,000 km and more, along which the course on arrival differs from
// the one on leaving by 20 degrees and more.
struct LongLeg {
    const char* name;
    // GeoPosition is filled longitude first, as {30.0, 50.0} for 50 N shows, whereas PlanPoint and
    // EntryAt take the latitude first. Swapping them still compiles.
    GeoPosition start, end;
};
const LongLeg kLongLegs[] = {
    {"east along 50 N", {0.0, 50.0}, {30.0, 50.0}},
    {"north-east", {-10.0, 40.0}, {20.0, 55.0}},
};

// Fields not named here stay zero. The altitude also defaults to 0, for tests that look only at
// the kind or the place of the point.
PseudoWayPointEntry EntryAt(int slot, double latitude, double longitude, double altitude = 0.0, double speed = 120.0)
{
    PseudoWayPointEntry e{};
    e.slot = slot;
    e.latitude = latitude;
    e.longitude = longitude;
    e.altitude = altitude;
    e.speed = speed;
    return e;
}

struct CrossingCase {
    // Altitudes at the two ends of the leg, the leg length, the altitude limit and the distance
    // expected from the upper end, all in metres.
    double upper, lower, leg, limit, expected;
};

// The distance is the leg's share in proportion to the altitude lost. In the first row (3500 -
// 3048) / (3500 - 2500) = 0.452, and 0.452 of 10000 m is 4520 m. Results under 500 m are raised to
// 500, then held to the leg: on the 300 m leg 135.6 becomes 500 and then 300.
TEST(SpeedLimitCrossing, DistanceFromTheUpperEndOfTheLeg)
{
    const CrossingCase cases[] = {
        {3500.0, 2500.0, 10000.0, 3048.0, 4520.0},  // the plain crossing
        {3500.0, 2500.0, 10000.0, 3499.0, 500.0},   // 10 m raised to the minimum
        {3500.0, 2500.0, 10000.0, 2500.0, 10000.0}, // at the lower end: the whole leg
        {3500.0, 2500.0, 10000.0, 2400.0, 0.0},     // the limit below the leg
        {2500.0, 3500.0, 10000.0, 3048.0, 0.0},     // upper end below the lower end
        {3500.0, 2500.0, 300.0, 3048.0, 300.0},     // a leg shorter than the minimum
        {3500.0, 3500.0, 10000.0, 3500.0, 500.0},   // level leg: no division by zero
    };
    for (const CrossingCase& c : cases)
        EXPECT_NEAR(CRouteManager::SpeedLimitCrossingDistance(c.upper, c.lower, c.leg, c.limit), c.expected, 1e-3)
            << c.upper << " " << c.lower << " " << c.leg << " " << c.limit;
    // A leg length that is not a number gives 0, the same answer as a leg without a crossing.
    EXPECT_EQ(CRouteManager::SpeedLimitCrossingDistance(3500.0, 2500.0, NAN, 3048.0), 0.0);
}

struct PseudoWaypoints : RoutePlanFixture {
    void BuildLine()
    {
        // Half a degree of longitude at 45 N is about 39.4 km, so the four legs are equally long.
        Build({{"AAA", 45.0, 0.0}, {"BBB", 45.0, 0.5}, {"CCC", 45.0, 1.0}, {"DDD", 45.0, 1.5}, {"EEE", 45.0, 2.0}});
    }
    // Gives the altitudes to the slots in order from 0, so the list must not be longer than the
    // plan.
    void SetEstimatedAltitudes(std::initializer_list<double> altitudes)
    {
        int s = 0;
        for (double a : altitudes)
            At(s++).SetEstAlt(a);
    }
};

// The latitude alone decides: 0, a value next to 0 and one that is not a number all count as no
// position, even with a usable longitude of 0.7. The refusal is the id -1.
TEST_F(PseudoWaypoints, EntryWithoutPositionInsertsNothing)
{
    BuildLine();
    const double latitudes[] = {0.0, 0.00001, NAN};
    for (double latitude : latitudes) {
        EXPECT_EQ(route->InsertPesudoWaypint("T/C", TOC_WAYPOINT, EntryAt(2, latitude, 0.7)), -1) << latitude;
        EXPECT_EQ(route->GetNumberOfWayPoints(), 5);
    }
}

// Longitude 0.7 lies between BBB and CCC, so the point takes slot 2 and CCC moves to 3. The
// entry's altitude becomes both target and estimated altitude.
TEST_F(PseudoWaypoints, PseudoWaypointCarriesItsEntryAndClearsTheRouteChange)
{
    BuildLine();
    // Set on purpose, since the insertion has to clear the mark.
    route->SetRouteChange("test", true);
    const int id = route->InsertPesudoWaypint("(XYZ)", ETP_WAYPOINT, EntryAt(2, 45.0, 0.7, 9000.0, 200.0));
    ASSERT_GT(id, 0);
    EXPECT_FALSE(route->IsRouteChangeSet());
    ASSERT_EQ(route->GetNumberOfWayPoints(), 6);
    CWayPoint& w = At(2);
    EXPECT_EQ(w.GetUniqueId(), id);
    EXPECT_STREQ(w.GetName(), "(XYZ)");
    EXPECT_EQ(w.GetType(), ETP_WAYPOINT);
    EXPECT_EQ(w.GetPhase(), POF_CLIMB);
    EXPECT_EQ(w.GetDatabaseRef(), 999999);
    EXPECT_DOUBLE_EQ(w.GetTgtAlt(), 9000.0);
    EXPECT_DOUBLE_EQ(w.GetEstAlt(), 9000.0);
    EXPECT_STREQ(route->GetNameAtSlot(3), "CCC");
    // Legs were recomputed around the new point.
    EXPECT_NEAR(At(3).GetRouteDistance(), Distance(PositionAt(2), PositionAt(3)), 1.0);
}

// A second T/C takes the place of the first. The first must be gone before slot 3 is used: were it
// still at slot 2, removing it afterwards would pull the new one back from slot 3 to 2.
TEST_F(PseudoWaypoints, TopOfClimbIsReplacedAndSkippedNearCruiseAltitude)
{
    BuildLine();
    page->predictedCruiseAltitude = 11000.0;
    page->fmsInputs.altitude = 3000.0f;
    route->InsertTopOfClimb(EntryAt(2, 45.0, 0.7, 11000.0));
    route->InsertTopOfClimb(EntryAt(3, 45.0, 1.2, 11000.0));
    ASSERT_EQ(CountOfKind(*route, TOC_WAYPOINT), 1);
    EXPECT_EQ(route->FindTopOfClimbSlot(), 3);
    EXPECT_STREQ(route->GetNameAtSlot(3), "T/C");

    // Only 10 m below the predicted cruise altitude. The old T/C is still removed, but no new one
    // is placed, which leaves the five waypoints of the line.
    page->fmsInputs.altitude = 10990.0f;
    route->InsertTopOfClimb(EntryAt(2, 45.0, 0.7, 11000.0));
    EXPECT_EQ(CountOfKind(*route, TOC_WAYPOINT), 0);
    EXPECT_EQ(route->GetNumberOfWayPoints(), 5);
}

// The discontinuity is asked for at slot 4, behind the slots 2 and 3 of the two points, and both
// are still refused.
TEST_F(PseudoWaypoints, TopOfClimbAndDescentNeverPlacedAcrossADiscontinuity)
{
    BuildLine();
    page->predictedCruiseAltitude = 11000.0;
    route->InsertDiscontinuity(4);
    route->InsertTopOfClimb(EntryAt(2, 45.0, 0.7, 11000.0));
    EXPECT_EQ(route->InsertTopOfDescent(EntryAt(3, 45.0, 1.2, 11000.0)), -1);
    EXPECT_EQ(CountOfKind(*route, TOC_WAYPOINT) + CountOfKind(*route, TOD_WAYPOINT), 0);
}

// Unlike the T/C, a second T/D does not replace the first. Slot 4 counts the first T/D, so the
// second goes between CCC and DDD. The deletion takes the one furthest along and leaves the other
// at slot 2.
TEST_F(PseudoWaypoints, TopOfDescentInsertedAndTheLastOneDeleted)
{
    BuildLine();
    const int first = route->InsertTopOfDescent(EntryAt(2, 45.0, 0.7, 11000.0));
    const int second = route->InsertTopOfDescent(EntryAt(4, 45.0, 1.2, 11000.0));
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_EQ(route->GetWayPoint(2)->GetPhase(), POF_CRUISE);
    route->DeleteTopOfDescent();
    EXPECT_EQ(CountOfKind(*route, TOD_WAYPOINT), 1);
    EXPECT_EQ(route->FindSlotOfUniqueId(first), 2);
    EXPECT_LT(route->FindSlotOfUniqueId(second), 0);
}

// The climb passes 3048 m between CCC at 2000 and DDD at 4000. Measured from the upper end the
// crossing is (4000 - 3048) / 2000 = 0.476 of the leg, so the point belongs 0.524 of it after CCC.
// Its target altitude and speed come from DDD, the waypoint after it.
TEST_F(PseudoWaypoints, ClimbSpeedLimitPointOnTheCrossingLegAndReplacedInPlace)
{
    BuildLine();
    page->climbSpeedLimitAltitude = 3048.0;
    page->climbSpeedLimit = 128.6;
    SetEstimatedAltitudes({0.0, 1000.0, 2000.0, 4000.0, 6000.0});
    At(3).SetTgtVtas(200.0);
    At(3).SetTgtAlt(4500.0);
    const GeoPosition from = PositionAt(2);
    const GeoPosition to = PositionAt(3);
    // Read before the insertion, because afterwards slot 3 is the limit point and its leg only the
    // first part of this one.
    const double leg = At(3).GetRouteDistance();
    const double expected = leg - CRouteManager::SpeedLimitCrossingDistance(4000.0, 2000.0, leg, 3048.0);

    // The second pass has to find the point of the first and replace it, leaving one point at the
    // same slot.
    for (int pass = 0; pass < 2; ++pass) {
        route->InsertClbSpdLim();
        ASSERT_EQ(CountOfKind(*route, CLB_ACCELL_WAYPOINT), 1) << pass;
        const int slot = route->FindSlotOfUniqueId(route->GetClimbSpeedLimitId());
        ASSERT_EQ(slot, 3) << pass;
        CWayPoint& lim = At(slot);
        EXPECT_STREQ(lim.GetName(), "(LIM)");
        EXPECT_NEAR(lim.GetEstAlt(), 3048.0, 1e-6);
        EXPECT_NEAR(lim.GetTgtAlt(), 4500.0, 1e-6);
        EXPECT_NEAR(lim.GetPredSpeedRaw(), 154.334, 1e-3);  // 200 m/s limited to 300 kt
        EXPECT_NEAR(Distance(from, PositionAt(slot)), expected, leg * kAlongTolerance) << pass;
        // The two parts add up to the whole leg only if the point lies on it; a point off to the
        // side would make the sum longer.
        EXPECT_NEAR(Distance(from, PositionAt(slot)) + Distance(PositionAt(slot), to), leg, 50.0);
    }
}

// The old point is still in the plan while the new one is worked out: the same
// profile gives the same point, recompute after recompute, with or without the
// legs measured again in between, and no turn on the straight line.
TEST_F(PseudoWaypoints, RecomputedSpeedLimitPointsStayWhereTheProfileCrossesTheLimit)
{
    for (bool climb : {true, false}) {
        for (bool legPass : {false, true}) {
            SCOPED_TRACE(testing::Message() << (climb ? "climb" : "descent") << (legPass ? " with" : " without")
                                            << " leg passes");
            // Starts each combination without the limit point of the one before.
            route->DeleteAllWayPoints();
            BuildLine();
            page->climbSpeedLimitAltitude = 3048.0;
            page->descentSpeedLimitAltitude = 3048.0;
            if (climb)
                SetEstimatedAltitudes({0.0, 1000.0, 2000.0, 4000.0, 6000.0});
            else
                SetEstimatedAltitudes({10000.0, 8000.0, 4000.0, 2000.0, 500.0});
            const GeoPosition from = PositionAt(2);
            const double leg = At(3).GetRouteDistance();
            const double crossing = CRouteManager::SpeedLimitCrossingDistance(4000.0, 2000.0, leg, 3048.0);
            // The crossing distance counts from the higher end. That is DDD in the climb, so it is
            // taken from the leg, and CCC in the descent, where it is used as it is: 0.524 and
            // 0.476 of the leg.
            const double expected = climb ? leg - crossing : crossing;
            double first = 0.0;
            for (int call = 0; call < 4; ++call) {
                climb ? route->InsertClbSpdLim() : route->InsertDescentSpdLim();
                const int id = climb ? route->GetClimbSpeedLimitId() : route->GetDescentSpeedLimitId();
                ASSERT_EQ(route->FindSlotOfUniqueId(id), 3) << call;
                EXPECT_NEAR(Distance(from, PositionAt(3)), expected, expected * kScale) << call;
                if (call == 0)
                    first = Distance(from, PositionAt(3));
                // Held to 1 m against the first call, much closer than the tolerance against the
                // computed place, so that a slow drift from call to call would show.
                EXPECT_NEAR(Distance(from, PositionAt(3)), first, 1.0) << call;
                EXPECT_NEAR(Distance(from, PositionAt(3)) + Distance(PositionAt(3), PositionAt(4)), leg, 10.0) << call;
                // A point placed a little off or behind the leg would put a turn into this
                // straight line, and the turn distances would grow.
                for (int s = 1; s <= 3; ++s)
                    EXPECT_LE(At(s).GetTurnDistance(), 250.0) << call << " turn at slot " << s + 1;
                if (legPass)
                    route->UpdateAllWayPoints();
            }
        }
    }
}

// The first profile ends at 3000 m and never reaches the limit. The second begins at 4000 m, so
// there is no waypoint below the limit to start from. Both leave the id at -1.
TEST_F(PseudoWaypoints, ClimbSpeedLimitNeedsABaseAndACrossing)
{
    BuildLine();
    page->climbSpeedLimitAltitude = 3048.0;
    SetEstimatedAltitudes({0.0, 1000.0, 2000.0, 2500.0, 3000.0});
    route->InsertClbSpdLim();
    SetEstimatedAltitudes({4000.0, 5000.0, 6000.0, 7000.0, 8000.0});
    route->InsertClbSpdLim();
    EXPECT_EQ(route->GetNumberOfWayPoints(), 5);
    EXPECT_EQ(route->GetClimbSpeedLimitId(), -1);
}

// The descent passes 3048 m between CCC at 4000 and DDD at 2000, so the point lies 0.476 of the
// leg after CCC, about 18.7 km. Its target altitude of 3900 is that of CCC, the waypoint before
// it, whereas the climb point takes its target from the one after.
TEST_F(PseudoWaypoints, DescentSpeedLimitPointBeforeTheFirstWaypointBelowTheLimit)
{
    BuildLine();
    page->descentSpeedLimitAltitude = 3048.0;
    page->descentSpeedLimit = 128.6;
    SetEstimatedAltitudes({10000.0, 8000.0, 4000.0, 2000.0, 500.0});
    At(2).SetTgtAlt(3900.0);
    const GeoPosition from = PositionAt(2);
    const double leg = At(3).GetRouteDistance();
    const double expected = CRouteManager::SpeedLimitCrossingDistance(4000.0, 2000.0, leg, 3048.0);

    for (int pass = 0; pass < 2; ++pass) {
        route->InsertDescentSpdLim();
        ASSERT_EQ(CountOfKind(*route, DES_DECCEL_WAYPOINT), 1) << pass;
        const int slot = route->FindSlotOfUniqueId(route->GetDescentSpeedLimitId());
        ASSERT_EQ(slot, 3) << pass;
        CWayPoint& lim = At(slot);
        EXPECT_EQ(lim.GetPhase(), POF_DESCENT);
        EXPECT_NEAR(lim.GetEstAlt(), 3048.0, 1e-6);
        EXPECT_NEAR(lim.GetTgtAlt(), 3900.0, 1e-6);
        EXPECT_GT(lim.GetPredSpeedRaw(), 128.6);  // true airspeed at altitude exceeds the CAS
        EXPECT_NEAR(Distance(from, PositionAt(slot)), expected, leg * kAlongTolerance) << pass;
        EXPECT_STREQ(route->GetNameAtSlot(4), "DDD");
    }
}

TEST_F(PseudoWaypoints, DescentSpeedLimitRefusedWithoutACrossing)
{
    BuildLine();
    page->descentSpeedLimitAltitude = 3048.0;
    SetEstimatedAltitudes({10000.0, 8000.0, 6000.0, 4000.0, 3047.5});  // lands less than 1 m below
    route->InsertDescentSpdLim();
    SetEstimatedAltitudes({2000.0, 2000.0, 2000.0, 2000.0, 2000.0});  // never above the limit
    route->InsertDescentSpdLim();
    EXPECT_EQ(route->GetNumberOfWayPoints(), 5);
    EXPECT_EQ(route->GetDescentSpeedLimitId(), -1);
}

// One flight state and the number of limit points of each kind that must remain after the
// deletion.
struct PassedCase {
    int phase;
    float altitude;
    int climbLeft, descentLeft;
};

// The rows bracket a margin of 100 m around the 3048 m limit. In phase 3 the climb point goes at
// 3149 m and stays at 3147; in phase 5 the descent point goes at 2947 m and stays at 2949. Phase 1
// at 9000 m removes only the climb point, phase 8 at 100 m only the descent point.
TEST_F(PseudoWaypoints, PassedSpeedLimitPointsAreDeleted)
{
    const PassedCase cases[] = {
        {3, 3149.0f, 0, 1}, {3, 3147.0f, 1, 1}, {1, 9000.0f, 0, 1},
        {5, 2947.0f, 1, 0}, {5, 2949.0f, 1, 1}, {8, 100.0f, 1, 0},
    };
    for (const PassedCase& c : cases) {
        route->DeleteAllWayPoints();
        BuildLine();
        page->climbSpeedLimitAltitude = 3048.0;
        page->descentSpeedLimitAltitude = 3048.0;
        ASSERT_GT(route->InsertPesudoWaypint("(LIM)", CLB_ACCELL_WAYPOINT, EntryAt(2, 45.0, 0.7)), 0);
        // Slot 4 already counts the climb point at slot 2, so this one goes between CCC and DDD.
        ASSERT_GT(route->InsertPesudoWaypint("(LIM)", DES_DECCEL_WAYPOINT, EntryAt(4, 45.0, 1.2)), 0);
        page->fmsInputs.phaseOfFlight = c.phase;
        page->fmsInputs.altitude = c.altitude;
        route->DeletePassedSpeedLimitWayPoints();
        page->fmsInputs.phaseOfFlight = 1;  // the plan reads as empty once the flight is done
        EXPECT_EQ(CountOfKind(*route, CLB_ACCELL_WAYPOINT), c.climbLeft) << c.phase << " " << c.altitude;
        EXPECT_EQ(CountOfKind(*route, DES_DECCEL_WAYPOINT), c.descentLeft) << c.phase << " " << c.altitude;
    }
}

// The point goes midway between CCC and the ILS intercept, with a target of 800 m, which is 650
// above the destination elevation set here.
TEST_F(PseudoWaypoints, IlsDecelerationPointHalfwayAlongTheLegBeforeTheIntercept)
{
    Build({{"AAA", 45.0, 0.0}, {"BBB", 45.0, 0.5}, {"CCC", 45.0, 1.0}, {"INT", 45.0, 1.5, ILS_INCPT_WAYPOINT},
           {"LFBO", 45.0, 1.7, END_WAYPOINT}});
    page->destinationElevation = 150.0;
    page->ilsApproach = 1;
    const GeoPosition c = PositionAt(2);
    const double half = At(2).GetLegDistance() * 0.5;
    route->UpdateIlsDecel();
    // A second call must not add a second point.
    route->UpdateIlsDecel();
    ASSERT_EQ(CountOfKind(*route, ILS_DECEL_WAYPOINT), 1);
    CWayPoint& decel = At(3);
    EXPECT_EQ(decel.GetType(), ILS_DECEL_WAYPOINT);
    EXPECT_STREQ(decel.GetName(), "(DECEL)");
    EXPECT_EQ(decel.GetCstrType(), AT_ALT);
    EXPECT_NEAR(decel.GetTgtAlt(), 800.0, 1e-6);
    EXPECT_NEAR(Distance(c, PositionAt(3)), half, half * kScale);
    EXPECT_STREQ(route->GetNameAtSlot(4), "INT");

    page->ilsApproach = 0;
    // Removes the existing point first, so the last check shows that an update without an ILS
    // approach adds none.
    route->DeleteIlsDecelWayPoint();
    route->UpdateIlsDecel();
    EXPECT_EQ(CountOfKind(*route, ILS_DECEL_WAYPOINT), 0);
}

// The point is placed 5000 m from the origin on the course 90. Going east from 45 N the latitude
// hardly changes and the longitude grows from 0, which the last two checks test.
TEST_F(PseudoWaypoints, V2PointAlongTheRunwayCourse)
{
    BuildLine();
    ProcedureLegEntry entry{};
    entry.slot = 1;
    std::strcpy(entry.ident, "V2");
    entry.databaseRef = 999999;
    entry.altitude = 300.0;
    entry.unused = 90.0;  // runway course
    ASSERT_TRUE(route->InsertV2Waypoint(entry, 5000.0));
    CWayPoint& v2 = At(1);
    EXPECT_EQ(v2.GetType(), V2_WAYPOINT);
    EXPECT_TRUE(v2.IsOverfly());
    EXPECT_DOUBLE_EQ(v2.GetTgtAlt(), 300.0);
    EXPECT_NEAR(Distance(PositionAt(0), PositionAt(1)), 5000.0, 5000.0 * kScale);
    EXPECT_NEAR(At(1).GetLatitude(), 45.0, 0.01);
    EXPECT_GT(At(1).GetLongitude(), 0.0);
}

// The step goes behind the given slot, here 20 km after CCC, so each pass finds the newest one at
// slot 3. Its number is held to 0 to 3: 7 becomes 3 and -3 becomes 0, so writing the step entry
// cannot go outside those four places.
TEST_F(PseudoWaypoints, GeographicStepPlacedAndItsNumberBounded)
{
    BuildLine();
    At(2).SetEstAlt(10000.0);
    At(2).SetTgtAlt(10000.0);
    At(2).SetTgtVtas(230.0);
    const int numbers[] = {1, 7, -3};
    const int expectedEntry[] = {1, 3, 0};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(route->InsertGeograqphicStep(numbers[i], true, 2, 20000.0, 11000.0)) << numbers[i];
        CWayPoint& step = At(3);
        EXPECT_EQ(step.GetType(), STEP_CLIMB_WAYPOINT);
        EXPECT_STREQ(step.GetName(), "S/C");
        EXPECT_EQ(step.GetCstrType(), AT_ALT);
        EXPECT_EQ(step.GetPhase(), POF_CRUISE);
        EXPECT_DOUBLE_EQ(step.GetStepDistance(), 11000.0);
        EXPECT_EQ(step.GetStepNumber(), expectedEntry[i]);
        EXPECT_EQ(page->stepEntries[expectedEntry[i]].uniqueId, step.GetUniqueId());
        EXPECT_NEAR(Distance(PositionAt(2), PositionAt(3)), 20000.0, 20000.0 * kScale);
    }
    EXPECT_FALSE(route->HasStepDescent());
    // With false the point is a step descent. It follows slot 1, so it is at slot 2, and only now
    // does HasStepDescent answer true.
    ASSERT_TRUE(route->InsertGeograqphicStep(0, false, 1, 10000.0, 9000.0));
    EXPECT_TRUE(route->HasStepDescent());
    EXPECT_STREQ(route->GetNameAtSlot(2), "S/D");
}

// InsertOptimum takes the distance back from the end of the plan, so the test converts. AAA to EEE
// is about 157.4 km and CCC is at 78.7, which leaves 63.7 km for a point 15 km past CCC. The point
// is named S/C but has the STANDARD kind.
TEST_F(PseudoWaypoints, OptimumStepPlacedItsDistanceBeforeTheEnd)
{
    BuildLine();
    At(2).SetTgtVtas(230.0);
    const double toEnd = route->GetDistanceToDestination();
    ASSERT_GT(toEnd, 100000.0);
    const double fromEnd = toEnd - At(2).GetCumDistance() - 15000.0;  // 15 km past CCC
    ASSERT_TRUE(route->InsertOptimum(fromEnd, 11000.0));
    CWayPoint& step = At(3);
    EXPECT_EQ(step.GetType(), STANDARD_WAYPOINT);
    EXPECT_STREQ(step.GetName(), "S/C");
    EXPECT_EQ(step.GetCstrType(), AT_ALT);
    EXPECT_DOUBLE_EQ(step.GetTgtAlt(), 11000.0);
    EXPECT_NEAR(Distance(PositionAt(2), PositionAt(3)), 15000.0, 15000.0 * kScale);
    EXPECT_STREQ(route->GetNameAtSlot(4), "DDD");
}

// Steps, the ILS deceleration point and crossing points placed forward from a
// long leg's start lie on the leg.
TEST_F(PseudoWaypoints, PointsPlacedAlongALongLegStayOnIt)
{
    // A narrow limit for these legs. A point set off 600 km from the start on a course 20 degrees
    // wrong, such as the one on arrival, would be about 200 km to the side.
    constexpr double kOnLeg = 100.0;  // m
    for (const LongLeg& leg : kLongLegs) {
        SCOPED_TRACE(leg.name);
        const GeoPosition& a = leg.start;
        const GeoPosition& b = leg.end;
        // Short legs before and after the long one make its ends inner waypoints of the plan.
        const PlanPoint before{"AAA", a.latitude - 0.2, a.longitude - 0.3};
        const PlanPoint after{"DDD", b.latitude, b.longitude + 0.5};

        route->DeleteAllWayPoints();
        Build({before, {"BBB", a.latitude, a.longitude}, {"CCC", b.latitude, b.longitude}, after});
        ASSERT_TRUE(route->InsertGeograqphicStep(0, true, 1, 600000.0, 11000.0));
        ASSERT_STREQ(route->GetNameAtSlot(2), "S/C");
        EXPECT_NEAR(CrossTrack(a, b, PositionAt(2)), 0.0, kOnLeg) << "geographic step";

        route->DeleteAllWayPoints();
        Build({before, {"BBB", a.latitude, a.longitude}, {"CCC", b.latitude, b.longitude}, after});
        const double fromEnd = route->GetDistanceToDestination() - At(1).GetCumDistance() - 600000.0;
        ASSERT_TRUE(route->InsertOptimum(fromEnd, 11000.0));
        ASSERT_STREQ(route->GetNameAtSlot(2), "S/C");
        EXPECT_NEAR(CrossTrack(a, b, PositionAt(2)), 0.0, kOnLeg) << "optimum step";

        route->DeleteAllWayPoints();
        Build({before, {"BBB", a.latitude, a.longitude}, {"INT", b.latitude, b.longitude, ILS_INCPT_WAYPOINT},
               {"LFBO", b.latitude, b.longitude + 0.2, END_WAYPOINT}});
        page->ilsApproach = 1;
        route->UpdateIlsDecel();
        ASSERT_EQ(At(2).GetType(), ILS_DECEL_WAYPOINT);
        EXPECT_NEAR(CrossTrack(a, b, PositionAt(2)), 0.0, kOnLeg) << "ILS deceleration point";
        // Switched off again, so the crossing part below and the next leg start without an ILS
        // approach.
        page->ilsApproach = 0;

        // The crossing search starts on the third waypoint's leg and walks 740 km of it.
        route->DeleteAllWayPoints();
        Build({{"ZZZ", before.latitude - 0.2, before.longitude - 0.3}, before, {"BBB", a.latitude, a.longitude},
               {"CCC", b.latitude, b.longitude}, after});
        const double meridian = a.longitude + 5.0;
        // Asks for the crossing of the meridian 5 degrees east of the leg's start. The result 2 is
        // the slot of BBB, and the crossing point follows it at slot 3.
        ASSERT_EQ(route->ComputeXingPoint(meridian, false), 2);
        ASSERT_EQ(At(3).GetType(), XING_WAYPOINT) << route->GetNameAtSlot(3);
        EXPECT_NEAR(CrossTrack(a, b, PositionAt(3)), 0.0, kOnLeg) << "crossing point";
    }
}

// A step is placed on the earth its leg is measured on: at its distance from the
// waypoint before it, short of the next one, and never past the leg's end.
TEST_F(PseudoWaypoints, StepsLandAtTheirDistanceOnAnOceanicLeg)
{
    const PlanPoint plan[] = {{"5520N", 55.0, -20.0}, {"5535N", 55.0, -35.0}, {"5465N", 54.0, -65.0},
                              {"5275N", 52.0, -75.0}};
    const GeoPosition start{-35.0, 55.0}, end{-65.0, 54.0};
    const double leg = Distance(start, end);
    // Confirms the leg length first, as the cases below are worked out from it.
    ASSERT_NEAR(leg, 1928000.0, 1000.0);
    struct Case {
        const char* name;
        double asked;     // m after 5535N
        double fromStart; // where it must land
    };
    const Case cases[] = {
        {"600 km after the waypoint", 600000.0, 600000.0},
        {"half way", leg / 2.0, leg / 2.0},
        {"2 km before the leg's end", leg - 2000.0, leg - 2000.0},
        {"beyond the leg's end", leg + 5000.0, leg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Fresh(1));
        Build({plan[0], plan[1], plan[2], plan[3]});
        ASSERT_TRUE(route->InsertGeograqphicStep(0, true, 1, c.asked, 11000.0));
        ASSERT_EQ(Names(), "5520N 5535N S/C 5465N 5275N ");
        const GeoPosition step = PositionAt(2);
        EXPECT_NEAR(Distance(start, step), c.fromStart, 1.0);
        // Together with the distance from the start, this fixes the step between the two ends and
        // not behind the first one.
        EXPECT_NEAR(Distance(step, end), leg - c.fromStart, 1.0);
        EXPECT_NEAR(CrossTrack(start, end, step), 0.0, 1.0);
        // The plan goes on west of the step: no leg turns back.
        route->UpdateAllWayPoints();
        route->UpdateAllWayPoints();
        // The way to the step plus the leg from it to 5465N must equal the way to 5535N plus the
        // undivided leg; a step that made the route double back would make it longer.
        EXPECT_NEAR(At(2).GetCumDistance() + At(3).GetRouteDistance(), At(1).GetCumDistance() + leg, 2.0);
        // A step sitting on the leg's end leaves no length to the next waypoint, so its course is
        // not tested. For the others the course must lie beyond 180, in the western half.
        if (c.fromStart < leg) {
            EXPECT_GT(SignedAngleDifference(At(2).GetCourse(), 180.0), 0.0) << At(2).GetCourse();
        }
    }
}

// The distance asked for lies 1 km behind the T/C at slot 3, on the rest of the leg to DDD. The
// plan keeps its six waypoints.
TEST_F(PseudoWaypoints, OptimumStepRefusedAfterAPseudoWaypoint)
{
    BuildLine();
    ASSERT_GT(route->InsertPesudoWaypint("T/C", TOC_WAYPOINT, EntryAt(3, 45.0, 1.2)), 0);
    const double toEnd = route->GetDistanceToDestination();
    // The place before the point is the T/C.
    EXPECT_FALSE(route->InsertOptimum(toEnd - At(3).GetCumDistance() - 1000.0, 11000.0));
    EXPECT_EQ(route->GetNumberOfWayPoints(), 6);
}

// Slot 1 is the V2 waypoint itself, so the step would directly follow it.
TEST_F(PseudoWaypoints, GeographicStepRefusedBeforeASpecialWaypoint)
{
    Build({{"AAA", 45.0, 0.0}, {"V2", 45.0, 0.2, V2_WAYPOINT}, {"CCC", 45.0, 1.0}});
    EXPECT_FALSE(route->InsertGeograqphicStep(0, true, 1, 5000.0, 11000.0));
    EXPECT_FALSE(route->InsertGeograqphicStep(0, true, 7, 5000.0, 11000.0));  // empty slot
    EXPECT_EQ(route->GetNumberOfWayPoints(), 3);
}

// The slots 1, 3, 5, 7 and 9 put one step behind each waypoint of the line, the last at the end of
// the plan. The entries must hold the first four in plan order, climbs and descents mixed.
TEST_F(PseudoWaypoints, OnlyFourStepWaypointsAreListed)
{
    BuildLine();
    std::vector<int> ids;
    for (int i = 0; i < 5; ++i)
        ids.push_back(route->InsertPesudoWaypint(i % 2 ? "S/D" : "S/C", i % 2 ? STEP_DESCENT_WAYPOINT : STEP_CLIMB_WAYPOINT,
                                                 EntryAt(1 + 2 * i, 45.0, 0.1 + 0.4 * i)));
    route->ListStepWayPoints();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(page->stepEntries[i].uniqueId, ids[i]) << i;
}

// The step altitude is in metres and the selected altitude in hundreds of feet: 11277.6 m is 37000
// ft and matches 370, 10668 m is 35000 ft and matches 350.
struct SequencedStepCase {
    int kind;
    double step;
    int fcu;
    bool keepSwitch;
    bool deleted;
};

// A sequenced step is deleted when the selected altitude does not reach it: a climb to 370 with
// 350 selected, or a descent to 350 with 370 selected. With the keep switch on, the same climb
// stays.
TEST_F(PseudoWaypoints, SequencedStepDeletedWhenTheSelectedAltitudeWasNotChanged)
{
    const SequencedStepCase cases[] = {
        {STEP_CLIMB_WAYPOINT, 11277.6, 370, false, false},
        {STEP_CLIMB_WAYPOINT, 11277.6, 350, false, true},
        {STEP_CLIMB_WAYPOINT, 11277.6, 350, true, false},
        {STEP_DESCENT_WAYPOINT, 10668.0, 370, false, true},
        {STEP_DESCENT_WAYPOINT, 10668.0, 350, false, false},
    };
    for (const SequencedStepCase& c : cases) {
        // A new manager for each row, because the keep switch of one row must not act on the next.
        // The page is shared, so its deletion mark is cleared by hand below.
        CRouteManager manager;
        ASSERT_TRUE(manager.InitialiseRouteManagement({page.get(), perf.get()}));
        if (c.keepSwitch)
            manager.SetKeepSequencedSteps();
        page->stepDeleted = 0;
        page->fmsInputs.fcuAltitude = static_cast<std::uint16_t>(c.fcu);
        waypoint r{};
        r.kind = static_cast<waypoint_type>(c.kind);
        // The waypoint stands alone and is in no plan; the check works from the kind and step
        // distance given here, and its result is read from the page.
        CWayPoint w;
        w.SetData(r);
        w.SetStepDistance(c.step);
        manager.CheckSequencedStep(&w);
        EXPECT_EQ(page->stepDeleted != 0, c.deleted) << c.kind << " " << c.fcu << " " << c.keepSwitch;
    }
    // A null waypoint has to be accepted; the test passes if the call returns.
    route->CheckSequencedStep(nullptr);
}

}  // namespace
