#include "RoutePlanFixture.h"

#include "fmgs/route/FixInfoFields.h"
#include "foundation/GeoFunctions.h"

#include <algorithm>
#include <vector>

namespace {

struct BkgRadial : RoutePlanFixture {
    FixInfoFields Fix(int fix) { return LoadFixInfo(page->fixInfoRecords[fix]); }

    void RequestRadial(int fix, int radial, const GeoPosition& position, double bearing)
    {
        FixInfoFields f = Fix(fix);
        f.latitude = position.latitude;
        f.longitude = position.longitude;
        f.radials[radial].trueRadial = bearing;
        f.radialStates[radial] = kFixInfoRequested;
        StoreFixInfo(page->fixInfoRecords[fix], f);
    }

    void Turn()
    {
        for (int i = 0; i < CRouteManager::kBackgroundCycleLength; ++i)
            route->DoBackgroundTasks();
    }

    // Turns until the radial's search has ended; the number of turns.
    int RunRadial(int fix, int radial, int limit = 400)
    {
        for (int turns = 1; turns <= limit; ++turns) {
            Turn();
            const int state = Fix(fix).radialStates[radial];
            if (state == kFixInfoFound || state == kFixInfoFailed)
                return turns;
        }
        return -1;
    }

    // The points a search tests on the leg from a slot: every 5 km along the
    // great circle to the next waypoint.
    std::vector<GeoPosition> Samples(int slot, int n)
    {
        const GeoPosition start = PositionAt(slot);
        const GeoPosition end = PositionAt(slot + 1);
        std::vector<GeoPosition> points{start};
        for (int i = 1; i <= n; ++i) {
            GeoPosition next{};
            EXPECT_TRUE(PositionTowards(&start, &end, 5000.0 * i, &next));
            points.push_back(next);
        }
        return points;
    }
};

TEST_F(BkgRadial, TheSearchPointWalksEachLegInFiveKilometreStepsOneStepPerTurn)
{
    // A 12 km leg: the points 5 and 10 km from A are tested, then the step
    // that would pass B loads the next leg and tests B itself.
    Build({{"A", 45.0, 10.0}, {"B", 45.0, 10.1525}, {"C", 45.0, 11.5}});
    ASSERT_NEAR(At(0).GetLegDistance(), 12000.0, 100.0);
    const GeoPosition b = PositionAt(1);
    GeoPosition fix{};
    ASSERT_TRUE(PositionFromBearingDistance(&b, 180.0, 10000.0, &fix));  // B lies on radial 000
    RequestRadial(0, 0, fix, 0.0);
    Turn();  // starting turn: the search point is A
    EXPECT_EQ(Fix(0).radialStates[0], kFixInfoWorking);
    EXPECT_EQ(Fix(0).radials[0].legStartId, At(0).GetUniqueId());
    const std::vector<GeoPosition> samples = Samples(0, 2);
    for (int i = 1; i <= 2; ++i) {
        Turn();
        const GeoPosition p = route->GetRadialTask(0).GetSearchPoint();
        EXPECT_EQ(route->GetRadialTask(0).GetSteppedDistance(), 5000.0 * i);
        EXPECT_NEAR(p.latitude, samples[i].latitude, 1e-9);
        EXPECT_NEAR(p.longitude, samples[i].longitude, 1e-9);
        EXPECT_EQ(Fix(0).radialStates[0], kFixInfoWorking);
    }
    Turn();
    const FixInfoFields f = Fix(0);
    EXPECT_EQ(f.radialStates[0], kFixInfoFound);
    EXPECT_EQ(f.radials[0].legStartId, At(1).GetUniqueId());
    EXPECT_EQ(f.radials[0].legDistance, 0.0);
    EXPECT_NEAR(f.intersections[0].latitude, b.latitude, 1e-9);
    EXPECT_NEAR(f.intersections[0].longitude, b.longitude, 1e-9);
}

// A long diagonal leg far north: its course on arrival is some 7 degrees off
// the course it starts on, so a search along it would leave the leg.
TEST_F(BkgRadial, TheCrossingOfALongLegLiesOnTheLeg)
{
    Build({{"A", 60.0, 0.0}, {"B", 62.0, 8.0}, {"C", 62.0, 9.0}});
    ASSERT_GT(At(0).GetLegDistance(), 450000.0);
    ASSERT_LT(At(0).GetLegDistance(), 500000.0);  // the longest leg a search takes
    const GeoPosition a = PositionAt(0);
    const GeoPosition b = PositionAt(1);
    struct Case {
        double along;  // m from A
        double side;   // the fix's bearing from the crossing
    };
    for (const Case c : {Case{200000.0, 0.0}, Case{400000.0, 160.0}, Case{60000.0, 300.0}}) {
        SCOPED_TRACE(c.along);
        GeoPosition crossing{}, fix{};
        ASSERT_TRUE(PositionTowards(&a, &b, c.along, &crossing));
        ASSERT_TRUE(PositionFromBearingDistance(&crossing, c.side, 100000.0, &fix));
        const double radial = CourseBetweenCopies(fix, crossing) * kRadToDeg;
        RequestRadial(0, 0, fix, radial);
        ASSERT_GT(RunRadial(0, 0), 0);
        const FixInfoFields f = Fix(0);
        ASSERT_EQ(f.radialStates[0], kFixInfoFound);
        // Found at a sample within the radial's tolerance, or between two:
        // either way on the leg, near the crossing.
        const GeoPosition found{f.intersections[0].longitude, f.intersections[0].latitude};
        GeoPosition onLeg{};
        ASSERT_TRUE(PositionTowards(&a, &b, f.radials[0].legDistance, &onLeg));
        EXPECT_LT(DistanceMetres(&found, &onLeg), 50.0);
        EXPECT_NEAR(f.radials[0].legDistance, c.along, 15000.0);
        Fresh(1);
        Build({{"A", 60.0, 0.0}, {"B", 62.0, 8.0}, {"C", 62.0, 9.0}});
    }
}

TEST_F(BkgRadial, ARadialIsFoundWithinFourDegreesEitherWayAndThroughNorth)
{
    // The plan runs east; the fix lies 30 km south of the seventh sample of
    // the first leg, which is on the fix's radial 001. At 30 km the samples
    // are 9.5 degrees apart: a radial more than 4 degrees from every sample
    // passes between two of them and is found where it meets the leg.
    Build({{"A", 45.0, 10.0}, {"B", 45.0, 11.5}, {"C", 45.0, 12.5}});
    const std::vector<GeoPosition> samples = Samples(0, 8);
    GeoPosition fix{};
    ASSERT_TRUE(PositionFromBearingDistance(&samples[7], 181.0, 30000.0, &fix));
    enum Found { kNone, kAtSample, kBetween };
    struct Case {
        double bearing;
        Found found;
    };
    const Case cases[] = {
        {1.0, kAtSample},    // the sample's own radial
        {359.0, kAtSample},  // 2 degrees away, through north
        {357.5, kAtSample},  // 3.5 degrees away, through north
        {181.0, kAtSample},  // the other end of the same line
        {179.0, kAtSample},  // the other end, through south
        {6.0, kBetween},     // 5 degrees from the seventh sample, 4.5 from the eighth
        {186.0, kBetween},   // the same line from its other end
        {90.0, kNone},       // never crossed: the plan only passes abeam the fix
    };
    for (const Case& c : cases) {
        RequestRadial(1, 2, fix, c.bearing);
        ASSERT_GT(RunRadial(1, 2), 0) << c.bearing;
        const FixInfoFields f = Fix(1);
        if (c.found == kNone) {
            EXPECT_EQ(f.radialStates[2], kFixInfoFailed) << c.bearing;
            continue;
        }
        EXPECT_EQ(f.radialStates[2], kFixInfoFound) << c.bearing;
        EXPECT_EQ(f.radials[2].legStartId, At(0).GetUniqueId()) << c.bearing;
        if (c.found == kAtSample) {
            EXPECT_EQ(f.radials[2].legDistance, 35000.0) << c.bearing;
            EXPECT_NEAR(f.intersections[2].latitude, samples[7].latitude, 1e-9) << c.bearing;
            EXPECT_NEAR(f.intersections[2].longitude, samples[7].longitude, 1e-9) << c.bearing;
            continue;
        }
        EXPECT_GT(f.radials[2].legDistance, 35000.0) << c.bearing;
        EXPECT_LT(f.radials[2].legDistance, 40000.0) << c.bearing;
        const GeoPosition found{f.intersections[2].longitude, f.intersections[2].latitude};
        const double toFix = CourseBetweenCopies(found, fix) * kRadToDeg;
        EXPECT_LT(std::min(AbsAngleDifference(toFix, c.bearing),
                           AbsAngleDifference(Normalise360(toFix + 180.0), c.bearing)),
                  0.01)
            << c.bearing;
        // Between the two samples, where the distance along the leg says.
        GeoPosition along{};
        ASSERT_TRUE(PositionFromBearingDistance(&samples[7], CourseBetweenCopies(samples[7], samples[8]) * kRadToDeg,
                                                f.radials[2].legDistance - 35000.0, &along));
        EXPECT_LT(DistanceMetres(&along, &found), 1.0) << c.bearing;
    }
}

TEST_F(BkgRadial, ACrossingBetweenTheLastSampleAndTheLegEndBelongsToThatLeg)
{
    // A 12 km leg; the fix lies 10 km south of the point 11 km along it, so
    // radial 000 passes 6 degrees from the 10 km sample and from B itself.
    Build({{"A", 45.0, 10.0}, {"B", 45.0, 10.1525}, {"C", 45.0, 11.5}});
    const GeoPosition a = PositionAt(0);
    const GeoPosition b = PositionAt(1);
    GeoPosition onLeg{};
    ASSERT_TRUE(PositionTowards(&a, &b, 11000.0, &onLeg));
    GeoPosition fix{};
    ASSERT_TRUE(PositionFromBearingDistance(&onLeg, 180.0, 10000.0, &fix));
    RequestRadial(0, 1, fix, 0.0);
    ASSERT_GT(RunRadial(0, 1), 0);
    const FixInfoFields f = Fix(0);
    ASSERT_EQ(f.radialStates[1], kFixInfoFound);
    EXPECT_EQ(f.radials[1].legStartId, At(0).GetUniqueId());
    EXPECT_NEAR(f.radials[1].legDistance, 11000.0, 20.0);
    const GeoPosition found{f.intersections[1].longitude, f.intersections[1].latitude};
    EXPECT_LT(DistanceMetres(&found, &onLeg), 20.0);
}

TEST_F(BkgRadial, ASearchPastTheLastWaypointFailsOnlyThatRadial)
{
    Build({{"A", 45.0, 10.0}, {"B", 45.0, 10.5}, {"C", 45.0, 11.0}});
    const GeoPosition fix{10.5, 44.5};
    FixInfoFields f = Fix(0);
    f.abeamState = kFixInfoCancelled;
    f.radialStates[1] = kFixInfoFound;
    StoreFixInfo(page->fixInfoRecords[0], f);
    RequestRadial(0, 0, fix, 45.0);  // north-east of the fix: never crossed
    ASSERT_GT(RunRadial(0, 0), 0);
    EXPECT_EQ(Fix(0).radialStates[0], kFixInfoFailed);
    EXPECT_EQ(Fix(0).radialStates[1], kFixInfoFound);
    EXPECT_EQ(Fix(0).abeamState, kFixInfoCancelled);
}

TEST_F(BkgRadial, LegsOutOfRangeArePassedOneByOneWithoutSkippingTheFirstLegInRange)
{
    // A and B lie beyond 750 km of the fix, C just inside; the short leg C-D
    // is followed by the leg D-E, which crosses the radial.
    Build({{"A", 45.0, -8.0}, {"B", 45.0, -6.0}, {"C", 45.0, -4.0}, {"D", 45.0, -3.9}, {"E", 45.0, 1.5},
           {"F", 45.0, 3.0}});
    const GeoPosition fix{5.0, 47.0};
    for (int slot : {0, 1}) {
        const GeoPosition p = PositionAt(slot);
        ASSERT_GT(DistanceMetres(&p, &fix), 750000.0) << slot;
    }
    const GeoPosition c = PositionAt(2);
    ASSERT_LT(DistanceMetres(&c, &fix), 750000.0);
    ASSERT_LT(At(2).GetLegDistance(), 10000.0);
    // The radial through the point 300 km along D-E.
    const GeoPosition d = PositionAt(3);
    GeoPosition x{};
    ASSERT_TRUE(PositionFromBearingDistance(&d, At(3).GetCourse(), 300000.0, &x));
    const double bearing = Normalise360(CourseBetweenCopies(x, fix) * kRadToDeg + 180.0);
    RequestRadial(0, 1, fix, bearing);
    ASSERT_GT(RunRadial(0, 1), 0);
    const FixInfoFields f = Fix(0);
    ASSERT_EQ(f.radialStates[1], kFixInfoFound);
    EXPECT_EQ(f.radials[1].legStartId, At(3).GetUniqueId());
    const GeoPosition found{f.intersections[1].longitude, f.intersections[1].latitude};
    EXPECT_LT(AbsAngleDifference(Normalise360(CourseBetweenCopies(found, fix) * kRadToDeg + 180.0), bearing), 4.0);
    EXPECT_LT(DistanceMetres(&found, &fix), 500000.0);
}

TEST_F(BkgRadial, AnUnusableLegOrAMissingFixEndsTheSearch)
{
    struct Case {
        const char* name;
        GeoPosition fix;
        double secondLongitude;
    };
    const Case cases[] = {
        {"leg over 500 km", {10.5, 44.5}, 17.0},
        {"fix never set", {0.0, 0.0}, 10.5},
    };
    for (const Case& c : cases) {
        route->DeleteAllWayPoints();
        route->ClearSlots();
        Build({{"A", 45.0, 10.0}, {"B", 45.0, c.secondLongitude}, {"C", 45.0, c.secondLongitude + 0.5}});
        RequestRadial(0, 0, c.fix, 180.0);
        ASSERT_GT(RunRadial(0, 0), 0) << c.name;
        EXPECT_EQ(Fix(0).radialStates[0], kFixInfoFailed) << c.name;
    }
}

}  // namespace
