// DIR TO driven through the whole FMGC model: RADIAL IN meets the aircraft's
// track ahead of it or not at all.
#include "McduScriptFixture.h"

#include "fmgs/mcdu/base/McduPageIds.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct RadialCase {
    const char* what;
    double latitude;
    double track;
    bool ahead;
};

void PrintTo(const RadialCase& c, std::ostream* out)
{
    *out << c.what;
}

struct DirToRadialScript : McduPlanScript, ::testing::WithParamInterface<RadialCase> {};

// ALPHA (45.2N 0.2E) with RADIAL IN 090: the inbound course runs along 45.2N
// from the west. North or south of it, flying towards it the plan joins ALPHA
// through IN-BND ahead on the track; flying away, no point behind the
// aircraft is taken and the plan stays.
TEST_P(DirToRadialScript, RadialInMeetsTheTrackAheadOrIsRefused)
{
    const RadialCase& c = GetParam();
    BuildPlan();
    Enter("ONE", "L4");
    h.Step(20);
    Airborne(c.track);
    PlaceAt(c.latitude, 0.0);
    h.Step(4);
    const std::string before = h.PlanIdents();
    Press("DIR");
    Press("L2");  // ALPHA, the TO waypoint
    ASSERT_EQ(h.DataLine(0, 0).substr(0, 6), "*ALPHA") << h.Dump(0);
    Enter("090", "R1");
    h.Step(20);
    if (!c.ahead) {
        EXPECT_EQ(Message(), "NOT ON INTERCEPT HDG") << h.Dump(0);
        EXPECT_EQ(h.PlanIdents(), before);
        return;
    }
    EXPECT_EQ(Message(), "") << h.Dump(0);
    ASSERT_EQ(Page(), McduPageId::kFlightPlan) << h.Dump(0);
    EXPECT_EQ(h.PlanIdents().substr(0, 17), "T.P IN-BND ALPHA ") << h.PlanIdents();
    EXPECT_EQ(h.DataLine(0, 1).substr(0, 6), "IN-BND") << h.Dump(0);
    // Due north or south of the aircraft, on the inbound course.
    CWayPoint* point = h.Fmc().CopyWayPoint(1);
    ASSERT_NE(point, nullptr);
    EXPECT_NEAR(point->GetLongitude(), 0.0, 0.01);
    EXPECT_NEAR(point->GetLatitude(), 45.2, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Sides, DirToRadialScript,
                         ::testing::Values(RadialCase{"SouthFlyingNorth", 45.0, 0.0, true},
                                           RadialCase{"NorthFlyingSouth", 45.4, 180.0, true},
                                           RadialCase{"NorthFlyingNorth", 45.4, 0.0, false},
                                           RadialCase{"SouthFlyingSouth", 45.0, 180.0, false}),
                         [](const ::testing::TestParamInfo<RadialCase>& info) { return info.param.what; });

}  // namespace
