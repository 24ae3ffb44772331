// A base page bound through the route and performance links to a real plan:
// the F-PLN altitude column and the EFOB line show what the plan holds.
#include "support/GenericSimBuilder.h"

#include "fmgs/perf/PerfPlanFixture.h"
#include "fmgs/mcdu/base/McduPageFixture.h"
#include "fmgs/perf/PerformanceMcduLink.h"
#include "fmgs/route/RouteManagerMcduLink.h"
#include "navdb/CRunwayManager.h"

#include <cstring>
#include <string>

namespace {

constexpr double kFeet = 0.3048;

// Joins a performance plan to a page through both links. The links hold on to the fixture's route,
// and the page is declared last, so it is destroyed before the block, links and managers it was
// given.
struct McduPerfPlan : PerfPlanFixture {
    std::unique_ptr<GenericSimBlock> shm = GenericSimBuilder::NewBlock();
    RouteManagerMcduLink routeLink{*route};
    PerformanceMcduLink perfLink{*route};
    CAirportManager airports;
    CRunwayManager runways;
    TestPage mcdu;

    void SetUp() override
    {
        PerfPlanFixture::SetUp();
        // The factor is static and outlives a page, so it is set here for each test; with 1.0 the
        // fuel cases can be read directly in kilograms.
        CMcduBasePage::SetWeightUnitFactor(1.0);
        ASSERT_TRUE(mcdu.Initialise(shm.get(), McduPageLinks{0, 0, page.get(), &route->GetWayPointManager(),
                                                             &airports, &runways, &routeLink, &perfLink}));
    }

    waypoint Record(const char* ident)
    {
        waypoint record{};
        const int uniqueId = route->FindUniqueIdByName(ident);
        EXPECT_TRUE(route->AcquireWayPoint(record, uniqueId)) << ident;
        return record;
    }
    // Gives a reference into the plan itself, unlike the copy from Record, so setters on it change
    // what the links read. The ident must be in the plan.
    CWayPoint& Point(const char* ident) { return *route->GetWayPoint(route->FindSlotByName(ident)); }
};

}  // namespace

TEST_F(McduPerfPlan, AltitudeColumnShowsTheConstraintElseThePrediction)
{
    Point("ALPHA").SetEstAlt(9000 * kFeet);
    Point("BRAVO").SetEstAlt(25000 * kFeet);
    mcdu.SetScratchPad("/FL120");
    ASSERT_TRUE(mcdu.ApplySpdAltConstraint(0, route->FindSlotByName("BRAVO")));
    // Set again after the entry, so the two surely differ: FL250 would appear if the prediction
    // were chosen over the constraint.
    Point("BRAVO").SetEstAlt(25000 * kFeet);  // the prediction misses the constraint

    EXPECT_TRUE(perfLink.HasAltitudeConstraint(Record("BRAVO").uniqueId));
    EXPECT_FALSE(perfLink.HasAltitudeConstraint(Record("ALPHA").uniqueId));
    EXPECT_FALSE(perfLink.HasAltitudeConstraint(-1));

    // The transition altitude selects the format: 9000 ft is above 5000 ft and shows as FL090, but
    // below 10000 ft it shows as feet, padded to five characters.
    const double transition = 5000 * kFeet;
    EXPECT_EQ(std::string(mcdu.FormatWaypointAltitudeWith(Record("BRAVO"), transition)), "FL120");
    EXPECT_EQ(std::string(mcdu.FormatWaypointAltitudeWith(Record("ALPHA"), transition)), "FL090");
    EXPECT_EQ(std::string(mcdu.FormatWaypointAltitudeWith(Record("ALPHA"), 10000 * kFeet)), " 9000");

    waypoint gone{};
    gone.uniqueId = 9999;
    EXPECT_EQ(std::string(mcdu.FormatWaypointAltitudeWith(gone, transition)), "----");
}

TEST_F(McduPerfPlan, EfobLineShowsTheWaypointsFuel)
{
    struct Case {
        double efob;  // kg
        const char* shown;  // columns 19..24
    };
    // Fuel is shown in thousands: 5400 kg gives 5.4, while 12345 kg drops its decimal. Negative
    // fuel shows as 0.0, and 2000000 kg would be 2000 but stops at 999.
    const Case cases[] = {
        {5400.0, "5.4   "},
        {12345.0, "12    "},
        {-50.0, "0.0   "},
        {2000000.0, "999   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.efob);
        std::memset(shm->raw, 0, sizeof shm->raw);
        Point("BRAVO").SetEfob(c.efob);
        mcdu.ShowWaypointEfob(2, 19, false, Record("BRAVO"));
        EXPECT_EQ(mcdu_dump::DataLine(shm.get(), 0, 2).substr(19), c.shown);
    }

    // A waypoint the plan no longer holds shows nothing.
    std::memset(shm->raw, 0, sizeof shm->raw);
    // The ident stays BRAVO and only the id is changed, so the blank line proves that the plan is
    // searched by id.
    waypoint gone = Record("BRAVO");
    gone.uniqueId = 9999;
    mcdu.ShowWaypointEfob(2, 19, false, gone);
    EXPECT_EQ(mcdu_dump::DataLine(shm.get(), 0, 2), std::string(25, ' '));
}
