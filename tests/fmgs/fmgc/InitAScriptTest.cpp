// INIT A driven through the whole FMGC model: the city pair checked before
// it replaces the plan, and the cost index of one range on INIT A and the
// PERF pages.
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

// The cost index typed on INIT A (5L) and on PERF CLB, CRZ and DES (2L):
// 0 to 999 is taken and shown on every page, anything else refused on every
// page with the index kept.
TEST_F(InitAScript, TheCostIndexHasOneRangeOnEveryPage)
{
    BuildPlan();
    struct CiPage {
        const char* name;
        int id;
        int nextPhases;  // NEXT PHASE presses from PERF TAKE OFF
        const char* key;
        int row;
    } const pages[] = {
        {"INIT A", McduPageId::kInitA, -1, "L5", 4},
        {"CLB", McduPageId::kClimb, 1, "L2", 1},
        {"CRZ", McduPageId::kCruise, 2, "L2", 1},
        {"DES", McduPageId::kDescent, 3, "L2", 1},
    };
    const auto open = [this](const CiPage& page) {
        if (page.nextPhases < 0) {
            Press("INIT");
        } else {
            Press("PERF", 4);
            for (int i = 0; i < page.nextPhases; ++i)
                Press("R6", 4);
        }
        ASSERT_EQ(Page(), page.id) << h.Dump(0);
    };
    struct Entry {
        const char* typed;
        const char* message;
        const char* shown;  // the index afterwards, on every page
    } const entries[] = {
        {"85", "", " 85"},
        {"1500", "ENTRY OUT OF RANGE", " 85"},
        {"999", "", "999"},
        {"ABC", "FORMAT ERROR", "999"},
        {"-5", "FORMAT ERROR", "999"},
        {"0", "", "  0"},
    };
    for (const CiPage& typedOn : pages) {
        for (const Entry& e : entries) {
            SCOPED_TRACE(std::string(typedOn.name) + " " + e.typed);
            ASSERT_NO_FATAL_FAILURE(open(typedOn));
            Enter(e.typed, typedOn.key, 4);
            EXPECT_EQ(Message(), e.message) << h.Dump(0);
            ClearMessage();
            for (const CiPage& shownOn : pages) {
                ASSERT_NO_FATAL_FAILURE(open(shownOn));
                EXPECT_EQ(h.DataLine(0, shownOn.row).substr(0, 3), e.shown) << shownOn.name << "\n" << h.Dump(0);
            }
        }
    }
}

}  // namespace
