/*
 * Drives the lateral revision page over small plans and reads back the plan, the page record and
 * the screen. A test usually sends one frame without a key, which lets the page take up the
 * waypoint at lateralRevisionSlot, then a key with the scratchpad text; Update returns the page to
 * show next. Three fixtures share this pattern: a plain three-point plan, a plan with databases in
 * which a name is ambiguous, and one with an airways file and airports. On the active plan an
 * insertion is temporary and sets a pending flag, while the secondary plan takes it directly.
 */
#include "fmgs/mcdu/fpln/StandardLatRevPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "FplnFixture.h"
#include "PlanPageFixture.h"

#include "fmgs/perf/PerformanceMcduLink.h"
#include "fmgs/route/RouteManagerMcduLink.h"
#include "foundation/GeoFunctions.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "shm/GenericSimLayout.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using namespace McduKey;

constexpr int kId = McduPageId::kStandardLatRev;
constexpr int kSecId = McduPageId::kSecStandardLatRev;

struct StandardLatRevTest : PlanPageFixture {
    CStandardLatRevPage latRev;

    void SetUp() override
    {
        PlanPageFixture::SetUp();
        Attach(latRev);
        Build({{"AAA", 10.0, 20.0}, {"BBB", 11.0, 20.0}, {"CCC", 12.0, 20.0}});
        // Slot 1 is BBB, so there is a waypoint on either side of the revised one.
        fmc->lateralRevisionSlot = 1;
    }
};

TEST_F(StandardLatRevTest, ScreenShowsTheRevisedWaypointAndItsPrompts)
{
    latRev.Update(kNoKey, "", kId);
    EXPECT_EQ(Title(), "     LAT REV FROM BBB    ");
    EXPECT_EQ(Label(0), "    11^00.0N 020^00.0E   ");
    EXPECT_EQ(Data(2), "<HOLD            [     ] ");
    EXPECT_EQ(Data(4), "                AIRWAYS> ");
    EXPECT_EQ(Data(5), "<RETURN                  ");
    EXPECT_EQ(Data(1).substr(8, 16), "[   ]^/[ ]^/[ ] ");
}

TEST_F(StandardLatRevTest, LinkKeysLeadToThePagesOfTheirPlan)
{
    // L1 and R1 are in the table as keys that stay on the page; the other rows check that each
    // plan leads to its own set of pages.
    struct Case {
        bool secondary;
        int key;
        int expected;
    } cases[] = {
        {false, kL3, McduPageId::kHold}, {false, kL6, McduPageId::kFlightPlan}, {false, kR5, McduPageId::kAirways},
        {false, kL1, kId}, {false, kR1, kId},
        {true, kL3, McduPageId::kSecHold},  {true, kR5, McduPageId::kSecAirways},
        {true, kL6, McduPageId::kSecFlightPlan},  // RETURN of the secondary plan goes to its F-PLN
    };
    for (const Case& c : cases) {
        // A new page for each row starts with no key held and can be attached to either plan.
        CStandardLatRevPage page;
        Attach(page, c.secondary);
        const int id = c.secondary ? kSecId : kId;
        page.Update(kNoKey, "", id);
        EXPECT_EQ(page.Update(c.key, "", id), c.expected) << c.key << " sec " << c.secondary;
        // The same key without a release in between counts as held, so the page answers with its
        // own id and does not link a second time.
        EXPECT_EQ(page.Update(c.key, "", id), id) << "held " << c.key;
    }
}

TEST_F(StandardLatRevTest, LatLongNextWaypointIsInsertedAfterTheRevisedOne)
{
    // 1030.0N is 10 degrees 30.0 minutes, hence latitude 10.5. The equator row makes sure that a
    // latitude of 0 is taken as a position and not as a missing one.
    struct Case {
        bool secondary;
        const char* entry;
        int expected;
        int kind;
        int pending;
        double latitude;
    } cases[] = {
        {false, "1030.0N/02000.0E", McduPageId::kFlightPlan, TEMPORAY_WAYPOINT, 1, 10.5},
        {true, "1030.0N/02000.0E", McduPageId::kSecFlightPlan, STANDARD_WAYPOINT, 0, 10.5},
        {false, "0000.0N/02000.0E", McduPageId::kFlightPlan, TEMPORAY_WAYPOINT, 1, 0.0},  // on the equator
    };
    for (const Case& c : cases) {
        // The row before has put a waypoint into the plan and may have set the pending flag, so
        // both are put back first.
        plan->ClearFlightPlan();
        Build({{"AAA", 10.0, 20.0}, {"BBB", 11.0, 20.0}, {"CCC", 12.0, 20.0}});
        fmc->airwayInsertPending = 0;
        CStandardLatRevPage page;
        Attach(page, c.secondary);
        const int id = c.secondary ? kSecId : kId;
        page.Update(kNoKey, "", id);
        EXPECT_EQ(page.Update(kR3, c.entry, id), c.expected) << c.entry;
        // Only the first two letters of the made-up name are checked. The new point takes slot 2,
        // behind BBB, and moves CCC to slot 3.
        EXPECT_EQ(NameAt(2).substr(0, 2), "LL") << c.entry;
        EXPECT_EQ(KindAt(2), c.kind) << c.entry;
        EXPECT_EQ(NameAt(3), "CCC");
        EXPECT_EQ(fmc->airwayInsertPending, c.pending);
        waypoint record{};
        ASSERT_TRUE(plan->GetWayPointData(2, record));
        EXPECT_DOUBLE_EQ(record.latitude, c.latitude);
    }
}

TEST_F(StandardLatRevTest, OtherNextWaypointEntriesThatInsertNothingLeaveThePage)
{
    // Both entries are refused with a message, one as a function that is not offered and one for
    // its form, and the plan keeps its three waypoints.
    struct Case {
        const char* entry;
        const char* message;
    } cases[] = {
        {"AAA/090-BBB/180", "FCN NOT AVAILABLE"},
        {"A/B/C/D", "FORMAT ERROR"},
    };
    for (const Case& c : cases) {
        // Message() looks at the type-one flags before the posted text, so a flag left from the
        // row before could hide this row's message.
        fmc->typeOneMessage[0] = {};
        fmc->mcduMessage[0] = {};
        latRev.Update(kNoKey, "", kId);
        EXPECT_EQ(latRev.Update(kR3, c.entry, kId), kId) << c.entry;
        EXPECT_EQ(Message(), c.message) << c.entry;
        EXPECT_EQ(plan->GetNumberOfWayPoints(), 3);
    }
}

// Two frames with the key down record one crossing; after a frame without a key the same entry
// counts again and makes it two.
TEST_F(StandardLatRevTest, HeldXingKeyReadsTheEntryOnce)
{
    latRev.Update(kNoKey, "", kId);
    latRev.Update(kR2, "N45/1/3", kId);
    latRev.Update(kR2, "N45/1/3", kId);
    EXPECT_EQ(route.xings.size(), 1u);
    latRev.Update(kNoKey, "", kId);
    latRev.Update(kR2, "N45/1/3", kId);
    EXPECT_EQ(route.xings.size(), 2u);
}

// With the folder's databases, where "DUP" names two stations.
struct StandardLatRevDuplicates : FplnFixture {
    // Both links bind the route while the fixture is constructed, so the base must have created it
    // by then and not only in its SetUp.
    RouteManagerMcduLink routeLink{*route};
    PerformanceMcduLink perfLink{*route};
    CStandardLatRevPage latRev;

    void SetUp() override
    {
        FplnFixture::SetUp();
        Build({{"AAAA", 45.0, 0.0}, {"BBBB", 46.0, 1.0}});
        // No object stands behind the runway manager's address, so a test on this fixture must not
        // take a path that reads runways.
        const McduPageLinks links{0,          0,          fmc.get(), &NavAids(), &route->GetAirportManager(),
                                  reinterpret_cast<CRunwayManager*>(0x20), &routeLink, &perfLink};
        ASSERT_TRUE(latRev.Initialise(shm.get(), links));
        latRev.SetPlanManagers(route.get(), nullptr);
        fmc->lateralRevisionSlot = 0;
    }
};

// The entry alone changes nothing: the page keeps its id, shows the list of stations on the next
// frame and inserts only when a line is chosen. L1 takes the first DUP and puts it behind AAAA,
// the revised waypoint at slot 0.
TEST_F(StandardLatRevDuplicates, AmbiguousNameGoesThroughDuplicateNamesThenToFplnAsTemporary)
{
    latRev.Update(kNoKey, "", kId);
    EXPECT_EQ(latRev.Update(kR3, "DUP", kId), kId);
    EXPECT_EQ(latRev.Update(kNoKey, "", kId), kId);
    EXPECT_EQ(Title(), "     DUPLICATE NAMES     ");
    EXPECT_EQ(Names(), "AAAA BBBB ");

    EXPECT_EQ(latRev.Update(kL1, "", kId), McduPageId::kFlightPlan);
    EXPECT_EQ(Names(), "AAAA DUP BBBB ");
    EXPECT_EQ(route->GetWayPoint(1)->GetType(), TEMPORAY_WAYPOINT);
    EXPECT_EQ(fmc->airwayInsertPending, 1);
}

TEST_F(StandardLatRevDuplicates, ReturnFromDuplicateNamesInsertsNothingAndStays)
{
    latRev.Update(kNoKey, "", kId);
    latRev.Update(kR3, "DUP", kId);
    latRev.Update(kNoKey, "", kId);
    // On the list L6 goes back to the revision and keeps the page id, whereas on the revision
    // itself it leads to the flight plan.
    EXPECT_EQ(latRev.Update(kL6, "", kId), kId);
    EXPECT_EQ(Names(), "AAAA BBBB ");
    latRev.Update(kNoKey, "", kId);
    EXPECT_EQ(Title(), "     LAT REV FROM AAAA   ");
}

TEST_F(StandardLatRevDuplicates, UniqueNameIsInsertedAtOnce)
{
    latRev.Update(kNoKey, "", kId);
    EXPECT_EQ(latRev.Update(kR3, "ONE", kId), McduPageId::kFlightPlan);
    EXPECT_EQ(Names(), "AAAA ONE BBBB ");
    EXPECT_EQ(route->GetWayPoint(1)->GetType(), TEMPORAY_WAYPOINT);
}

// The airway and new-destination operations over a plan P1-ZZZZ revised at
// P1, an airways file of its own (AW1 runs east from 45N 0E: P1 P2 P3 P4)
// and the sample airports.
struct StandardLatRevAirway : PlanPageFixture {
    CStandardLatRevPage latRev;
    std::filesystem::path folder;

    void SetUp() override
    {
        PlanPageFixture::SetUp();
        ASSERT_TRUE(airports.ReadDataBase(OSTREL_NAVDATA "/airports.dat"));
        folder = std::filesystem::temp_directory_path() /
                 ("latrev_airway_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        const std::string file = (folder / "airways.txt").string();
        // P1 and P4 have the same coordinates here as BuildFrom gives to a plan's first waypoint;
        // keep the two in step.
        std::ofstream(file, std::ios::binary) << "REGION,AIRWAY,SEQ,FIX,LATITUDE,LONGITUDE,MEA,MAA,DISTANCE,LEVEL\n"
                                                 "EUR,AW1,10,P1,45.0,0.0,FL195,FL660,0,h\n"
                                                 "EUR,AW1,20,P2,45.2,1.0,FL195,FL660,42,h\n"
                                                 "EUR,AW1,30,P3,45.4,2.0,FL195,FL660,42,h\n"
                                                 "EUR,AW1,40,P4,45.6,3.0,FL195,FL660,42,h\n";
        SafeStrCopy(reinterpret_cast<char*>(shm->raw + kGsAirwaysFile), file.c_str(), kGsSettingsSlotSize);
        Attach(latRev);
        BuildFrom("P1");
    }
    void TearDown() override
    {
        // The airports are cleared through the class, so they would otherwise stay loaded for the
        // tests that follow.
        CAirportManager::ClearDataBase();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // A plan from an AW1 fix to ZZZZ, revised at its first waypoint.
    void BuildFrom(const char* first)
    {
        plan->ClearFlightPlan();
        // The second character picks the position: P4 lies at 45.6N 3E, and any other name is put
        // at P1's place, 45N 0E. Call this with P1 or P4 only.
        const double longitude = first[1] == '4' ? 3.0 : 0.0;
        Build({{first, first[1] == '4' ? 45.6 : 45.0, longitude}, {"ZZZZ", 45.0, 5.0}});
        fmc->lateralRevisionSlot = 0;
        fmc->airwayInsertPending = 0;
    }
    // Each name is followed by a space, the last one too, which is why the expected texts end in
    // one.
    std::string Plan()
    {
        std::string names;
        for (int s = 0; s < plan->GetNumberOfWayPoints(); ++s)
            names += NameAt(s) + " ";
        return names;
    }
};

// The segment starts at the revised waypoint, which the plan holds already:
// only the fixes after it are inserted, in the airway's order either way.
TEST_F(StandardLatRevAirway, AirwaySegmentIsInsertedAfterTheRevisedWaypoint)
{
    struct Case {
        const char* from;
        const char* entry;
        bool inserted;
        int fixes;  // in the segment record, both ends included
        const char* plan;
    };
    // The fix count is one more than the number of waypoints inserted, as the revised waypoint is
    // part of the segment: AW1/P3 from P1 counts P1, P2 and P3 but adds only P2 and P3. A refused
    // entry leaves the count at 0.
    const Case cases[] = {
        {"P1", "AW1/P3", true, 3, "P1 P2 P3 ZZZZ "},
        {"P1", " AW1 / P2 ", true, 2, "P1 P2 ZZZZ "},  // spaces do not count
        {"P4", "AW1/P2", true, 3, "P4 P3 P2 ZZZZ "},   // against the airway's order
        {"P1", "AW9/P3", false, 0, "P1 ZZZZ "},        // no such airway
        {"P1", "AW1/Q2", false, 0, "P1 ZZZZ "},        // not a fix of the airway
        {"P1", "AW1P3", false, 0, "P1 ZZZZ "},         // no TO field
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        BuildFrom(c.from);
        // A new page for each row, so that a refused entry cannot show the segment of the row
        // before.
        CStandardLatRevPage page;
        Attach(page);
        // InsertAirway is called directly, without a key, so this frame is what lets the page take
        // up the revised waypoint first.
        page.Update(kNoKey, "", kId);
        EXPECT_EQ(page.InsertAirway(c.entry), c.inserted);
        EXPECT_EQ(page.GetSegmentFixCount(), c.fixes);
        EXPECT_EQ(Plan(), c.plan);
        EXPECT_EQ(fmc->airwayInsertPending, c.inserted ? 1 : 0);
        if (!c.inserted)
            continue;
        EXPECT_STREQ(page.GetAirwaySegment().name, "AW1");
        // The segment begins at the revised waypoint in either direction, so for AW1/P2 from P4
        // its first fix is P4.
        EXPECT_STREQ(page.GetAirwaySegment().fixes[0].ident, c.from);
        waypoint second{};
        ASSERT_TRUE(plan->GetWayPointData(1, second));
        EXPECT_STREQ(second.airway, "AW1");
    }
}

// The fixes go in just as on the active plan, but the pending flag stays 0, as there is nothing
// left to confirm.
TEST_F(StandardLatRevAirway, SecondaryPlanTakesTheAirwayWithoutATemporaryPlan)
{
    CStandardLatRevPage sec;
    Attach(sec, true);
    sec.Update(kNoKey, "", kSecId);
    EXPECT_TRUE(sec.InsertAirway("AW1/P2"));
    EXPECT_EQ(Plan(), "P1 P2 ZZZZ ");
    EXPECT_EQ(fmc->airwayInsertPending, 0);
}

TEST_F(StandardLatRevAirway, SlotBelowOneInsertsNothing)
{
    latRev.Update(kNoKey, "", kId);  // the page keeps P1
    // The slot changes after the page has taken up P1. From slot 0 the fixes would go in at slot
    // 1; from -1 they would land in front of the first waypoint, so the entry must be refused.
    fmc->lateralRevisionSlot = -1;
    EXPECT_FALSE(latRev.InsertAirway("AW1/P3"));
    EXPECT_EQ(Plan(), "P1 ZZZZ ");
    EXPECT_EQ(fmc->airwayInsertPending, 0);
}

TEST_F(StandardLatRevAirway, NewDestinationFollowsTheRevisedWaypoint)
{
    struct Case {
        const char* ident;
        bool taken;
        const char* message;
        const char* plan;
    };
    // An accepted airport is not in the plan yet: only a discontinuity goes in behind P1, and the
    // airport itself waits in the record's newDestination fields.
    const Case cases[] = {
        {"QQQQ", false, "NOT IN DATA BASE", "P1 ZZZZ "},
        {"LFBO", true, "", "P1 <disc> ZZZZ "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ident);
        BuildFrom("P1");
        // Messages and the pending flag stay in the record between rows, and both are compared
        // below.
        fmc->mcduMessage[0] = {};
        fmc->typeOneMessage[0] = {};
        fmc->newDestinationPending = 0;
        latRev.Update(kNoKey, "", kId);
        EXPECT_EQ(latRev.NewDestinationEntry(c.ident), c.taken);
        EXPECT_EQ(Message(), c.message);
        std::string names;
        for (int s = 0; s < plan->GetNumberOfWayPoints(); ++s)
            names += (KindAt(s) == DISC_WAYPOINT ? std::string("<disc>") : NameAt(s)) + " ";
        EXPECT_EQ(names, c.plan);
        EXPECT_EQ(fmc->newDestinationPending, c.taken ? 1 : 0);
        if (!c.taken)
            continue;
        const int index = airports.FindContaining("LFBO");
        AirportRecord lfbo{};
        ASSERT_TRUE(airports.GetAirport(index, &lfbo));
        EXPECT_EQ(fmc->newDestinationIndex, index);
        // The length is capped at 5, so the comparison does not depend on a terminator within
        // those characters.
        EXPECT_EQ(std::string(fmc->newDestinationIdent, strnlen(fmc->newDestinationIdent, 5)), "LFBO");
        // P1 keeps slot 0 and the discontinuity takes slot 1, so the new destination belongs at
        // slot 2, where ZZZZ stands now.
        EXPECT_EQ(fmc->newDestinationSlot, 2);
        EXPECT_EQ(fmc->newDestinationDiscontinuity, plan->GetUniqueIdAtSlot(1));
        EXPECT_DOUBLE_EQ(fmc->newDestinationPosition[0], lfbo.latitude);
        EXPECT_DOUBLE_EQ(fmc->newDestinationPosition[1], lfbo.longitude);
        // The aircraft sits at P1.
        const GeoPosition aircraft{0.0, 45.0};
        // GeoPosition takes the longitude first, while newDestinationPosition holds the latitude
        // first.
        const GeoPosition airport{lfbo.longitude, lfbo.latitude};
        // The distance is computed in metres and converted to nautical miles; the two may differ
        // by up to one mile.
        EXPECT_NEAR(fmc->newDestinationDistance, DistanceMetres(&aircraft, &airport) * kMetresToNm, 1.0);
    }
}

// 4R keeps its own rule: the new destination goes after the TO waypoint.
TEST_F(StandardLatRevAirway, NewDestKeyPutsItAfterTheToWaypoint)
{
    ASSERT_TRUE(latRev.InsertAirway("AW1/P3"));  // P1 P2 P3 ZZZZ
    // The TO waypoint is P3 while the revised one is still P1 at slot 0. Behind P3 the
    // discontinuity takes slot 3 and the destination slot 4; counted from P1 the result would be
    // 2.
    fmc->toWaypointSlot = 2;
    latRev.Update(kNoKey, "", kId);
    EXPECT_EQ(latRev.Update(kR4, "LFBO", kId), McduPageId::kFlightPlan);
    EXPECT_EQ(fmc->newDestinationSlot, 4);
}

}  // namespace
