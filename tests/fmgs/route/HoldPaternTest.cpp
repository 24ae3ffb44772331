/*
 * Exercises HoldPatern without a route or an aircraft: each test builds a HoldDefinition through
 * the Definition helper, loads it with Define or DefineRight, and reads the derived speed, radius,
 * corners and geometry block back. Most tests feed values beyond the limits, NaN and infinity
 * included, to pin where they saturate. The later ones cover the saved definition behind Restore
 * and what Copy and Reset carry over. Corner positions are checked by measuring between them with
 * the GeoFunctions helpers, not against stored coordinates.
 */
#include "fmgs/route/HoldPatern.h"

#include "foundation/GeoFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The default speed is 235 kt in m/s (235 x 0.5144456), and the leg time is in seconds.
HoldDefinition Definition(double course = 90.0, double legTime = 60.0, double speed = 120.894723845584)
{
    // Zero filling matters for the name: strncpy below stops one byte short, so the last byte
    // stays the terminator.
    HoldDefinition d{};
    d.inboundCourse = course;
    d.legTime = legTime;
    d.speed = speed;
    d.latitude = 48.0;
    d.longitude = 11.0;
    std::strncpy(d.name, "MIQ", sizeof d.name - 1);
    return d;
}

// Positions are moved on a slightly smaller sphere than distances are
// measured on: compare within 0.3 %.
void ExpectDistance(double measured, double expected)
{
    // The tolerance scales with the length: 21.6 m on a 7,200 m leg.
    EXPECT_NEAR(measured, expected, 0.003 * expected);
}

double Distance(const HoldPoint& a, const HoldPoint& b)
{
    // GeoPosition takes longitude first; swapping the two would still compile and give wrong
    // distances.
    const GeoPosition pa{a.longitude, a.latitude};
    const GeoPosition pb{b.longitude, b.latitude};
    return GreatCircleDistanceMetres(&pa, &pb);
}

double Bearing(const HoldPoint& from, const HoldPoint& to)
{
    const GeoPosition a{from.longitude, from.latitude};
    const GeoPosition b{to.longitude, to.latitude};
    // DepartureCourse gives radians, converted here to degrees.
    return DepartureCourse(&a, &b) * 57.29577951308232;
}

TEST(HoldPatern, TurnRadiusFollowsTheSpeedAndSaturates)
{
    struct Case {
        double speed;
        double radius;
    };
    // Speeds below 75 m/s give the 75 m/s radius and those above 300 m/s the 300 m/s one; NaN
    // falls to the lower limit. The radii are rounded to a metre, hence the tolerance of 1.0.
    const Case cases[] = {
        {120.894723845584, 2842.0}, {75.0, 1248.0},  {300.0, 16211.0}, {10.0, 1248.0},
        {1.0e9, 16211.0},           {kNaN, 1248.0},  {kInf, 16211.0},  {-kInf, 1248.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(HoldPatern::TurnRadius(c.speed), c.radius, 1.0) << c.speed;
}

TEST(HoldPatern, SpeedIsClampedAndLegDistanceFollowsIt)
{
    struct Case {
        double speed;
        double expected;
    };
    const Case cases[] = {{50.0, 75.0}, {120.0, 120.0}, {400.0, 300.0}, {kNaN, 75.0}, {kInf, 300.0}};
    for (const Case& c : cases) {
        HoldPatern hold;
        ASSERT_TRUE(hold.DefineRight(Definition(90.0, 60.0, c.speed)));
        EXPECT_DOUBLE_EQ(hold.GetSpeed(), c.expected) << c.speed;
        // The leg uses the clamped speed: 50 m/s asked for becomes 75, so 60 s gives 4,500 m and
        // not 3,000 m.
        EXPECT_DOUBLE_EQ(hold.GetLegDistance(), 60.0 * c.expected) << c.speed;
        EXPECT_DOUBLE_EQ(hold.GetTurnRadius(), HoldPatern::TurnRadius(c.expected));
        EXPECT_FLOAT_EQ(hold.Geometry().turnRadius, static_cast<float>(hold.GetTurnRadius()));
    }
}

// The corners make a racetrack: P1 a leg behind the fix on the inbound
// course, the turn centres one radius out, the outbound side two radii out,
// on the left of the inbound course for a left hold.
TEST(HoldPatern, CornersLieOnTheRacetrackForBothSides)
{
    for (const bool left : {false, true}) {
        HoldPatern hold;
        ASSERT_TRUE(hold.Define(Definition(90.0, 60.0, 120.0), left));
        const double r = hold.GetTurnRadius();
        // Inbound 090: the outbound side lies 90 degrees to the left, at 000, or to the right, at
        // 180.
        const double side = left ? 0.0 : 180.0;
        EXPECT_DOUBLE_EQ(hold.GetSideCourse(), side);
        const HoldPoint& p0 = hold.GetCorner(0);
        EXPECT_NEAR(p0.latitude, 48.0, 1e-9);
        EXPECT_NEAR(p0.longitude, 11.0, 1e-9);
        // 60 s at 120 m/s.
        ExpectDistance(Distance(p0, hold.GetCorner(1)), 7200.0);
        EXPECT_NEAR(Bearing(hold.GetCorner(1), p0), 90.0, 0.1);
        ExpectDistance(Distance(p0, hold.GetCorner(2)), r);
        ExpectDistance(Distance(hold.GetCorner(1), hold.GetCorner(3)), r);
        ExpectDistance(Distance(p0, hold.GetCorner(4)), 2 * r);
        ExpectDistance(Distance(hold.GetCorner(1), hold.GetCorner(5)), 2 * r);
        // The difference is normalised because a bearing just west of north, say 359.95, is only
        // 0.05 from a side course of 0.
        EXPECT_NEAR(std::fabs(NormaliseAngle180(Bearing(p0, hold.GetCorner(4)) - side)), 0.0, 0.1);
        EXPECT_EQ(hold.Geometry().turnLetter, left ? 'L' : 'R');
    }
}

TEST(HoldPatern, GeometryBlockOrderDependsOnTheTurnSide)
{
    struct Case {
        bool left;
        int order[6];
    };
    // Seen along the inbound course, the block runs left to right at the fix end, then right to
    // left at the far end. The fix is on the left edge of a right hold but on the right edge of a
    // left hold, so corners 0 and 4, and 1 and 5, change places.
    const Case cases[] = {{false, {0, 2, 4, 5, 3, 1}}, {true, {4, 2, 0, 1, 3, 5}}};
    for (const Case& c : cases) {
        HoldPatern hold;
        ASSERT_TRUE(hold.Define(Definition(200.0), c.left));
        WaypointHoldGeometry block{};
        hold.CopyGeometry(block);
        for (int i = 0; i < 6; ++i) {
            const HoldPoint& p = hold.GetCorner(c.order[i]);
            EXPECT_FLOAT_EQ(block.corners[i][0], static_cast<float>(p.latitude)) << c.left << i;
            EXPECT_FLOAT_EQ(block.corners[i][1], static_cast<float>(p.longitude)) << c.left << i;
        }
        EXPECT_FLOAT_EQ(block.inboundCourse, 200.0f);
    }
}

TEST(HoldPatern, CourseAndLegTimeAreSaturated)
{
    struct Case {
        double course;
        double legTime;
        double expectedCourse;
        double expectedTime;
    };
    // Courses are clamped, not wrapped: -10 becomes 0 rather than 350, and 720 becomes 359.99999
    // rather than 0. Leg times stay within 0 to 3,600 s, and NaN becomes 0 for both.
    const Case cases[] = {
        {359.99, 90.0, 359.99, 90.0},   {-10.0, -5.0, 0.0, 0.0},         {720.0, 1.0e12, 359.99999, 3600.0},
        {kNaN, kNaN, 0.0, 0.0},         {kInf, kInf, 359.99999, 3600.0},
    };
    for (const Case& c : cases) {
        HoldPatern hold;
        ASSERT_TRUE(hold.DefineRight(Definition(c.course, c.legTime)));
        EXPECT_DOUBLE_EQ(hold.GetInboundCourseExact(), c.expectedCourse);
        EXPECT_DOUBLE_EQ(hold.GetLegTime(), c.expectedTime);
        EXPECT_TRUE(std::isfinite(hold.GetCorner(1).latitude));
        // The setters must apply the same limits as Define.
        hold.SetInboundCourse(c.course);
        hold.SetLegTime(c.legTime);
        EXPECT_DOUBLE_EQ(hold.GetInboundCourseExact(), c.expectedCourse);
        EXPECT_DOUBLE_EQ(hold.GetLegTime(), c.expectedTime);
        EXPECT_TRUE(std::isfinite(hold.GetLegDistance()));
    }
    HoldPatern hold;
    ASSERT_TRUE(hold.DefineRight(Definition(123.9)));
    // The integer course is truncated, not rounded.
    EXPECT_EQ(hold.GetInboundCourse(), 123);
}

TEST(HoldPatern, AFixOffTheEarthIsRefused)
{
    HoldPatern hold;
    ASSERT_TRUE(hold.DefineRight(Definition(45.0)));
    for (const auto& fix : {std::pair{91.0, 0.0}, std::pair{0.0, 181.0}, std::pair{kNaN, 0.0}, std::pair{0.0, kInf}}) {
        HoldDefinition d = Definition(10.0);
        d.latitude = fix.first;
        d.longitude = fix.second;
        // A refused Define must leave the earlier hold whole: still 045 and right, though 010 and
        // left were asked for.
        EXPECT_FALSE(hold.Define(d, true));
        EXPECT_EQ(hold.GetInboundCourse(), 45);
        EXPECT_FALSE(hold.IsLeftTurn());
    }
}

TEST(HoldPatern, ChangesMarkModifiedAndRestoreReturnsToTheSavedDefinition)
{
    HoldPatern hold;
    ASSERT_TRUE(hold.Define(Definition(90.0, 60.0), true));
    EXPECT_FALSE(hold.IsModified());
    hold.SetInboundCourse(270.0);
    hold.SetLegTime(90.0);
    hold.SetTurnDirection(false);
    EXPECT_TRUE(hold.IsModified());
    // Changing the leg time also recomputes the leg distance.
    EXPECT_DOUBLE_EQ(hold.GetLegDistance(), 90.0 * hold.GetSpeed());
    hold.Restore();
    EXPECT_FALSE(hold.IsModified());
    EXPECT_EQ(hold.GetInboundCourse(), 90);
    EXPECT_DOUBLE_EQ(hold.GetLegTime(), 60.0);
    EXPECT_TRUE(hold.IsLeftTurn());
    EXPECT_EQ(hold.Geometry().turnLetter, 'L');

    // A new course and side become the saved definition, without a modified mark.
    hold.SetCourseAndDirection(false, 180.0);
    EXPECT_FALSE(hold.IsModified());
    hold.SetInboundCourse(10.0);
    hold.Restore();
    // Restore now gives 180 and right, not the 090 and left of the first Define.
    EXPECT_EQ(hold.GetInboundCourse(), 180);
    EXPECT_FALSE(hold.IsLeftTurn());
}

TEST(HoldPatern, CopyLeavesMarksAndResetClears)
{
    HoldPatern source;
    ASSERT_TRUE(source.Define(Definition(33.0, 90.0, 150.0), true));
    source.SetHoldState(2);
    source.SetInboundCourse(34.0);
    HoldPatern copy;
    copy.SetHoldState(3);
    copy.Copy(source);
    // Copy takes the current course, 34, not the saved 33.
    EXPECT_EQ(copy.GetInboundCourse(), 34);
    EXPECT_DOUBLE_EQ(copy.GetSpeed(), 150.0);
    EXPECT_STREQ(copy.GetName(), "MIQ");
    // A byte comparison, so padding must match too. The hold state still differs afterwards, so it
    // is kept outside this block.
    EXPECT_EQ(std::memcmp(&copy.Geometry(), &source.Geometry(), sizeof(WaypointHoldGeometry)), 0);
    EXPECT_EQ(copy.GetHoldState(), 3);
    EXPECT_FALSE(copy.IsModified());

    // The counter saturates at 0 and 255; 400 cut to a byte would have given 144.
    source.SetCircuitCounter(400);
    EXPECT_EQ(source.Geometry().circuitCounter, 255);
    source.SetCircuitCounter(-1);
    EXPECT_EQ(source.Geometry().circuitCounter, 0);
    source.Reset();
    // After Reset the hold reports entered although its state is 0.
    EXPECT_TRUE(source.IsEntered());
    EXPECT_EQ(source.GetHoldState(), 0);
    EXPECT_FALSE(source.IsModified());
    EXPECT_DOUBLE_EQ(source.GetLegTime(), 0.0);
    EXPECT_EQ(source.Geometry().turnLetter, '\0');
}

TEST(HoldPatern, NameIsCutToItsFieldAndTerminated)
{
    HoldDefinition d = Definition();
    // Fills the whole field, leaving no terminator, so the hold must drop the last character to
    // end the string.
    std::memset(d.name, 'X', sizeof d.name);
    HoldPatern hold;
    ASSERT_TRUE(hold.DefineRight(d));
    EXPECT_EQ(std::strlen(hold.GetName()), sizeof d.name - 1);
}

} // namespace
