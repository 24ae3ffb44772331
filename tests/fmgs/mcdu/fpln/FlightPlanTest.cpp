// The F-PLN page: its scrolling, title and prompts, the revision pages its
// keys lead to, and the insertions and deletions typed into the scratchpad.
#include "fmgs/mcdu/fpln/FlightPlan.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "FplnFixture.h"
#include "fmgs/perf/PerformanceMcduLink.h"
#include "fmgs/route/RouteManagerMcduLink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace McduKey;

struct FlightPlanPage : FplnFixture {
    RouteManagerMcduLink routeLink{*route};
    PerformanceMcduLink perfLink{*route};
    CRunwayManager* runways = reinterpret_cast<CRunwayManager*>(0x20);  // never called by this page
    CFlightPlanPage page;

    // The scroll index belongs to the MCDU side and not to one page object, so both sides are
    // reset through a temporary base page. Without this a test would start at the scroll position
    // the previous one left.
    void SetUp() override
    {
        FplnFixture::SetUp();
        for (int s = 0; s < 2; ++s) {
            CMcduBasePage other;
            other.Initialise(shm.get(), 0, fmc.get());
            other.SetSide(s);
            other.ResetScrolling();
            other.SetScrollIndex(0);
        }
        ASSERT_TRUE(Link(page, false));
    }

    // The secondary page gets the same route manager as the active one and differs only in its
    // flag, so tests can run both kinds over a single plan.
    bool Link(CFlightPlanPage& p, bool secondary)
    {
        const McduPageLinks links{0,     static_cast<std::uint8_t>(secondary ? 1 : 0), fmc.get(), &NavAids(),
                                  &route->GetAirportManager(), runways, &routeLink, &perfLink};
        return p.Initialise(shm.get(), links, route.get(), nullptr);
    }

    // One frame of the page, as the dispatcher runs it.
    int Frame(int key, const char* text = "", bool clr = false, int id = McduPageId::kFlightPlan)
    {
        // The clear flag and the shown page id are written before every update, so a value the
        // page changed in one frame does not carry over into the next.
        fmc->ClearSet[0] = clr ? 1 : 0;
        fmc->pageIdOfSide[0] = id;
        const int next = page.Update(key, text, id);
        CMcduBasePage::SetPreviousPage(id);
        return next;
    }
    // A key pressed on one frame and released on the next.
    int Press(int key, const char* text = "", bool clr = false)
    {
        // The page the key leads to comes from the pressed frame; the result of the release frame
        // is dropped.
        const int next = Frame(key, text, clr);
        Frame(kNoKey, text, clr);
        return next;
    }

    // Takes at most ten waypoints, the length of the name table. On a fresh plan the digit in each
    // name equals its slot, so W2 is slot 2 and stands on row 3 while the first line is 0.
    void BuildPlan(int n)
    {
        std::vector<Point> points;
        static const char* names[] = {"W0", "W1", "W2", "W3", "W4", "W5", "W6", "W7", "W8", "W9"};
        for (int i = 0; i < n; ++i)
            points.push_back({names[i], 45.0 + 0.5 * i, 0.5});
        Build(points);
    }
};

TEST_F(FlightPlanPage, ScrollingStopsOnAShortPlanAndWrapsALongOne)
{
    struct Case {
        int waypoints;
        int presses;
        int firstLine;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {3, 1, 1, {1, 2, 3, 4, 5, -1}},
        {3, 5, 2, {2, 3, 4, 5, 6, -1}},
        {8, 7, 7, {7, 0, 1, 2, 3, -1}},
        {8, 8, 8, {0, 1, 2, 3, 4, -1}},  // one line past the end: the plan from its start
        {8, 9, 0, {0, 1, 2, 3, 4, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.waypoints) + " waypoints, presses " + std::to_string(c.presses));
        TearDown();
        // Replacing the route manager destroys the one that routeLink and perfLink were built
        // from, so each case needs links and a page of its own.
        route = std::make_unique<CRouteManager>();
        *fmc = RoutePageInterface{};
        // The qualified call runs the base set-up alone; the override would also link the
        // fixture's page with the old links.
        FplnFixture::SetUp();
        RouteManagerMcduLink freshLink(*route);
        PerformanceMcduLink freshPerfLink(*route);
        CFlightPlanPage fresh;
        // The fresh page works on the same side, so the index left by the previous case has to be
        // cleared before it is initialised.
        page.SetScrollIndex(0);
        const McduPageLinks links{0, 0, fmc.get(), &NavAids(), &route->GetAirportManager(), runways, &freshLink,
                                  &freshPerfLink};
        ASSERT_TRUE(fresh.Initialise(shm.get(), links, route.get(), nullptr));
        BuildPlan(c.waypoints);
        for (int i = 0; i < c.presses; ++i) {
            fresh.Update(kSlewDown, "", McduPageId::kFlightPlan);
            fresh.Update(kNoKey, "", McduPageId::kFlightPlan);
        }
        EXPECT_EQ(fresh.GetFirstLine(), c.firstLine);
        EXPECT_EQ(std::vector<int>(fresh.GetRowSlots(), fresh.GetRowSlots() + 6), c.rows);
        // The slew flag follows the length of the plan: 0 for the 3 waypoint cases and 1 for those
        // with 8.
        EXPECT_EQ(fmc->slewActive[0], c.waypoints >= 5 ? 1 : 0);
    }
}

TEST_F(FlightPlanPage, AnEmptyListNeverMakesTheFirstLineNegative)
{
    // No plan has been built yet, so there is nothing to scroll and the press must leave the first
    // line at 0.
    Press(kSlewDown);
    EXPECT_EQ(page.GetFirstLine(), 0);
    EXPECT_EQ(page.GetRowSlots()[0], 0);

    BuildPlan(3);
    fmc->newDestinationPending = 1;
    fmc->newDestinationSlot = 2;  // a list of -1 lines
    Press(kSlewDown);
    Press(kSlewUp);
    EXPECT_EQ(page.GetFirstLine(), 0);
    EXPECT_EQ(Data(0).substr(0, 2), "W0");
}

TEST_F(FlightPlanPage, TheScrollPositionSurvivesARevisionPage)
{
    BuildPlan(8);
    Press(kSlewDown);
    Press(kSlewDown);
    ASSERT_EQ(page.GetFirstLine(), 2);
    // VERT REV moved the side's list index about; back on the F-PLN the
    // page's own line is restored.
    CMcduBasePage::SetPreviousPage(McduPageId::kVerticalRevision);
    page.SetScrollIndex(6);
    fmc->pageIdOfSide[0] = 26;
    page.Update(kNoKey, "", McduPageId::kFlightPlan);
    EXPECT_EQ(page.GetFirstLine(), 2);
    // A negative line is ignored and the current one stays.
    page.SetFirstLine(-1);
    EXPECT_EQ(page.GetFirstLine(), 2);
}

TEST_F(FlightPlanPage, TitleArrowAndPromptsFollowThePlanState)
{
    BuildPlan(3);
    Frame(kNoKey);
    EXPECT_EQ(Title(), "  FROM   W0            } ");
    // The next-page key swaps the columns for EFOB and WIND on the same plan, and the title arrow
    // turns round to point back.
    Frame(kNextPage);
    EXPECT_EQ(Title().substr(23, 1), "{");
    EXPECT_EQ(Label(0), "         EFOB   WIND     ");

    fmc->offsetPending = 1;
    Frame(kNoKey);
    EXPECT_EQ(Title().substr(7, 11), "FROM   OFST");
    fmc->offsetPending = 0;

    // A pending new destination is enough for the TEMPY title and the ERASE and INSERT prompts; no
    // temporary waypoint is in the plan here.
    fmc->newDestinationPending = 1;
    fmc->newDestinationSlot = 9;
    // Five characters take in the terminating zero after the four letters.
    std::strncpy(fmc->newDestinationIdent, "LFBO", 5);
    fmc->newDestinationDistance = 123;
    Frame(kNoKey);
    EXPECT_EQ(Title().substr(10, 5), "TEMPY");
    EXPECT_EQ(Label(4), "DEST    TIME  DIST  EFOB ");
    EXPECT_EQ(Data(4), " LFBO   ---    123 ---   ");
    EXPECT_EQ(Data(5), "<-ERASE          INSERT* ");
    EXPECT_EQ(DataColours(5).substr(0, 7), "MMMMMMM");
}

TEST_F(FlightPlanPage, LeftKeysLeadToTheRevisionPageOfTheWaypointKind)
{
    BuildPlan(4);
    struct Case {
        waypoint_type kind;
        waypoint_pof phase;
        int active;
        int secondary;
    };
    // Kind and phase both take part in the choice: a standard waypoint in the runway phase leads
    // to the same page as a runway waypoint. A top of climb row has no revision page, so the key
    // stays on the plan.
    const Case cases[] = {
        {STANDARD_WAYPOINT, POF_CRUISE, McduPageId::kStandardLatRev, McduPageId::kSecStandardLatRev},
        {SID_WAYPOINT, POF_CLIMB, McduPageId::kStandardLatRev, McduPageId::kSecStandardLatRev},
        {HOLD_WAYPOINT, POF_CRUISE, McduPageId::kHold, McduPageId::kSecHold},
        {END_WAYPOINT, POF_CRUISE, McduPageId::kDestinationLatRev, McduPageId::kSecDestinationLatRev},
        {RUNWAY_WAYPOINT, POF_CRUISE, McduPageId::kLatRev, McduPageId::kSecLatRev},
        {STANDARD_WAYPOINT, POF_RUNWAY, McduPageId::kLatRev, McduPageId::kSecLatRev},
        {TOC_WAYPOINT, POF_CRUISE, McduPageId::kFlightPlan, McduPageId::kSecFlightPlan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.phase));
        EditSlot(2, [&](waypoint& r) {
            r.kind = c.kind;
            r.phase = c.phase;
        });
        route->GetWayPoint(2)->SetPhase(c.phase);
        // Reset for each case, so the 2 checked below must come from this press, even for the kind
        // that leads nowhere.
        fmc->lateralRevisionSlot = -1;
        EXPECT_EQ(Press(kL3), c.active);
        EXPECT_EQ(fmc->lateralRevisionSlot, 2);

        CFlightPlanPage secondary;
        ASSERT_TRUE(Link(secondary, true));
        // The new secondary page first gets a frame without a key, so that the key on the next
        // frame is seen as newly pressed.
        EXPECT_EQ(secondary.Update(kNoKey, "", McduPageId::kSecFlightPlan), McduPageId::kSecFlightPlan);
        EXPECT_EQ(secondary.Update(kL3, "", McduPageId::kSecFlightPlan), c.secondary);
    }
    // The FROM waypoint has its own page.
    EXPECT_EQ(Press(kL1), McduPageId::kFromLatRev);
    EXPECT_EQ(fmc->lateralRevisionSlot, 0);
}

TEST_F(FlightPlanPage, ATemporaryWaypointRowRefusesARevision)
{
    BuildPlan(4);
    // The temporary kind of the row itself is what refuses the revision; the test does not make
    // the route manager look for a temporary plan.
    EditSlot(2, [](waypoint& r) { r.kind = TEMPORAY_WAYPOINT; });
    EXPECT_EQ(Press(kL3), McduPageId::kFlightPlan);
    EXPECT_EQ(Posted(), "TEMPORARY F-PLN EXISTS");
}

TEST_F(FlightPlanPage, TypedIdentsAreInsertedBeforeTheRowsWaypoint)
{
    BuildPlan(4);
    struct Case {
        int key;
        const char* text;
        const char* names;
        const char* posted;
    };
    // The cases build on each other, each starting from the plan the one before it left. In the
    // last, 5L stands for slot 4, which by then is W1, so PBD02 goes in front of W1. ONE is
    // followed by a discontinuity, while the LL and PBD points are not. LL and PBD numbers count
    // separately, in order of entry and not of place.
    const Case cases[] = {
        {kL3, "ONE", "W0 W1 ONE --- W2 W3 ", ""},
        {kL1, "TRI", "W0 W1 ONE --- W2 W3 ", ""},  // 1L takes no insertion
        {kL2, "ZZZ", "W0 W1 ONE --- W2 W3 ", "ZZZ NOT IN DATA BASE"},
        {kL2, "0000.0N/01000.0E", "W0 LL01 W1 ONE --- W2 W3 ", ""},  // on the equator
        {kL2, "5000.0N/00000.0E", "W0 LL02 LL01 W1 ONE --- W2 W3 ", ""},  // on the prime meridian
        {kL2, "ONE/090/10", "W0 PBD01 LL02 LL01 W1 ONE --- W2 W3 ", ""},
        {kL2, "ONE/090-TRI/180", "W0 PBD01 LL02 LL01 W1 ONE --- W2 W3 ", "FCN NOT AVAILABLE"},
        {kL3, "/090/10", "W0 PBD01 LL02 LL01 W1 ONE --- W2 W3 ", "FORMAT ERROR"},  // no place
        {kL5, "W3/180/10", "W0 PBD01 LL02 LL01 PBD02 W1 ONE --- W2 W3 ", ""},  // a place of the plan
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both message records are emptied, so a posted text can only come from the current case.
        fmc->typeOneMessage[0] = {};
        fmc->mcduMessage[0] = {};
        Press(c.key, c.text);
        EXPECT_EQ(Names(), c.names);
        EXPECT_EQ(Posted(), c.posted);
    }
    // Slots 3 and 2 are LL01 and LL02. A latitude or longitude of exactly 0 is a real position and
    // must not be taken for a missing one.
    EXPECT_DOUBLE_EQ(route->GetWayPoint(3)->GetLatitude(), 0.0);
    EXPECT_DOUBLE_EQ(route->GetWayPoint(2)->GetLongitude(), 0.0);
}

TEST_F(FlightPlanPage, ADuplicateIdentIsChosenOnDuplicateNamesOrReturnedFrom)
{
    BuildPlan(4);
    Press(kL3, "DUP");
    EXPECT_TRUE(page.IsChoosing());
    // The typed ident stays in the scratchpad while the choice is open, so it is passed again on
    // each of these frames.
    Frame(kNoKey, "DUP");
    EXPECT_EQ(Title(), "     DUPLICATE NAMES     ");
    Frame(kL6, "DUP");
    EXPECT_FALSE(page.IsChoosing());
    Frame(kNoKey, "DUP");
    EXPECT_EQ(Names(), "W0 W1 W2 W3 ");
    EXPECT_EQ(Title().substr(2, 4), "FROM");

    Press(kL3, "DUP");
    Frame(kNoKey, "DUP");
    Frame(kL2, "DUP");  // the second of two at equal distances: the southern one
    EXPECT_EQ(Names(), "W0 W1 DUP --- W2 W3 ");
    EXPECT_DOUBLE_EQ(route->GetWayPoint(2)->GetLatitude(), 44.0);
}

TEST_F(FlightPlanPage, ReturningFromDuplicateNamesOnAnAlternateRowLeavesItsWaypoint)
{
    BuildPlan(4);
    EditSlot(2, [](waypoint& r) { r.kind = ALTERNATE_WAYPOINT; });
    Press(kL3, "DUP");
    Frame(kNoKey, "DUP");
    Frame(kL6, "DUP");
    Frame(kNoKey, "DUP");
    // Returning must leave no trace of the insertion that was begun: the row keeps its alternate
    // kind as well as its place.
    EXPECT_EQ(route->GetWayPoint(2)->GetType(), ALTERNATE_WAYPOINT);
    EXPECT_EQ(Names(), "W0 W1 W2 W3 ");

    // An insertion there becomes part of the alternate route.
    Press(kL3, "ONE");
    EXPECT_EQ(route->GetWayPoint(2)->GetType(), ALTERNATE_ROUTE_WAYPOINT);
    // Unlike the same entry on a standard row, no discontinuity follows ONE here.
    EXPECT_EQ(Names(), "W0 W1 ONE W2 W3 ");
}

TEST_F(FlightPlanPage, AFullPlanRefusesAnInsertionWithoutDroppingItsLastWaypoint)
{
    std::vector<Point> points;
    std::vector<std::string> names;
    for (int i = 0; i < CRouteManager::kMaxWayPoints; ++i)
        names.push_back("P" + std::to_string(i));
    // The points keep bare pointers into these strings, so the names are completed in a loop of
    // their own. Adding a name later could move the strings and leave earlier pointers dangling.
    for (int i = 0; i < CRouteManager::kMaxWayPoints; ++i)
        points.push_back({names[i].c_str(), 45.0, 0.01 * i});
    Build(points);
    const std::string before = Names();
    // An ident, a latitude and longitude, a place with bearing and distance, and a place with
    // distance only: each form of entry must be refused before the list is touched.
    for (const char* text : {"ONE", "0000.0N/01000.0E", "ONE/090/10", "ONE/10"}) {
        SCOPED_TRACE(text);
        fmc->typeOneMessage[0] = {};
        fmc->mcduMessage[0] = {};
        Press(kL3, text);
        EXPECT_EQ(Names(), before);
        EXPECT_EQ(Posted(), "NOT ALLOWED");
    }
}

TEST_F(FlightPlanPage, ClrDeletesAWaypointOrClearsItsConstraints)
{
    BuildPlan(5);
    // With the clear flag set, a left key deletes the row's waypoint and a right key clears its
    // constraints.
    Press(kL2, "CLR", true);
    EXPECT_EQ(Names(), "W0 W2 W3 W4 ");
    EXPECT_EQ(fmc->ClearSet[0], 1);  // the frame after set it again

    // After the deletion slot 2 holds W3, which is the waypoint on row 3.
    route->GetWayPoint(2)->SetTgtAlt(3000.0, AT_ALT);
    ASSERT_EQ(route->GetWayPoint(2)->GetCstrType(), AT_ALT);
    EditSlot(2, [](waypoint& r) { r.databaseRef = 5; });
    Press(kR3, "CLR", true);
    EXPECT_EQ(route->GetWayPoint(2)->GetCstrType(), NO_CSTR);
    EXPECT_EQ(Names(), "W0 W2 W3 W4 ");

    // "CLR" without the side's clear flag is an ident like any other.
    Press(kL2, "CLR", false);
    EXPECT_EQ(Posted(), "CLR NOT IN DATA BASE");
}

TEST_F(FlightPlanPage, RightKeysLeadToVertRevForADatabaseWaypoint)
{
    BuildPlan(4);
    // -1 stands for no database reference; the right key then stays on the page, while a reference
    // of 5 leads to VERT REV.
    EditSlot(2, [](waypoint& r) { r.databaseRef = -1; });
    EXPECT_EQ(Press(kR3), McduPageId::kFlightPlan);  // no database reference
    EditSlot(2, [](waypoint& r) { r.databaseRef = 5; });
    EXPECT_EQ(Press(kR3), McduPageId::kVerticalRevision);
    EXPECT_EQ(fmc->revisionSlot, 2);
}

TEST_F(FlightPlanPage, TheBottomKeysEraseOrInsertTheTemporaryPlan)
{
    BuildPlan(3);
    route->InsertWayPoint(2, IndexOf("ONE"), TEMPORAY_WAYPOINT);
    // An insertion alone does not update the temporary plan flag; this call looks through the plan
    // and sets it.
    route->CheckTemporaryPresent();
    ASSERT_TRUE(route->IsTemporaryPlan());
    // Erasing must also drop a pending airway insertion, or it would outlive the plan it belonged
    // to.
    fmc->airwayInsertPending = 1;
    EXPECT_EQ(Press(kL6), McduPageId::kFlightPlan);
    EXPECT_FALSE(route->IsTemporaryPlan());
    EXPECT_EQ(fmc->airwayInsertPending, 0);
    EXPECT_EQ(Names().find("ONE"), std::string::npos);

    route->InsertWayPoint(2, IndexOf("ONE"), TEMPORAY_WAYPOINT);
    route->CheckTemporaryPresent();
    // The destination is set while the temporary plan still exists. 6R inserts all the same, and
    // only once the plan is permanent does 6L change from ERASE to the destination's revision
    // page.
    fmc->destinationAirportIndex = 3;
    EXPECT_EQ(Press(kR6), McduPageId::kFlightPlan);
    route->CheckTemporaryPresent();  // the route manager's own frame
    EXPECT_FALSE(route->IsTemporaryPlan());
    EXPECT_EQ(route->GetWayPoint(2)->GetType(), STANDARD_WAYPOINT);
    EXPECT_EQ(Press(kL6), McduPageId::kDestinationLatRev);  // with a destination airport, 6L is its LAT REV
}

TEST_F(FlightPlanPage, TheSecondaryPlanMakesItsTemporaryPlanPermanentEveryTwentiethFrame)
{
    BuildPlan(3);
    CFlightPlanPage secondary;
    ASSERT_TRUE(Link(secondary, true));
    route->InsertWayPoint(2, IndexOf("ONE"), TEMPORAY_WAYPOINT);
    route->CheckTemporaryPresent();
    // The loop runs frames 1 to 19, after which the plan must still be temporary; the single
    // update further down is the twentieth.
    for (int frame = 1; frame < 20; ++frame)
        secondary.Update(kNoKey, "", McduPageId::kSecFlightPlan);
    EXPECT_TRUE(route->IsTemporaryPlan());
    EXPECT_EQ(Data(5).substr(0, 7), "       ");  // no ERASE or INSERT on the secondary plan
    secondary.Update(kNoKey, "", McduPageId::kSecFlightPlan);
    route->CheckTemporaryPresent();
    EXPECT_FALSE(route->IsTemporaryPlan());
}

}  // namespace
