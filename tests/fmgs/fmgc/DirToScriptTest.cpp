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
namespace {

struct DirToHoldScript : McduPlanScript {
    // LFBD ALPHA HOLD ALPHA LFBI, airborne over ALPHA and in its hold.
    void InTheHoldAtAlpha()
    {
        BuildPlan();
        ASSERT_NO_FATAL_FAILURE(ClearDiscontinuity());
        Press("F-PLN", 4);
        Press("L2");      // LAT REV at ALPHA
        Press("L3");      // <HOLD
        Press("R6", 20);  // INSERT
        ASSERT_EQ(h.PlanIdents(), "LFBD ALPHA HOLD ALPHA LFBI --- ");
        Airborne(3.0);
        h.SetInput("phase-of-flight", 4);
        h.SetInput("ground-speed", 120.0);
        PlaceAt(45.2, 0.2);
        CRouteManager& route = h.ActiveRoute();
        CWayPoint* hold = route.GetWayPoint(route.FindLastSlotOfType(HOLD_WAYPOINT));
        ASSERT_NE(hold, nullptr);
        hold->SetHoldState(1);
        ASSERT_TRUE(route.EnterHold(hold));
        hold->MarkHoldEntered();
        h.Step(4);
        ASSERT_TRUE(h.Fmc().IsInHold());
    }
    // DIRECT on DIR TO once the target shows at 1L; then the aircraft flies
    // no more hold, then or in the frames after, and the plan goes from the
    // aircraft's position (T.P, or PPOS when DIR TO put one in) to the target.
    void DirectAndOutOfTheHold(const std::string& target, const std::string& from = "T.P")
    {
        ASSERT_EQ(h.DataLine(0, 0).substr(0, target.size() + 1), "*" + target) << h.Dump(0);
        Press("L1", 4);  // DIRECT
        EXPECT_FALSE(h.Fmc().IsInHold());
        EXPECT_EQ(h.PlanIdents().rfind(from + " " + target + " ", 0), 0u) << h.PlanIdents();
        h.Step(40);
        EXPECT_FALSE(h.Fmc().IsInHold());
        EXPECT_FALSE(h.Fmc().IsHoldExitRequested());
        Press("F-PLN", 4);
        EXPECT_EQ(h.DataLine(0, 0).substr(0, from.size() + 1), from + " ") << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 1).substr(0, target.size() + 1), target + " ") << h.Dump(0);
    }
};

// From inside the hold at ALPHA, DIR TO ALPHA on the plan leaves the hold; the
// hold itself stays in the plan after ALPHA.
TEST_F(DirToHoldScript, DirToAPlanWaypointFromInsideAHoldLeavesIt)
{
    ASSERT_NO_FATAL_FAILURE(InTheHoldAtAlpha());
    Press("DIR");
    ASSERT_EQ(Page(), McduPageId::kDirTo) << h.Dump(0);
    int row = 1;
    while (row <= 5 && h.DataLine(0, row).rfind("ALPHA", 0) != 0)
        ++row;
    ASSERT_LE(row, 5) << h.Dump(0);
    Press(("L" + std::to_string(row + 1)).c_str());
    DirectAndOutOfTheHold("ALPHA");
    EXPECT_NE(h.PlanIdents().find(" HOLD "), std::string::npos) << h.PlanIdents();
}

// DIR TO a waypoint typed at 1L goes ahead of the plan and keeps the hold in
// it, but the aircraft leaves the hold all the same.
TEST_F(DirToHoldScript, DirToATypedWaypointFromInsideAHoldLeavesIt)
{
    ASSERT_NO_FATAL_FAILURE(InTheHoldAtAlpha());
    Press("DIR");
    ASSERT_EQ(Page(), McduPageId::kDirTo) << h.Dump(0);
    Enter("ONE", "L1");
    DirectAndOutOfTheHold("ONE", "PPOS");
    EXPECT_NE(h.PlanIdents().find(" HOLD "), std::string::npos) << h.PlanIdents();
}

}  // namespace
