// The flight-plan pages reached from LAT REV driven through the whole FMGC
// model: FIX INFO with a radial crossing the plan, ALTERNATE and AIRWAYS.
#include "McduScriptFixture.h"
#include "fmgs/route/FixInfoFields.h"
#include <iostream>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kFlightPlanPage = 26;
constexpr int kFixInfoPage = 45;

struct FplnPagesScript : McduPlanScript {
    // CLR on the discontinuity after ALPHA: LFBD, ALPHA, LFBI.
    void ClearDiscontinuity()
    {
        Press("F-PLN");
        Press("CLR-B");
        Enter("CLR", "L3");
        h.Step(20);
        ASSERT_EQ(h.DataLine(0, 2).substr(0, 4), "LFBI") << h.Dump(0);
        ClearMessage();
    }
};

// ONE's radial 090 crosses the leg ALPHA-LFBI 22 km west of ONE, where one
// 5 km step of the search turns the bearing by 13 degrees: the crossing is
// still found, offered with '*' and inserted as ONE090 after ALPHA.
TEST_F(FplnPagesScript, FixInfoRadialCrossingIsInsertedIntoThePlan)
{
    BuildPlan();
    ClearDiscontinuity();
    Press("F-PLN");
    Press("L1");  // LAT REV at the origin
    Press("R1");  // FIX INFO>
    ASSERT_EQ(Page(), kFixInfoPage) << h.Dump(0);
    Enter("ONE", "L1");
    EXPECT_EQ(h.DataLine(0, 0).substr(0, 3), "ONE") << h.Dump(0);
    Enter("090", "L2");
    // The background search takes one step every 17 frames.
    for (int frames = 0; frames < 2000 && h.DataLine(0, 1)[0] != '*'; frames += 20)
        h.Step(20);
    ASSERT_EQ(h.DataLine(0, 1).substr(0, 4), "* 90") << h.Dump(0);
    EXPECT_EQ(h.Scratchpad(0).find("NO INTERSECTION"), std::string::npos) << h.Dump(0);
    EXPECT_NE(h.DataLine(0, 1).substr(9, 4), "----") << h.Dump(0);

    Press("L2");  // empty scratchpad: insert the crossing
    h.Step(20);
    EXPECT_EQ(h.DataLine(0, 1).substr(0, 4), "  90") << "inserted: no longer offered\n" << h.Dump(0);
    Press("L2");  // a second press inserts nothing more
    h.Step(20);

    Press("F-PLN", 20);
    ASSERT_EQ(Page(), kFlightPlanPage) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 1).substr(0, 5), "ALPHA") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2).substr(0, 6), "ONE090") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 3).substr(0, 4), "LFBI") << h.Dump(0);
}

}  // namespace
