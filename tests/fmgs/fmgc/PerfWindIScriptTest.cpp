// The PERF key and the wind pages driven through the whole FMGC model as the
// crew uses them.
#include "FmgcHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PerfWindIScript : ::testing::Test {
    FmgcHarness h;

    void SetUp() override
    {
        ASSERT_TRUE(h.ModelInitialised()) << h.Fmc().GetErrorText();
        h.PowerUp();
        h.SetInput("on-ground", 1);
    }
    void Press(const char* key, int frames = 2)
    {
        h.Press(0, key);
        h.Step(frames);
    }
    void Enter(const char* text, const char* key)
    {
        h.SetScratchpad(0, text);
        h.Press(0, key);
        h.SetScratchpad(0, "");
        h.Step(2);
    }
    int Page() { return h.Fmc().GetMcdu1PageId(); }
};

// The PERF key opens the PERF page of the flight phase.
TEST_F(PerfWindIScript, PerfKeyOpensThePageOfTheFlightPhase)
{
    struct Case {
        int phase;
        int page;
        const char* title;
    } const cases[] = {
        {1, 18, "TAKE OFF"}, {2, 18, "TAKE OFF"}, {3, 19, "CLB"},       {4, 20, "CRZ"},
        {5, 21, "DES"},      {6, 22, "APPROACH"}, {7, 73, "GO AROUND"},
    };
    for (const Case& c : cases) {
        h.SetInput("phase-of-flight", c.phase);
        Press("INIT");
        Press("PERF");
        EXPECT_EQ(Page(), c.page) << "phase " << c.phase << "\n" << h.Dump(0);
        EXPECT_NE(h.Title(0).find(c.title), std::string::npos) << "phase " << c.phase << "\n" << h.Dump(0);
    }
}

// A climb wind typed as DIR/SPD/FL on CLIMB WIND (from INIT A) is stored
// and shown as typed.
TEST_F(PerfWindIScript, ClimbWindEntryIsStoredAndShown)
{
    h.SetInput("phase-of-flight", 1);
    Press("INIT");
    Press("R5");
    ASSERT_EQ(Page(), 61) << h.Dump(0);
    Enter("270/30/FL350", "L1");
    EXPECT_EQ(h.Scratchpad(0), "") << h.Dump(0);
    const std::string line = h.DataLine(0, 0);
    EXPECT_NE(line.find("270"), std::string::npos) << h.Dump(0);
    EXPECT_NE(line.find("30"), std::string::npos) << h.Dump(0);
    EXPECT_NE(line.find("FL350"), std::string::npos) << h.Dump(0);
    // Shown again after leaving the page and coming back.
    Press("INIT");
    Press("R5");
    EXPECT_EQ(h.DataLine(0, 0), line) << h.Dump(0);
}

}  // namespace
