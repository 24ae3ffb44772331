// INIT A driven through the whole FMGC model: the city pair checked before
// it replaces the plan.
#include "FplnListing.h"
#include "PreflightPlanScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct InitAScript : PreflightPlanScript {};

// On the plan LFBD, ALPHA, LFBI a pair that cannot be taken leaves the pair,
// INIT A and the whole plan as they were, the entry on the scratchpad.
TEST_F(InitAScript, ARefusedCityPairLeavesThePlanAndThePages)
{
    BuildPlan();
    ASSERT_NO_FATAL_FAILURE(ClearDiscontinuity());
    const std::vector<std::string> plan = FplnListing(h);
    ASSERT_EQ(plan, (std::vector<std::string>{"LFBD", "ALPHA", "LFBI"})) << Joined(plan);
    struct Case {
        const char* typed;
        const char* message;  // null: the entry reader's own refusal
    } const cases[] = {
        {"LFBD/LFBX", "LFBX NOT IN DATA BASE"},
        {"LFBX/LFBI", "LFBX NOT IN DATA BASE"},
        {"LFBX/LFBY", "LFBX NOT IN DATA BASE"},
        {"LFBD/LFB1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Press("INIT");
        Enter(c.typed, "R1", 10);
        EXPECT_EQ(Page(), McduPageId::kInitA) << h.Dump(0);
        if (c.message != nullptr) {
            EXPECT_EQ(Message(), c.message) << h.Dump(0);
        }
        EXPECT_EQ(h.DataLine(0, 0).substr(15, 9), "LFBD/LFBI") << h.Dump(0);
        ClearMessage();
        h.Step(4);
        EXPECT_EQ(h.DataLine(0, 0).substr(15, 9), "LFBD/LFBI") << h.Dump(0);
        EXPECT_EQ(FplnListing(h), plan);
    }
}

}  // namespace
