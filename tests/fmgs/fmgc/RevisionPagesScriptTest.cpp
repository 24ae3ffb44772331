// More of the flight-plan pages driven through the whole FMGC model: with
// the weights on INIT B the plan has predictions, so VERT REV offers a typed
// speed limit as climb or descent limit and STEP ALTS takes a whole step;
// in flight, LAT REV at the FROM waypoint sets a lateral offset.
#include "McduScriptFixture.h"

#include "fmgs/mcdu/base/McduPageIds.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

struct RevisionPagesScript : McduPlanScript {
    void SetUp() override
    {
        McduPlanScript::SetUp();
        h.SetInput("phase-of-flight", 1);  // preflight
    }
    // These scripts run one frame more after CLR is released.
    void ClearMessage()
    {
        McduPlanScript::ClearMessage();
        h.Step();
    }
    // The colour letters under a data line of the dump.
    std::string DataColours(int row)
    {
        std::istringstream dump(h.Dump(0));
        const std::string tag = "D" + std::to_string(row) + " ";
        std::string line;
        while (std::getline(dump, line))
            if (line.rfind(tag, 0) == 0 && std::getline(dump, line))
                return line.substr(3);
        return "";
    }

    // INIT A: FL350, LFBD/LFBI and a cost index; INIT B: ZFWCG/ZFW (pounds,
    // the harness's weight unit) and the block fuel; then ALPHA typed at 2L
    // of F-PLN. The NEW CRZ ALT message of the cruise level is cleared.
    void BuildPlanWithWeights()
    {
        Press("INIT");
        Enter("FL350", "L6");
        Enter("LFBD/LFBI", "R1");
        Press("INIT");
        Enter("80", "L5");
        Press("KEY-16");  // next page: INIT B
        Enter("25.0/300.0", "R1");
        Enter("80.0", "R2");
        ASSERT_NE(h.DataLine(0, 1).find("80.0"), std::string::npos) << "block fuel taken\n" << h.Dump(0);
        Press("F-PLN", 20);
        Enter("ALPHA", "L2");
        h.Step(40);
        ClearMessage();
    }

    // The plan above with ONE after ALPHA, flown in the climb until ALPHA is
    // the FROM waypoint; F-PLN shown.
    void FlyPastAlpha()
    {
        ASSERT_NO_FATAL_FAILURE(BuildPlanWithWeights());
        Enter("ONE", "L3");  // onto the discontinuity: ALPHA, ONE, discontinuity, LFBI
        h.Step(20);
        Airborne(45);
        h.SetInput("ground-speed", 130.0);
        h.SetInput("phase-of-flight", 3);  // climb
        h.SetInput("host-gross-weight", 172366);  // kg, what INIT B makes: no CHECK GW
        // Along the leg over ALPHA until the plan sequences it.
        for (int i = 0; i <= 100; ++i) {
            h.SetInput("present-latitude", 45.15 + i * 0.001);
            h.SetInput("present-longitude", 0.15 + i * 0.001);
            h.Step(2);
        }
        // Back over ALPHA: ONE is some 22 NM on, farther than the offset.
        h.SetInput("present-latitude", 45.2);
        h.SetInput("present-longitude", 0.2);
        h.Step(4);
        ClearMessage();
        Press("F-PLN", 20);
        ASSERT_EQ(h.DataLine(0, 0).substr(0, 6), "ALPHA ") << "ALPHA sequenced\n" << h.Dump(0);
    }
};

// A SPD/ALT typed at 2L is kept until the crew sends it: *CLB and DES*
// appear in place of the RETURN prompt.
TEST_F(RevisionPagesScript, VertRevSpeedLimitOffersClimbAndDescent)
{
    ASSERT_NO_FATAL_FAILURE(BuildPlanWithWeights());
    Press("R2");  // VERT REV at ALPHA
    ASSERT_EQ(Page(), McduPageId::kVerticalRevision) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 5).find("<RETURN"), 0u) << "predictions made, nothing typed\n" << h.Dump(0);
    Enter("250/FL100", "L2");
    EXPECT_EQ(h.DataLine(0, 5), "*CLB                DES* ") << h.Dump(0);
    EXPECT_EQ(Message(), "") << h.Dump(0);
}

// A speed and an altitude constraint at ALPHA stay together, entered on VERT
// REV or on F-PLN, in either order.
struct ConstraintEntry {
    const char* text;
    const char* key;
};
struct ConstraintPairCase {
    const char* name;
    bool onVertRev;
    ConstraintEntry first, second;
    const char* shown;  // VERT REV's constraint line
};

struct ConstraintPairScript : RevisionPagesScript, ::testing::WithParamInterface<ConstraintPairCase> {};

TEST_P(ConstraintPairScript, SpeedAndAltitudeConstraintsStayTogether)
{
    const ConstraintPairCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(BuildPlanWithWeights());
    if (c.onVertRev) {
        Press("R2");
        ASSERT_EQ(Page(), McduPageId::kVerticalRevision) << h.Dump(0);
    }
    // Typed a few frames before the key is pressed, as the crew does: VERT REV
    // reads the scratchpad it showed.
    for (const ConstraintEntry& e : {c.first, c.second}) {
        h.SetScratchpad(0, e.text);
        h.Step(2);
        Enter(e.text, e.key);
        EXPECT_EQ(Message(), "") << e.text << "\n" << h.Dump(0);
    }
    h.Step(40);
    Press("F-PLN", 20);
    ASSERT_EQ(h.DataLine(0, 1).substr(0, 5), "ALPHA") << h.Dump(0);
    Press("R2");
    ASSERT_EQ(Page(), McduPageId::kVerticalRevision) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2), c.shown) << h.Dump(0);
}

INSTANTIATE_TEST_SUITE_P(
    EitherOrder, ConstraintPairScript,
    ::testing::Values(
        ConstraintPairCase{"VertRevSpeedThenAltitude", true, {"250", "L3"}, {"FL100", "R3"},
                           "250               FL100  "},
        ConstraintPairCase{"VertRevAltitudeThenSpeed", true, {"FL100", "R3"}, {"250", "L3"},
                           "250               FL100  "},
        ConstraintPairCase{"FplnPairThenAltitude", false, {"240/FL090", "R2"}, {"/FL080", "R2"},
                           "240               FL080  "},
        ConstraintPairCase{"FplnAltitudeThenSpeed", false, {"/FL080", "R2"}, {"240", "R2"},
                           "240               FL080  "}),
    [](const ::testing::TestParamInfo<ConstraintPairCase>& info) { return std::string(info.param.name); });

// A whole step up from the cruise level FL350 (the weights give a maximum
// above it) is taken into the first row with the position still to enter.
TEST_F(RevisionPagesScript, StepAltsTakesAWholeStepAboveTheCruiseLevel)
{
    ASSERT_NO_FATAL_FAILURE(BuildPlanWithWeights());
    Press("R2");
    Press("R5");  // STEP ALTS
    Enter("FL360", "R1");
    EXPECT_EQ(h.DataLine(0, 0), "[     ]---- /----  FL360 ") << h.Dump(0);
    EXPECT_EQ(Message(), "") << h.Dump(0);
}

// In flight, past ALPHA (now the FROM waypoint, outside the runway phase),
// the FROM line opens LAT REV FROM PPOS; L20 at 2L is pending in amber with
// ERASE and INSERT, and INSERT makes it the flown offset.
TEST_F(RevisionPagesScript, LatRevFromPposOffsetIsPendingUntilInserted)
{
    ASSERT_NO_FATAL_FAILURE(FlyPastAlpha());
    Press("L1");
    ASSERT_EQ(Page(), McduPageId::kFromLatRev) << h.Dump(0);
    EXPECT_NE(h.Title(0).find("LAT REV FROM PPOS"), std::string::npos) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 1).substr(0, 6), " [  ] ") << h.Dump(0);

    Enter("L20", "L2");
    EXPECT_EQ(Page(), McduPageId::kFromLatRev) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 1).substr(0, 7), "  L20  ") << h.Dump(0);
    EXPECT_EQ(DataColours(1).substr(2, 3), "YYY") << "pending offset in amber\n" << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 5), "<-ERASE          INSERT* ") << h.Dump(0);

    Press("R6", 20);
    EXPECT_EQ(Page(), McduPageId::kFlightPlan) << h.Dump(0);
    Press("L1");
    ASSERT_EQ(Page(), McduPageId::kFromLatRev) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 1).substr(0, 7), "  L20  ") << h.Dump(0);
    EXPECT_EQ(DataColours(1).substr(2, 3), "GGG") << "the flown offset in green\n" << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 5).find("<RETURN"), 0u) << h.Dump(0);
}

// Every refused offset shows its message, the first one after the page is
// entered as well as the later ones.
TEST_F(RevisionPagesScript, LatRevFromPposShowsEveryRefusedOffset)
{
    ASSERT_NO_FATAL_FAILURE(FlyPastAlpha());
    // The crew clears the messages of the flight so far.
    for (int i = 0; i < 4; ++i)
        Press("CLR-A");
    Press("L1");
    ASSERT_EQ(Page(), McduPageId::kFromLatRev) << h.Dump(0);
    struct Case {
        const char* entry;
        const char* message;
    };
    const Case cases[] = {
        {"R60", "ENTRY OUT OF RANGE"},  // beyond 50 NM
        {"X12", "FORMAT ERROR"},
        {"L30", "ENTRY OUT OF RANGE"},  // ONE is nearer than the offset
        {"R60", "ENTRY OUT OF RANGE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Enter(c.entry, "L2");
        EXPECT_EQ(h.Scratchpad(0), c.message) << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 5).find("<RETURN"), 0u) << "nothing pending\n" << h.Dump(0);
        Press("CLR-A");
        EXPECT_EQ(h.Scratchpad(0).find(c.message), std::string::npos) << h.Dump(0);
    }
}

// The flight's own messages still wait for their CLR: the first refusal shows
// at once all the same, and the waiting message comes back after its CLR.
TEST_F(RevisionPagesScript, LatRevFromPposRefusalShowsOverTheFlightsMessages)
{
    ASSERT_NO_FATAL_FAILURE(FlyPastAlpha());
    Press("L1");
    ASSERT_EQ(Page(), McduPageId::kFromLatRev) << h.Dump(0);
    Enter("R60", "L2");
    EXPECT_EQ(h.Scratchpad(0), "ENTRY OUT OF RANGE") << h.Dump(0);
    Press("CLR-A");
    const std::string next = h.Scratchpad(0);
    EXPECT_FALSE(next.empty()) << "the flight's message was lost\n" << h.Dump(0);
    EXPECT_EQ(next.find("ENTRY OUT OF RANGE"), std::string::npos) << h.Dump(0);
}

// VERT REV at ALPHA, a cruise waypoint of LFBD ALPHA ONE LFBI at FL100: the
// entries at 3L, 3R and 4L, and CLR on each, are read from the scratchpad the
// crew typed before the key, the way a host shows it.
TEST_F(RevisionPagesScript, VertRevTakesConstraintsAndTheConstantMachFromTheScratchpad)
{
    Press("INIT");
    Enter("FL100", "L6");
    Enter("LFBD/LFBI", "R1");
    Press("INIT");
    Enter("80", "L5");
    Press("KEY-16");  // INIT B
    Enter("25.0/300.0", "R1");
    Enter("80.0", "R2");
    Press("F-PLN", 20);
    Enter("ALPHA", "L2");
    h.Step(40);
    Enter("ONE", "L3");
    h.Step(20);
    Press("F-PLN");
    Press("CLR-B");
    Enter("CLR", "L4");  // the discontinuity after ONE
    h.Step(200);
    ClearMessage();
    Press("F-PLN", 10);
    int row = 0;
    while (row < 5 && h.DataLine(0, row).rfind("ALPHA ", 0) != 0)
        ++row;
    ASSERT_LT(row, 5) << h.Dump(0);
    Press(("R" + std::to_string(row + 1)).c_str(), 10);
    ASSERT_EQ(Page(), McduPageId::kVerticalRevision) << h.Dump(0);

    struct Step {
        const char* entry;  // "CLR": CLR, then CLR typed at the key
        const char* key;
        int row;
        const char* data;  // the row's data line from column 0 on
    };
    const Step steps[] = {
        {".70", "L4", 3, "0.70/ALPHA      @@@@@@@  "},  // constant Mach from ALPHA
        {"CLR", "L4", 3, "*[  ]/ALPHA              "},
        {"FL090", "R3", 2, "*[  ]             FL090  "},  // ALPHA descends to FL090: SPD CSTR offered
        {"250", "L3", 2, "250               FL090  "},
        {"CLR", "L3", 2, "*[  ]             FL090  "},
        {"CLR", "R3", 3, "*[  ]/ALPHA              "},  // in cruise again
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.entry) + " at " + s.key);
        if (std::string(s.entry) == "CLR")
            Press("CLR-B");
        Enter(s.entry, s.key);
        h.Step(10);
        EXPECT_EQ(h.DataLine(0, s.row), s.data) << h.Dump(0);
        if (std::string(s.entry) != "CLR") {
            EXPECT_EQ(Message(), "") << h.Dump(0);
        }
        ClearMessage();
    }
}

}  // namespace
