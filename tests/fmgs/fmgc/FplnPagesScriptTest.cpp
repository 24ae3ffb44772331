// The flight-plan pages reached from LAT REV driven through the whole FMGC
// model: FIX INFO with a radial crossing the plan, ALTERNATE and AIRWAYS.
#include "McduScriptFixture.h"

#include "shm/GenericSimLayout.h"
#include "fmgs/route/FixInfoFields.h"
#include <iostream>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kFlightPlanPage = 26;
constexpr int kFixInfoPage = 45;
constexpr int kInitAPage = 2;
constexpr int kAlternatePage = 69;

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

// The alternate typed on INIT A is measured from LFBI on ALTERNATE's OTHER
// ALTN row; a distance of 300 NM typed at 3R gives 35 kg a mile of extra
// fuel, 10.5 thousand kilograms with the kilogram unit.
TEST_F(FplnPagesScript, AlternateOtherAltn300NmGivesTenAndAHalf)
{
    h.Raw()[kGsUnitsOption] = 1;  // kilograms
    BuildPlan();
    Press("INIT");
    Enter("LFBO", "R2");  // ALTN
    ASSERT_EQ(Page(), kAlternatePage) << h.Dump(0);
    h.Step(2);
    EXPECT_EQ(h.Title(0).substr(8, 9), "LFBI/LFBO") << h.Dump(0);
    EXPECT_EQ(h.LabelLine(0, 2).substr(8, 10), "OTHER ALTN") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2).substr(0, 6), "<-LFBO") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2).substr(8, 4), "165^") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2).substr(12), " 6.4   183NM ") << h.Dump(0);

    Enter("300", "R3");
    EXPECT_EQ(h.DataLine(0, 2).substr(0, 6), "<-LFBO") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2).substr(12), "10.5   300NM ") << h.Dump(0);

    Press("L6");
    EXPECT_EQ(Page(), kInitAPage) << h.Dump(0);
}

}  // namespace
