// SEC INDEX driven through the whole FMGC model: ACTIVATE SEC.
#include "PreflightPlanScript.h"

#include <gtest/gtest.h>

namespace {

struct SecIndexScript : PreflightPlanScript {};

// SEC INDEX: a copy of a complete active plan (city pair, CRZ FL, cost
// index, ZFW) may be activated; ACTIVATE SEC makes the revised copy, with
// ALPHA, the active plan.
TEST_F(SecIndexScript, SecActivateMakesTheRevisedCopyActive)
{
    SetFit(8, true);
    Press("INIT");
    Enter("50", "L5");
    Enter("FL350", "L6");
    ClearMessage();
    Enter("LFBD/LFBI", "R1");
    OpenInitB();
    Enter("25.0/150.0", "R1");

    Press("SEC-F-PLN");
    Press("L1", 20);  // COPY ACTIVE
    EXPECT_EQ(h.DataLine(0, 2).substr(0, 12), "<-DELETE SEC") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 3).substr(0, 13), "*ACTIVATE SEC") << h.Dump(0);
    Press("L2", 4);  // SEC F-PLN
    Enter("ALPHA", "L2");
    h.Step(20);
    EXPECT_EQ(h.DataLine(0, 1).substr(0, 5), "ALPHA") << h.Dump(0);
    Press("F-PLN", 20);
    EXPECT_EQ(h.DataLine(0, 1).find("ALPHA"), std::string::npos) << "the active plan untouched\n" << h.Dump(0);

    Press("SEC-F-PLN");
    Press("L4", 20);  // ACTIVATE SEC
    Press("F-PLN", 20);
    EXPECT_EQ(h.DataLine(0, 0).substr(0, 4), "LFBD") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 1).substr(0, 5), "ALPHA") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 5).substr(0, 4), "LFBI") << h.Dump(0);
}

}  // namespace
