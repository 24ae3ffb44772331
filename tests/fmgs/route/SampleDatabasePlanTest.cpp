// Plans built from the sample databases through the route manager's own
// inserters: database waypoints between two airports, and the SID, airway and
// STAR plan the example and the benchmark fly.
#include "RoutePlanFixture.h"

#include "fmgs/route/example/SamplePlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks that plans assembled from the sample navigation databases come out with the expected
// names, kinds and controls. SetUp starts a route manager, and a failed start ends the test before
// its body runs. The first test loads the databases itself and inserts waypoints by index; the
// others hand a PlanRequest to sample_plan::Build and read the plan back through the fixture's
// Names and Kinds. A request that cannot be met must be refused with a reason in the error string.
struct SampleDatabasePlan : RoutePlanFixture {
    void SetUp() override { ASSERT_TRUE(Start(0)); }
};

TEST_F(SampleDatabasePlan, DatabaseWaypointsBetweenTheAirportsBringTheirDiscontinuities)
{
    // Airports, navigation data and fixes are loaded before anything is inserted, because the
    // insertions below look their waypoints up by ident.
    ASSERT_TRUE(route->GetAirportManager().ReadDataBase(OSTREL_NAVDATA "/airports.dat"));
    ASSERT_TRUE(route->ReadNavDataBase(OSTREL_NAVDATA));
    ASSERT_TRUE(route->ReadFixDataBase(OSTREL_NAVDATA "/fixes.dat"));
    ASSERT_TRUE(route->AddOriginWayPoint("LFBO"));
    ASSERT_TRUE(route->AddDestinationWayPoint("LFMN", 1));
    ASSERT_EQ(Names(), "LFBO LFMN ");

    struct Step {
        int slot;
        const char* ident;
        const char* names;  // after the insertion
    };
    // At slot 1 no discontinuity; later a database waypoint is followed by
    // one unless it goes in front of one already there.
    const Step steps[] = {
        {1, "TOU", "LFBO TOU LFMN "},
        {2, "GAI", "LFBO TOU GAI --- LFMN "},
        {3, "MEN", "LFBO TOU GAI MEN --- LFMN "},
        {5, "LUC", "LFBO TOU GAI MEN --- LUC LFMN "},
        {6, "POI", "LFBO TOU GAI MEN --- LUC POI --- LFMN "},
    };
    // The steps work on one growing plan, so their order matters and a step's expected names
    // include the insertions before it. LUC goes to slot 5 because the discontinuity already
    // occupies slot 4.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.ident);
        const int index = route->GetWayPointManager().GetFirstIndex(step.ident);
        ASSERT_GE(index, 0);
        const int before = route->GetNumberOfWayPoints();
        EXPECT_GT(route->InsertWayPoint(step.slot, index), 0);
        EXPECT_EQ(Names(), step.names);
        EXPECT_EQ(route->GetWayPoint(step.slot)->GetType(), STANDARD_WAYPOINT);
        // The plan may grow by more than one entry: GAI brings a discontinuity along and takes it
        // from three entries to five.
        EXPECT_GE(route->GetNumberOfWayPoints(), before + 1);
    }
    // The stored destination place has to move with the insertions; the finished plan has nine
    // entries, so it must be 8.
    EXPECT_EQ(route->GetDestinationWaypointPlace(), route->GetNumberOfWayPoints() - 1);
    EXPECT_EQ(route->GetWayPoint(route->GetNumberOfWayPoints() - 1)->GetType(), END_WAYPOINT);
}

// The example's flight: GAI5A out of runway 32L, UN871 and UM601, LUC8A in.
const sample_plan::PlanRequest kToulouseToNice{
    "LFBO", "LFMN", {"GAI5A", "32L", "GAI"}, {{"UN871", "GAI", "MEN"}, {"UM601", "MEN", "LUC"}},
    {"LUC8A", "22R", "LUC"}};

TEST_F(SampleDatabasePlan, ASidAirwaysAndAStarBetweenTheAirports)
{
    std::string error;
    ASSERT_TRUE(sample_plan::Build(*route, OSTREL_NAVDATA, kToulouseToNice, &error)) << error;
    // GAI ends the SID and LUC starts the STAR: the airways add only MEN.
    EXPECT_EQ(Names(), "LFBO 1600 TOU GAI MEN LUC LU LFMN ");
    // The origin airport itself counts as a SID waypoint. The fixes shared with the airways keep
    // the kind of their procedure, GAI that of the SID and LUC that of the STAR, which leaves MEN
    // as the one standard waypoint.
    EXPECT_EQ(Kinds(), (std::vector<int>{SID_WAYPOINT, SID_WAYPOINT, SID_WAYPOINT, SID_WAYPOINT, STANDARD_WAYPOINT,
                                         STAR_WAYPOINT, STAR_WAYPOINT, END_WAYPOINT}));
    EXPECT_FALSE(route->IsTemporaryPlan());
    // The climb leg and the direct-to leg of the SID keep their controls.
    EXPECT_TRUE(route->GetWayPoint(1)->IsAltCtl());
    EXPECT_EQ(route->GetWayPoint(1)->GetAltCtlFeet(), 1600);
    EXPECT_TRUE(route->GetWayPoint(2)->IsTurnCtl());
    EXPECT_NEAR(route->GetWayPoint(4)->GetLatitude(), 44.6083, 1e-9);
    EXPECT_EQ(route->GetDestinationWaypointPlace(), 7);
}

TEST_F(SampleDatabasePlan, TheBenchmarkCircuitIsFilledToItsSize)
{
    // The second hop returns to the fix where the first began, so the pair can be flown repeatedly
    // to fill the plan up to the 200 waypoints asked for.
    const sample_plan::PlanRequest circuit{
        "LFBO", "LFBO", {"MEN6A", "32L", "MEN"}, {{"UM601", "MEN", "SZA"}, {"UM601", "SZA", "MEN"}},
        {"GAI7N", "32L", "GAI"}, 200};
    std::string error;
    ASSERT_TRUE(sample_plan::Build(*route, OSTREL_NAVDATA, circuit, &error)) << error;
    ASSERT_EQ(route->GetNumberOfWayPoints(), 200);
    const std::string names = Names();
    EXPECT_EQ(names.substr(0, 36), "LFBO 1600 HDG020 GAI MEN LUC SZA LUC");
    EXPECT_EQ(names.substr(names.size() - 25), "SZA LUC MEN GAI TOU LFBO ");
    const std::vector<int> kinds = Kinds();
    // With the single end waypoint checked below, the counts cover the whole plan: 5 + 191 + 3 + 1
    // = 200.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), SID_WAYPOINT), 5);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), STANDARD_WAYPOINT), 191);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), STAR_WAYPOINT), 3);
    EXPECT_EQ(kinds.back(), END_WAYPOINT);
}

TEST_F(SampleDatabasePlan, WhatTheDatabasesDoNotHoldIsRefusedWithItsReason)
{
    struct Case {
        const char* name;
        sample_plan::PlanRequest request;
        const char* error;  // part of the reason
    };
    const sample_plan::PlanRequest& good = kToulouseToNice;
    // Each case spoils one part of the request that builds in the test above, so a refusal can be
    // traced to that part.
    const Case cases[] = {
        {"unknown origin", {"ZZZZ", "LFMN", good.sid, good.hops, good.star}, "ZZZZ"},
        {"unknown destination", {"LFBO", "ZZZZ", good.sid, good.hops, good.star}, "ZZZZ"},
        {"SID of another runway", {"LFBO", "LFMN", {"GAI5A", "14R", "GAI"}, good.hops, good.star}, "GAI5A"},
        {"unknown SID transition", {"LFBO", "LFMN", {"GAI5A", "32L", "MEN"}, good.hops, good.star}, "GAI5A.MEN"},
        {"unknown STAR", {"LFBO", "LFMN", good.sid, good.hops, {"XYZ1A", "22R", "LUC"}}, "XYZ1A"},
        {"fix not on the airway", {"LFBO", "LFMN", good.sid, {{"UN871", "GAI", "SZA"}}, good.star}, ""},
        {"a single fix", {"LFBO", "LFMN", good.sid, {{"UN871", "GAI", "GAI"}}, good.star}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager for each case keeps whatever a refused build left behind from influencing
        // the next one.
        ASSERT_TRUE(NewManager());
        std::string error;
        EXPECT_FALSE(sample_plan::Build(*route, OSTREL_NAVDATA, c.request, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
