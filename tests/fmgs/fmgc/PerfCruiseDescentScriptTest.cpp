// PERF CRZ and PERF DES driven through the whole FMGC model over a plan built
// on INIT A and F-PLN: the destination row.
#include "PreflightPlanScript.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

struct PerfCruiseDescentScript : PreflightPlanScript {};

// In cruise and in descent the first row gives the plan destination's time
// and EFOB, the ones F-PLN shows on its DEST line.
TEST_F(PerfCruiseDescentScript, DestinationRowFollowsThePlan)
{
    ASSERT_NO_FATAL_FAILURE(CruiseOverThePlan(8, "25.0/150.0"));
    const struct {
        int phase;
        int page;
        const char* label;
    } cases[] = {
        {4, McduPageId::kCruise, "ACT MODE   UTC DEST EFOB "},
        {5, McduPageId::kDescent, "ACT MODE   UTC DEST EFOB "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        h.SetInput("phase-of-flight", c.phase);
        h.Step(40);
        const Destination dest = FplnDestination();
        char efob[8];
        std::snprintf(efob, sizeof efob, "%4.1f", dest.efob);
        Press("PERF", 4);
        ASSERT_EQ(Page(), c.page) << h.Dump(0);
        EXPECT_EQ(h.LabelLine(0, 0), c.label) << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 0), "SELECTED  " + dest.time + "     " + efob + " ") << h.Dump(0);
    }
}

}  // namespace
