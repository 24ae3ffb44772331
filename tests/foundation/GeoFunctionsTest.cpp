#include "foundation/GeoFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double kPi = 3.141592653589793;

// Course leaving `from` towards `to`, degrees 0..360.
double DepartureDegrees(const GeoPosition& from, const GeoPosition& to)
{
    return DepartureCourse(&from, &to) * kRadToDeg;
}

} // namespace

TEST(AngleFunctions, NormaliseAndConvert)
{
    struct Case { const char* what; double got, expected; };
    const Case cases[] = {
        {"N180(190)", NormaliseAngle180(190), -170},
        {"N180(-190)", NormaliseAngle180(-190), 170},
        {"N180(180)", NormaliseAngle180(180), 180},
        {"N180(-180)", NormaliseAngle180(-180), -180},
        {"N180(540)", NormaliseAngle180(540), 180},
        {"N180(720)", NormaliseAngle180(720), 0},
        {"N180(-725)", NormaliseAngle180(-725), -5},
        {"N360(360)", Normalise360(360), 360},
        {"N360(725)", Normalise360(725), 365},
        {"N360(-10)", Normalise360(-10), 350},
        {"180To360(-90)", Angle180To360(-90), 270},
        {"180To360(200)", Angle180To360(200), -1},
        {"180To360(-181)", Angle180To360(-181), -1},
        {"180To360(45)", Angle180To360(45), 45},
        {"Reciprocal(10)", ReciprocalBearing(10), 190},
        {"Reciprocal(270)", ReciprocalBearing(270), 90},
        {"Signed(10,350)", SignedAngleDifference(10, 350), 20},
        {"Signed(350,10)", SignedAngleDifference(350, 10), -20},
        {"Abs(350,10)", AbsAngleDifference(350, 10), 20},
        {"Abs(10,350)", AbsAngleDifference(10, 350), 20},
        {"Abs(0,180)", AbsAngleDifference(0, 180), 180},
        {"LatDiff(80,-80)", LatitudeDifference(80, -80), 20},
        {"LatDiff(10,20)", LatitudeDifference(10, 20), -10},
        {"NLat(45)", NormaliseLatitude(45), 45},
        {"NLat(100)", NormaliseLatitude(100), 10},
        {"NLat(-100)", NormaliseLatitude(-100), -10},
        {"NLat(200)", NormaliseLatitude(200), -70},
        {"NLat(450)", NormaliseLatitude(450), 90},
        {"NLat(-90)", NormaliseLatitude(-90), -90},
        {"NLat(1e6)", NormaliseLatitude(1e6), 0}, // gives up after 101 turns
        // Below -360 folds the same way as above +360 rather than leaving -90..90.
        {"NLat(-400)", NormaliseLatitude(-400), -40},
        {"NLat(-460)", NormaliseLatitude(-460), -10},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.expected, c.got, 1e-9) << c.what;
}

TEST(GeoFunctions, GreatCircleDistances)
{
    struct Case { GeoPosition a, b; double metres, tolerance; };
    const Case cases[] = {
        {{0, 0}, {1, 0}, 111319.49, 0.01},
        {{0, 0}, {0, 1}, 111319.49, 0.01},
        {{-0.4614, 51.4775}, {-73.7789, 40.6397}, 5545655.94, 1.0},  // Heathrow - Kennedy
        {{2.3522, 48.8566}, {-0.1276, 51.5072}, 343914.70, 1.0},     // Paris - London
        {{-0.1276, 51.5072}, {151.2093, -33.8688}, 17012969.42, 1.0}, // London - Sydney
        {{179.5, 0}, {-179.5, 0}, 111319.49, 0.01},                   // across the antimeridian
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.metres, GreatCircleDistanceMetres(&c.a, &c.b), c.tolerance);
        EXPECT_NEAR(c.metres, GreatCircleDistanceMetres(&c.b, &c.a), c.tolerance);
        EXPECT_NEAR(c.metres, DistanceMetres(&c.a, &c.b), c.tolerance);
    }

    const GeoPosition p{10.0, 45.0};
    const GeoPosition q{10.00000005, 45.00000005};
    EXPECT_EQ(0.0, GreatCircleDistanceMetres(&p, &q));

    EXPECT_NEAR(kPi / 180.0, ApproxAngularDistance({0, 0}, {1, 0}), 1e-12);
    // The longitude difference is taken the short way round.
    EXPECT_NEAR(kPi / 180.0, ApproxAngularDistance({179.5, 0}, {-179.5, 0}), 1e-12);
    const GeoPosition a{0, 60}, b{2, 60};
    EXPECT_NEAR(kEarthRadius * 2 * kPi / 180.0 * 0.5, ApproxDistanceMetres(&a, &b), 1e-6);
}

TEST(GeoFunctions, CentralAngleStaysDefinedForIdenticalAndAntipodalPoints)
{
    // Without the clamp, rounding pushes the cosine sum past 1 and acos gives NaN.
    // The grid includes latitude -87.5, where the sum comes out as 1 + 2e-16.
    for (int i = -35; i <= 35; ++i) {
        for (int j = -51; j <= 51; ++j) {
            const double lat = i * 2.5;
            const double lon = j * 3.5;
            const GeoPosition p{lon, lat};
            const GeoPosition anti{lon > 0 ? lon - 180 : lon + 180, -lat};
            const double same = CentralAngle(&p, &p);
            const double opposite = CentralAngle(&p, &anti);
            ASSERT_FALSE(std::isnan(same)) << lon << " " << lat;
            ASSERT_FALSE(std::isnan(opposite)) << lon << " " << lat;
            EXPECT_NEAR(0.0, same, 1e-7);
            EXPECT_NEAR(kPi, opposite, 1e-7);
            EXPECT_NEAR(0.0, DistanceMetres(&p, &p), 1.0);
            EXPECT_NEAR(kPi * kEarthRadius, DistanceMetres(&p, &anti), 1.0);
        }
    }
}

TEST(GeoFunctions, GreatCircleCourseIsTheArrivalCourse)
{
    struct Case { GeoPosition from, to; double degrees; };
    const Case cases[] = {
        {{0, 0}, {1, 0}, 90},
        {{0, 0}, {-1, 0}, 270}, // due west on the equator
        {{10, 0}, {-20, 0}, 270},
        {{0, 0}, {0, 1}, 0},
        {{0, 1}, {0, 0}, 180},
        {{0, 0}, {90, 45}, 90},
        {{0, 50}, {10, 60}, 34.04672},
        {{-0.4614, 51.4775}, {-73.7789, 40.6397}, 231.34371}, // Heathrow - Kennedy, on arrival
    };
    for (const Case& c : cases) {
        const double course = GreatCircleCourse(&c.from, &c.to, 0);
        EXPECT_NEAR(c.degrees, course * kRadToDeg, 1e-4) << c.from.longitude << "," << c.from.latitude;
        EXPECT_GE(course, 0.0);
        EXPECT_LE(course, 2 * kPi);
        EXPECT_EQ(course, CourseTo(&c.from, &c.to));
        EXPECT_EQ(course, CourseBetweenCopies(c.from, c.to));
    }
    // The departure course of the long leg differs: that is what the arrival convention means.
    EXPECT_NEAR(287.93162, DepartureDegrees({-0.4614, 51.4775}, {-73.7789, 40.6397}), 1e-4);
    // Along a parallel the two differ by the meridian convergence.
    const GeoPosition west{0, 60}, east{10, 60};
    EXPECT_NEAR(85.66713, DepartureDegrees(west, east), 1e-4);
    EXPECT_NEAR(94.33287, GreatCircleCourse(&west, &east, 0) * kRadToDeg, 1e-4);
}

TEST(GeoFunctions, PositionFromBearingDistance)
{
    const GeoPosition start{0, 50};
    GeoPosition out{};
    ASSERT_TRUE(PositionFromBearingDistance(&start, 45, 185200, &out));
    EXPECT_NEAR(1.8759281, out.longitude, 1e-6);
    EXPECT_NEAR(51.1615616, out.latitude, 1e-6);

    // Wraps at the antimeridian.
    const GeoPosition dateLine{179.9, 0};
    ASSERT_TRUE(PositionFromBearingDistance(&dateLine, 90, 22224, &out));
    EXPECT_NEAR(-179.90036, out.longitude, 1e-5);
    EXPECT_NEAR(0.0, out.latitude, 1e-9);

    // Due west along the equator.
    const GeoPosition origin{0, 0};
    ASSERT_TRUE(PositionFromBearingDistance(&origin, 270, 100000, &out));
    EXPECT_NEAR(-100000 / kEarthRadius * kRadToDeg, out.longitude, 1e-9);
    EXPECT_NEAR(0.0, out.latitude, 1e-9);

    // Argument checks leave the output alone.
    struct Bad { GeoPosition start; double bearing; };
    const Bad bad[] = {{{0, 0}, 360.1}, {{0, 0}, -0.1}, {{0, 90.5}, 10}, {{0, -91}, 10}, {{180.5, 0}, 10},
                       {{-181, 0}, 10}, {{0, NAN}, 10}, {{0, 0}, NAN}};
    for (const Bad& b : bad) {
        GeoPosition untouched{1.5, 2.5};
        EXPECT_FALSE(PositionFromBearingDistance(&b.start, b.bearing, 1000, &untouched)) << b.bearing;
        EXPECT_EQ(1.5, untouched.longitude);
        EXPECT_EQ(2.5, untouched.latitude);
        EXPECT_FALSE(PositionFromBearingDistanceCopy(&b.start, b.bearing, 1000, &untouched));
        EXPECT_EQ(1.5, untouched.longitude);
    }
    EXPECT_TRUE(PositionFromBearingDistance(&origin, 360, 1000, &out));
    EXPECT_TRUE(PositionFromBearingDistance(&origin, 0, 1000, &out));
    GeoPosition copy{};
    EXPECT_TRUE(PositionFromBearingDistanceCopy(&start, 45, 185200, &copy));
    EXPECT_NEAR(1.8759281, copy.longitude, 1e-6);
}

TEST(GeoFunctions, PositionFromBearingDistanceAgreesWithDistanceAndCourse)
{
    // Long legs where the longitude change passes 90 degrees, where a one-argument
    // arctangent would fold the result into the wrong half.
    struct Case { GeoPosition start; double bearing, metres; };
    const Case cases[] = {
        {{0, 50}, 45, 185200},   {{0, 60}, 80, 5e6},      {{170, 70}, 30, 3e6}, {{-20, -40}, 200, 8e6},
        {{0, 85}, 90, 1e6},      {{-120, 10}, 300, 2e6},  {{30, -60}, 135, 4e6}, {{0, 0}, 0, 1e7},
        {{100, 20}, 270, 1.5e7}, {{-175, -5}, 250, 9e5},
    };
    for (const Case& c : cases) {
        GeoPosition out{};
        ASSERT_TRUE(PositionFromBearingDistance(&c.start, c.bearing, c.metres, &out));
        EXPECT_GE(out.longitude, -180.0);
        EXPECT_LE(out.longitude, 180.0);
        EXPECT_NEAR(c.metres / kEarthRadius, CentralAngle(&c.start, &out), 1e-9) << c.bearing;
        const double course = DepartureDegrees(c.start, out);
        EXPECT_NEAR(0.0, SignedAngleDifference(c.bearing, course), 1e-6) << c.bearing << " got " << course;
    }
}

TEST(GeoFunctions, AbeamPosition)
{
    struct Case { const char* what; GeoPosition start, end, point; bool found; GeoPosition abeam; double tolerance; };
    const Case cases[] = {
        // Exact north-south legs, point either side: the course difference wraps through north.
        // Abeam points come within 0.02 degrees.
        {"north leg, point east", {10, 40}, {10, 50}, {10.5, 45}, true, {10, 45}, 0.02},
        {"north leg, point west", {10, 40}, {10, 50}, {9.5, 45}, true, {10, 45}, 0.02},
        {"south leg", {10, 50}, {10, 40}, {10.5, 45}, true, {10, 45}, 0.02},
        // Equator legs both ways.
        {"east leg", {0, 0}, {10, 0}, {5, 0.5}, true, {5, 0}, 0.02},
        {"west leg", {10, 0}, {0, 0}, {5, -0.5}, true, {5, 0}, 0.02},
        {"point behind start", {10, 40}, {10, 50}, {10, 39}, false, {-99, -99}, 0},
        {"point beyond end", {10, 40}, {10, 50}, {10.1, 51}, false, {-99, -99}, 0},
        {"point square to start", {0, 0}, {0, 10}, {1, 0}, false, {-99, -99}, 0},
        // A point on a long diagonal leg is its own abeam point.
        {"on diagonal leg", {0, 50}, {10, 60}, {0, 0}, true, {0, 0}, 0.01},
    };
    for (Case c : cases) {
        if (std::string(c.what) == "on diagonal leg") {
            ASSERT_TRUE(PositionFromBearingDistance(&c.start, DepartureDegrees(c.start, c.end), 400000, &c.point));
            c.abeam = c.point;
        }
        AbeamRecord r{c.start, c.end, c.point, {0, 0}};
        AbeamPosition(&r);
        if (!c.found) {
            EXPECT_EQ(-99.0, r.abeam.longitude) << c.what;
            EXPECT_EQ(-99.0, r.abeam.latitude) << c.what;
            continue;
        }
        EXPECT_NEAR(c.abeam.longitude, r.abeam.longitude, c.tolerance) << c.what;
        EXPECT_NEAR(c.abeam.latitude, r.abeam.latitude, c.tolerance) << c.what;
    }
}

TEST(GeoFunctions, LatLonBoxIsStrict)
{
    const GeoPosition c1{0, 0}, c2{10, 10};
    const GeoPosition inside{5, 5}, onEdge{0, 5}, outside{11, 5};
    EXPECT_TRUE(IsInsideLatLonBox(&c1, &c2, &inside));
    EXPECT_TRUE(IsInsideLatLonBox(&c2, &c1, &inside));
    EXPECT_FALSE(IsInsideLatLonBox(&c1, &c2, &onEdge));
    EXPECT_FALSE(IsInsideLatLonBox(&c1, &c2, &outside));
}

TEST(GeoFunctions, CourseIntersection)
{
    GeoPairRecord r{};
    r.first = {0, 0};
    r.second = {0, 1};
    r.angleOne = 45;   // north-east from the first
    r.angleTwo = 135;  // south-east from the second
    ASSERT_TRUE(CourseIntersection(&r));
    EXPECT_NEAR(0.5, r.output.longitude, 0.005);
    EXPECT_NEAR(0.5, r.output.latitude, 0.005);
    EXPECT_LT(r.outputDistance, 500.0);

    r.angleOne = 315;
    r.angleTwo = 225;
    ASSERT_TRUE(CourseIntersection(&r));
    EXPECT_NEAR(-0.5, r.output.longitude, 0.005);
    EXPECT_NEAR(0.5, r.output.latitude, 0.005);

    // Angle two of -225 meets at the same point, but no position can be
    // projected on a negative bearing: the point from the first position
    // still counts, and the mismatch distance is left as it was.
    r.angleOne = 45;
    r.angleTwo = -225;
    r.outputDistance = 7;
    ASSERT_TRUE(CourseIntersection(&r));
    EXPECT_NEAR(0.5, r.output.longitude, 0.005);
    EXPECT_NEAR(0.5, r.output.latitude, 0.005);
    EXPECT_EQ(7.0, r.outputDistance);

    // No intersection: parallel courses, a course straight at or away from the other position.
    struct Case { double one, two; };
    const Case none[] = {{45, 45}, {0, 135}, {180, 135}, {45, 0}};
    for (const Case& c : none) {
        r.output = {7, 7};
        r.outputDistance = 7;
        r.angleOne = c.one;
        r.angleTwo = c.two;
        EXPECT_FALSE(CourseIntersection(&r)) << c.one << " " << c.two;
        EXPECT_EQ(7.0, r.output.longitude);
        EXPECT_EQ(7.0, r.outputDistance);
    }
}

// The second course is a track: the courses meet only ahead on it, on either
// side of the first line (north or south of an east-west line, each way).
TEST(GeoFunctions, CourseIntersectionIsAheadOnTheTrackOnEitherSide)
{
    struct Case {
        double latitude;  // of the second position, at longitude 0.5
        double track;
        bool meets;
    };
    const Case cases[] = {{-1.0, 0.0, true}, {1.0, 180.0, true}, {1.0, 0.0, false}, {-1.0, 180.0, false},
                          {-1.0, 30.0, true}, {1.0, 150.0, true}, {1.0, 30.0, false}, {-1.0, 150.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.latitude << " " << c.track);
        GeoPairRecord r{};
        r.first = {0, 0};
        r.angleOne = 270;  // the line through the first position, east-west
        r.second = {0.5, c.latitude};
        r.angleTwo = c.track;
        r.output = {7, 7};
        EXPECT_EQ(CourseIntersection(&r), c.meets);
        if (c.meets) {
            EXPECT_NEAR(r.output.latitude, 0.0, 0.01);
            const double along = c.track == 0.0 || c.track == 180.0 ? 0.0 : std::tan(30.0 * 3.14159265358979 / 180.0);
            EXPECT_NEAR(r.output.longitude, 0.5 + along, 0.02);
        } else {
            EXPECT_EQ(r.output.longitude, 7.0);
        }
    }
}

TEST(GeoFunctions, CheckBearingSector)
{
    GeoPairRecord r{};
    r.angleOne = 10; // tolerance
    struct Case { GeoPosition first, second; double angleTwo; bool expected; };
    const Case cases[] = {
        {{0, 0}, {1, 0}, 0, true},   // course 90, sector edges 90 and -90
        {{0, 0}, {1, 0}, 180, true},
        {{0, 0}, {1, 0}, 45, false},
        {{0, 0}, {-1, 0}, 0, true},
        // Course 180 against an edge at -175: 5 degrees apart the short way round.
        {{0, 1}, {0, 0}, 95, true},
        {{0, 1}, {0, 0}, 45, false},
        {{0, 0}, {0, 1}, 275, true}, // course 0 against an edge at 5
    };
    for (const Case& c : cases) {
        r.first = c.first;
        r.second = c.second;
        r.angleTwo = c.angleTwo;
        EXPECT_EQ(c.expected, CheckBearingSector(&r)) << c.second.longitude << "," << c.second.latitude << " " << c.angleTwo;
    }
}

TEST(GeoFunctions, SmallHelpers)
{
    PolarRecord p{10, 350, 10, 0, 0};
    PolarOffset(&p);
    EXPECT_NEAR(10 * std::cos(20 * kDegToRad), p.outputAlong, 1e-9);
    EXPECT_NEAR(10 * std::sin(20 * kDegToRad), p.outputAcross, 1e-9);

    EXPECT_NEAR(111319.49, MetresPerDegreeLongitudeAt(0), 0.01);
    EXPECT_NEAR(55659.75, MetresPerDegreeLongitudeAt(-60), 0.01);
    EXPECT_NEAR(222638.98, TwoDegreeArcMetres(), 0.01);

    EXPECT_EQ(0.0, SlantRange(1000, -1, 10));
    EXPECT_EQ(-5.0, SlantRange(0.05, 5, 10));
    EXPECT_NEAR(10000.0, SlantRange(10000, 0, 0), 0.01);
    EXPECT_NEAR(1000.0, SlantRange(0.2, 1000, 0), 0.01);
    for (double g : {0.1, 0.2, 0.5, 1.0, 3.0}) {
        const double s = SlantRange(g, 300, 300);
        EXPECT_FALSE(std::isnan(s)) << g;
        EXPECT_NEAR(g, s, 0.01) << g;
    }

    // Two objects at 10 units, north and east: from the first to the second is 135 degrees.
    RangeBearingRecord rb{10, 10, 0, 90, 0, 0};
    EXPECT_TRUE(RelativeRangeBearing(&rb));
    EXPECT_NEAR(std::sqrt(200.0), rb.outputDistance, 1e-9);
    EXPECT_NEAR(135.0, rb.outputBearing, 1e-9);

    struct Quad { GeoPosition from, to; int quadrant; bool west; double base; };
    const Quad quads[] = {
        {{0, 0}, {1, 1}, 0, false, 0},
        {{0, 1}, {1, 0}, 1, false, kPi / 2},
        {{1, 1}, {0, 0}, 2, true, kPi},
        {{1, 0}, {0, 1}, 3, true, 3 * kPi / 2},
        {{179, 0}, {-179, 1}, 0, true, 3 * kPi / 2}, // east across the antimeridian
    };
    for (const Quad& q : quads) {
        EXPECT_EQ(q.quadrant, CourseQuadrant(&q.from, &q.to));
        EXPECT_EQ(q.west, IsWestOf(&q.from, &q.to));
        EXPECT_EQ(q.base, QuadrantBaseCourse(&q.from, &q.to));
    }

    const GeoPosition o{0, 0}, ne{1, 1}, sw{-1, -1};
    const double side = 1 * kDegToRad * kEarthRadius;
    EXPECT_NEAR(kPi / 4, CourseFromLatitudeOffset(&o, &ne, side * std::sqrt(2.0)), 1e-12);
    EXPECT_NEAR(kPi + kPi / 4, CourseFromLatitudeOffset(&o, &sw, side * std::sqrt(2.0)), 1e-12);
    EXPECT_EQ(0.0, CourseFromLatitudeOffset(&o, &ne, 0));
    EXPECT_EQ(0.0, CourseFromLatitudeOffset(&o, &ne, side / 2)); // ratio above 1
}
