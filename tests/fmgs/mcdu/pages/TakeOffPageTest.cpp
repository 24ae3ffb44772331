// PERF TAKE OFF: the lines, the take-off speeds, FLAPS/THS, TRANS ALT, FLEX,
// the acceleration altitudes through the page, the links and the reset.
#include "fmgs/mcdu/pages/TakeOffPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "PerfPageFixture.h"

#include "foundation/BlockAccess.h"
#include "shm/GenericSimLayout.h"
#include "foundation/Units.h"

#include <cmath>
#include <cstring>

namespace {

using namespace McduKey;

// Drives an active and a SEC take-off page over one shared screen block and plan record. An entry
// goes in through Press as scratchpad text and a key, and its result is read from the record, from
// the posted message, or from the screen after another Frame. Because both pages draw on the same
// screen, a line belongs to whichever page drew last.
constexpr double kKnot = kMetresPerSecondPerKnot;

class TakeOffPageTest : public PerfPageFixture {
protected:
    CTakeOffPage takeOff;
    CTakeOffPage secTakeOff;

    void SetUp() override
    {
        // The base fixture goes first, since the block and the plan manager used below come from
        // it.
        PerfPageFixture::SetUp();
        ASSERT_TRUE(takeOff.Initialise(shm.get(), Links()));
        ASSERT_TRUE(secTakeOff.Initialise(shm.get(), Links(true)));
        takeOff.SetPlanManagers(manager.get());
        secTakeOff.SetPlanManagers(manager.get());
        // Brings the record to the page's defaults, such as the 1500/1500 altitudes and the
        // bracket texts, which a zeroed record would not hold.
        takeOff.Reset();
        WriteAt<double>(shm->raw, kGsTakeoffAltitudeCap, 310.0);
    }

    int Press(int key, const char* text) { return PerfPageFixture::Press(takeOff, key, text, McduPageId::kTakeOff); }
    int PressSec(int key, const char* text) { return PerfPageFixture::Press(secTakeOff, key, text, McduPageId::kSecTakeOff); }
    // The length stops at a terminator or after 10 characters, so a text without a terminator is
    // not read further.
    std::string Flaps() const { return std::string(page->takeoffFlapsText, strnlen(page->takeoffFlapsText, 10)); }
    std::string Ths() const { return std::string(page->takeoffThsText, strnlen(page->takeoffThsText, 10)); }
};

TEST_F(TakeOffPageTest, ShowsItsLinesBeforeAnyEntry)
{
    // The extra 0.01 m/s, about 0.02 knots, keeps the conversion back to knots from falling just
    // under the whole number, where cutting off decimals would give 159.
    page->speedSets[0][0] = 160 * kKnot + 0.01;
    page->speedSets[0][1] = 210 * kKnot + 0.01;
    page->speedSets[0][2] = 230 * kKnot + 0.01;
    EXPECT_EQ(Enter(takeOff, McduPageId::kTakeOff), McduPageId::kTakeOff);
    EXPECT_EQ(Title(), "        TAKE OFF         ");
    EXPECT_EQ(Label(0), "V1    FLP RETR       RWY ");
    EXPECT_EQ(Data(0), "@@@    F=160             ");
    EXPECT_EQ(Data(1), "@@@    S=210             ");
    EXPECT_EQ(Data(2), "@@@    O=230   [ ]/[ ]   ");
    EXPECT_EQ(Data(3), "                   [  ]& ");
    EXPECT_EQ(Label(4), "THR RED/ACC  ENG OUT ACC ");
    EXPECT_EQ(Data(4), "1500/1500           1500 ");
    EXPECT_EQ(Data(5), "<TO DATA          PHASE> ");
    EXPECT_EQ(DataColours(0).substr(0, 3), "MMM");
}

TEST_F(TakeOffPageTest, ClimbPhaseHandsOverToClbWithoutDrawing)
{
    SetPhase(3);
    // Blanked first, so that a single character drawn by either page before it hands over is
    // caught at the end.
    BlankScreen();
    EXPECT_EQ(Enter(takeOff, McduPageId::kTakeOff), McduPageId::kClimb);
    EXPECT_EQ(Enter(secTakeOff, McduPageId::kSecTakeOff), McduPageId::kSecClimb);
    EXPECT_TRUE(ScreenIsBlank());
}

TEST_F(TakeOffPageTest, TakeOffSpeedsAreEnteredOnTheLeftKeys)
{
    struct Case {
        int key;
        const char* entry;
        int row;
        const char* shown;
        const char* message;
    } const cases[] = {
        {kL1, "140", 0, "140", ""},
        {kL2, "145", 1, "145", ""},
        {kL3, "150", 2, "150", ""},
        {kL1, "95", 0, "140", "OUT OF RANGE"},
        {kL2, "211", 1, "145", "OUT OF RANGE"},
        {kL3, "1X0", 2, "150", "OUT OF RANGE"},
    };
    // The refused rows depend on the accepted ones before them: 95 on 1L must leave the 140
    // entered earlier on the screen.
    for (const Case& c : cases) {
        // Without this, the OUT OF RANGE of one row would still be standing and could satisfy the
        // next.
        ClearPosted();
        Press(c.key, c.entry);
        Frame(takeOff, McduPageId::kTakeOff);
        EXPECT_EQ(DataAt(c.row, 0, 3), c.shown) << c.entry;
        EXPECT_EQ(Posted(), c.message) << c.entry;
    }
    EXPECT_EQ(page->v1Entered, 1);
    EXPECT_EQ(page->v1Knots, 140);
    EXPECT_EQ(page->vrKnots, 145);
    EXPECT_EQ(page->v2Knots, 150);
    EXPECT_EQ(DataColours(0).substr(0, 3), "CCC");
}

TEST_F(TakeOffPageTest, SpeedsCannotChangeDuringTakeOff)
{
    Press(kL1, "140");
    // The first V1 goes in before take-off and the second during it, so 140 must survive the 150.
    SetPhase(2);
    Press(kL1, "150");
    EXPECT_EQ(page->v1Knots, 140);
    Frame(takeOff, McduPageId::kTakeOff);
    EXPECT_EQ(DataAt(0, 0, 3), "140");
    // VR was never entered. In this phase it shows as a 0, not as the @@@ seen before take-off.
    EXPECT_EQ(DataAt(1, 0, 3), "  0");
    EXPECT_EQ(mcdu_dump::LineColours(shm.get(), 0, kMcduTitleLine).substr(8, 8), "gggggggg");
}

TEST_F(TakeOffPageTest, V2KeyAsksForARecalculation)
{
    // Cleared so that only the two presses below count: 2L must leave it at 0 and 3L must set it.
    manager->recalcRequested = 0;
    Press(kL2, "140");
    EXPECT_EQ(manager->recalcRequested, 0);
    Press(kL3, "150");
    EXPECT_EQ(manager->recalcRequested, 1);
}

TEST_F(TakeOffPageTest, FlapsAndThsEntry)
{
    // The stored setting is one above the flap digit: 0 gives 1, and 3 gives 4.
    struct Case {
        const char* entry;
        const char* flaps;
        const char* ths;
        int flapsEntered, thsEntered, setting;
        const char* shown;  // data row 2, columns 15..23
    } const cases[] = {
        {"1/UP1.0", "1", "UP1.0", 1, 1, 2, " 1 /UP1.0"},
        {"/DN0.5", "1", "DN0.5", 1, 1, 2, " 1 /DN0.5"},
        {"0", "0", "DN0.5", 1, 1, 1, " 0 /DN0.5"},
        {"2/UP0.8/X", "2", "DN0.5", 1, 1, 3, " 2 /DN0.5"},
        // A THS part that is not there clears the THS entry; the page keeps its text.
        {"3/", "3", "DN0.5", 1, 0, 4, " 3 /DN0.5"},
    };
    Enter(takeOff, McduPageId::kTakeOff);
    // Each row starts from the texts the one before left. "/DN0.5" keeps flaps 1, "0" without a
    // slash keeps the THS, and the third part in "2/UP0.8/X" makes the page take the flaps but not
    // the THS.
    for (const Case& c : cases) {
        Press(kR3, c.entry);
        Frame(takeOff, McduPageId::kTakeOff);
        EXPECT_EQ(Flaps(), c.flaps) << c.entry;
        EXPECT_EQ(Ths(), c.ths) << c.entry;
        EXPECT_EQ(page->toFlapsEntered, c.flapsEntered) << c.entry;
        EXPECT_EQ(page->takeoffThsEntered, c.thsEntered) << c.entry;
        EXPECT_EQ(page->toFlaps, c.setting) << c.entry;
        EXPECT_EQ(DataAt(2, 15, 9), c.shown) << c.entry;
    }
}

TEST_F(TakeOffPageTest, TransitionAltitudeAndRunwayNeedACityPair)
{
    std::strcpy(page->departureNames[0], "26L");
    Press(kL4, "5040");
    EXPECT_EQ(page->takeoffTransitionEntered, 1);
    EXPECT_NEAR(page->originTransitionAltitude * kFeetPerMetre, 5040.0, 1e-6);
    Frame(takeOff, McduPageId::kTakeOff);
    // The altitude and the runway are already in the record, yet both stay off the screen until
    // the city pair is valid.
    EXPECT_EQ(DataAt(3, 0, 5), "     ");
    EXPECT_EQ(DataAt(0, 21, 3), "   ");
    page->fromToEntry.valid = 1;
    Frame(takeOff, McduPageId::kTakeOff);
    // The screen shows 5000 for an entry of 5040, while the record keeps the 5040 ft.
    EXPECT_EQ(DataAt(3, 0, 5), " 5000");
    EXPECT_EQ(DataAt(0, 21, 3), "26L");
    EXPECT_EQ(DataColours(3).substr(1, 4), "CCCC");

    ClearPosted();
    Press(kL4, "45000");
    EXPECT_EQ(Posted(), "OUT OF RANGE");
    // The refused 45000 leaves the earlier altitude untouched.
    EXPECT_NEAR(page->originTransitionAltitude * kFeetPerMetre, 5040.0, 1e-6);
}

TEST_F(TakeOffPageTest, FlexTemperatureOn4R)
{
    Press(kR4, "45");
    Frame(takeOff, McduPageId::kTakeOff);
    EXPECT_EQ(page->flexEntered, 1);
    EXPECT_EQ(page->flexTemperature, 45);
    EXPECT_EQ(DataAt(3, 19, 5), " 45 &");
}

TEST_F(TakeOffPageTest, AccelerationAltitudesThroughTheFifthRow)
{
    Press(kL5, "1200/3000");
    Frame(takeOff, McduPageId::kTakeOff);
    EXPECT_EQ(DataAt(4, 0, 9), "1200/3000");
    Press(kR5, "2000");
    Frame(takeOff, McduPageId::kTakeOff);
    EXPECT_EQ(DataAt(4, 20, 4), "2000");
    // A single number changes the thrust reduction altitude alone. 100 is raised to 400 instead of
    // being refused, and the 3000 after the slash stays.
    Press(kL5, "100");
    Frame(takeOff, McduPageId::kTakeOff);
    EXPECT_EQ(DataAt(4, 0, 8), "400/3000");

    // The SEC page has no ENG OUT ACC line.
    Frame(secTakeOff, McduPageId::kSecTakeOff);
    EXPECT_EQ(DataAt(4, 13, 11), "           ");
    EXPECT_EQ(LabelAt(4, 13, 11), "           ");
}

TEST_F(TakeOffPageTest, NextPhaseLeadsToClb)
{
    EXPECT_EQ(Press(kR6, ""), McduPageId::kClimb);
    // 6L is no link here, so the page answers with its own id.
    EXPECT_EQ(Press(kL6, ""), McduPageId::kTakeOff);
    EXPECT_EQ(PressSec(kR6, ""), McduPageId::kSecClimb);
    EXPECT_EQ(Title(), "      SEC TAKE OFF       ");
}

TEST_F(TakeOffPageTest, SecPageShowsBracketsForMissingSpeeds)
{
    Frame(secTakeOff, McduPageId::kSecTakeOff);
    // The SEC page marks a missing speed with brackets, where the active page uses @@@.
    EXPECT_EQ(DataAt(0, 0, 4), "[  ]");
    EXPECT_EQ(DataColours(0).substr(0, 4), "CCCC");
}

TEST_F(TakeOffPageTest, ResetRestoresTheDefaults)
{
    Press(kR3, "1/UP1.0");
    Press(kR4, "45");
    Press(kL5, "2000/3000");
    takeOff.Reset();
    // The slash is part of the flaps text, so the two defaults join on the screen as [ ]/[ ].
    EXPECT_EQ(Flaps(), "[ ]/");
    EXPECT_EQ(Ths(), "[ ]");
    EXPECT_EQ(page->toFlapsEntered, 0);
    EXPECT_EQ(page->flexEntered, 0);
    // 457.2 m is 1500 ft, at 0.3048 m to the foot.
    EXPECT_DOUBLE_EQ(page->thrustReductionAltitudeEntry, 457.2);
    EXPECT_EQ(page->thrustReductionEntered, 0);
    Frame(takeOff, McduPageId::kTakeOff);
    EXPECT_EQ(DataAt(2, 15, 7), "[ ]/[ ]");
}

}  // namespace
