// The PERF phase-page base: its line writers, the prediction to an altitude,
// the SEC page ids, the title, the entry test and the approach activation.
#include "fmgs/mcdu/pages/ClbDesPage.h"

#include "PerfPageFixture.h"
#include "foundation/Units.h"

#include <cmath>

namespace {

// Calls the shared PERF page helpers directly, without a concrete page's Update around them. The
// ordinary and the SEC instance use one shared block and differ only in the links given to
// Initialise, so a difference between them comes from the SEC form. Drawing helpers write straight
// to the shared screen and leave alone what they do not draw, so tests clear it wherever old text
// could pass for a result. The remaining tests read returned page ids, the prediction record or
// the update request.
constexpr double kKnot = kMetresPerSecondPerKnot;

// The using lines make three inherited members public, so that the tests can call them without a
// real page.
struct OpenClbDes : CClbDesPage {
    OpenClbDes() : CClbDesPage("ClbDesPageTest.cpp", "ClbDesPageTest.h") {}
    using CClbDesPage::ActivateApproach;
    using CClbDesPage::IsPageEntered;
    using CClbDesPage::ShowPhaseTitle;
};

class ClbDesPageTest : public PerfPageFixture {
protected:
    OpenClbDes base;
    OpenClbDes sec;

    void SetUp() override
    {
        PerfPageFixture::SetUp();
        ASSERT_TRUE(base.Initialise(shm.get(), Links()));
        ASSERT_TRUE(sec.Initialise(shm.get(), Links(true)));
        base.SetPlanManagers(route.get(), manager.get());
        sec.SetPlanManagers(route.get(), manager.get());
    }
};

TEST_F(ClbDesPageTest, PredictionLineNeedsATimeAndADistance)
{
    // 10 * 3600 + 5 * 60 is 36300 seconds and shows as 1005. A time of zero, or a distance as
    // short as 0.5, suppresses the whole line and not just its own half.
    struct Case {
        double distance;
        int time;
        const char* expected;  // data row 3 from column 11, or blank
    } const cases[] = {
        {92580.2067525, 10 * 3600 + 5 * 60, "1005      50"},
        {kMetresPerNm * 7.0, 23 * 3600 + 59 * 60, "2359       7"},
        {92580.2067525, 0, "            "},
        {0.5, 3600, "            "},
    };
    for (const Case& c : cases) {
        BlankScreen();
        base.ShowPredictionLine(3, c.distance, c.time);
        EXPECT_EQ(DataAt(3, 11, 12), c.expected) << c.distance << " " << c.time;
    }
    base.ShowPredictionLine(3, 92580.2067525, 3600);
    // A dot is a column nobody wrote. The distance field is three wide and right-aligned, so the
    // blank before 50 carries its colour too.
    EXPECT_EQ(DataColours(3).substr(11, 12), "cccc.....ccc");
}

TEST_F(ClbDesPageTest, ManagedSpeedShowsKnotsOnlyAboveOneMetrePerSecond)
{
    // 250 kt is about 128.6 m/s and is shown with the Mach number. At exactly 1.0 the knots are
    // left out and the Mach number moves to the front. A star shifts the text one column to the
    // right.
    struct Case {
        bool star;
        double speed;
        double mach;
        const char* expected;
    } const cases[] = {
        {false, 250 * kKnot, 0.78, "250/.78 "},
        {true, 250 * kKnot, 0.78, "*250/.78"},
        {false, 1.0, 0.82, ".82     "},
        {true, 0.0, 0.82, "*.82    "},
    };
    for (const Case& c : cases) {
        BlankScreen();
        base.ShowManagedSpeed(c.star, c.speed, c.mach);
        EXPECT_EQ(DataAt(2, 0, 8), c.expected) << c.speed;
        EXPECT_EQ(LabelAt(2, 0, 7), "MANAGED");
    }
    base.ShowManagedSpeed(true, true, 250 * kKnot, 0.78);
    EXPECT_EQ(DataColours(2).substr(0, 8), "MCCCCCCC");
}

TEST_F(ClbDesPageTest, PreselectedSpeedTellsKnotsFromMach)
{
    // One integer holds either unit: 250 is knots, while 400 and 780 are thousandths of Mach,
    // shown as .40 and .78. The value 0 is not looked at while nothing is set.
    struct Case {
        bool set;
        int value;
        const char* expected;
        const char* colours;
    } const cases[] = {
        {false, 0, "*[ ]", "MMMM"},
        {true, 250, "250 ", "GGG."},
        {true, 400, ".40 ", "GGG."},
        {true, 780, ".78 ", "GGG."},
    };
    for (const Case& c : cases) {
        BlankScreen();
        base.ShowPreselectedSpeed(c.set, c.value);
        EXPECT_EQ(DataAt(3, 0, 4), c.expected) << c.value;
        EXPECT_EQ(DataColours(3).substr(0, 4), c.colours) << c.value;
        EXPECT_EQ(LabelAt(3, 1, 6), "PRESEL");
    }
}

TEST_F(ClbDesPageTest, FixedLinesAndPrompts)
{
    // The fuel is stored in kilograms and shown in thousands with one decimal: 12345 gives 12.3.
    page->destinationEfob = 12345.0;
    page->climbPredToAltitude = 10000.0 / kFeetPerMetre;
    base.ShowPredToHeader();
    base.ShowNextPhase();
    base.ShowExpedite();
    base.ShowEfob();
    base.ShowClimbPredToLevel();
    fmgs::ShortEntryRecord costIndex{1, 0, 45};
    base.ShowCostIndexField(costIndex);
    EXPECT_EQ(Label(1), "           PRED TO       ");
    EXPECT_EQ(Label(2), "           UTC      DIST ");
    EXPECT_EQ(Label(5), "                   NEXT  ");
    EXPECT_EQ(Data(5), "                  PHASE> ");
    EXPECT_EQ(Data(4).substr(0, 9), "EXPEDIATE");
    EXPECT_EQ(Data(0).substr(20, 4), "12.3");
    EXPECT_EQ(Label(0).substr(20, 4), "EFOB");
    EXPECT_EQ(Data(1), " 45                FL100 ");

    // The record still holds 45. Clearing valid alone has to bring the boxes back.
    costIndex.valid = 0;
    base.ShowCostIndexField(costIndex);
    EXPECT_EQ(DataAt(1, 0, 3), "@@@");

    // Every EFOB fits before the last column.
    struct Case {
        // 98000 kg is about 216053 lb and shows as 216.1, the widest case here. It still has to
        // leave column 24 free.
        double kg, factor;
        const char* expected;  // columns 18..23
    } const cases[] = {{9500.0, 1.0, "   9.5"}, {12345.0, CMcduBasePage::kPoundsPerKilogram, "  27.2"},
                       {98000.0, CMcduBasePage::kPoundsPerKilogram, " 216.1"}};
    for (const Case& c : cases) {
        BlankScreen();
        page->destinationEfob = c.kg;
        // The factor belongs to the class and not to one page, so every case sets its own instead
        // of relying on the one before.
        CMcduBasePage::SetWeightUnitFactor(c.factor);
        base.ShowEfob();
        EXPECT_EQ(DataAt(0, 18, 6), c.expected) << c.kg;
    }

    base.ShowPrevPhase();
    EXPECT_EQ(Label(5).substr(0, 4), "PREV");
    EXPECT_EQ(Data(5).substr(0, 6), "<PHASE");
}

TEST_F(ClbDesPageTest, ManagedOrSelectedFollowsTheFcu)
{
    base.ShowManagedSelected();
    EXPECT_EQ(DataAt(0, 0, 8), "SELECTED");
    // This one guidance byte decides the word: non-zero gives MANAGED, zero gives SELECTED.
    page->fmsInputs.guidanceBytes[kFmsFcuSpeedManagedByte] = 1;
    base.ShowManagedSelected();
    EXPECT_EQ(DataAt(0, 0, 7), "MANAGED");
}

TEST_F(ClbDesPageTest, ApproachPromptsAreNotOfferedOnASecPage)
{
    base.ShowActivateAppr();
    EXPECT_EQ(Label(5).substr(0, 8), "ACTIVATE");
    EXPECT_EQ(Data(5).substr(0, 11), "{APPR PHASE");
    EXPECT_EQ(DataColours(5).substr(0, 1), "C");
    base.ShowActivateApprConfirm();
    EXPECT_EQ(Data(5).substr(0, 19), "*CONFIRM APPR PHASE");
    EXPECT_EQ(DataColours(5).substr(0, 1), "M");

    // The ordinary instance has just drawn its prompts on the same screen, so they must go before
    // the SEC calls can be shown to draw nothing.
    BlankScreen();
    sec.ShowActivateAppr();
    sec.ShowActivateApprConfirm();
    EXPECT_TRUE(ScreenIsBlank());
}

TEST_F(ClbDesPageTest, DestinationEtaOnlyWithADestination)
{
    CWayPoint* destination = route->GetDestinationWaypoint();
    ASSERT_NE(destination, nullptr);
    // A time of zero means no estimate and gives dashes. For 14:07:30 the seconds are dropped, not
    // rounded up.
    destination->SetEta(0);
    base.ShowDestinationEta();
    EXPECT_EQ(DataAt(0, 10, 5), "-----");
    destination->SetEta(14 * 3600 + 7 * 60 + 30);
    base.ShowDestinationEta();
    EXPECT_EQ(DataAt(0, 10, 5), "14:07");

    // This instance never gets SetPlanManagers, so it has no route to ask for a destination and
    // has to draw nothing, not even the dashes.
    OpenClbDes unlinked;
    ASSERT_TRUE(unlinked.Initialise(shm.get(), Links()));
    BlankScreen();
    unlinked.ShowDestinationEta();
    EXPECT_TRUE(ScreenIsBlank());
}

TEST_F(ClbDesPageTest, PredictionTakesTheRecordSpeedInMetresPerSecond)
{
    MakeRequiredEntries(120000.0, 40000.0);
    manager->currentWeight = 160000.0;
    page->fmsInputs.timeOfDay = 10 * 3600;
    double distance = 0.0;
    int seconds = 0;
    // The reference comes from the manager itself, which takes the speed in knots, while the
    // record holds metres per second. If FillPrediction passed 250 kt on unconverted, the manager
    // would predict for about 128.6 kt and the distances would differ.
    ASSERT_TRUE(manager->PredictToAltitude(3048.0, 250.0, &distance, &seconds));

    // Distance and time start at -1 so that a record left untouched cannot pass.
    fmgs::PredictionRecord record{250 * kKnot, -1.0, -1};
    base.FillPrediction(3048.0, record);
    EXPECT_NEAR(record.distance, distance, 1e-6 * distance);
    // The manager returns a duration. The record holds a clock time, so the time of day is added.
    EXPECT_EQ(record.time, seconds + 10 * 3600);

    // Below the aircraft there is nothing to predict.
    base.FillPrediction(-100.0, record);
    // The record still held the good prediction from above, so the zeros show that a failed one
    // clears it and leaves no old figures to be drawn.
    EXPECT_EQ(record.distance, 0.0);
    EXPECT_EQ(record.time, 0);
}

TEST_F(ClbDesPageTest, SecInstanceReturnsTheSecFormOfEachPage)
{
    // Page 26 has no SEC form and must come back unchanged from both instances.
    struct Case {
        int active, secondary;
    } const cases[] = {{18, 90}, {19, 91}, {20, 92}, {21, 93}, {22, 94}, {73, 95},
                       {61, 86}, {62, 87}, {63, 88}, {51, 101}, {26, 26}};
    for (const Case& c : cases) {
        EXPECT_EQ(base.SecondaryId(c.active), c.active);
        EXPECT_EQ(sec.SecondaryId(c.active), c.secondary) << c.active;
    }
}

TEST_F(ClbDesPageTest, EntryTestComparesWithTheInstancesOwnId)
{
    // A page counts as entered when the previous page is not itself. The SEC instance turns 19
    // into 91 before comparing, so coming from the ordinary climb page is an entry for it.
    CMcduBasePage::SetPreviousPage(McduPageId::kClimb);
    EXPECT_FALSE(base.IsPageEntered(19));
    EXPECT_TRUE(sec.IsPageEntered(19));
    CMcduBasePage::SetPreviousPage(McduPageId::kSecClimb);
    EXPECT_TRUE(base.IsPageEntered(19));
    EXPECT_FALSE(sec.IsPageEntered(19));
}

TEST_F(ClbDesPageTest, TitleColourFollowsThePhase)
{
    SetPhase(3);
    base.ShowPhaseTitle("CLB", 3);
    EXPECT_EQ(Title(), "           CLB           ");
    EXPECT_EQ(mcdu_dump::LineColours(shm.get(), 0, kMcduTitleLine).substr(11, 3), "ggg");
    // Phase 4 is passed while phase 3 is active, which gives white. The SEC prefix widens the
    // title, so it starts two columns further left.
    sec.ShowPhaseTitle("CLB", 4);
    EXPECT_EQ(Title(), "         SEC CLB         ");
    EXPECT_EQ(mcdu_dump::LineColours(shm.get(), 0, kMcduTitleLine).substr(9, 7), "wwwwwww");
}

TEST_F(ClbDesPageTest, ApproachActivationTakesTwoPresses)
{
    // The first press only arms and stays on the page. The second raises the update request,
    // disarms and returns the approach page, 22.
    EXPECT_EQ(base.ActivateApproach(19), 19);
    EXPECT_TRUE(base.IsApproachArmed());
    EXPECT_EQ(page->fmcUpdateRequest, 0);
    EXPECT_EQ(base.ActivateApproach(19), 22);
    EXPECT_FALSE(base.IsApproachArmed());
    EXPECT_EQ(page->fmcUpdateRequest, 1);

    // The request is cleared so that the SEC presses can be judged: however often pressed, they
    // stay on page 91 and ask for nothing.
    page->fmcUpdateRequest = 0;
    EXPECT_EQ(sec.ActivateApproach(91), 91);
    EXPECT_EQ(sec.ActivateApproach(91), 91);
    EXPECT_EQ(page->fmcUpdateRequest, 0);
}

}  // namespace
