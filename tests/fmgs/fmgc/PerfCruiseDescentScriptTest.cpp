// PERF CRZ and PERF DES driven through the whole FMGC model over a plan built
// on INIT A and F-PLN: the destination row, a step at a waypoint of the plan,
// and a descent speed typed before the descent taken at the plan's T/D.
#include "PreflightPlanScript.h"

#include "foundation/CAtmosphere.h"
#include "foundation/Units.h"
#include "support/McduScreenDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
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
    ASSERT_NO_FATAL_FAILURE(CruiseOverThePlan(8, "25.0/150.0", true));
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
        Press("PERF", 4);
        ASSERT_EQ(Page(), c.page) << h.Dump(0);
        EXPECT_EQ(h.LabelLine(0, 0), c.label) << h.Dump(0);
        const std::string line = h.DataLine(0, 0);
        EXPECT_EQ(line.substr(0, 20), "SELECTED  " + dest.time + "     ") << h.Dump(0);
        // F-PLN shows whole tonnes from 10 t on; the 20.0 t of block fuel are burning.
        const double efob = std::atof(line.substr(20).c_str());
        EXPECT_GE(efob, dest.efob) << h.Dump(0);
        EXPECT_LT(efob, dest.efob + 1.05) << h.Dump(0);
        EXPECT_LT(efob, 20.0) << h.Dump(0);
    }
}

// With no cruise level nor cost index nothing is predicted: the destination
// EFOB is dashes on every page, never the 20.0 t on board read as none used.
TEST_F(PerfCruiseDescentScript, DestinationEfobWithoutPredictionsIsDashes)
{
    ASSERT_NO_FATAL_FAILURE(CruiseOverThePlan(8, "25.0/150.0"));
    const struct {
        const char* key;
        int row, column;
        const char* shown;
    } cases[] = {
        {"F-PLN", 5, 20, "----"},
        {"FUEL-PRED", 0, 19, "---"},
        {"PERF", 0, 20, "----"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Press(c.key, 4);
        const std::string line = h.DataLine(0, c.row);
        EXPECT_EQ(line.substr(static_cast<std::size_t>(c.column), std::strlen(c.shown)), c.shown) << h.Dump(0);
        EXPECT_EQ(line.find("20.0"), std::string::npos) << h.Dump(0);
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

namespace {

// LFBD, ALPHA, LFBI (128 NM) at a cruise level typed on INIT A, copied to the
// secondary: where the T/C, the T/D and the FL100 point of the descent sit,
// in NM from the origin, on the active plan or its copy.
struct ShortPlanProfile {
    double toc = -1.0, tod = -1.0, fl100 = -1.0, highest = 0.0, alpha = 0.0;  // NM, ft
};

struct ShortPlanCase {
    const char* level;
    double feet;
    bool reached;            // the plan is long enough to reach the level
    double todMin, todMax;   // NM before LFBI
};

void PrintTo(const ShortPlanCase& c, std::ostream* out) { *out << c.level; }

struct ShortPlanAtItsLevel : PreflightPlanScript, ::testing::WithParamInterface<ShortPlanCase> {
    // The plan with its weights, cost index 80 and the level typed, copied to
    // the secondary, and both settled.
    void AtLevelWithItsCopy(const char* level)
    {
        SetFit(8, true);
        BuildPlan();
        ClearDiscontinuity();
        OpenInitB();
        Enter("25.0/170.0", "R1");
        Enter("70.0", "R2");
        Press("INIT");
        Enter("80", "L5");
        Enter(level, "L6");
        Press("SEC-F-PLN");
        Press("L1", 20);  // COPY ACTIVE
        h.Step(600);
    }
    ShortPlanProfile Profile(bool secondary)
    {
        CRouteManager& route = h.Route(secondary);
        ShortPlanProfile p;
        for (int s = 0; s < route.GetNumberOfWayPoints(); ++s) {
            CWayPoint* w = route.GetWayPoint(s);
            const double nm = w->GetCumDistance() * kMetresToNm;
            const double feet = w->GetEstAlt() * kFeetPerMetre;
            p.highest = std::max(p.highest, feet);
            if (w->GetType() == TOC_WAYPOINT)
                p.toc = nm;
            if (w->GetType() == TOD_WAYPOINT)
                p.tod = nm;
            if (w->GetType() == SPEED_DECEL_WAYPOINT)
                p.fl100 = nm;
            if (std::string(w->GetName()) == "ALPHA")
                p.alpha = feet;
        }
        return p;
    }
};

// A plan that reaches its level has a T/C and a T/D, on a copy as on the
// active plan, the T/D where a 3 degree descent starts (about 3 NM a
// thousand feet), a waypoint between them at the level; one too short to
// reach it has neither and turns from the climb into the descent. The FL100
// point of the descent keeps its place whatever the level.
TEST_P(ShortPlanAtItsLevel, TopsOfClimbAndDescentOnBothPlans)
{
    const ShortPlanCase& c = GetParam();
    AtLevelWithItsCopy(c.level);
    const double length = h.Route().GetDestinationWaypoint()->GetCumDistance() * kMetresToNm;
    ASSERT_NEAR(length, 128.0, 2.0);
    const ShortPlanProfile active = Profile(false);
    const ShortPlanProfile copy = Profile(true);
    for (const ShortPlanProfile& p : {active, copy}) {
        if (!c.reached) {
            EXPECT_LT(p.toc, 0.0) << c.level;
            EXPECT_LT(p.tod, 0.0) << c.level;
            EXPECT_LT(p.highest, c.feet) << c.level;
            continue;
        }
        ASSERT_GT(p.toc, 0.0) << c.level;
        ASSERT_GT(p.tod, p.toc) << c.level;
        EXPECT_GT(length - p.tod, c.todMin) << c.level;
        EXPECT_LT(length - p.tod, c.todMax) << c.level;
        if (p.toc < 44.9 && p.tod > 44.9) {
            EXPECT_NEAR(p.alpha, c.feet, 1.0) << "ALPHA between T/C and T/D, " << c.level;
        }
    }
    // Below FL100 the descent is the destination's, wherever it started.
    if (c.feet > 10000.0) {
        EXPECT_GT(length - active.fl100, 30.0) << c.level;
        EXPECT_LT(length - active.fl100, 42.0) << c.level;
    }
    EXPECT_NEAR(copy.toc, active.toc, 3.0) << c.level;
    EXPECT_NEAR(copy.tod, active.tod, 1.0) << c.level;
    EXPECT_NEAR(copy.fl100, active.fl100, 1.0) << c.level;
}

// Whatever the level, a plan has both tops or neither, in order, on the
// active plan and on its copy alike: a T/C with no T/D would have the
// aircraft cruise into the destination.
struct ShortPlanAtAnyLevel : ShortPlanAtItsLevel {};

TEST_P(ShortPlanAtAnyLevel, BothTopsOrNeither)
{
    const ShortPlanCase& c = GetParam();
    AtLevelWithItsCopy(c.level);
    const ShortPlanProfile active = Profile(false);
    const ShortPlanProfile copy = Profile(true);
    for (const ShortPlanProfile& p : {active, copy}) {
        EXPECT_EQ(p.toc > 0.0, p.tod > 0.0) << c.level << " T/C " << p.toc << " T/D " << p.tod;
        if (p.toc > 0.0 && p.tod > 0.0) {
            EXPECT_LT(p.toc, p.tod) << c.level;
            EXPECT_NEAR(p.highest, c.feet, 1.0) << c.level;
        } else {
            EXPECT_LT(p.highest, c.feet) << c.level;
        }
    }
    EXPECT_EQ(active.toc > 0.0, copy.toc > 0.0) << c.level;
    EXPECT_EQ(active.tod > 0.0, copy.tod > 0.0) << c.level;
}

INSTANTIATE_TEST_SUITE_P(Levels, ShortPlanAtAnyLevel,
                         ::testing::Values(ShortPlanCase{"FL120", 12000.0, true, 0.0, 0.0},
                                           ShortPlanCase{"FL160", 16000.0, true, 0.0, 0.0},
                                           ShortPlanCase{"FL190", 19000.0, true, 0.0, 0.0},
                                           ShortPlanCase{"FL200", 20000.0, true, 0.0, 0.0},
                                           ShortPlanCase{"FL210", 21000.0, true, 0.0, 0.0},
                                           ShortPlanCase{"FL220", 22000.0, true, 0.0, 0.0},
                                           ShortPlanCase{"FL250", 25000.0, true, 0.0, 0.0},
                                           ShortPlanCase{"FL300", 30000.0, true, 0.0, 0.0}),
                         [](const auto& info) { return std::string(info.param.level); });

INSTANTIATE_TEST_SUITE_P(Levels, ShortPlanAtItsLevel,
                         ::testing::Values(ShortPlanCase{"FL100", 10000.0, true, 25.0, 45.0},
                                           ShortPlanCase{"FL180", 18000.0, true, 50.0, 80.0},
                                           ShortPlanCase{"FL350", 35000.0, false, 0.0, 0.0}),
                         [](const auto& info) { return std::string(info.param.level); });

}  // namespace

namespace {

struct ConstrainedDescent : ShortPlanAtItsLevel {};

// LFBD, ALPHA, ONE, LFBI at FL100, its T/D after ONE; FL090 at ALPHA: the
// descent starts before ALPHA and meets the constraint there; cleared, ALPHA
// is at the level again and the T/D back where it was.
TEST_F(ConstrainedDescent, AConstraintBelowTheLevelBringsTheTopOfDescentBeforeIt)
{
    SetFit(8, true);
    BuildPlan();
    Press("F-PLN", 20);
    Enter("ONE", "L3");
    h.Step(20);
    Press("F-PLN");
    Press("CLR-B");
    Enter("CLR", "L4");  // the discontinuity after ONE
    h.Step(200);
    ClearMessage();
    OpenInitB();
    Enter("25.0/170.0", "R1");
    Enter("70.0", "R2");
    Press("INIT");
    Enter("80", "L5");
    Enter("FL100", "L6");
    h.Step(600);
    const ShortPlanProfile free = Profile(false);
    ASSERT_GT(free.tod, 60.0) << "the T/D after ONE";
    ASSERT_NEAR(free.alpha, 10000.0, 1.0);

    const auto alphaKey = [this] {
        Press("F-PLN", 10);
        for (int page = 0; page < 3; ++page) {
            for (int row = 0; row < 5; ++row) {
                if (h.DataLine(0, row).rfind("ALPHA ", 0) == 0)
                    return "R" + std::to_string(row + 1);
            }
            Press("SLEW-FORWARD", 4);
        }
        return std::string();
    };
    std::string key = alphaKey();
    ASSERT_NE(key, "") << h.Dump(0);
    Press(key.c_str(), 10);
    ASSERT_EQ(Page(), McduPageId::kVerticalRevision) << h.Dump(0);
    Enter("FL090", "R3");
    h.Step(600);
    const ShortPlanProfile held = Profile(false);
    ASSERT_GT(held.toc, 0.0);
    EXPECT_GT(held.tod, held.toc);
    // 1,000 to 1,500 ft at about 3 NM a thousand feet before ALPHA.
    EXPECT_LT(held.tod, 44.9);
    EXPECT_GT(held.tod, 44.9 - 10.0);
    // At the constraint, or the 500 ft below it the walk keeps at an AT one.
    EXPECT_LE(held.alpha, 9000.0 + 1.0);
    EXPECT_GE(held.alpha, 8500.0 - 1.0);
    EXPECT_LT(held.highest, 10000.0 + 1.0);

    key = alphaKey();
    ASSERT_NE(key, "") << h.Dump(0);
    Press(key.c_str(), 10);
    Press("CLR-B");
    Enter("CLR", "R3");
    h.Step(600);
    const ShortPlanProfile cleared = Profile(false);
    EXPECT_NEAR(cleared.alpha, 10000.0, 1.0);
    EXPECT_NEAR(cleared.tod, free.tod, 1.0);
}

}  // namespace

namespace {

struct TooShortForItsLevel : ShortPlanAtItsLevel {};

// LFBD, ALPHA, LFBI (128 NM) at FL350, light, the clock set so that an (ETP)
// follows ALPHA: the climb could reach the level before the (ETP), but no
// descent from it fits in what is left. The plan has neither a T/C nor a T/D
// and turns from the climb into the descent.
TEST_F(TooShortForItsLevel, NoTopOfClimbWithoutTheRoomToDescend)
{
    h.SetInput("time-of-day", 12 * 3600);
    SetFit(8, true);
    Press("INIT");
    Enter("50", "L5");
    Enter("FL350", "L6");
    ClearMessage();
    BuildPlan();
    ClearDiscontinuity();
    OpenInitB();
    Enter("25.0/150.0", "R1");
    Enter("20.0", "R2");
    h.Step(600);
    const ShortPlanProfile p = Profile(false);
    ASSERT_NE(h.PlanIdents().find("ALPHA (ETP)"), std::string::npos) << h.PlanIdents();
    EXPECT_LT(p.toc, 0.0);
    EXPECT_LT(p.tod, 0.0);
    EXPECT_LT(p.highest, 35000.0);
    EXPECT_GT(p.highest, 15000.0);
}

}  // namespace

namespace {

struct RecomputedClimb : ShortPlanAtItsLevel {};

// LFBD, ALPHA, LFBI at FL100, heavy: the T/C on ALPHA's leg where a climb at
// 250 kt reaches the level (about 25 NM), and there again after the plan is
// recomputed, once ALPHA carries the cruise speed.
TEST_F(RecomputedClimb, TheTopOfClimbStaysWhereTheClimbReachesTheLevel)
{
    SetFit(8, true);
    BuildPlan();
    ClearDiscontinuity();
    OpenInitB();
    Enter("25.0/170.0", "R1");
    Enter("70.0", "R2");
    Press("INIT");
    Enter("80", "L5");
    Enter("FL100", "L6");
    h.Step(600);
    const ShortPlanProfile first = Profile(false);
    EXPECT_GT(first.toc, 15.0);
    EXPECT_LT(first.toc, 32.0);
    for (const char* costIndex : {"81", "80"}) {
        Press("INIT");
        Enter(costIndex, "L5");
        h.Step(600);
        const ShortPlanProfile again = Profile(false);
        EXPECT_NEAR(again.toc, first.toc, 1.0) << "CI " << costIndex;
        EXPECT_NEAR(again.tod, first.tod, 1.0) << "CI " << costIndex;
    }
}

}  // namespace
