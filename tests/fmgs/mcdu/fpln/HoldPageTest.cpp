/*
 * Drives the hold page over a plan of four waypoints and checks the holds it puts into that plan.
 * Opening the page on an ordinary waypoint inserts a temporary hold straight away; entries edit
 * it, 6R turns it into a lasting one and 6L takes it out. The plan is therefore the state shared
 * between page and tests, which count waypoints by type to see what happened. Whether a frame is
 * the first on the page depends on the previous page id, which belongs to the whole program, so it
 * is set before the page is opened.
 */
#include "fmgs/mcdu/fpln/HoldPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "PlanPageFixture.h"

#include "foundation/GeoFunctions.h"
#include "foundation/Units.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using namespace McduKey;

constexpr int kId = McduPageId::kHold;

struct HoldPageTest : PlanPageFixture {
    CHoldPage holdPage;

    void SetUp() override
    {
        PlanPageFixture::SetUp();
        Attach(holdPage);
        Build({{"AAA", 10.0, 20.0}, {"BBB", 11.0, 20.0}, {"CCC", 12.0, 20.0}, {"DDD", 13.0, 20.0}});
    }

    // Opens the page on a slot: the frame of entry, then a frame without key.
    void Open(CHoldPage& page, int slot, int id = kId)
    {
        fmc->lateralRevisionSlot = slot;
        // Another page as the previous one marks the frame of entry, in which the hold is made.
        // The page's own id then marks the frame after it as a stay on the page.
        CMcduBasePage::SetPreviousPage(McduPageId::kFlightPlan);
        page.Update(kNoKey, "", id);
        CMcduBasePage::SetPreviousPage(id);
        page.Update(kNoKey, "", id);
    }
    // The frame without a key releases the key and redraws the page, so a test can read the screen
    // right after a press. The id returned is that of the key's frame.
    int Press(int key, const char* text = "", int id = kId)
    {
        const int next = holdPage.Update(key, text, id);
        holdPage.Update(kNoKey, "", id);
        return next;
    }
    int CountOfKind(int kind)
    {
        int n = 0;
        for (int s = 0; s < plan->GetNumberOfWayPoints(); ++s)
            n += KindAt(s) == kind ? 1 : 0;
        return n;
    }
    // This finds the hold only while it is temporary. After 6R its type is HOLD_WAYPOINT, and the
    // search no longer matches it.
    CWayPoint* Hold() { return plan->GetWayPoint(plan->FindFirstSlotOfType(TEMP_HOLD_WAYPOINT)); }
};

TEST_F(HoldPageTest, ComputedHoldIsInsertedAsTemporaryAndInsertKeepsIt)
{
    Open(holdPage, 2);
    EXPECT_EQ(CountOfKind(TEMP_HOLD_WAYPOINT), 1);
    EXPECT_EQ(Title().substr(1, 16), "COMPUTED HOLD AT");
    EXPECT_EQ(Data(5), "<-ERASE          INSERT* ");
    EXPECT_EQ(Label(0).substr(0, 7), "INB CRS");
    EXPECT_EQ(Data(3), "       LAST  EXIT        ");

    EXPECT_EQ(Press(kR6), McduPageId::kFlightPlan);
    EXPECT_EQ(CountOfKind(TEMP_HOLD_WAYPOINT), 0);
    // INSERT changes the temporary hold into a lasting one: the count of one type falls from 1 to
    // 0 and that of the other rises from 0 to 1.
    EXPECT_EQ(CountOfKind(HOLD_WAYPOINT), 1);
}

TEST_F(HoldPageTest, EraseTakesTheComputedHoldOut)
{
    // The count is taken before the page opens, because opening it already adds to the plan.
    const int before = plan->GetNumberOfWayPoints();
    Open(holdPage, 2);
    EXPECT_GT(plan->GetNumberOfWayPoints(), before);
    EXPECT_EQ(Press(kL6), McduPageId::kFlightPlan);
    EXPECT_EQ(plan->GetNumberOfWayPoints(), before);
    EXPECT_EQ(CountOfKind(TEMP_HOLD_WAYPOINT), 0);
}

TEST_F(HoldPageTest, ComingBackToTheWaypointEditsItsHoldInsteadOfAddingAnother)
{
    Open(holdPage, 2);
    const int count = plan->GetNumberOfWayPoints();
    // Away to another page and back, the waypoint now in a later slot.
    waypoint record{};
    // The inserted hold may have moved CCC, so its slot is looked up by name. The loop does not
    // stop at a match, so the last slot of that name with readable data is used.
    for (int s = 0; s < plan->GetNumberOfWayPoints(); ++s)
        if (NameAt(s) == "CCC" && plan->GetWayPointData(s, record))
            fmc->lateralRevisionSlot = s;
    CMcduBasePage::SetPreviousPage(McduPageId::kFlightPlan);
    holdPage.Update(kNoKey, "", kId);
    EXPECT_EQ(plan->GetNumberOfWayPoints(), count);
    EXPECT_EQ(CountOfKind(TEMP_HOLD_WAYPOINT), 1);
    EXPECT_EQ(Data(5), "<-ERASE          INSERT* ");
}

TEST_F(HoldPageTest, SecondaryPageInsertsTheHoldWithoutEraseOrInsert)
{
    CHoldPage secondary;
    Attach(secondary, true);
    Open(secondary, 2, McduPageId::kSecHold);
    EXPECT_EQ(CountOfKind(TEMP_HOLD_WAYPOINT), 1);
    EXPECT_EQ(Data(5).substr(0, 8), "<RETURN ");
    EXPECT_EQ(secondary.Update(kR6, "", McduPageId::kSecHold), McduPageId::kSecFlightPlan);
    // On the secondary page 6R only leads back to the flight plan, and the hold keeps its
    // temporary type.
    EXPECT_EQ(CountOfKind(TEMP_HOLD_WAYPOINT), 1);
}

// Both ends of each range are accepted: a course from 0 to 360 and a leg time from 0.5 to 10
// minutes. A course or turn outside its limits gives a format error, while a leg time has a
// message of its own for each end.
TEST_F(HoldPageTest, EntriesEditTheHoldWithinTheirLimits)
{
    struct Case {
        int key;
        const char* entry;
        const char* message;
    } cases[] = {
        {kL1, "360", ""},  {kL1, "0", ""},       {kL1, "361", "FORMAT ERROR"}, {kL1, "-1", "FORMAT ERROR"},
        {kL2, "L", ""},    {kL2, "R", ""},       {kL2, "LL", "FORMAT ERROR"},  {kL2, "X", "FORMAT ERROR"},
        {kL3, "0.5", ""},  {kL3, "10", ""},      {kL3, "0.4", "TOO SHORT A HOLD"},
        {kL3, "10.1", "TOO LONG A HOLD"},
    };
    Open(holdPage, 2);
    for (const Case& c : cases) {
        // Both message records are emptied, as a text left by a refused entry would make the next
        // accepted one look refused.
        fmc->typeOneMessage[0] = {};
        fmc->mcduMessage[0] = {};
        Press(c.key, c.entry);
        EXPECT_EQ(Message(), c.message) << c.key << " " << c.entry;
    }
}

TEST_F(HoldPageTest, AcceptedEntriesShowOnThePage)
{
    Open(holdPage, 2);
    Press(kL1, "270");
    Press(kL2, "L");
    Press(kL3, "1.5");
    EXPECT_EQ(Data(0).substr(0, 4), "270 ");
    EXPECT_EQ(Data(1).substr(0, 2), "L ");
    EXPECT_EQ(Data(2).substr(1, 4), "1.5/");
    // The entry is in minutes and the hold keeps seconds, so 1.5 becomes 90.
    EXPECT_DOUBLE_EQ(Hold()->GetHoldLegTime(), 90.0);
    EXPECT_TRUE(Hold()->IsHoldLeftTurn());
    // REVERT TO puts the computed hold back.
    EXPECT_EQ(Label(1).substr(15, 9), "REVERT TO");
    EXPECT_EQ(Data(1).substr(15, 9), "COMPUTED}");
    Press(kR2);
    EXPECT_FALSE(Hold()->IsHoldModified());
}

TEST_F(HoldPageTest, ExitTimeAndFuelShowOnlyAboveOneTonne)
{
    struct Case {
        double fuel;  // kg
        const char* time;
        const char* shownFuel;
    } cases[] = {
        {2500.0, "10:30", "2.5"},
        {1000.0, "----", "----"},
        {0.0, "----", "----"},
    };
    Open(holdPage, 2);
    for (const Case& c : cases) {
        fmc->holdFuelRemaining = c.fuel;
        // The exit time is in seconds: 37,800 reads 10:30. The fuel of 2,500 kg reads 2.5 in
        // tonnes, and exactly 1,000 kg is not enough, so both fields show dashes.
        fmc->holdExitTime = 10 * 3600 + 30 * 60;
        holdPage.Update(kNoKey, "", kId);
        EXPECT_EQ(Data(4).substr(7, std::strlen(c.time)), c.time) << c.fuel;
        EXPECT_EQ(Data(4).substr(13, std::strlen(c.shownFuel)), c.shownFuel) << c.fuel;
    }
}

TEST_F(HoldPageTest, HoldAtTheFromWaypointIsMadeAheadOfTheAircraft)
{
    fmc->fmsInputs.lateralMode = 5;
    fmc->presentCourseDeg = 90.0;
    Open(holdPage, 0);
    // The page moves the revision on from slot 0, since the hold is made at a new point named PPOS
    // and not at the FROM waypoint.
    EXPECT_EQ(fmc->lateralRevisionSlot, 1);
    int pposSlot = -1;
    for (int s = 0; s < plan->GetNumberOfWayPoints(); ++s)
        if (NameAt(s) == "PPOS")
            pposSlot = s;
    // The start value of -1 fails here too, so a missing PPOS ends the test before its slot is
    // used.
    ASSERT_GT(pposSlot, 0);
    waypoint record{};
    ASSERT_TRUE(plan->GetWayPointData(pposSlot, record));
    // GeoPosition takes the longitude first, unlike the points given to Build, so this is 10
    // north, 20 east.
    const GeoPosition aircraft{20.0, 10.0};
    const GeoPosition fix{record.longitude, record.latitude};
    // On a course of 90 degrees, 15 km is about 0.14 degrees of longitude at this latitude. The
    // point lies near 20.14 east, and its latitude hardly changes.
    EXPECT_NEAR(GreatCircleDistanceMetres(&aircraft, &fix), 15000.0, 50.0);
    EXPECT_GT(record.longitude, 20.0);
    EXPECT_NEAR(record.latitude, 10.0, 0.01);
}

TEST_F(HoldPageTest, TitleNamesTheKindOfHold)
{
    struct Case {
        waypoint_type kind;
        int column;
        const char* title;
    } cases[] = {
        {DATABASE_HOLD_WYPT, 1, "DATABASE HOLD AT"},
        {HOLD_FIX_WAYPOINT, 9, "HOLD AT"},
        {STANDARD_WAYPOINT, 1, "COMPUTED HOLD AT"},
    };
    for (const Case& c : cases) {
        plan->GetWayPoint(3)->SetType(c.kind);
        CHoldPage page;
        Attach(page);
        Open(page, 3);
        EXPECT_EQ(Title().substr(c.column, std::strlen(c.title)), c.title) << c.kind;
    }
}

TEST_F(HoldPageTest, MissingWaypointLeavesThePageBlank)
{
    // Slot 40 is far beyond the four waypoints. The page then has no hold to work on, draws an
    // empty title, and 6L does not leave it.
    Open(holdPage, 40);
    EXPECT_EQ(Title(), std::string(25, ' '));
    EXPECT_EQ(holdPage.Update(kL6, "", kId), kId);
}

// The hold at a missed-approach point is flown inbound on the course the fix
// is reached on, whatever the leg after it: the racetrack's inbound leg lies
// along the arriving leg, and INB CRS shows that course magnetic.
TEST_F(HoldPageTest, MissedApproachHoldIsInboundOnTheCourseIntoTheFix)
{
    // The smaller angle between two courses, which also holds across north. For 359 and 0 the sum
    // is 539, which normalises to 179, and 180 less gives 1, where a plain difference would give
    // 359.
    auto off = [](double a, double b) { return std::abs(Normalise360(a - b + 180.0) - 180.0); };
    const GeoPosition c{20.0, 12.0};
    GeoPosition d{};
    // The leg after the fix runs on 54 degrees in every round. Only the last arrival course equals
    // it, so a hold laid along the outgoing leg would fail the other four.
    ASSERT_TRUE(PositionFromBearingDistance(&c, 54.0, 100000.0, &d));
    for (double arrival : {90.0, 180.0, 270.0, 0.0, 54.0}) {
        SCOPED_TRACE(arrival);
        // A new route manager for each arrival course keeps the points and the hold of the round
        // before out of the plan. It must be initialised before Build uses it.
        plan = std::make_unique<CRouteManager>();
        ASSERT_TRUE(plan->InitialiseRouteManagement({fmc.get(), perfRecord.get()}));
        GeoPosition b{}, a{};
        // The points are laid out backwards from the fix: for an arrival on 270 degrees, BBB lies
        // 100 km from it on bearing 90 and AAA another 100 km further on.
        ASSERT_TRUE(PositionFromBearingDistance(&c, Normalise360(arrival + 180.0), 100000.0, &b));
        ASSERT_TRUE(PositionFromBearingDistance(&b, Normalise360(arrival + 180.0), 100000.0, &a));
        Build({{"AAA", a.latitude, a.longitude},
               {"BBB", b.latitude, b.longitude},
               {"CCC", c.latitude, c.longitude, MAPP_WAYPOINT},
               {"DDD", d.latitude, d.longitude}});
        CHoldPage page;
        Attach(page);
        Open(page, 2);
        // A missed approach point gets a hold of its own type, not the temporary one. The check
        // also protects the pointer taken from the slot search below.
        ASSERT_EQ(CountOfKind(MAPP_HOLD_WAYPOINT), 1);
        const CWayPoint& h = *plan->GetWayPoint(plan->FindFirstSlotOfType(MAPP_HOLD_WAYPOINT));

        // Whole degrees, truncated: a hair below the arrival course reads one less.
        const int inbound = h.GetHoldInboundCourse();
        EXPECT_LE(off(inbound, arrival), 1.0) << inbound;
        // The inbound leg starts behind the fix, on the arriving leg.
        const HoldPoint& start = h.Hold().GetCorner(1);
        const GeoPosition p1{start.longitude, start.latitude};
        EXPECT_LE(off(CourseTo(&p1, &c) * kRadToDeg, arrival), 1.0);
        EXPECT_NEAR(GreatCircleDistanceMetres(&p1, &c), h.GetHoldLegDistance(), 100.0);
        EXPECT_FALSE(h.IsHoldLeftTurn());

        // With no variation, true and magnetic courses would be equal and the next check could not
        // tell them apart.
        EXPECT_NE(h.GetMagVar(), 0.0);
        // The page shows the true course less the variation: with a variation of 2, an arrival on
        // 90 would read 88. The tolerance leaves room for whole degrees.
        EXPECT_LE(off(std::atof(Data(0).c_str()), arrival - h.GetMagVar()), 1.5) << Data(0);
    }
}

}  // namespace
