// PERF GO AROUND: its lines in and out of the go-around phase, the
// go-around acceleration altitudes over the destination, the phase links
// and the approach activation, the SEC instance.
#include "fmgs/mcdu/pages/PerfGaPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "PerfPageFixture.h"
#include "foundation/Units.h"

namespace {

using namespace McduKey;

// Plays key presses and typed entries into an active and a SEC go-around page, then checks their
// lines, the page ids they return and the values they leave in the shared record. The flight phase
// decides what the active page offers: in phase 6 just the way back, in phase 7 the approach
// activation and the next phase. Press types the text on one frame and sends the key on the next,
// so a test that reads the result from the screen draws another frame first.
constexpr double kKnot = kMetresPerSecondPerKnot;
constexpr double kFoot = kMetresPerDisplayFoot;

class PerfGaPageTest : public PerfPageFixture {
protected:
    CPerfGaPage ga;
    CPerfGaPage secGa;

    void SetUp() override
    {
        PerfPageFixture::SetUp();
        ASSERT_TRUE(ga.Initialise(shm.get(), Links()));
        ASSERT_TRUE(secGa.Initialise(shm.get(), Links(true)));
        ga.SetPlanManagers(route.get(), manager.get());
        secGa.SetPlanManagers(route.get(), manager.get());
        ga.Reset();
        secGa.Reset();
        // Phase 6 is the approach, so a test starts before the go-around unless it sets phase 7
        // itself.
        SetPhase(6);
        // The speeds are stored in metres per second. 170.5 kt must show as F 170, 150.5 as S 150
        // and 130.5 as O 130, which also fixes the order of the three entries.
        page->speedSets[2][0] = 170.5 * kKnot;
        page->speedSets[2][1] = 150.5 * kKnot;
        page->speedSets[2][2] = 130.5 * kKnot;
    }
};

TEST_F(PerfGaPageTest, BeforeTheGoAroundItOffersOnlyThePreviousPhase)
{
    EXPECT_EQ(Enter(ga, McduPageId::kGoAround), McduPageId::kGoAround);
    EXPECT_EQ(Title(), "        GO AROUND        ");
    // Columns 8 to 16 hold the nine letters of GO AROUND. They are w before the go-around and g
    // once its phase is active.
    EXPECT_EQ(mcdu_dump::LineColours(shm.get(), 0, kMcduTitleLine).substr(8, 9), "wwwwwwwww");
    // Label and data lines alternate, so screen row 4 is checked against entries 8 and 9.
    const char* expected[12] = {
        "       FLP RETR          ", "       F 170             ",
        "       SLT RETR          ", "       S 150             ",
        "       CLEAN             ", "       O 130             ",
        "                         ", "                         ",
        "THR RED/ACC  ENG OUT ACC ", "1500/1500           1500 ",
        "PREV                     ", "<PHASE                   ",
    };
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(Label(row), expected[2 * row]) << row;
        EXPECT_EQ(Data(row), expected[2 * row + 1]) << row;
    }
    EXPECT_EQ(Press(ga, kL6, "", McduPageId::kGoAround), McduPageId::kApproach);
    EXPECT_EQ(Press(ga, kR6, "", McduPageId::kGoAround), McduPageId::kGoAround);
    EXPECT_EQ(Press(secGa, kL6, "", McduPageId::kSecGoAround), McduPageId::kSecApproach);
    EXPECT_EQ(Press(secGa, kR6, "", McduPageId::kSecGoAround), McduPageId::kSecGoAround);
}

TEST_F(PerfGaPageTest, InTheGoAroundItActivatesTheApproachInTwoPresses)
{
    SetPhase(7);
    Enter(ga, McduPageId::kGoAround);
    EXPECT_EQ(mcdu_dump::LineColours(shm.get(), 0, kMcduTitleLine).substr(8, 9), "ggggggggg");
    EXPECT_EQ(Label(5), "ACTIVATE           NEXT  ");
    EXPECT_EQ(Data(5), "{APPR PHASE       PHASE> ");
    EXPECT_EQ(Press(ga, kR6, "", McduPageId::kGoAround), McduPageId::kApproach);

    // The first press just arms the activation: the page stays, the prompt changes to CONFIRM and
    // no update is requested. The second press raises fmcUpdateRequest to 1 and leads to the
    // approach page.
    EXPECT_EQ(Press(ga, kL6, "", McduPageId::kGoAround), McduPageId::kGoAround);
    EXPECT_TRUE(ga.IsApproachArmed());
    Frame(ga, McduPageId::kGoAround);
    EXPECT_EQ(Data(5).substr(0, 19), "*CONFIRM APPR PHASE");
    // The confirm prompt fills columns 0 to 18. The rest must be blank, so nothing of PHASE> is
    // left while the page is armed.
    EXPECT_EQ(Data(5).substr(19, 6), "      ");
    EXPECT_EQ(page->fmcUpdateRequest, 0);
    EXPECT_EQ(Press(ga, kL6, "", McduPageId::kGoAround), McduPageId::kApproach);
    EXPECT_EQ(page->fmcUpdateRequest, 1);

    // Leaving the page disarms it.
    Press(ga, kL6, "", McduPageId::kGoAround);
    // Enter names another page as the previous one, so the page takes this frame as a new opening
    // and drops the armed state.
    Enter(ga, McduPageId::kGoAround);
    EXPECT_FALSE(ga.IsApproachArmed());

    // The SEC page offers no activation; NEXT PHASE leads to SEC APPR.
    page->fmcUpdateRequest = 0;
    // Both objects draw on the same screen, so the lines of the active page are wiped before the
    // SEC page is read.
    BlankScreen();
    Enter(secGa, McduPageId::kSecGoAround);
    EXPECT_EQ(Data(5), "                  PHASE> ");
    // 6L is pressed twice because an activation would need two presses. Neither may leave the page
    // or raise the request.
    EXPECT_EQ(Press(secGa, kL6, "", McduPageId::kSecGoAround), McduPageId::kSecGoAround);
    EXPECT_EQ(Press(secGa, kL6, "", McduPageId::kSecGoAround), McduPageId::kSecGoAround);
    EXPECT_EQ(page->fmcUpdateRequest, 0);
    EXPECT_EQ(Press(secGa, kR6, "", McduPageId::kSecGoAround), McduPageId::kSecApproach);
}

TEST_F(PerfGaPageTest, GoAroundAltitudesAreHeldAboveTheDestination)
{
    struct Case {
        bool cityPair;
        int key;
        const char* entry;
        const char* shown;  // data row 4
    } const cases[] = {
        {false, kL5, "2000/3000", "2000/3000           1500 "},
        {false, kR5, "2500", "2000/3000           2500 "},
        {false, kL5, "300", "400/3000            2500 "},
        {false, kL5, "35000/35000", "31000/31000         2500 "},
        {false, kL5, "CLR", "1500/1500           2500 "},
        // Over a destination at 1000 ft the altitudes start again at 1500 ft above it.
        {true, kNoKey, "", "2500/2500           2500 "},
        {true, kL5, "900", "1400/2500           2500 "},
    };
    // The elevation is set from the start but has no effect until cityPairValid is 1, so the first
    // five cases count from zero.
    page->destinationElevation = 1000 * kFoot;
    for (const Case& c : cases) {
        page->cityPairValid = c.cityPair ? 1 : 0;
        Press(ga, c.key, c.entry, McduPageId::kGoAround);
        Frame(ga, McduPageId::kGoAround);
        EXPECT_EQ(Data(4), c.shown) << c.entry;
    }
    EXPECT_EQ(DataColours(4).substr(0, 4), "CCCC");  // entered
}

TEST_F(PerfGaPageTest, TheSecPageHasNoEngineOutLine)
{
    Enter(secGa, McduPageId::kSecGoAround);
    EXPECT_EQ(Title(), "      SEC GO AROUND      ");
    EXPECT_EQ(Label(4), "THR RED/ACC              ");
    EXPECT_EQ(Data(4), "1500/1500                ");
}

TEST_F(PerfGaPageTest, ResetPutsTheAltitudesBackAndAFirstFrameBindsThemWithoutOne)
{
    // The entry is made and then reset before another frame is drawn, so the frame below must show
    // the default altitudes again.
    Press(ga, kL5, "2000/3000", McduPageId::kGoAround);
    ga.Reset();
    Frame(ga, McduPageId::kGoAround);
    EXPECT_EQ(Data(4), "1500/1500           1500 ");

    // A page the manager never reset still works on its plan's altitudes.
    CPerfGaPage fresh;
    ASSERT_TRUE(fresh.Initialise(shm.get(), Links()));
    // An entry without a slash sets just the first altitude of the pair. It is stored in metres,
    // hence the conversion and the small tolerance.
    Press(fresh, kL5, "2200", McduPageId::kGoAround);
    EXPECT_NEAR(page->goAroundThrustReductionAltitude, 2200 * kFoot, 1e-6);
}

}  // namespace
