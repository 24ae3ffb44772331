// PERF CRZ and PERF DES driven through the whole FMGC model over a plan built
// on INIT A and F-PLN: the destination row, a step at a waypoint of the plan,
// and a descent speed typed before the descent taken at the plan's T/D.
#include "PreflightPlanScript.h"

#include "foundation/CAtmosphere.h"
#include "foundation/Units.h"
#include "support/McduScreenDump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

struct PerfCruiseDescentScript : PreflightPlanScript {
    // FL100, cost index 80 and the weights, LFBD, ALPHA, ONE, LFBI without a
    // discontinuity: the predictions put T/C before ALPHA and T/D after it.
    // Then in cruise.
    void CruiseAtFl100()
    {
        SetFit(8, true);
        Press("INIT");
        Enter("FL100", "L6");
        Enter("LFBD/LFBI", "R1");
        Press("INIT");
        Enter("80", "L5");
        ASSERT_NO_FATAL_FAILURE(OpenInitB());
        Enter("25.0/150.0", "R1");
        Enter("20.0", "R2");
        Press("F-PLN", 20);
        Enter("ALPHA", "L2");
        h.Step(40);
        Enter("ONE", "L3");  // onto the discontinuity, which CLR then takes away
        h.Step(20);
        Press("F-PLN");
        Press("CLR-B");
        Enter("CLR", "L4");
        h.Step(200);
        h.SetInput("on-ground", 0);
        h.SetInput("phase-of-flight", 4);
        h.Step(100);
    }
};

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

// The plan's T/D is at the cruise level; a speed typed on PERF DES in cruise
// becomes the Mach of that calibrated airspeed there, not at the default
// conversion altitude of some 33,000 ft.
TEST_F(PerfCruiseDescentScript, TypedDescentSpeedIsTheMachAtTheTopOfDescent)
{
    ASSERT_NO_FATAL_FAILURE(CruiseAtFl100());
    CDualFmc::ProfilePointData topOfDescent{};
    ASSERT_TRUE(h.Fmc().GetTopOfDescentData(topOfDescent));
    EXPECT_NEAR(topOfDescent.altitude, 10000.0 * kMetresPerDisplayFoot, 1.0);

    Press("PERF", 4);
    Press("R6", 4);  // NEXT PHASE
    ASSERT_EQ(Page(), McduPageId::kDescent) << h.Dump(0);
    // The managed speed in the small font, the crew's in the large one.
    const auto speedFonts = [this] {
        return mcdu_dump::LineColours(h.Raw(), 0, McduDataLineOffset(2)).substr(0, 7);
    };
    EXPECT_EQ(speedFonts(), "ccccccc") << h.Dump(0);
    Enter("280", "L3");
    h.Step(20);
    EXPECT_EQ(speedFonts(), "CCCCCCC") << h.Dump(0);
    const CAtmosphere isa(0);
    const double altitude = topOfDescent.altitude;
    const double mach = isa.MachFromTas(isa.TasFromCas(280 * kMetresPerSecondPerKnot, altitude), altitude);
    // The managed row: the Mach, after the calibrated speed the model keeps
    // for it, the one of that Mach at 7,620 m.
    const double cas = isa.CasFromMach(mach, 7620.0);
    char row[32];
    std::snprintf(row, sizeof row, "%3d/.%2d", static_cast<int>(cas / kMetresPerSecondPerKnot),
                  static_cast<int>(mach * 100.0));
    EXPECT_EQ(h.DataLine(0, 2), (std::string(row) + std::string(25, ' ')).substr(0, 25)) << h.Dump(0);
}

// A step at ALPHA, the plan's cruise waypoint, typed on STEP ALTS: PERF CRZ
// shows it at ALPHA with its level.
TEST_F(PerfCruiseDescentScript, CruiseShowsTheStepAtItsWaypoint)
{
    ASSERT_NO_FATAL_FAILURE(CruiseAtFl100());
    Press("PERF", 4);
    ASSERT_EQ(Page(), McduPageId::kCruise) << h.Dump(0);
    Press("R5", 4);  // STEP ALTS
    ASSERT_EQ(Page(), McduPageId::kStepAlts) << h.Dump(0);
    Enter("ALPHA/FL120", "L1");
    h.Step(20);
    Press("PERF", 4);
    EXPECT_EQ(h.LabelLine(0, 1), "CI             AT ALPHA  ") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 1), " 80        STEP TO FL120 ") << h.Dump(0);
}

}  // namespace
