/*
 * Checks what the performance manager does in each flight phase: the REC MAX and OPT levels by
 * weight and cost index, which phase triggers which calculation, and the pre-flight prediction for
 * the runway leg. The level tests set the weight and call the calculation directly, while the
 * others go through DoPerformanceCalculations, which picks the operation from the phase in the
 * host inputs. Output fields are often filled with a marker such as -1 first, so that a skipped
 * calculation can be told from one that wrote a result.
 */
#include "PerfPlanFixture.h"

#include "foundation/Units.h"

#include <string>

namespace {

using PM = CPerformanceManager;

struct LevelCase {
    int type;  // 0 A330, 1 A320
    double weight;
    int costIndex;
    int recMax;
    int opt;  // -1: not written
};

class RecMaxOptTest : public PerfPlanFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(RecMaxOptTest, LevelsInMultiplesOfFive)
{
    const LevelCase& c = GetParam();
    if (c.type == 1)
        manager->SetA320Performance();
    // The levels are computed only with a valid block fuel entry; RecMaxNeedsTheBlockFuelEntry
    // shows the field left alone without one.
    page->blockFuelEntry.valid = 1;
    page->costIndex = c.costIndex;
    page->optimumFlightLevel = -1;
    manager->currentWeight = c.weight;
    manager->ComputeRecMaxAndOpt();
    EXPECT_EQ(page->recMaxFlightLevel, c.recMax);
    EXPECT_EQ(page->optimumFlightLevel, c.opt);
}

// The A330 REC MAX rows fit 420 - weight / 12,500, rounded down to a multiple of five: 62,500 kg
// gives exactly 415. The A320 REC MAX drops in steps of 10 at fixed weights, while its OPT fits
// 350 - (weight - 63,000) / 200, so 66,000 kg gives 335 and 55,000 kg gives 390. Rounding comes
// after the cost index, which is how 289 becomes 285.
INSTANTIATE_TEST_SUITE_P(Phases, RecMaxOptTest,
                         // A330 OPT from its table (200 t: CI 0 FL280, CI 1000 FL360), kept
                         // between 280 and REC MAX.
                         ::testing::Values(LevelCase{0, 200000.0, 0, 400, 280},  // 420 - 16 = 404
                                           LevelCase{0, 200000.0, 1000, 400, 360},
                                           LevelCase{0, 300000.0, 0, 400, 280},  // weight term limited to 20
                                           LevelCase{0, 0.0, 0, 420, 290},
                                           LevelCase{0, 62500.0, 0, 415, 290},   // 415 exactly
                                           LevelCase{1, 62999.0, 0, 390, 350},
                                           LevelCase{1, 63000.0, 0, 380, 350},  // 350 exactly
                                           LevelCase{1, 66000.0, 0, 370, 335},
                                           LevelCase{1, 71999.0, 0, 360, 305},
                                           LevelCase{1, 74999.0, 0, 350, 290},
                                           LevelCase{1, 75000.0, 0, 340, 290},
                                           LevelCase{1, 55000.0, 0, 390, 390},
                                           LevelCase{1, 75000.0, 100, 340, 285},  // 289 stored as 285
                                           LevelCase{1, 40000.0, 0, 390, 390},   // limited to 390
                                           LevelCase{1, 100000.0, 0, 340, 220})); // limited to 220

TEST_F(PerfPlanFixture, RecMaxNeedsTheBlockFuelEntry)
{
    page->blockFuelEntry.valid = 0;
    page->recMaxFlightLevel = -1;
    manager->currentWeight = 200000.0;
    manager->ComputeRecMaxAndOpt();
    EXPECT_EQ(page->recMaxFlightLevel, -1);
}

// One row per phase number. The last row is a negative phase, which must run no operation and
// still let the recompute succeed.
struct DispatchCase {
    int phase;
    bool levels;       // REC MAX / OPT computed
    bool timeWritten;  // pre-flight time text
};

class PhaseDispatchTest : public PerfPlanFixture, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(PhaseDispatchTest, RecomputeRunsThePhaseOperation)
{
    const DispatchCase& c = GetParam();
    MakeRequiredEntries();
    page->fmsInputs.phaseOfFlight = c.phase;
    page->fmsInputs.timeOfDay = 3723;  // 01:02:03
    page->recMaxFlightLevel = -1;
    // Copies the terminator as well, so the text is a valid string that no time can equal. The
    // time is cut to whole minutes: 3,723 s is 01:02:03 and shows as 01:02.
    std::memcpy(page->preflightTimeText, "~~~~~", 6);
    ASSERT_TRUE(manager->DoPerformanceCalculations(0));
    EXPECT_EQ(page->recMaxFlightLevel != -1, c.levels) << c.phase;
    EXPECT_STREQ(page->preflightTimeText, c.timeWritten ? "01:02" : "~~~~~") << c.phase;
}

INSTANTIATE_TEST_SUITE_P(Phases, PhaseDispatchTest,
                         ::testing::Values(DispatchCase{0, false, false}, DispatchCase{1, true, true},
                                           DispatchCase{2, false, false}, DispatchCase{3, true, false},
                                           DispatchCase{4, true, false}, DispatchCase{5, false, false},
                                           DispatchCase{6, false, false}, DispatchCase{7, true, false},
                                           DispatchCase{8, false, false}, DispatchCase{9, false, false},
                                           DispatchCase{-3, false, false}));

TEST_F(PerfPlanFixture, BeforeCruiseIsPhasesZeroToThree)
{
    // Runs one past the lower bound and well past the upper one, so a check that tested only one
    // side would fail.
    for (int phase = -1; phase <= 9; ++phase) {
        page->fmsInputs.phaseOfFlight = phase;
        EXPECT_EQ(manager->IsBeforeCruise(), phase >= 0 && phase <= 3) << phase;
    }
}

TEST_F(PerfPlanFixture, PreFlightSetsTheRunwaySpeedAndLevel)
{
    MakeRequiredEntries();
    CWayPoint& from = *route->GetWayPoint(0);
    CWayPoint& next = *route->GetWayPoint(1);
    // The runway phase on the first waypoint is what enables this calculation; with POF_CLIMB
    // there, the next test expects no change.
    from.SetPhase(POF_RUNWAY);
    // An altitude constraint: the climb predictions of the recompute keep it as the target.
    next.SetCstrType(AT_ALT);
    next.SetTgtAlt(1500.0);
    // The leg from the runway is flown from V2 (at most 150 m/s; the default
    // climb speed without one) up to the climb speed: faster than the take-off,
    // slower than the climb at the cruise level, and faster with a faster V2.
    perf->defaultClimbSpeed = 170.0 * kMetresPerSecondPerKnot;
    const struct {
        // The rows are ordered by the speed they should produce: 80 m/s as given, then 20 m/s
        // replaced by the default of 170 kt, about 87.5 m/s, then 200 m/s cut to 150. The
        // comparison with the previous row depends on that order.
        double routeSpeed, takeoffCas;
    } cases[] = {{80.0, 80.0}, {20.0, 170.0 * kMetresPerSecondPerKnot}, {200.0, 150.0}};
    double last = 0.0;
    for (const auto& c : cases) {
        perf->routeSpeed = c.routeSpeed;
        ASSERT_TRUE(manager->DoPerformanceCalculations(0));
        waypoint record{};
        from.GetData(record);
        // The take-off speed is a CAS and the prediction a TAS, so it is converted at the origin
        // elevation before the two are compared.
        const double takeoff = manager->atmosphere.TasFromCas(c.takeoffCas, page->originElevation);
        EXPECT_GT(record.predictedTas, takeoff) << c.routeSpeed;
        EXPECT_LT(record.predictedTas, manager->GetClimbScheduleSpeed(page->cruiseAltitude)) << c.routeSpeed;
        EXPECT_GT(record.predictedTas, last) << c.routeSpeed;
        last = record.predictedTas;
        // The level altitude of the runway waypoint follows the target altitude of the next one,
        // which the constraint above holds in place.
        EXPECT_DOUBLE_EQ(from.GetLevelAlt(), next.GetTgtAlt());
    }
}

TEST_F(PerfPlanFixture, PreFlightLeavesANonRunwayFirstWaypoint)
{
    MakeRequiredEntries();
    CWayPoint& from = *route->GetWayPoint(0);
    from.SetPhase(POF_CLIMB);
    waypoint before{};
    from.GetData(before);
    // A usable take-off speed, inside the range accepted in the test above, so the unchanged
    // prediction is due to the phase of the waypoint and not to a missing speed.
    perf->routeSpeed = 120.0;
    ASSERT_TRUE(manager->DoPerformanceCalculations(0));
    waypoint after{};
    from.GetData(after);
    EXPECT_DOUBLE_EQ(after.predictedTas, before.predictedTas);
    EXPECT_DOUBLE_EQ(after.levelAltitude, before.levelAltitude);
}

} // namespace
