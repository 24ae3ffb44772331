/*
 * Drives the lateral revision page one Update(key, text, id) call per frame over a plan of two or
 * three waypoints, and checks the page id it returns, the lines it draws and what it changes in
 * the plan. Key 0 is a frame with nothing pressed; a held key acts once until such a frame
 * releases it, so the tests start with one. Getting the page's own id back means staying on it.
 * The second fixture adds station databases, so that a typed name can be ambiguous.
 */
#include "mcdu/fpln/StandardLatRevPage.h"

#include "FplnFixture.h"
#include "PlanPageFixture.h"

#include "fmgs/perf/PerformanceMcduLink.h"
#include "fmgs/route/RouteManagerMcduLink.h"

namespace {

constexpr int kId = CStandardLatRevPage::kActivePageId;
constexpr int kSecId = CStandardLatRevPage::kSecondaryPageId;

struct StandardLatRevTest : PlanPageFixture {
    CStandardLatRevPage latRev;

    void SetUp() override
    {
        PlanPageFixture::SetUp();
        Attach(latRev);
        Build({{"AAA", 10.0, 20.0}, {"BBB", 11.0, 20.0}, {"CCC", 12.0, 20.0}});
        // Slot 1 is BBB, so an inserted waypoint must land in slot 2 and push CCC to slot 3.
        fmc->lateralRevisionSlot = 1;
    }
};

TEST_F(StandardLatRevTest, ScreenShowsTheRevisedWaypointAndItsPrompts)
{
    latRev.Update(0, "", kId);
    EXPECT_EQ(Title(), "     LAT REV FROM BBB    ");
    EXPECT_EQ(Label(0), "    11^00.0N 020^00.0E   ");
    EXPECT_EQ(Data(2), "<HOLD            [     ] ");
    EXPECT_EQ(Data(4), "                AIRWAYS> ");
    EXPECT_EQ(Data(5), "<RETURN                  ");
    EXPECT_EQ(Data(1).substr(8, 16), "[   ]^/[ ]^/[ ] ");
}

TEST_F(StandardLatRevTest, LinkKeysLeadToThePagesOfTheirPlan)
{
    struct Case {
        bool secondary;
        int key;
        int expected;
    } cases[] = {
        {false, 3, 67}, {false, 6, 26}, {false, 11, 43}, {false, 1, kId}, {false, 7, kId},
        {true, 3, 89},  {true, 11, 104},
        {true, 6, 78},  // RETURN of the secondary plan goes to its F-PLN
    };
    for (const Case& c : cases) {
        CStandardLatRevPage page;
        Attach(page, c.secondary);
        const int id = c.secondary ? kSecId : kId;
        page.Update(0, "", id);
        EXPECT_EQ(page.Update(c.key, "", id), c.expected) << c.key << " sec " << c.secondary;
        // The key is still down on this frame, so it must not lead away a second time.
        EXPECT_EQ(page.Update(c.key, "", id), id) << "held " << c.key;
    }
}

TEST_F(StandardLatRevTest, LatLongNextWaypointIsInsertedAfterTheRevisedOne)
{
    // 1030.0N is 10 degrees 30 minutes, hence 10.5. The active plan takes the point as temporary
    // with an insert pending; the secondary plan takes it as a standard waypoint at once.
    struct Case {
        bool secondary;
        const char* entry;
        int expected;
        int kind;
        int pending;
        double latitude;
    } cases[] = {
        {false, "1030.0N/02000.0E", 26, TEMPORAY_WAYPOINT, 1, 10.5},
        {true, "1030.0N/02000.0E", 78, STANDARD_WAYPOINT, 0, 10.5},
        {false, "0000.0N/02000.0E", 26, TEMPORAY_WAYPOINT, 1, 0.0},  // on the equator
    };
    for (const Case& c : cases) {
        plan->ClearFlightPlan();
        Build({{"AAA", 10.0, 20.0}, {"BBB", 11.0, 20.0}, {"CCC", 12.0, 20.0}});
        // An active case leaves 1 here, which the secondary case would find instead of its 0.
        fmc->airwayInsertPending = 0;
        CStandardLatRevPage page;
        Attach(page, c.secondary);
        const int id = c.secondary ? kSecId : kId;
        page.Update(0, "", id);
        EXPECT_EQ(page.Update(9, c.entry, id), c.expected) << c.entry;
        EXPECT_EQ(NameAt(2).substr(0, 2), "LL") << c.entry;
        EXPECT_EQ(KindAt(2), c.kind) << c.entry;
        EXPECT_EQ(NameAt(3), "CCC");
        EXPECT_EQ(fmc->airwayInsertPending, c.pending);
        waypoint record{};
        // The record starts zeroed, so in the equator case this result is what shows that latitude
        // 0.0 was read from the plan.
        ASSERT_TRUE(plan->GetWayPointData(2, record));
        EXPECT_DOUBLE_EQ(record.latitude, c.latitude);
    }
}

TEST_F(StandardLatRevTest, OtherNextWaypointEntriesThatInsertNothingLeaveThePage)
{
    struct Case {
        const char* entry;
        const char* message;
    } cases[] = {
        {"AAA/090-BBB/180", "FCN NOT AVAILABLE"},
        {"A/B/C/D", "FORMAT ERROR"},
    };
    for (const Case& c : cases) {
        fmc->typeOneMessage[0] = {};
        fmc->mcduMessage[0] = {};
        // Releases key 9 from the previous case; without this frame the next press would count as
        // held.
        latRev.Update(0, "", kId);
        EXPECT_EQ(latRev.Update(9, c.entry, kId), kId) << c.entry;
        EXPECT_EQ(Message(), c.message) << c.entry;
        EXPECT_EQ(plan->GetNumberOfWayPoints(), 3);
    }
}

TEST_F(StandardLatRevTest, HeldXingKeyReadsTheEntryOnce)
{
    latRev.Update(0, "", kId);
    latRev.Update(8, "N45/1/3", kId);
    latRev.Update(8, "N45/1/3", kId);
    EXPECT_EQ(route.xings.size(), 1u);
    // After the release the same text is a new entry, and it is added again rather than matched
    // with the first.
    latRev.Update(0, "", kId);
    latRev.Update(8, "N45/1/3", kId);
    EXPECT_EQ(route.xings.size(), 2u);
}

// With the folder's databases, where "DUP" names two stations.
struct StandardLatRevDuplicates : FplnFixture {
    // The links are bound while the fixture is constructed, before SetUp, so the base must already
    // hold its route by then.
    RouteManagerMcduLink routeLink{*route};
    PerformanceMcduLink perfLink{*route};
    CStandardLatRevPage latRev;

    void SetUp() override
    {
        FplnFixture::SetUp();
        Build({{"AAAA", 45.0, 0.0}, {"BBBB", 46.0, 1.0}});
        const McduPageLinks links{0,          0,          fmc.get(), &NavAids(), &route->GetAirportManager(),
                                  reinterpret_cast<CRunwayManager*>(0x20), &routeLink, &perfLink};
        ASSERT_TRUE(latRev.Initialise(shm.get(), links));
        latRev.SetPlanManagers(route.get(), nullptr);
        fmc->lateralRevisionSlot = 0;
    }
};

TEST_F(StandardLatRevDuplicates, AmbiguousNameGoesThroughDuplicateNamesThenToFplnAsTemporary)
{
    latRev.Update(0, "", kId);
    // Nothing is inserted yet: the choice of station is drawn on the next frame, under the same
    // page id.
    EXPECT_EQ(latRev.Update(9, "DUP", kId), kId);
    EXPECT_EQ(latRev.Update(0, "", kId), kId);
    EXPECT_EQ(Title(), "     DUPLICATE NAMES     ");
    EXPECT_EQ(Names(), "AAAA BBBB ");

    // Key 1 picks the first station listed, which goes in after slot 0.
    EXPECT_EQ(latRev.Update(1, "", kId), 26);
    EXPECT_EQ(Names(), "AAAA DUP BBBB ");
    EXPECT_EQ(route->GetWayPoint(1)->GetType(), TEMPORAY_WAYPOINT);
    EXPECT_EQ(fmc->airwayInsertPending, 1);
}

TEST_F(StandardLatRevDuplicates, ReturnFromDuplicateNamesInsertsNothingAndStays)
{
    latRev.Update(0, "", kId);
    latRev.Update(9, "DUP", kId);
    latRev.Update(0, "", kId);
    EXPECT_EQ(latRev.Update(6, "", kId), kId);
    EXPECT_EQ(Names(), "AAAA BBBB ");
    latRev.Update(0, "", kId);
    EXPECT_EQ(Title(), "     LAT REV FROM AAAA   ");
}

TEST_F(StandardLatRevDuplicates, UniqueNameIsInsertedAtOnce)
{
    latRev.Update(0, "", kId);
    EXPECT_EQ(latRev.Update(9, "ONE", kId), 26);
    EXPECT_EQ(Names(), "AAAA ONE BBBB ");
    EXPECT_EQ(route->GetWayPoint(1)->GetType(), TEMPORAY_WAYPOINT);
}

}  // namespace
