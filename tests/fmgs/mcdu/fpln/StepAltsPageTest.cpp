// STEP ALTS: flight-level and position entries against the cruise level and
// the step before, the rows as shown, deletion and the dispatcher's check of
// the step waypoints.
#include "fmgs/mcdu/fpln/StepAltsPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "PlanManagersFixture.h"
#include "foundation/Units.h"

namespace {

using namespace McduKey;

constexpr double kFoot = kMetresPerDisplayFoot;
constexpr double kNm = kMetresPerNm;

// Each test drives one page object frame by frame with a key and the typed text, then reads the
// outcome from the shared page block, the route and the drawn lines.
class StepAltsTest : public PlanManagersFixture {
protected:
    CStepAltsPage steps;

    // The base SetUp has to run first because the page is wired to the objects it leaves behind.
    // The tests rely on a cruise level of FL350 and a maximum of FL390. The cruise altitude is
    // held in metres, while recMaxFlightLevel is a flight level.
    void SetUp() override
    {
        PlanManagersFixture::SetUp();
        ASSERT_TRUE(steps.Initialise(shm.get(), Links()));
        steps.SetPlanManagers(route.get(), manager.get());
        steps.Reset();
        page->cruiseAltitudeEntered = 1;
        page->cruiseAltitude = 35000 * kFoot;
        page->cruiseAltitudeForSteps = page->cruiseAltitude;
        std::strcpy(page->cruiseAltitudeText, "FL350");
        page->recMaxFlightLevel = 390;
        CMcduBasePage::SetPreviousPage(McduPageId::kStepAlts);
    }

    // A key acts only after a frame without it, so the keyless frame goes first. That lets a test
    // press the same key twice in a row and have both presses count.
    int Press(int key, const char* text)
    {
        steps.Update(kNoKey, text, McduPageId::kStepAlts);
        return steps.Update(key, text, McduPageId::kStepAlts);
    }

    // Rows count from 0 while the keys count from 1: Row(0) belongs to L1 and R1.
    fmgs::StepEntry& Row(int n) { return page->stepEntries[n]; }
    std::string Ident(int n)
    {
        char text[CStepAltsPage::kIdentSize + 1];
        return CStepAltsPage::Ident(Row(n), text);
    }
    // The buffer has one character more than the text for the terminator, and the std::string is
    // built before the buffer goes out of scope.
    std::string Level(int n)
    {
        char text[CStepAltsPage::kLevelTextSize + 1];
        return CStepAltsPage::LevelText(Row(n), text);
    }
    // A row as another frame left it: a position and an altitude, no step waypoint.
    void Fill(int n, const char* ident, int flightLevel, bool descent = false)
    {
        // stepData holds two texts: the ident at the start and the level from kIdentSize on, so a
        // longer ident would lose its tail to the level. The size 6 is "FL", three digits and the
        // terminator. Level 340 gives "FL340" and 340 * 100 = 34000 ft, stored in metres. uniqueId
        // is not touched, so the route knows nothing of the row.
        fmgs::StepEntry& e = Row(n);
        std::strcpy(reinterpret_cast<char*>(e.stepData), ident);
        std::snprintf(reinterpret_cast<char*>(e.stepData) + CStepAltsPage::kIdentSize, 6, "FL%03d", flightLevel);
        e.altitude = flightLevel * 100 * kFoot;
        e.descent = descent ? 1 : 0;
        // Flag 0 stands for the position and flag 1 for the altitude; a test clears flag 1 to get
        // a row that has a position only.
        e.pageFlags[0] = 1;
        e.pageFlags[1] = 1;
        page->stepRowOpen[n] = 1;
    }
};

TEST_F(StepAltsTest, FlightLevelEntriesAgainstTheCruiseLevelAndTheMaximum)
{
    struct Case {
        const char* text;
        bool cruiseEntered;
        bool stored;
        int descent;
        const char* message;
    };
    // Against FL350, a level 1000 ft away is taken and one 500 ft away is refused in both
    // directions. FL390 equals the maximum and passes. FL450 is also above the maximum but reports
    // the range error, so that message takes precedence. FL370 is refused only because no cruise
    // level is entered.
    const Case cases[] = {
        {"FL360", true, true, 0, ""},
        {"360", true, true, 0, ""},
        {"FL340", true, true, 1, ""},
        {"FL355", true, false, 0, "NOT ALLOWED"},
        {"FL345", true, false, 0, "NOT ALLOWED"},
        {"FL390", true, true, 0, ""},
        {"FL400", true, false, 0, "STEP ABOVE MAX FL"},
        {"FL450", true, false, 0, "OUT OF RANGE"},
        {"ABC", true, false, 0, "FORMAT ERROR"},
        {"FL370", false, false, 0, "NOT ALLOWED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The checks expect row 1 to be empty before the entry, so no case may inherit a level
        // stored by the one before.
        Renew();
        page->cruiseAltitudeEntered = c.cruiseEntered ? 1 : 0;
        Press(kR1, c.text);
        EXPECT_EQ(CStepAltsPage::HasAltitude(Row(0)), c.stored);
        EXPECT_EQ(Row(0).descent, c.descent);
        EXPECT_EQ(Posted(), c.message);
        EXPECT_FALSE(CStepAltsPage::HasPosition(Row(0)));
    }
}

TEST_F(StepAltsTest, AfterAStepDownOnlyAFurtherStepDownIsAllowed)
{
    Fill(0, "BRAVO", 340, true);
    Fill(1, "CHARL", 340);
    // Row 2 keeps its position but has no altitude, which makes the entry a change to an existing
    // step and not a new one.
    Row(1).pageFlags[1] = 0;
    struct Case {
        const char* text;
        bool stored;
    };
    // The step before went down to FL340. FL350 would climb again, FL335 is only 500 ft lower, and
    // FL320 is 2000 ft lower and is taken. The refused entries leave the row without an altitude,
    // so the cases can share it.
    for (const Case& c : {Case{"FL350", false}, Case{"FL335", false}, Case{"FL320", true}}) {
        SCOPED_TRACE(c.text);
        ClearPosted();
        Press(kR2, c.text);
        EXPECT_EQ(CStepAltsPage::HasAltitude(Row(1)), c.stored);
        EXPECT_EQ(Posted(), c.stored ? "" : "NOT ALLOWED");
    }
    EXPECT_EQ(Level(1), "FL320");
    EXPECT_EQ(Row(1).descent, 1);
}

TEST_F(StepAltsTest, ALevelAloneOnTheFirstRowShowsWithThePositionBox)
{
    EXPECT_EQ(Press(kR1, "FL370"), McduPageId::kStepAlts);
    // One more keyless frame draws the row from the stored level.
    steps.Update(kNoKey, "", McduPageId::kStepAlts);
    EXPECT_EQ(Data(0), "[     ]---- /----  FL370 ");
    EXPECT_EQ(Label(0), "STEP AT DIST/TIME    ALT ");
    // Rows 2-4 stay closed until row 1 has a position.
    EXPECT_EQ(Data(1), std::string(25, ' '));
    Press(kR2, "FL390");
    EXPECT_FALSE(CStepAltsPage::HasAltitude(Row(1)));
    EXPECT_EQ(Reason(), "");
}

TEST_F(StepAltsTest, LaterRowsTakeALevelOnlyForAnExistingPosition)
{
    // The row is opened by hand so that the refusal comes from the missing position; a closed row
    // gives no reason at all.
    page->stepRowOpen[1] = 1;
    Press(kR2, "FL370");
    EXPECT_FALSE(CStepAltsPage::HasAltitude(Row(1)));
    EXPECT_EQ(Reason(), "Flt Lvl entry only allowed for Line 1 or a change to an existing entry");
}

TEST_F(StepAltsTest, AWaypointAloneNeedsALevelFirst)
{
    Press(kL1, "BRAVO");
    EXPECT_FALSE(CStepAltsPage::HasPosition(Row(0)));
    // The refusal goes to the reason text and not to the message line, so both are checked.
    EXPECT_EQ(Reason(), "expected WAYPOINT/FLVL or Flt Lvl Not yet entered for this step");
    EXPECT_EQ(Posted(), "");
}

TEST_F(StepAltsTest, PositionEntriesPlaceTheStepAndOpenTheNextRow)
{
    struct Case {
        const char* text;
        bool placed;
        const char* ident;
        const char* level;
        double distance;  // NM
        const char* reason;
        const char* message;
    };
    // An entry is a waypoint, then an optional distance, an optional level or both. With a
    // distance the step gets an ident of its own, PD01, and the distance is kept: +50 is stored as
    // 50 * kNm metres. ALPHA and ZULU get the same reason, because neither is in the cruise part
    // of the plan.
    const Case cases[] = {
        {"BRAVO/FL370", true, "BRAVO", "FL370", 0.0, "", ""},
        {"BRAVO/+50", true, "PD01", "", 50.0, "", ""},
        {"CHARL/+20/FL390", true, "PD01", "FL390", 20.0, "", ""},
        {"ALPHA/FL370", false, "", "", 0.0, "Waypoint >ALPHA< not part of the cruise flight plan (yet)", ""},
        {"ZULU/FL370", false, "", "", 0.0, "Waypoint >ZULU< not part of the cruise flight plan (yet)", ""},
        {"BRAVO/FL355", false, "", "", 0.0, "", "NOT ALLOWED"},
        {"BRAVO/FL400", false, "", "", 0.0, "", "STEP ABOVE MAX FL"},
        {"BRAVO/+ABC/FL370", false, "", "", 0.0, "", "FORMAT ERROR"},
        // Beyond the end of the plan the manager places no step: the row loses its position only.
        {"CHARL/+900/FL370", false, "", "FL370", 900.0, "", "NO STEP AT THIS POS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Renew();
        Press(kL1, c.text);
        EXPECT_EQ(CStepAltsPage::HasPosition(Row(0)), c.placed);
        EXPECT_EQ(Ident(0), c.ident);
        EXPECT_EQ(Level(0), c.level);
        EXPECT_NEAR(Row(0).distance, c.distance * kNm, 1e-6);
        EXPECT_EQ(page->stepRowOpen[1], c.placed ? 1 : 0);
        // A placed step has a waypoint in the route, so the row carries its positive id; a refused
        // one has none.
        EXPECT_EQ(Row(0).uniqueId > 0, c.placed);
        if (c.reason[0] != 0) {
            EXPECT_EQ(Reason(), c.reason);
        }
        EXPECT_EQ(Posted(), c.message);
    }
}

TEST_F(StepAltsTest, AnExistingStepChangesItsPlaceOrItsLevelSeparately)
{
    Press(kL1, "BRAVO/FL370");
    ASSERT_TRUE(CStepAltsPage::HasPosition(Row(0)));
    // The id is kept because moving the step to CHARL deletes the old step waypoint and creates
    // another, which the two AcquireWayPoint checks confirm.
    const int firstStep = Row(0).uniqueId;

    Press(kL1, "CHARL/FL390");
    EXPECT_EQ(Reason(), "Can only change the position and Alt seperately for existing step");
    EXPECT_EQ(Ident(0), "BRAVO");

    Press(kL1, "CHARL");
    EXPECT_EQ(Ident(0), "CHARL");
    EXPECT_EQ(Row(0).referenceUniqueId, Named("CHARL")->GetUniqueId());
    EXPECT_EQ(route->AcquireWayPoint(firstStep), nullptr);
    ASSERT_NE(route->AcquireWayPoint(Row(0).uniqueId), nullptr);

    Press(kR1, "FL380");
    EXPECT_EQ(Level(0), "FL380");
}

TEST_F(StepAltsTest, DistanceAndTimeColumns)
{
    struct Case {
        double planDistance;  // NM
        int eta;              // s of day
        const char* data;
    };
    // The time is seconds of the day: 10 * 3600 + 30 * 60 = 37800 shows as 10:30, and 0 shows as
    // dashes. At 19.9 NM, STEP NOW replaces both distance and time, even with a valid time.
    const Case cases[] = {
        {200.0, 10 * 3600 + 30 * 60, "BRAVO    200/10:30 FL370 "},
        {200.0, 0, "BRAVO    200/----  FL370 "},
        {19.9, 10 * 3600, "BRAVO  STEP NOW    FL370 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        Renew();
        Press(kL1, "BRAVO/FL370");
        // The step sits on BRAVO without an offset, so the figures set on BRAVO are the ones the
        // row shows.
        Named("BRAVO")->SetPlanDistance(c.planDistance * kNm);
        Named("BRAVO")->SetEta(c.eta);
        steps.Update(kNoKey, "", McduPageId::kStepAlts);
        EXPECT_EQ(Data(0), c.data);
    }
}

TEST_F(StepAltsTest, ClrDeletesARowAndMovesTheLaterRowsUp)
{
    Fill(0, "AAA", 360);
    Fill(1, "BBB", 370);
    Fill(2, "CCC", 380);
    Fill(3, "DDD", 390);
    // This flag tells the page that the text is the CLR function, and it is set again before each
    // deletion.
    page->ClearSet[0] = 1;
    Press(kL2, "CLR");
    EXPECT_EQ(Ident(0), "AAA");
    EXPECT_EQ(Ident(1), "CCC");
    EXPECT_EQ(Ident(2), "DDD");
    EXPECT_EQ(Level(2), "FL390");
    EXPECT_FALSE(CStepAltsPage::HasPosition(Row(3)));
    // Row 4 is empty now but stays open, because row 3 above it still holds DDD.
    const std::uint8_t open[] = {1, 1, 1, 1};
    EXPECT_EQ(0, std::memcmp(page->stepRowOpen, open, 4));

    // The last row is only emptied; a row without a position is left alone.
    page->ClearSet[0] = 1;
    Press(kL3, "CLR");
    EXPECT_EQ(Ident(1), "CCC");
    EXPECT_FALSE(CStepAltsPage::HasPosition(Row(2)));
    page->ClearSet[0] = 1;
    Press(kL4, "CLR");
    EXPECT_EQ(page->stepRowOpen[3], 0);
    EXPECT_EQ(Ident(0), "AAA");
}

TEST_F(StepAltsTest, RowsReopenAfterADeletionByWhatTheRowAboveHolds)
{
    Fill(0, "AAA", 360);
    Fill(1, "BBB", 370);
    page->stepRowOpen[2] = 1;
    page->ClearSet[0] = 1;
    Press(kL1, "CLR");
    EXPECT_EQ(Ident(0), "BBB");
    // BBB moves up to row 1, so row 2 is empty but open. Row 3 was open before and closes, since
    // the row above it no longer has a position.
    const std::uint8_t open[] = {1, 1, 0, 0};
    EXPECT_EQ(0, std::memcmp(page->stepRowOpen, open, 4));
}

TEST_F(StepAltsTest, CheckStepsDropsLostAndPassedSteps)
{
    Press(kL1, "BRAVO/FL370");
    Press(kL2, "CHARL/FL390");
    // The second step needs the row opened by the first; without both steps the checks below would
    // mean nothing.
    ASSERT_GT(Row(1).uniqueId, 0);
    ClearPosted();

    // Passed: removed without a message.
    route->AcquireWayPoint(Row(0).uniqueId)->SetFromMark();
    steps.CheckSteps();
    EXPECT_EQ(Ident(0), "CHARL");
    EXPECT_FALSE(CStepAltsPage::HasPosition(Row(1)));
    EXPECT_EQ(Posted(), "");

    // Gone from the plan: removed with a message.
    route->DeleteThisWayPoint(Row(0).uniqueId);
    // CHARL has moved up to row 1, so this id is now that of the second step.
    steps.CheckSteps();
    EXPECT_FALSE(CStepAltsPage::HasPosition(Row(0)));
    EXPECT_EQ(Posted(), "STEP DELETED");
}

TEST_F(StepAltsTest, TitleLimitsAndFinalStep)
{
    Fill(0, "AAA", 360);
    Fill(1, "BBB", 380);
    steps.Update(kNoKey, "", McduPageId::kStepAlts);
    EXPECT_EQ(Title(), " STEP ALTS FROM  FL350   ");
    // The two limits use different units: the maximum is in feet (390 * 100) and the final step in
    // metres. The final step is the last filled row, FL380.
    EXPECT_DOUBLE_EQ(page->maxStepAltitude, 39000.0);
    EXPECT_DOUBLE_EQ(page->finalStepAltitude, 38000 * kFoot);
    EXPECT_EQ(page->slewActive[0], 0);
}

TEST_F(StepAltsTest, OptimumLineAndInsertPrompt)
{
    // A second page is used because SetUp has already reset the first, and the dashes appear only
    // before Reset.
    CStepAltsPage fresh;
    ASSERT_TRUE(fresh.Initialise(shm.get(), Links()));
    fresh.SetPlanManagers(route.get(), manager.get());
    fresh.Update(kNoKey, "", McduPageId::kStepAlts);
    // The dashes are cut at the end of the line.
    EXPECT_EQ(Data(4).substr(14, 11), "---.-  --- ");
    fresh.Reset();
    fresh.Update(kNoKey, "", McduPageId::kStepAlts);
    EXPECT_EQ(Data(4).substr(14, 10), "NO OPTIMAL");

    page->optimumPointPending = 1;
    fresh.Update(kNoKey, "", McduPageId::kStepAlts);
    EXPECT_EQ(Label(4).substr(0, 9), "TO OPT PT");
    EXPECT_EQ(Data(4).substr(0, 12), "NOT YET DONE");
    fresh.Update(kNoKey, "", McduPageId::kStepAlts);
    EXPECT_EQ(Data(5), "<RETURN          INSERT* ");
    // Pressing R6 accepts the pending request, and the frame after it shows UPDATE in place of
    // INSERT.
    fresh.Update(kR6, "", McduPageId::kStepAlts);
    fresh.Update(kNoKey, "", McduPageId::kStepAlts);
    EXPECT_EQ(Data(5).substr(16, 7), "UPDATE*");

    page->optimumPointPending = 0;
    page->optimumStepValid = 1;
    page->optimumStepFuel = 1.5;
    page->optimumStepTime = 12;
    fresh.Update(kNoKey, "", McduPageId::kStepAlts);
    EXPECT_EQ(Data(4).substr(14, 9), " 1.5  12 ");
}

TEST_F(StepAltsTest, ReturnKeyGoesBackAfterEveryRelease)
{
    EXPECT_EQ(Press(kL6, ""), McduPageId::kBack);
    EXPECT_EQ(Press(kL6, ""), McduPageId::kBack);
    // The key is still down from the press before, so the page stays where it is.
    EXPECT_EQ(steps.Update(kL6, "", McduPageId::kStepAlts), McduPageId::kStepAlts);
    EXPECT_EQ(Press(kL5, ""), McduPageId::kStepAlts);
}

}  // namespace
