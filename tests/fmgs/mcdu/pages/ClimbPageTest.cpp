// PERF CLB: the hand-over in cruise, PRED TO, the preselection and the
// selected speed, the predictions, the phase prompts and the approach
// activation, DERATE, and the SEC instance.
#include "fmgs/mcdu/pages/ClimbPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "PerfPageFixture.h"

#include "foundation/BlockAccess.h"
#include "shm/GenericSimLayout.h"
#include "foundation/Units.h"

#include <cmath>

namespace {

using namespace McduKey;

// Runs the climb page as the crew would: enter it, press a key, let a frame pass, then read the
// screen and the shared fields. The ordinary and the SEC instance work on the same page data,
// which is how the tests show what the SEC page must leave alone. The flight phase decides most of
// the behaviour: whether the page hands over, whether a preselection is taken, and what 6L does.
// Predictions are spread over successive frames, so the number and order of Enter and Frame calls
// matter in the tests that read them.
constexpr double kKnot = kMetresPerSecondPerKnot;
constexpr double kFoot = kMetresPerDisplayFoot;

class ClimbPageTest : public PerfPageFixture {
protected:
    CClimbPage clb;
    CClimbPage secClb;

    void SetUp() override
    {
        PerfPageFixture::SetUp();
        ASSERT_TRUE(clb.Initialise(shm.get(), Links()));
        ASSERT_TRUE(secClb.Initialise(shm.get(), Links(true)));
        clb.SetPlanManagers(route.get(), manager.get());
        secClb.SetPlanManagers(route.get(), manager.get());
        // The predicted cruise altitude is the ceiling for PRED TO, so FL350 is the highest level
        // these tests can reach.
        page->predictedCruiseAltitude = 35000 * kFoot;
        // The FCU altitude is in hundreds of feet: 100 is 10000 ft, or 3048 m.
        page->fmsInputs.fcuAltitude = 100;
        WriteAt<std::int32_t>(shm->raw, kGsEngineOption, 1);
    }

    // These short forms hide the fixture's functions of the same names, so the calls inside them
    // have to name PerfPageFixture.
    int Press(int key, const char* text) { return PerfPageFixture::Press(clb, key, text, McduPageId::kClimb); }
    int PressSec(int key, const char* text) { return PerfPageFixture::Press(secClb, key, text, McduPageId::kSecClimb); }
    int Frame() { return PerfPageFixture::Frame(clb, McduPageId::kClimb); }
    void SetManaged(bool managed) { page->fmsInputs.guidanceBytes[kFmsFcuSpeedManagedByte] = managed ? 1 : 0; }
    // Enough for the performance manager to predict a climb.
    void AllowPredictions()
    {
        MakeRequiredEntries(120000.0, 40000.0);
        manager->currentWeight = 160000.0;
        page->fmsInputs.timeOfDay = 10 * 3600;
    }
};

TEST_F(ClimbPageTest, CruisePhaseHandsOverToCrzWithoutDrawing)
{
    SetPhase(4);
    BlankScreen();
    EXPECT_EQ(Enter(clb, McduPageId::kClimb), McduPageId::kCruise);
    EXPECT_EQ(Enter(secClb, McduPageId::kSecClimb), McduPageId::kSecCruise);
    EXPECT_TRUE(ScreenIsBlank());
}

TEST_F(ClimbPageTest, FirstEntryTakesTheFcuAltitudeForPredTo)
{
    Enter(clb, McduPageId::kClimb);
    EXPECT_NEAR(page->climbPredToAltitude, 3048.0, 1e-6);
    EXPECT_EQ(DataAt(1, 19, 5), "FL100");
    EXPECT_EQ(Title(), "           CLB           ");
    EXPECT_EQ(Label(0).substr(0, 8), "ACT MODE");
    EXPECT_EQ(Label(1).substr(0, 2), "CI");

    // An altitude already there stays.
    page->fmsInputs.fcuAltitude = 200;
    // The FCU now says 200, but entry only fills an altitude that is missing, so 3048 m stays.
    Enter(clb, McduPageId::kClimb);
    EXPECT_NEAR(page->climbPredToAltitude, 3048.0, 1e-6);
}

TEST_F(ClimbPageTest, PredToEntryIsHeldBelowTheCruiseAltitude)
{
    Enter(clb, McduPageId::kClimb);
    // The level is taken with or without FL. Anything above cruise is lowered to FL350 instead of
    // being refused.
    struct Case {
        const char* entry;
        const char* shown;
    } const cases[] = {{"FL250", "FL250"}, {"390", "FL350"}, {"FL500", "FL350"}};
    for (const Case& c : cases) {
        Press(kR2, c.entry);
        Frame();
        EXPECT_EQ(DataAt(1, 19, 5), c.shown) << c.entry;
    }
    // The SEC page neither shows nor takes it.
    Enter(secClb, McduPageId::kSecClimb);
    PressSec(kR2, "FL200");
    EXPECT_EQ(DataAt(1, 19, 5), "     ");
    // The last ordinary entry, FL500, was lowered to 35000 ft. Finding that value still there
    // shows that FL200 on the SEC page was ignored.
    EXPECT_NEAR(page->climbPredToAltitude, 35000 * kFoot, 1e-6);
}

TEST_F(ClimbPageTest, PreselectionOnlyBeforeClimbAndAfterGoAround)
{
    struct Case {
        int phase;
        bool taken;
    } const cases[] = {{0, true}, {1, true}, {2, true}, {3, false}, {5, false}, {7, false}, {8, true}};
    for (const Case& c : cases) {
        SetPhase(c.phase);
        // Each key starts from the opposite state, 0 before 4L sets and 1 before 3L clears, so a
        // key that does nothing cannot look as if it worked.
        page->climbPreselectSet = 0;
        Press(kL4, "250");
        EXPECT_EQ(page->climbPreselectSet != 0, c.taken) << c.phase;
        page->climbPreselectSet = 1;
        Press(kL3, "");
        EXPECT_EQ(page->climbPreselectSet == 0, c.taken) << c.phase;
    }
}

TEST_F(ClimbPageTest, PreselectionIsShownAndGivesTheSelectedSpeed)
{
    // Set before entry so that the FCU altitude is not taken. FL300 matters further down, because
    // the speed that matches a Mach number depends on the altitude.
    page->climbPredToAltitude = 30000 * kFoot;
    Enter(clb, McduPageId::kClimb);
    Press(kL4, "250");
    Frame();
    EXPECT_EQ(DataAt(3, 0, 4), "250 ");
    EXPECT_NEAR(page->climbPredictions[1].speed, 250 * kKnot, 1e-9);

    Press(kL4, ".78");
    Frame();
    // Mach is stored in thousandths in the same field as knots, so the record needs a conversion
    // and not a plain copy.
    EXPECT_EQ(page->climbPreselectValue, 780);
    EXPECT_EQ(DataAt(3, 0, 4), ".78 ");
    // Mach .78 at FL300 is about 290 kt, not 780 kt.
    const double knots = page->climbPredictions[1].speed / kKnot;
    EXPECT_GT(knots, 270.0);
    EXPECT_LT(knots, 310.0);

    ClearPosted();
    // 400 kt could not be stored anyway: in this field 400 reads as Mach .40. The entry is refused
    // and 780 stays.
    Press(kL4, "400");
    EXPECT_EQ(Posted(), "OUT OF RANGE");
    EXPECT_EQ(page->climbPreselectValue, 780);

    Press(kL3, "");
    Frame();
    EXPECT_EQ(DataAt(3, 0, 4), "*[ ]");
    // Clearing the preselection also zeroes the speed of the selected record, so no prediction is
    // made from the old one.
    EXPECT_EQ(page->climbPredictions[1].speed, 0.0);
}

TEST_F(ClimbPageTest, ClimbPhaseShowsTheFcuSelectedSpeed)
{
    SetPhase(3);
    // The small addition keeps the value above 250 kt after rounding to float, so it shows as 250
    // and not 249. The tolerance below allows for it.
    page->fmsInputs.inputValue248 = static_cast<float>(250 * kKnot + 0.001);
    page->fmsInputs.inputValue244 = 0.78f;
    Enter(clb, McduPageId::kClimb);
    EXPECT_EQ(LabelAt(3, 1, 8), "SELECTED");
    EXPECT_EQ(DataAt(3, 0, 8), "250 /.78");
    EXPECT_NEAR(page->climbPredictions[1].speed, 250 * kKnot, 2e-3);
    EXPECT_EQ(DataAt(0, 0, 8), "SELECTED");

    SetManaged(true);
    // In managed speed the line is simply not drawn, so the text from the frame before has to be
    // cleared for the check to mean anything.
    BlankScreen();
    Frame();
    EXPECT_EQ(DataAt(3, 0, 7), "       ");
    EXPECT_EQ(DataAt(0, 0, 7), "MANAGED");
}

TEST_F(ClimbPageTest, PredictionsOneRecordAFrame)
{
    AllowPredictions();
    SetManaged(true);
    page->climbCasPage = 250 * kKnot;
    page->climbMachPage = 0.78;
    page->climbPredictions[2].speed = 280 * kKnot;
    // One record is worked out per call, in the order selected, expedite, managed, at indices 1, 2
    // and 0. The managed record is therefore still empty after entry and after the first frame.
    Enter(clb, McduPageId::kClimb);  // the selected record: not while managed
    EXPECT_EQ(page->climbPredictions[0].time, 0);
    Frame();  // the expedite record
    // The time is a clock time, so a real prediction lies past the 10:00 set as time of day.
    EXPECT_GT(page->climbPredictions[2].time, 10 * 3600);
    EXPECT_EQ(page->climbPredictions[0].time, 0);
    Frame();  // the managed record
    EXPECT_GT(page->climbPredictions[0].time, 10 * 3600);
    EXPECT_NEAR(page->climbPredictions[0].speed, 250 * kKnot, 1e-9);
    Frame();
    EXPECT_NE(DataAt(2, 11, 4), "    ");
    EXPECT_NE(DataAt(4, 20, 3), "   ");
    EXPECT_EQ(DataAt(2, 0, 7), "250/.78");
    EXPECT_EQ(LabelAt(1, 11, 7), "PRED TO");
}

TEST_F(ClimbPageTest, PendingPredictionsLeaveOnlyTheHeader)
{
    AllowPredictions();
    SetManaged(true);
    page->climbCasPage = 250 * kKnot;
    page->predictionsUnavailable = 1;
    // Four frames are more than the three-step cycle needs, so every record has had its turn and
    // the blank lines are due to the flag alone.
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(LabelAt(1, 11, 7), "PRED TO");
    EXPECT_EQ(Data(2), std::string(25, ' '));
    EXPECT_EQ(LabelAt(2, 0, 7), "       ");
}

TEST_F(ClimbPageTest, SecPageHasNoPredictionsAndItsEntryResetRunsOnEntryOnly)
{
    AllowPredictions();
    SetManaged(true);
    page->climbCasPage = 250 * kKnot;
    Enter(secClb, McduPageId::kSecClimb);
    // Entering the SEC page also fills a missing PRED TO altitude from the FCU, although it never
    // shows it.
    EXPECT_NEAR(page->climbPredToAltitude, 3048.0, 1e-6);
    for (int i = 0; i < 3; ++i)
        PerfPageFixture::Frame(secClb, McduPageId::kSecClimb);
    EXPECT_EQ(Title(), "         SEC CLB         ");
    EXPECT_EQ(Label(1), std::string("CI") + std::string(23, ' '));
    EXPECT_EQ(Data(2), std::string(25, ' '));

    // Staying on the page keeps what the crew left, even no PRED TO altitude.
    page->climbPredToAltitude = 0.0;
    PerfPageFixture::Frame(secClb, McduPageId::kSecClimb);
    EXPECT_EQ(page->climbPredToAltitude, 0.0);
}

TEST_F(ClimbPageTest, PhasePrompts)
{
    Enter(clb, McduPageId::kClimb);
    EXPECT_EQ(Data(5), "<PHASE            PHASE> ");
    EXPECT_EQ(Data(4).substr(0, 9), "         ");
    EXPECT_EQ(Press(kL6, ""), McduPageId::kTakeOff);
    EXPECT_EQ(Press(kR6, ""), McduPageId::kCruise);
    // EXPEDIATE was absent on the first entry and appears once phase 2 is set.
    SetPhase(2);
    Frame();
    EXPECT_EQ(Data(4).substr(0, 9), "EXPEDIATE");
    EXPECT_EQ(PressSec(kL6, ""), McduPageId::kSecTakeOff);
    EXPECT_EQ(PressSec(kR6, ""), McduPageId::kSecCruise);
}

TEST_F(ClimbPageTest, ApproachActivationInClimb)
{
    SetPhase(3);
    Enter(clb, McduPageId::kClimb);
    EXPECT_EQ(Data(5), "{APPR PHASE       PHASE> ");
    // The first press only arms. The next frame swaps both prompts for the confirmation, which is
    // why 6R is inert until it is settled.
    EXPECT_EQ(Press(kL6, ""), McduPageId::kClimb);
    Frame();
    EXPECT_EQ(Data(5), "*CONFIRM APPR PHASE      ");
    // NEXT PHASE waits while the confirmation is asked for.
    EXPECT_EQ(Press(kR6, ""), McduPageId::kClimb);
    EXPECT_EQ(page->fmcUpdateRequest, 0);
    EXPECT_EQ(Press(kL6, ""), McduPageId::kApproach);
    EXPECT_EQ(page->fmcUpdateRequest, 1);

    // Leaving the page drops an armed confirmation.
    Press(kL6, "");
    EXPECT_TRUE(clb.IsApproachArmed());
    Enter(clb, McduPageId::kClimb);
    EXPECT_FALSE(clb.IsApproachArmed());
}

TEST_F(ClimbPageTest, DerateOnlyForEnginesWithIt)
{
    Enter(clb, McduPageId::kClimb);
    EXPECT_EQ(LabelAt(4, 17, 6), "DERATE");
    EXPECT_EQ(DataAt(4, 19, 4), "[ ]*");
    // D1 and D2 exclude each other, so each entry clears the other flag. After D3 the D2 flags
    // still stand, and CLR empties both.
    struct Case {
        const char* entry;
        int d1, d2;
        const char* shown;
    } const cases[] = {{"D1", 1, 0, " D1 "}, {"D2", 0, 1, " D2 "}, {"D3", 0, 1, " D2 "}, {"CLR", 0, 0, "[ ]*"}};
    for (const Case& c : cases) {
        Press(kR5, c.entry);
        Frame();
        EXPECT_EQ(page->derate[0], c.d1) << c.entry;
        EXPECT_EQ(page->derate[1], c.d2) << c.entry;
        EXPECT_EQ(DataAt(4, 19, 4), c.shown) << c.entry;
    }

    // With engine option 4 there is no derate: the press does not take D2 and also wipes the D1
    // left in the data.
    WriteAt<std::int32_t>(shm->raw, kGsEngineOption, 4);
    page->derate[0] = 1;
    Press(kR5, "D2");
    EXPECT_EQ(page->derate[0], 0);
    EXPECT_EQ(page->derate[1], 0);
    EXPECT_EQ(LabelAt(4, 17, 6), "      ");
}

TEST_F(ClimbPageTest, CostIndexAndReset)
{
    Press(kL2, "85");
    Frame();
    EXPECT_EQ(page->costIndexEntered, 1);
    EXPECT_EQ(page->costIndex, 85);
    EXPECT_EQ(DataAt(1, 0, 3), " 85");
    page->climbPreselectSet = 1;
    clb.Reset();
    EXPECT_EQ(page->costIndex, 0);
    // Reset puts the cost index to 0 but leaves it marked as entered, so the field does not go
    // back to being empty.
    EXPECT_EQ(page->costIndexEntered, 1);
    EXPECT_EQ(page->climbPreselectSet, 0);
    page->climbPreselectSet = 1;
    clb.ClearPreselectedSpeed();
    EXPECT_EQ(page->climbPreselectSet, 0);
}

}  // namespace
