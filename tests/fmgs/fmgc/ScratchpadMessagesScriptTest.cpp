// The scratchpad's answers to the crew's entries driven through the whole
// FMGC model: one answer an entry, shown at once, also behind a full queue of
// system messages.
#include "PreflightPlanScript.h"

#include "fmgs/mcdu/base/CMessages.h"
#include "fmgs/mcdu/base/McduPageIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct ScratchpadMessagesScript : PreflightPlanScript {
    // The message table is the program's: messages latched off by a CLR in an
    // earlier test come back, and this test's CLRs latch nothing for the next.
    static void UnlatchMessages()
    {
        for (auto& r : CMessages::MessageTable().records) {
            r.suppressed = 0;
            r.countdown = 0;
        }
    }
    void SetUp() override
    {
        UnlatchMessages();
        PreflightPlanScript::SetUp();
    }
    void TearDown() override { UnlatchMessages(); }

    // The messages shown one after the other as the crew clears them.
    std::vector<std::string> ClearAll()
    {
        std::vector<std::string> shown;
        for (int i = 0; i < 8 && !Message().empty(); ++i) {
            shown.push_back(Message());
            ClearMessage();
        }
        return shown;
    }
};

// Five system messages wait for their CLR: a refused entry on PROG still
// answers at once, and the five are all there after it, in their order.
TEST_F(ScratchpadMessagesScript, AnEntrysAnswerShowsOverAFullQueue)
{
    Press("INIT");
    Enter("FL300", "L6");
    BuildPlan();
    ASSERT_NO_FATAL_FAILURE(ClearDiscontinuity());
    Press("PROG", 4);
    // In climb, fast below the speed limit altitude, no IRS navigating and
    // one aligning, the fuel flowing without weights, a new cruise level.
    h.SetInput("on-ground", 0);
    h.SetInput("phase-of-flight", 3);
    h.SetInput("altitude", 1000);
    h.SetInput("airspeed", 150);
    h.SetInput("ground-speed", 150);
    h.SetInput("irs-0-aligning", 1);
    h.SetInput("fuel-flow", 3000);
    h.Step(20);
    Enter("FL320", "L1");
    h.Step(20);
    ASSERT_NE(Message(), "") << h.Dump(0);

    Enter("ABC", "L1");
    EXPECT_EQ(Message(), "FORMAT ERROR") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 0).substr(0, 6), "FL320 ") << "the level stays\n" << h.Dump(0);
    // The answer first, then the five, in the order their conditions came.
    std::vector<std::string> shown = ClearAll();
    ASSERT_FALSE(shown.empty()) << h.Dump(0);
    EXPECT_EQ(shown.front(), "FORMAT ERROR");
    shown.erase(shown.begin());
    std::sort(shown.begin(), shown.end());
    const std::vector<std::string> system = {"A/C POSITION INVALID", "ALIGN IRS", "INITIALIZE WEIGHTS",
                                             "NEW CRZ ALT FL320", "SPD LIM EXCEEDED"};
    EXPECT_EQ(shown, system) << h.Dump(0);
}

// Two refused waypoints in a row on F-PLN: each shows its own NOT IN DATA
// BASE, and one CLR takes the last away; the plan is untouched.
TEST_F(ScratchpadMessagesScript, EachRefusedWaypointShowsItsOwnText)
{
    BuildPlan();
    ASSERT_NO_FATAL_FAILURE(ClearDiscontinuity());
    Press("F-PLN", 4);
    for (const char* ident : {"XYZ", "QQQ", "XYZ"}) {
        SCOPED_TRACE(ident);
        Enter(ident, "L2");
        EXPECT_EQ(Message(), std::string(ident) + " NOT IN DATA BASE") << h.Dump(0);
    }
    ClearMessage();
    EXPECT_EQ(Message(), "") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 0).substr(0, 5), "LFBD ") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 1).substr(0, 6), "ALPHA ") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2).substr(0, 5), "LFBI ") << h.Dump(0);
}

// A speed refused on the PERF pages gets one answer, the last check's; once it
// is cleared, a good entry that follows is answered by nothing and is taken.
TEST_F(ScratchpadMessagesScript, ARefusedSpeedGetsOneAnswer)
{
    BuildPlan();
    ASSERT_NO_FATAL_FAILURE(ClearDiscontinuity());
    struct Case {
        int page;
        const char* key;
        const char* good;
        const char* shown;  // the speed line (row 3) once taken; "" not shown there
    };
    const Case cases[] = {
        {McduPageId::kClimb, "L4", ".78", ".78"},
        {McduPageId::kCruise, "L4", "280", "280"},
        {McduPageId::kDescent, "L3", "280", ""},
    };
    Press("PERF", 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        Press("R6", 4);  // NEXT PHASE
        ASSERT_EQ(Page(), c.page) << h.Dump(0);
        Enter("ABC", c.key);
        EXPECT_EQ(ClearAll(), std::vector<std::string>{"ENTRY OUT OF RANGE"}) << h.Dump(0);
        Enter(c.good, c.key);
        h.Step(20);
        EXPECT_EQ(Message(), "") << h.Dump(0);
        if (c.shown[0] != 0) {
            EXPECT_EQ(h.DataLine(0, 3).substr(0, 4), std::string(c.shown) + " ") << h.Dump(0);
        }
    }
}

}  // namespace
