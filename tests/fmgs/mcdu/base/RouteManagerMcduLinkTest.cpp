// A base page bound through the route link to a real plan: what the crew
// types on the MCDU ends up in the plan.
#include "fmgs/route/AlternatePlanFixture.h"
#include "fmgs/route/RoutePlanFixture.h"
#include "fmgs/mcdu/base/McduPageFixture.h"
#include "fmgs/route/RouteManagerMcduLink.h"
#include "navdb/CRunwayManager.h"
#include "support/GenericSimBuilder.h"
#include "support/ScratchFile.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr double kFeet = 0.3048;
// A nautical mile of 1852 m per hour of 3600 s, in m/s; 250 kt comes to about 128.6.
constexpr double kKnot = 1852.0 / 3600.0;

// O A B C DEST along 45 N, two degrees of longitude apart.
struct McduRoutePlan : RoutePlanFixture {
    std::unique_ptr<GenericSimBlock> shm = GenericSimBuilder::NewBlock();
    RouteManagerMcduLink link{*route};
    FakePerfLink perfLink;
    CAirportManager airports;
    CRunwayManager runways;
    TestPage mcdu;
    char reasons[501] = {};

    void SetUp() override
    {
        RoutePlanFixture::SetUp();
        // The entry counters are static and would carry over from earlier tests. Starting them at
        // zero is what makes names such as PD01 and PBD01 predictable.
        const std::int32_t none[CMcduBasePage::kNameKinds] = {};
        CMcduBasePage::SetEntryCounters(none);
        BuildPlan();
        page->debugTextBuffer = reasons;
        ASSERT_TRUE(mcdu.Initialise(shm.get(), McduPageLinks{0, 0, page.get(), &route->GetWayPointManager(), &airports,
                                                             &runways, &link, &perfLink}));
    }

    // Kept apart from SetUp so that a test can restore the plan between its cases.
    void BuildPlan()
    {
        Build({{"O", 45.0, 0.0},
               {"A", 45.0, 2.0},
               {"B", 45.0, 4.0},
               {"C", 45.0, 6.0},
               {"DEST", 45.0, 8.0, END_WAYPOINT}});
    }

    // Joins the slot names in order with a blank after each one, the last included, so the
    // expected strings end in a blank.
    std::string Names()
    {
        std::string names;
        for (int s = 0; s < route->GetNumberOfWayPoints(); ++s)
            names += std::string(route->GetNameAtSlot(s)) + " ";
        return names;
    }
    // The length is bounded by the buffer, so the text is read correctly even if it fills all 500
    // characters.
    std::string Reason() const { return std::string(reasons, strnlen(reasons, 500)); }
};

}  // namespace

TEST_F(McduRoutePlan, CrossingEntryPutsItsPointsOnTheLegsTheyCross)
{
    // The entry reads as first meridian, step and count: 5 E and 5 + 2 = 7 E. They fall on the
    // legs B to C (4 to 6 E) and C to DEST (6 to 8 E), which puts them in slots 3 and 5.
    mcdu.ReadXingPointEntry("E005/2/2");
    EXPECT_EQ(Names(), "O A B E005 C E007 DEST ");
    EXPECT_NE(Reason().find("2 Waypoints added"), std::string::npos) << Reason();
    // A mile of longitude is wider in degrees away from the equator: 2 NM is 2 / 60 degree of
    // latitude, and divided by cos 45 about 0.047 degree of longitude.
    const double tolerance = 2.0 / 60.0 / std::cos(45.0 * M_PI / 180.0);  // 2 NM
    EXPECT_NEAR(At(3).GetLongitude(), 5.0, tolerance);
    EXPECT_NEAR(At(5).GetLongitude(), 7.0, tolerance);
    EXPECT_EQ(At(3).GetType(), XING_WAYPOINT);

    // A new entry takes the points of the one before away.
    mcdu.ReadXingPointEntry("E007/1/1");
    EXPECT_EQ(Names(), "O A B C E007 DEST ");
}

TEST_F(McduRoutePlan, ConstraintEntriesReachTheWaypointOfTheSlot)
{
    struct Case {
        const char* entry;
        bool applied;
        double altitude;  // m, 0 when untouched
        wpt_alt_constraint constraint;
        double speed;     // m/s or Mach, 0 when untouched
    };
    // The sign picks the constraint: none for at, plus for at or above, minus for at or below.
    // Three digits are read as a flight level, so 080 means 8000 ft, and a number without a slash
    // is a speed, or a Mach number when it starts with a point.
    const Case cases[] = {
        {"/FL120", true, 12000 * kFeet, AT_ALT, 0},
        {"/+5000", true, 5000 * kFeet, ABOVE_ALT, 0},
        {"/-080", true, 8000 * kFeet, BELOW_ALT, 0},
        {"250/FL100", true, 10000 * kFeet, SPD_AT_ALT, 250 * kKnot},
        {"280", true, 0, SPD_CSTR, 280 * kKnot},
        {".78", true, 0, SPD_CSTR, 0.78},
        {"/FL450", false, 0, NO_CSTR, 0},
        {"ABC", false, 0, NO_CSTR, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Rebuilding removes the constraint of the case before; otherwise a refused entry would
        // find the old one and fail.
        route->ClearFlightPlan();
        BuildPlan();
        const int slot = route->FindSlotByName("B");
        ASSERT_GT(slot, 0);
        mcdu.SetScratchPad(c.entry);
        EXPECT_EQ(mcdu.ApplySpdAltConstraint(0, slot), c.applied);
        const CWayPoint& b = At(slot);
        EXPECT_EQ(b.GetCstrType(), c.constraint);
        if (c.altitude > 0) {
            EXPECT_NEAR(b.GetTgtAlt(), c.altitude, 0.01);
        }
        EXPECT_NEAR(b.GetSpdCstr(), c.speed, 1e-3);
        // The neighbouring waypoint must stay free, which shows that the entry went to the given
        // slot only.
        EXPECT_EQ(At(slot - 1).GetCstrType(), NO_CSTR);
    }
}

TEST_F(McduRoutePlan, PlaceLookupsAndGeneratedWaypoints)
{
    waypoint found{};
    ASSERT_TRUE(mcdu.FindPlanWaypointAsPlace("A", found));
    EXPECT_EQ(std::string(found.ident), "A");
    EXPECT_DOUBLE_EQ(found.longitude, 2.0);
    EXPECT_FALSE(mcdu.FindPlanWaypointAsPlace("NOWHERE", found));

    // Place/distance: 60 NM along from A.
    McduPlaceEntry entry{};
    std::strcpy(entry.place, "A");
    // At 45 N the two degrees from A to B are about 2 * 60 * cos 45 = 85 NM, so a point 60 NM on
    // lies before B, near 3.4 E.
    entry.distance = 60 * 1852.0;
    ASSERT_TRUE(mcdu.InsertPdWaypoint(2, entry, false));
    const int pd = route->FindSlotByName("PD01");
    ASSERT_GT(pd, 0);
    EXPECT_GT(At(pd).GetLongitude(), 2.0);
    EXPECT_LT(At(pd).GetLongitude(), 4.0);

    // Place/bearing/distance from a plan waypoint: 30 NM east of B, as a temporary point.
    McduPlaceEntry pbd{};
    std::strcpy(pbd.place, "B");
    pbd.bearing = 90.0;
    pbd.distance = 30 * 1852.0;
    const int before = route->GetNumberOfWayPoints();
    ASSERT_TRUE(mcdu.InsertPbdFromPlace(1, route->FindSlotByName("DEST"), "B", pbd));
    EXPECT_EQ(route->GetNumberOfWayPoints(), before + 1);
    const int at = route->FindSlotByName("PBD01");
    ASSERT_GT(at, 0);
    // Due east from B follows a great circle and not the parallel, so the latitude is compared
    // with a margin.
    EXPECT_NEAR(At(at).GetLatitude(), 45.0, 0.2);
    EXPECT_GT(At(at).GetLongitude(), 4.0);

    // A place that is found but whose point the plan refuses (a slot past
    // its end), and one that is not found: each says why, nothing is added.
    const struct {
        const char* place;
        int slot;
        const char* posted;
    } refused[] = {
        {"B", CRouteManager::kMaxWayPoints + 5, "NOT ALLOWED"},
        {"NOWHERE", 1, "NOWHERE NOT IN DATA BASE"},
        {"", 1, " NOT IN DATA BASE"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.place);
        // Both message stores are emptied, or the text of the previous case could be taken for
        // that of this one.
        page->typeOneMessage[0] = {};
        page->mcduMessage[0] = {};
        EXPECT_FALSE(mcdu.InsertPbdFromPlace(1, c.slot, c.place, pbd));
        EXPECT_EQ(route->GetNumberOfWayPoints(), before + 1);
        const auto& typeOne = page->typeOneMessage[0];
        // A refusal can show up in three places, looked at in this order: the NOT ALLOWED flag,
        // which carries no text, then a pending type one text, then the ordinary MCDU message.
        const std::string posted = typeOne.notAllowed != 0 ? "NOT ALLOWED"
                                   : typeOne.textPending != 0
                                       ? std::string(typeOne.text, strnlen(typeOne.text, sizeof typeOne.text))
                                       : std::string(page->mcduMessage[0].text);
        EXPECT_EQ(posted, c.posted);
    }
    // No place has an empty name.
    for (const char* empty : {"", "   "}) {
        EXPECT_FALSE(mcdu.FindPlanWaypointAsPlace(empty, found)) << '"' << empty << '"';
        EXPECT_FALSE(mcdu.FindAirportAsPlace(empty, found)) << '"' << empty << '"';
    }
}

TEST_F(McduRoutePlan, NewDestinationReplacesTheRestOfThePlan)
{
    ScratchFile file{"mcdu_link_airports_", "", ".dat"};
    file.Write("Test airports\n"
               "ZZZZ 0.0 0.0 0 ;UNUSED\n"
               "LFML 43.4 5.2 70 ;SOUTH\n");
    // The airport data is static and shared by all managers, so it is emptied before the file is
    // read and again once the new destination is applied.
    CAirportManager::ClearDataBase();
    ASSERT_TRUE(airports.ReadDataBase(file.name.c_str()));
    page->toWaypointSlot = 1;

    // The entry alone only puts a discontinuity after the TO waypoint in slot 1, A. The old rest B
    // C DEST stays until ApplyNewDestination drops it and appends the airport.
    ASSERT_TRUE(mcdu.NewDestinationEntry("LFML"));
    EXPECT_EQ(Names(), "O A --- B C DEST ");
    mcdu.ApplyNewDestination(0);
    // Done ahead of the checks, so a failing assertion below cannot leave this airport behind for
    // other tests.
    CAirportManager::ClearDataBase();

    EXPECT_EQ(Names(), "O A --- LFML ");
    const CWayPoint* destination = route->GetDestinationWaypoint();
    ASSERT_NE(destination, nullptr);
    EXPECT_NEAR(destination->GetLatitude(), 43.4, 1e-9);
    EXPECT_STREQ(page->toIdent, "LFML");
}

// The plan already has a waypoint named DEST, but the line depends on the separate destination
// record; its ident is what row 5 shows.
TEST_F(McduRoutePlan, DestinationLineNeedsTheDestinationRecord)
{
    EXPECT_FALSE(mcdu.ShowDestTimeDistEfob());

    waypoint destination{};
    std::strcpy(destination.ident, "LFML");
    route->SetDestinationData(destination);
    EXPECT_TRUE(mcdu.ShowDestTimeDistEfob());
    EXPECT_EQ(mcdu_dump::DataLine(shm.get(), 0, 5).substr(0, 4), "LFML");
}

namespace {

// O A B DEST --- | DEST R1 ALTN -- END OF, with a base page on the plan.
struct McduAlternatePlan : AlternatePlanFixture {
    std::unique_ptr<GenericSimBlock> shm = GenericSimBuilder::NewBlock();
    std::unique_ptr<RouteManagerMcduLink> link;  // bound once the fixture has made its route manager
    FakePerfLink perfLink;
    CAirportManager airports;
    CRunwayManager runways;
    TestPage mcdu;

    void SetUp() override
    {
        // The base SetUp has to run first, since the link takes a reference to the route manager
        // it creates.
        AlternatePlanFixture::SetUp();
        link = std::make_unique<RouteManagerMcduLink>(*route);
        Build({{STANDARD_WAYPOINT, "O"},
               {STANDARD_WAYPOINT, "A"},
               {STANDARD_WAYPOINT, "B"},
               {END_WAYPOINT, "DEST"},
               {END_OF_ROUTE_WAYPOINT, "---"},
               {ALTN_ORIGIN_WAYPOINT, "DEST"},
               {ALTERNATE_ROUTE_WAYPOINT, "R1"},
               {ALTERNATE_WAYPOINT, "ALTN"},
               {END_OF_ALTN_RTE_WPT, "-- END OF"}});
        ASSERT_TRUE(mcdu.Initialise(shm.get(), McduPageLinks{0, 0, page.get(), &route->GetWayPointManager(),
                                                             &airports, &runways, link.get(), &perfLink}));
    }
};

}  // namespace

TEST_F(McduAlternatePlan, EnabledAlternateBecomesTheDestinationOnReset)
{
    // Without the available flag the call is refused and the plan stays as it was.
    EXPECT_FALSE(mcdu.EnableAlternate(1));  // no alternate offered yet
    EXPECT_EQ(Names(), "O A B DEST --- DEST R1 ALTN -- END OF ");

    page->alternateAvailable = 1;
    ASSERT_TRUE(mcdu.EnableAlternate(1));
    // The alternate part, from its own DEST to ALTN, is copied in after A and closed with a
    // discontinuity. The former route and the original alternate remain behind it until the reset.
    EXPECT_EQ(Names(), "O A DEST R1 ALTN --- B DEST --- DEST R1 ALTN -- END OF ");

    mcdu.ResetAlternateData();
    // The reset cuts off all that follows the first discontinuity. ALTN also changes its kind, so
    // no alternate waypoint is left and the destination lookup finds it.
    EXPECT_EQ(Names(), "O A DEST R1 ALTN --- ");
    EXPECT_EQ(CountOfKind(ALTERNATE_WAYPOINT), 0);
    ASSERT_NE(route->GetDestinationWaypoint(), nullptr);
    EXPECT_STREQ(route->GetDestinationWaypoint()->Record().ident, "ALTN");
}
