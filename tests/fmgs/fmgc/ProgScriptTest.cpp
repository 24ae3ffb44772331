// PROG driven through the whole FMGC model: BRG/DIST and UPDATE AT.
#include "PreflightPlanScript.h"

#include <gtest/gtest.h>

namespace {

struct ProgScript : PreflightPlanScript {};

// PROG in cruise: BRG/DIST to a point typed at 4R follows the aircraft and
// CLR on 4R takes it away.
TEST_F(ProgScript, ProgBearingAndDistanceFollowTheAircraft)
{
    h.SetInput("on-ground", 0);
    h.SetInput("phase-of-flight", 4);
    h.SetInput("present-latitude", 45.0);
    h.SetInput("present-longitude", 0.0);
    Press("PROG", 4);
    Enter("ONE", "R4");  // 45.5N 0.5E
    // About 35 degrees, 36.8 NM; then 090 and 21.1 NM from 45.5N 0E.
    EXPECT_EQ(h.DataLine(0, 3), "   35/ 36.8  TO  ONE     ") << h.Dump(0);
    h.SetInput("present-latitude", 45.5);
    h.Step(4);
    EXPECT_EQ(h.DataLine(0, 3), "   90/ 21.1  TO  ONE     ") << h.Dump(0);

    Press("CLR-B");
    Press("R4");
    EXPECT_EQ(h.DataLine(0, 3), " --- / ----  TO [     ]  ") << h.Dump(0);
}

// PROG on the ground: UPDATE AT a navaid asks CONFIRM with its position,
// and 3R confirms it, leaving the field empty again.
TEST_F(ProgScript, ProgUpdateAtIsConfirmed)
{
    Press("PROG", 4);
    EXPECT_EQ(h.LabelLine(0, 2).substr(0, 12), "   UPDATE AT") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2).substr(0, 8), "*[     ]") << h.Dump(0);
    Enter("ONE", "L3");
    EXPECT_EQ(h.LabelLine(0, 2).substr(0, 20), "   CONFIRM UPDATE AT") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2).substr(0, 21), "4530.0N/00030.0E ONE*") << h.Dump(0);
    Press("R3");
    EXPECT_EQ(h.LabelLine(0, 2).substr(0, 12), "   UPDATE AT") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2).substr(0, 8), "*[     ]") << h.Dump(0);
}

// REPORT (PROG 2L) on LFBD ALPHA, and LFBI after a discontinuity or not:
// TO is ALPHA; NEXT is LFBI, or blank while the discontinuity follows ALPHA,
// which is no waypoint to report at.
TEST_F(ProgScript, ReportNextIsNeverADiscontinuity)
{
    struct Case {
        bool cleared;
        const char* next;  // the first 12 columns of NEXT
    };
    const Case cases[] = {{false, "            "}, {true, "LFBI        "}};
    BuildPlan();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cleared ? "discontinuity cleared" : "discontinuity after ALPHA");
        if (c.cleared) {
            ASSERT_NO_FATAL_FAILURE(ClearDiscontinuity());
        }
        Press("F-PLN", 4);
        ASSERT_EQ(h.DataLine(0, 2).substr(0, 4), c.cleared ? "LFBI" : "---F") << h.Dump(0);
        Press("PROG", 4);
        Press("L2", 4);
        ASSERT_EQ(Page(), McduPageId::kReport) << h.Dump(0);
        EXPECT_EQ(h.LabelLine(0, 1).substr(0, 4), "  TO") << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 1).substr(0, 6), "ALPHA ") << h.Dump(0);
        EXPECT_EQ(h.LabelLine(0, 2).substr(0, 6), "  NEXT") << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 2).substr(0, 12), c.next) << h.Dump(0);
        if (!c.cleared) {
            EXPECT_EQ(h.DataLine(0, 2).find_first_not_of(' '), std::string::npos) << h.Dump(0);
        }
        EXPECT_EQ(h.DataLine(0, 5).substr(0, 4), "LFBI") << h.Dump(0);
    }
}

}  // namespace
