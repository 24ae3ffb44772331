// PERF APPR: the destination entries and how each is shown, the MDA and DH
// rules, VAPP, the landing configuration, the approach speeds asked for on
// entry, the phase links and the hand-over in the go-around.
#include "fmgs/mcdu/pages/ApproachPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "PerfPageFixture.h"
#include "foundation/Units.h"

#include <cstring>

namespace {

using namespace McduKey;

// Drives two CApproachPage instances, an ordinary one and a SEC one built with Links(true), over
// one shared block. A test sets fields through page, runs the instance with Enter, Frame or Press,
// then reads back the screen text, the colour letters, the posted message or the stored field.
// Both instances write the same page data, so a value changed through one is seen by the other.
// Speeds and heights are stored in metres per second and metres and shown in knots and feet, hence
// the two factors below. SetUp leaves phase 4 with VAPP and VLS known and no minimum set.
constexpr double kKnot = kMetresPerSecondPerKnot;
constexpr double kFoot = kMetresPerDisplayFoot;

class ApproachPageTest : public PerfPageFixture {
protected:
    CApproachPage appr;
    CApproachPage secAppr;

    void SetUp() override
    {
        PerfPageFixture::SetUp();
        ASSERT_TRUE(appr.Initialise(shm.get(), Links()));
        ASSERT_TRUE(secAppr.Initialise(shm.get(), Links(true)));
        appr.SetPlanManagers(route.get(), manager.get());
        secAppr.SetPlanManagers(route.get(), manager.get());
        SetPhase(4);
        // A minimum of -1 counts as not set and is drawn as empty brackets, so each test starts
        // with neither MDA nor DH.
        page->minimumDescentAltitude = -1.0;
        page->decisionHeight = -1.0;
        page->vapp = 130 * kKnot;
        page->vls = 125 * kKnot;
    }
};

TEST_F(ApproachPageTest, ShowsItsLinesBeforeAnyEntry)
{
    page->distanceToDestination = 100000.0;
    // 180.5 kt has to show as 180. The extra half knot keeps the conversion to metres per second
    // and back from landing just under the whole number.
    page->speedSets[1][0] = 180.5 * kKnot;
    page->speedSets[1][1] = 160.5 * kKnot;
    page->speedSets[1][2] = 140.5 * kKnot;
    page->destinationTransitionAltitude = 5000 * kFoot;
    // Six characters are copied and no terminator, so the bytes after them in name stay as the
    // fixture left them.
    std::memcpy(page->arrivalSelection.items[0].name, "ILS25L", 6);
    // A negative VAPP and a zero VLS are both drawn as three dashes.
    page->vapp = -1.0;
    page->vls = 0.0;
    Enter(appr, McduPageId::kApproach);
    EXPECT_EQ(Title(), "        APPROACH         ");
    // Label and data strings alternate, so row n is checked against entries 2n and 2n + 1.
    const char* expected[12] = {
        "QNH    FLP RETR    FINAL ", "@@@@   F 180      ILS25L ",
        "TEMP   SLT RETR      MDA ", "[  ]&  S 160       [  ]  ",
        "MAGWND CLEAN          DH ", "[ ]/[ ]O 140       [  ]  ",
        "TRANS ALT                ", " 5000             CONF3* ",
        "VAPP    VLS              ", "---     ---       FULL   ",
        "PREV               NEXT  ", "<PHASE            PHASE> ",
    };
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(Label(row), expected[2 * row]) << row;
        EXPECT_EQ(Data(row), expected[2 * row + 1]) << row;
    }
    EXPECT_EQ(DataColours(0).substr(0, 4), "MMMM");
    EXPECT_EQ(DataColours(2).substr(0, 7), "CCCCCCC");
    // Small letters stand for the small font. The same field gives GGGG once the crew has entered
    // it.
    EXPECT_EQ(DataColours(3).substr(0, 5), "ggggg");  // TRANS ALT not entered
    // The landing configuration that can still be chosen is small, white and starred, while the
    // one in force, here FULL, is large and green.
    EXPECT_EQ(DataColours(3).substr(18, 6), "wwwwww");
    EXPECT_EQ(DataColours(4).substr(18, 4), "GGGG");

    // Far from the destination the QNH is not yet required.
    page->distanceToDestination = 400000.0;
    Frame(appr, McduPageId::kApproach);
    EXPECT_EQ(DataAt(0, 0, 4), "[  ]");
    EXPECT_EQ(DataColours(0).substr(0, 4), "MMMM");
}

TEST_F(ApproachPageTest, DestinationEntriesAndHowTheyAreShown)
{
    // The cases run in order on one page and build on each other: a refused entry expects the text
    // left by the case before, as with 940 after 29.92. A wind speed above the range is held at
    // 99, while a direction of 400 is refused with a message. The second 270/15 is there to give
    // CLR something to remove.
    struct Case {
        int key;
        const char* entry;
        int row;
        const char* shown;  // data row from column 0
        const char* message;
    } const cases[] = {
        {kL1, "1013", 0, "1013", ""},
        {kL1, "29.92", 0, "29.92", ""},
        {kL1, "940", 0, "29.92", "OUT OF RANGE"},
        {kL2, "-5", 1, " -5&", ""},
        {kL2, "A5", 1, " -5&", "FORMAT ERROR"},
        {kL3, "270/15", 2, "270^/15", ""},
        {kL3, "090/150", 2, "090^/99", ""},
        {kL3, "090/1", 2, "[ ]/[ ]", ""},
        {kL3, "400/10", 2, "[ ]/[ ]", "OUT OF RANGE"},
        {kL3, "270/15", 2, "270^/15", ""},
        {kL3, "CLR", 2, "[ ]/[ ]", ""},
        {kL4, "6000", 3, " 6000", ""},
        {kL4, "ABC", 3, " 6000", "FORMAT ERROR"},
    };
    for (const Case& c : cases) {
        // Without this a message posted by the case before would be read as the result of this
        // one.
        ClearPosted();
        Press(appr, c.key, c.entry, McduPageId::kApproach);
        Frame(appr, McduPageId::kApproach);
        EXPECT_EQ(DataAt(c.row, 0, std::strlen(c.shown)), c.shown) << c.entry;
        EXPECT_EQ(Posted(), c.message) << c.entry;
    }
    // 29.92 was the last QNH accepted, yet the stored value is 1013, because 29.92 inches of
    // mercury are 1013.2 hPa.
    EXPECT_EQ(page->qnhValue, 1013);
    EXPECT_EQ(page->approachTemperature, -5);
    EXPECT_EQ(page->approachTransitionEntered, 1);
    EXPECT_NEAR(page->destinationTransitionAltitude, 6000 * kFoot, 1e-9);
    EXPECT_EQ(DataColours(3).substr(1, 4), "GGGG");  // entered: large
}

TEST_F(ApproachPageTest, MdaAndDhRules)
{
    // The elevation is in metres: 100 m is 328 ft, which is why the entry 200 below comes out as
    // 328.
    page->destinationElevation = 100.0;
    // Only one minimum exists at a time: an accepted MDA empties the DH and an accepted DH, NO
    // included, empties the MDA. The cases depend on their order, since 800 is refused and has to
    // leave the 200 set just before.
    struct Case {
        int key;
        const char* entry;
        const char* mda;  // data row 1 from column 19
        const char* dh;   // data row 2 from column 19
    } const cases[] = {
        {kR2, "1000", "1000 ", "[  ] "},
        // Held at or below 5000 ft, and at or above the airport.
        {kR2, "6000", "5000 ", "[  ] "},
        {kR2, "200", "328  ", "[  ] "},
        // A refused entry keeps the minimum set before.
        {kR2, "ABC", "328  ", "[  ] "},
        {kR3, "200", "[  ] ", "200  "},
        {kR3, "800", "[  ] ", "200  "},
        {kR3, "NO", "[  ] ", "NO   "},
        {kR2, "1500", "1500 ", "[  ] "},
    };
    for (const Case& c : cases) {
        Press(appr, c.key, c.entry, McduPageId::kApproach);
        Frame(appr, McduPageId::kApproach);
        EXPECT_EQ(DataAt(1, 19, 5), c.mda) << c.key << " " << c.entry;
        EXPECT_EQ(DataAt(2, 19, 5), c.dh) << c.key << " " << c.entry;
    }
    // The last case entered an MDA after NO, so the DH has to be back at -1 in the data as well as
    // blank on the screen.
    EXPECT_DOUBLE_EQ(page->decisionHeight, -1.0);

    // An MDA left below a higher airport is raised to it.
    page->destinationElevation = 600.0;
    // A plain frame without a key is enough: 1500 ft is about 457 m, below the new 600 m, so
    // drawing the page corrects the stored value.
    Frame(appr, McduPageId::kApproach);
    EXPECT_DOUBLE_EQ(page->minimumDescentAltitude, 600.0);
}

TEST_F(ApproachPageTest, VappEntryAndLandingConfiguration)
{
    Press(appr, kL5, "135", McduPageId::kApproach);
    EXPECT_NEAR(page->vapp, 135 * kKnot, 1e-9);
    EXPECT_EQ(page->vappEntered, 1);
    Frame(appr, McduPageId::kApproach);
    EXPECT_EQ(DataAt(4, 0, 3), "135");
    EXPECT_EQ(DataAt(4, 8, 3), "125");
    // 90 is refused, so the 135 entered before stays in place.
    Press(appr, kL5, "90", McduPageId::kApproach);
    EXPECT_NEAR(page->vapp, 135 * kKnot, 1e-9);
    Press(appr, kL5, "CLR", McduPageId::kApproach);
    EXPECT_EQ(page->vappEntered, 0);

    // The key alone chooses the configuration, with no scratchpad text. The star then moves to the
    // other one, so 4R and 5R act as a pair on landingConf3.
    Press(appr, kR4, "", McduPageId::kApproach);
    EXPECT_EQ(page->landingConf3, 1);
    Frame(appr, McduPageId::kApproach);
    EXPECT_EQ(DataAt(3, 18, 6), "CONF3 ");
    EXPECT_EQ(DataColours(3).substr(18, 5), "GGGGG");
    EXPECT_EQ(DataAt(4, 18, 5), "FULL*");
    EXPECT_EQ(DataColours(4).substr(18, 5), "wwwww");
    Press(appr, kR5, "", McduPageId::kApproach);
    EXPECT_EQ(page->landingConf3, 0);
}

TEST_F(ApproachPageTest, ApproachSpeedsAreAskedForOnEntryWhileVappIsMissing)
{
    // Without a landing weight the computation gives -1.
    page->vapp = -5.0;
    Enter(appr, McduPageId::kApproach);
    EXPECT_DOUBLE_EQ(page->vapp, -1.0);
    page->vapp = -5.0;
    Frame(appr, McduPageId::kApproach);
    EXPECT_DOUBLE_EQ(page->vapp, -5.0);
    Enter(secAppr, McduPageId::kSecApproach);
    EXPECT_DOUBLE_EQ(page->vapp, -1.0);
    page->vapp = -5.0;
    Frame(secAppr, McduPageId::kSecApproach);
    EXPECT_DOUBLE_EQ(page->vapp, -5.0);
}

TEST_F(ApproachPageTest, PhaseLinksAndTheGoAroundHandOver)
{
    EXPECT_EQ(Press(appr, kL6, "", McduPageId::kApproach), McduPageId::kDescent);
    EXPECT_EQ(Press(appr, kR6, "", McduPageId::kApproach), McduPageId::kGoAround);
    EXPECT_EQ(Press(secAppr, kL6, "", McduPageId::kSecApproach), McduPageId::kSecDescent);
    EXPECT_EQ(Press(secAppr, kR6, "", McduPageId::kSecApproach), McduPageId::kSecGoAround);
    // In phase 6 the link back to descent is withdrawn: the label is blank and 6L returns the
    // page's own id.
    SetPhase(6);
    EXPECT_EQ(Press(appr, kL6, "", McduPageId::kApproach), McduPageId::kApproach);
    Frame(appr, McduPageId::kApproach);
    EXPECT_EQ(Label(5).substr(0, 4), "    ");
    EXPECT_EQ(mcdu_dump::LineColours(shm.get(), 0, kMcduTitleLine).substr(8, 8), "gggggggg");

    SetPhase(7);
    // The screen is cleared first so that the last check proves neither instance drew anything
    // before handing over.
    BlankScreen();
    EXPECT_EQ(Enter(appr, McduPageId::kApproach), McduPageId::kGoAround);
    EXPECT_EQ(Enter(secAppr, McduPageId::kSecApproach), McduPageId::kSecGoAround);
    EXPECT_TRUE(ScreenIsBlank());
}

}  // namespace
