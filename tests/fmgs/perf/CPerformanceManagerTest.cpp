/*
 * Runs the performance manager cycle by cycle and checks when it recomputes, for which reason, and
 * what makes it refuse. The recompute tests clear perfStatus to 0, change an entry or flag and
 * cycle again; a perfStatus of -1 then shows that a recompute ran, and the last reason tells what
 * set it off. A cycle that is not stopped takes one step of a nine-step rotation, so a change may
 * have to wait for the step that looks for it. The closing test alternates the route and
 * performance managers over a long plan and requires repeated recomputes to agree.
 */
#include "PerfPlanFixture.h"
#include "PerfPlanFixtureClimb.h"
#include "foundation/Units.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using PM = CPerformanceManager;

// The links may be missing as a whole, or the structure may come with null members; both must be
// refused. The manager can still be called afterwards: Update does nothing, and the rotation stays
// at step 0.
TEST(PerformanceManagerSetUp, NullLinksLeaveTheManagerUnbound)
{
    CPerformanceManager manager;
    EXPECT_FALSE(manager.Initialise(nullptr));
    EXPECT_NE(std::string(manager.GetErrorText()).find("NULL Ptr for RouteManager"), std::string::npos);
    const PerformanceLinks partial{nullptr, nullptr, nullptr};
    EXPECT_FALSE(manager.Initialise(&partial));
    manager.Update(PerfUpdateInput{});  // unbound: nothing to do, no crash
    EXPECT_EQ(manager.GetRotationStep(), 0);
}

TEST_F(PerfPlanFixture, InitialiseSelectsTheA330AndResets)
{
    EXPECT_EQ(perf->perfStatus, 0);
    EXPECT_EQ(manager->GetLastPhase(), PM::DONE);
    EXPECT_EQ(manager->GetAircraftType(), 0);
    EXPECT_DOUBLE_EQ(manager->GetMmo(), 0.86);
    EXPECT_DOUBLE_EQ(manager->GetMaxManagedCas(), 164.62260268334842);
    EXPECT_DOUBLE_EQ(page->climbSpeedLimit, PM::kDefaultSpeedLimit);
    EXPECT_DOUBLE_EQ(page->descentSpeedLimitAltitude, PM::kDefaultSpeedLimitAltitude);
    EXPECT_DOUBLE_EQ(manager->GetZfw(), PM::kDefaultZfw);
    manager->SetA320Performance();
    EXPECT_EQ(manager->GetAircraftType(), 1);
    EXPECT_DOUBLE_EQ(manager->GetVmo(), 180.05597168491232);
    EXPECT_DOUBLE_EQ(manager->GetMaxManagedMach(), 0.7999999999999999);
}

TEST_F(PerfPlanFixture, MissingEntriesHoldPredictionsUntilAllFourWereOncePresent)
{
    route->SetRouteChange("test", true);
    // Twelve cycles are more than one full turn of the nine steps, so each step has had a chance
    // to act. Status 5 then stands for predictions held back for lack of entries.
    Cycle(12);
    EXPECT_EQ(perf->perfStatus, 5);
    EXPECT_EQ(page->predictionsUnavailable, 1);
    EXPECT_FALSE(manager->IsDataCompleteLatched());

    MakeRequiredEntries();
    Cycle(12);
    EXPECT_EQ(perf->perfStatus, -1);
    EXPECT_EQ(page->predictionsUnavailable, 0);

    // Taking one entry away again keeps the recompute enabled.
    page->costIndexEntered = 0;
    // Cleared so that the -1 below can come only from a new recompute. The latch set by the first
    // complete set of entries lets it run although the cost index is now marked as absent.
    perf->perfStatus = 0;
    manager->RequestRecalc();
    Cycle();
    EXPECT_EQ(perf->perfStatus, -1);
    EXPECT_TRUE(manager->IsDataCompleteLatched());
}

// Each case makes its changes just before the cycle that runs `step`.
struct ReasonCase {
    const char* name;
    int step;
    std::function<void(PerfPlanFixture&)> change;
    int reason;  // -1: no recompute
};

class RecalcReasonTest : public PerfPlanFixture, public ::testing::WithParamInterface<ReasonCase> {};

// Brings the rotation to the wanted step before the change is made, then runs a single cycle. More
// cycles would let a later step pick up the change, and cases that expect no recompute would fail.
TEST_P(RecalcReasonTest, HighestPriorityChangeIsTheReason)
{
    const ReasonCase& c = GetParam();
    Settle();
    CycleUntilNextStepIs(c.step);
    perf->perfStatus = 0;
    c.change(*this);
    Cycle();
    if (c.reason < 0) {
        EXPECT_EQ(perf->perfStatus, 0) << c.name;
        EXPECT_FALSE(manager->IsRecalcPending());
    } else {
        EXPECT_EQ(perf->perfStatus, -1) << c.name;
        EXPECT_EQ(manager->GetLastRecalcReason(), c.reason) << c.name;
        EXPECT_TRUE(manager->IsPseudoArmed());
    }
}

void RouteChange(PerfPlanFixture& f) { f.route->SetRouteChange("test", true); }

// The reason has one bit per kind of change: 1 for route, request or guidance, 2 cruise altitude,
// 4 cost index, 8 weights, 16 wind, 128 hold, 256 sequencing. When two changes fall together only
// the stronger is reported: cost index and route give 4, not 5.
INSTANTIATE_TEST_SUITE_P(
    Cycle, RecalcReasonTest,
    ::testing::Values(
        ReasonCase{"nothing", 0, [](PerfPlanFixture&) {}, -1},
        ReasonCase{"route", 3, RouteChange, 1},
        ReasonCase{"request", 3, [](PerfPlanFixture& f) { f.manager->RequestRecalc(); }, 1},
        ReasonCase{"cost index beats route", 0,
                   [](PerfPlanFixture& f) {
                       RouteChange(f);
                       f.page->costIndex = 80;
                   },
                   4},
        ReasonCase{"cost index seen only in step 0", 1, [](PerfPlanFixture& f) { f.page->costIndex = 80; }, -1},
        ReasonCase{"cruise altitude", 1, [](PerfPlanFixture& f) { f.page->cruiseAltitude = 11500.0; }, 2},
        ReasonCase{"weight beats cruise altitude", 1,
                   [](PerfPlanFixture& f) {
                       f.page->cruiseAltitude = 11500.0;
                       f.manager->MarkWeightsChanged();
                   },
                   8},
        ReasonCase{"hold circuit", 3, [](PerfPlanFixture& f) { f.page->hold.holdCircuitCounter = 2; }, 128},
        ReasonCase{"wind in step 5", 5, [](PerfPlanFixture& f) { f.page->windEntryCounter = 3; }, 16},
        ReasonCase{"wind outside step 5", 4, [](PerfPlanFixture& f) { f.page->windEntryCounter = 3; }, -1},
        ReasonCase{"sequenced when armed", 0,
                   [](PerfPlanFixture& f) {
                       // Sequencing must be enabled before its flag counts. With it enabled, 256
                       // wins over the cost index and the route change made at the same time.
                       f.manager->EnableSequencingRecalc();
                       f.page->sequencePerfUpdateDue = 1;
                       f.page->costIndex = 80;
                       RouteChange(f);
                   },
                   256},
        ReasonCase{"sequenced when not armed", 2, [](PerfPlanFixture& f) { f.page->sequencePerfUpdateDue = 1; }, -1},
        ReasonCase{"guidance edge in climb", 2,
                   [](PerfPlanFixture& f) {
                       f.page->fmsInputs.phaseOfFlight = PM::CLIMB;
                       f.page->fmsInputs.guidanceBytes[0] = 1;
                   },
                   1},
        ReasonCase{"guidance edge in cruise", 2,
                   [](PerfPlanFixture& f) {
                       f.page->fmsInputs.phaseOfFlight = PM::CRUISE;
                       f.page->fmsInputs.guidanceBytes[0] = 1;
                   },
                   -1}),
    [](const ::testing::TestParamInfo<ReasonCase>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "cost index
        // beats route" becomes cost_index_beats_route. The cast is there because isalnum is
        // undefined for a negative char.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST_F(PerfPlanFixture, SequencedUpdateIsTakenOnce)
{
    Settle();
    manager->EnableSequencingRecalc();
    page->sequencePerfUpdateDue = 1;
    Cycle();
    EXPECT_EQ(manager->GetLastRecalcReason(), 256);
    // Taking the update clears the flag, so going on through the rotation, step 2 included, brings
    // no second recompute.
    EXPECT_EQ(page->sequencePerfUpdateDue, 0);
    perf->perfStatus = 0;
    CycleUntilNextStepIs(2);
    Cycle();
    EXPECT_EQ(perf->perfStatus, 0);
}

// Conditions that stop the cycle before its rotation step.
struct StopCase {
    const char* name;
    std::function<void(PerfPlanFixture&)> set;
};

class CycleStopTest : public PerfPlanFixture, public ::testing::WithParamInterface<StopCase> {};

// The stop comes after the phase has been recorded and before the rotation, so step and frame
// counter stand still while GetLastPhase follows. The waiting request makes a recompute due;
// without it, perfStatus staying at 0 would prove nothing.
TEST_P(CycleStopTest, NoRotationCounterOrRecompute)
{
    Settle();
    const int step = manager->GetRotationStep();
    const int frames = manager->GetFrameCounter();
    page->fmsInputs.phaseOfFlight = PM::CRUISE;
    perf->perfStatus = 0;
    manager->RequestRecalc();
    GetParam().set(*this);
    Cycle(3);
    EXPECT_EQ(manager->GetRotationStep(), step);
    EXPECT_EQ(manager->GetFrameCounter(), frames);
    EXPECT_EQ(perf->perfStatus, 0);
    EXPECT_EQ(manager->GetLastPhase(), PM::CRUISE);
}

INSTANTIATE_TEST_SUITE_P(
    Cycle, CycleStopTest,
    ::testing::Values(StopCase{"freeze", [](PerfPlanFixture& f) { f.perf->perfFreeze = 1; }},
                      StopCase{"fuelPlanning", [](PerfPlanFixture& f) { f.page->fuelPlanningActive = 1; }},
                      StopCase{"wrongWay", [](PerfPlanFixture& f) { f.page->wrongWay = 1; }},
                      StopCase{"routePassRunning", [](PerfPlanFixture& f) { f.route->SetRouteUpdateDone(false); }}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

TEST_F(PerfPlanFixture, RotationAndFrameCountersWrap)
{
    Settle();
    int previous = manager->GetRotationStep();
    int frames = manager->GetFrameCounter();
    // The step runs from 0 to 8 and the frame counter from 0 to 1000. With 1100 cycles the counter
    // wraps at least once wherever it started.
    for (int i = 0; i < 1100; ++i) {
        Cycle();
        const int step = manager->GetRotationStep();
        ASSERT_EQ(step, (previous + 1) % 9);
        ASSERT_EQ(manager->GetFrameCounter(), (frames + 1) % 1001);
        previous = step;
        frames = manager->GetFrameCounter();
    }
}

TEST_F(PerfPlanFixture, DisabledStepDetectsNothing)
{
    Settle();
    manager->SetStepDisabled(0, true);
    manager->SetStepDisabled(9, true);  // out of range: ignored
    CycleUntilNextStepIs(0);
    perf->perfStatus = 0;
    page->costIndex = 99;
    Cycle();
    EXPECT_EQ(perf->perfStatus, 0);
    // Makes step 0 work again: the cost index of 99 that went by unnoticed is found the next time
    // round, with reason 4.
    manager->ResetPredictions();
    CycleUntilNextStepIs(0);
    Cycle();
    EXPECT_EQ(perf->perfStatus, -1);
    EXPECT_EQ(manager->GetLastRecalcReason(), 4);
}

TEST_F(PerfPlanFixture, PseudoWaypointsFollowAfterFiftyCyclesOrAtOnceOnNoChange)
{
    Settle();
    Cycle(60);
    ASSERT_FALSE(manager->IsPseudoArmed());
    manager->RequestRecalc();
    Cycle();
    ASSERT_TRUE(manager->IsPseudoArmed());
    // Counting starts at the recompute: after 50 further cycles the pseudo waypoints are still
    // armed, and the 51st takes them.
    Cycle(50);
    EXPECT_TRUE(manager->IsPseudoArmed());
    Cycle();
    EXPECT_FALSE(manager->IsPseudoArmed());
}

TEST_F(PerfPlanFixture, PseudoWaypointsWaitWhileThePlanHasADiscontinuity)
{
    Settle();
    Cycle(60);
    route->InsertDiscontinuity(2);
    ASSERT_TRUE(route->HasDiscontinuity());
    // Cycles stop while the route pass counts as running, so it is marked done; otherwise the wait
    // could not be put down to the discontinuity.
    route->SetRouteUpdateDone(true);
    manager->RequestRecalc();
    // 80 cycles are well past the 51 that suffice for a plan without a gap.
    Cycle(80);
    EXPECT_TRUE(manager->IsPseudoArmed());
}

TEST_F(PerfPlanFixture, RecomputeRefusedWhileTheRoutePassRuns)
{
    MakeRequiredEntries();
    // A zero limit stands out from the default, which shows that the call puts the defaults back
    // before it gives up.
    page->climbSpeedLimit = 0.0;
    route->SetRouteUpdateDone(false);
    EXPECT_FALSE(manager->DoPerformanceCalculations(0));
    // The default limits come back even when refused.
    EXPECT_DOUBLE_EQ(page->climbSpeedLimit, PM::kDefaultSpeedLimit);
    EXPECT_DOUBLE_EQ(page->climbSpeedLimitAltitude, PM::kDefaultSpeedLimitAltitude);
    route->SetRouteUpdateDone(true);
    EXPECT_TRUE(manager->DoPerformanceCalculations(0));
}

struct ThrustCase {
    int phase;
    double reduction, goAroundReduction, acceleration, guidance;
    bool aboveReduction, aboveAcceleration;
};

class ThrustFlagTest : public PerfPlanFixture, public ::testing::WithParamInterface<ThrustCase> {};

TEST_P(ThrustFlagTest, FlagsFromTheGuidanceAltitude)
{
    const ThrustCase& c = GetParam();
    page->fmsInputs.phaseOfFlight = c.phase;
    perf->thrustReductionAltitude = c.reduction;
    page->goAroundThrustReductionAltitude = c.goAroundReduction;
    perf->accelerationAltitude = c.acceleration;
    input.guidanceAltitude = c.guidance;
    Cycle();
    EXPECT_EQ(perf->aboveThrustReduction, c.aboveReduction ? 1 : 0);
    EXPECT_EQ(perf->aboveAcceleration, c.aboveAcceleration ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cycle, ThrustFlagTest,
                         ::testing::Values(ThrustCase{2, 457.2, 0, 600, 500, true, false},
                                           ThrustCase{3, 457.2, 0, 600, 600, true, true},
                                           ThrustCase{3, 457.2, 0, 600, 457.2, false, false},
                                           ThrustCase{3, 99.0, 0, 99.0, 500, false, false},
                                           ThrustCase{4, 457.2, 0, 600, 900, false, true},
                                           ThrustCase{7, 457.2, 800, 600, 700, false, true},
                                           ThrustCase{7, 457.2, 600, 600, 700, true, true}));

struct MissingCase {
    bool fromTo, cruise, costIndex, zfw;
    int bits;
};

class MissingDataTest : public PerfPlanFixture, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingDataTest, OneBitPerMissingEntry)
{
    const MissingCase& c = GetParam();
    page->fromToEntry.valid = c.fromTo;
    page->cruiseAltitudeEntered = c.cruise;
    page->costIndexEntered = c.costIndex;
    page->zfwEntry.valid = c.zfw;
    // Starts at -1, with all bits set, so the call has to write the whole value and not add bits
    // to it.
    int bits = -1;
    manager->GetMissingDataBits(&bits);
    EXPECT_EQ(bits, c.bits);
    route->SetRouteUpdateDone(false);
    manager->GetMissingDataBits(&bits);
    // A route pass under way adds 16 to whatever is missing, so the last case gives 39 + 16 = 55.
    EXPECT_EQ(bits, c.bits | 16);
    manager->GetMissingDataBits(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cycle, MissingDataTest,
                         ::testing::Values(MissingCase{true, true, true, true, 0},
                                           MissingCase{false, true, true, true, 1},
                                           MissingCase{true, false, true, true, 2},
                                           MissingCase{true, true, false, true, 4},
                                           MissingCase{true, true, true, false, 32},
                                           MissingCase{false, false, false, false, 39}));

TEST_F(PerfPlanFixture, ShortPlanIsReportedAsMissing)
{
    MakeRequiredEntries();
    route->DeleteWayPoint(1);
    route->DeleteWayPoint(1);
    int bits = 0;
    manager->GetMissingDataBits(&bits);
    EXPECT_EQ(bits & 8, 8);
}

TEST(PerformanceManagerTexts, PhaseNames)
{
    CPerformanceManager manager;
    const struct {
        int phase;
        const char* text;
    } cases[] = {{0, "-- POF ==> UNDETERMINED "}, {4, "-- POF ==> CRUISE       "},
                 {7, "-- POF ==> GO_ARROUND   "}, {8, "-- POF ==> DONE         "},
                 {9, "-- POF ==> Default      "}, {-1, "-- POF ==> Default      "}};
    for (const auto& c : cases)
        EXPECT_STREQ(manager.GetPofName(c.phase), c.text) << c.phase;
}

TEST(PerformanceManagerTexts, PerfMessageIsBoundedAndFetchedOnce)
{
    CPerformanceManager manager;
    char text[40] = {};
    int value = -1;
    EXPECT_FALSE(manager.GetPerfMessage(text, 40, &value));
    EXPECT_EQ(value, 0);
    manager.SetPerfMessage("A MESSAGE LONGER THAN TWENTY-TWO", 7);
    // A buffer length of 0 fails without using up the message, which the next call still gets.
    EXPECT_FALSE(manager.GetPerfMessage(text, 0, &value));
    EXPECT_TRUE(manager.GetPerfMessage(text, 40, &value));
    // Cut to 22 characters, the trailing blank included. The fetch also uses the message up, so
    // the next one fails.
    EXPECT_STREQ(text, "A MESSAGE LONGER THAN ");
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(manager.GetPerfMessage(text, 40, &value));
    manager.SetPerfMessage("TIME ERROR");
    EXPECT_TRUE(manager.GetPerfMessage(text, 5, &value));
    EXPECT_STREQ(text, "TIME");
    EXPECT_EQ(value, 0);
}

TEST_F(PerfPlanFixture, DebugTextIsBoundedAndMarked)
{
    char buffer[501] = {};
    page->debugTextBuffer = buffer;
    const std::string longText(700, 'x');
    manager->PostDebugText(longText.c_str());
    // Of the 700 characters 499 are kept, with the terminator at index 499. Index 500 is a
    // separate mark, which is why the buffer needs 501 bytes.
    EXPECT_EQ(std::string(buffer).size(), 499u);
    EXPECT_EQ(buffer[500], 1);
}

TEST_F(PerfPlanFixture, TopOfClimbSymbolHiddenNearTheCruiseAltitude)
{
    manager->cruiseAltitudeCopy = 35000 * 0.3048;
    manager->levelOffLatitude = 48.5;
    manager->levelOffLongitude = 3.25;
    manager->levelOffValid = 1;
    // The selected altitude is in hundreds of feet. The symbol is hidden 400 ft below the cruise
    // altitude and shown 600 ft away on either side, so the limit lies between the two.
    const struct {
        int fcuHundreds;
        bool shown;
    } cases[] = {{350, false}, {346, false}, {344, true}, {356, true}, {100, true}};
    for (const auto& c : cases) {
        TopSymbolRecord record{-1.0f, -1.0f, -1};
        page->fmsInputs.fcuAltitude = static_cast<std::uint16_t>(c.fcuHundreds);
        EXPECT_EQ(manager->GetTopOfClimbSymbol(record), c.shown) << c.fcuHundreds;
        EXPECT_EQ(record.kind, c.shown ? 0 : -1) << c.fcuHundreds;
        if (c.shown) {
            EXPECT_FLOAT_EQ(record.latitude, 48.5f);
        }
    }
    TopSymbolRecord record{};
    EXPECT_FALSE(manager->GetTopOfDescentSymbol(record));
    EXPECT_EQ(record.kind, 1);
}

// A 2,000 NM plan northward from the origin (40 legs of 50 NM), ZFW 168 t with
// 32 t of fuel, FL370 and cost index 30, with the route and performance
// managers taking turns frame by frame as the top object runs them.
struct LongPlanCycle : ::testing::Test, PerfRecords {
    static constexpr int kLegs = 40;
    // The two managers take turns, so this gives each 300 updates, well above the 50 cycles after
    // which the pseudo waypoints follow a recompute.
    static constexpr int kFramesBetweenRecomputes = 600;
    int frame = 0;

    void SetUp() override
    {
        // 50 NM are 50 minutes of latitude, so each point lies 50/60 degree further north and the
        // last is at 10 + 40 * 50 / 60 = 43.33 degrees. The macro is needed because a fatal
        // failure inside the helper returns from the helper alone.
        ASSERT_NO_FATAL_FAILURE(
            StartStraightPlan(*this, kLegs, [](int i) { return PlanPosition{10.0 + i * 50.0 / 60.0, 5.0}; }));
        page->fmsInputs.onGround = 1;
        route->UpdateAllWayPoints();
        route->SetRouteUpdateDone(true);
        ASSERT_TRUE(StartPerformance());
        MakeRequiredEntries(168000.0, 32000.0);
        page->cruiseAltitude = 37000.0 * kMetresPerFoot;
    }

    // Performance managers on sub-frames 0, 2 and 4, route managers on 1, 3 and 5.
    void Frames(int n)
    {
        PerfUpdateInput input{};
        input.hostPhase = CPerformanceManager::PREFLIGHT;
        for (int i = 0; i < n; ++i) {
            // The count is kept between calls, so the turns go on alternating even after an odd
            // number of frames, as RecomputeNow may leave.
            if (++frame % 2 == 0)
                manager->Update(input);
            else
                route->DoRouteManagement();
        }
    }

    // A requested recompute and the frames up to the next one; false when none ran.
    bool Recompute(int frames = kFramesBetweenRecomputes)
    {
        perf->perfStatus = 0;
        manager->RequestRecalc();
        Frames(frames);
        return perf->perfStatus == -1;
    }

    // A requested recompute and the frames only until it ran.
    bool RecomputeNow()
    {
        perf->perfStatus = 0;
        manager->RequestRecalc();
        // Stops at the first recompute, before the cycles the pseudo waypoints need. The limit on
        // frames keeps a failure from looping forever.
        for (int i = 0; i < kFramesBetweenRecomputes && perf->perfStatus != -1; ++i)
            Frames(1);
        return perf->perfStatus == -1;
    }

    // A slot of 0 or less counts as not found and gives -1 instead of reading a waypoint.
    double CumulativeNm(int slot) { return slot > 0 ? route->GetWayPoint(slot)->GetCumDistance() * kMetresToNm : -1.0; }
};

TEST_F(LongPlanCycle, AnUnchangedPlanGivesTheSameAnswerAtEveryRecompute)
{
    struct Answer {
        int waypoints, climbLimitSlot, descentLimitSlot;
        double topOfClimbNm, topOfDescentNm, tripFuel;
    };
    Frames(kFramesBetweenRecomputes);
    // The leg fuel of a recompute is taken from the one before: let it catch up.
    ASSERT_TRUE(Recompute());
    ASSERT_TRUE(Recompute());
    std::vector<Answer> answers;
    for (int k = 0; k < 6; ++k) {
        // The last one starts before the speed-limit points of the one before are back.
        if (k == 5) {
            ASSERT_TRUE(RecomputeNow());
        }
        ASSERT_TRUE(Recompute()) << k;
        const int toc = route->FindTopOfClimbSlot();
        const int tod = route->FindTopOfDescentSlot();
        answers.push_back({route->GetNumberOfWayPoints(), route->FindFirstSlotOfType(CLB_ACCELL_WAYPOINT),
                           route->FindFirstSlotOfType(DES_DECCEL_WAYPOINT), CumulativeNm(toc), CumulativeNm(tod),
                           page->tripFuel});

        // Every cruise leg, the first after the T/C too, burns at the cruise rate.
        ASSERT_GT(toc, 0) << k;
        ASSERT_GT(tod, toc) << k;
        std::vector<double> cruise;
        for (int s = toc + 1; s < tod; ++s)
            if (route->GetWayPoint(s)->GetType() == STANDARD_WAYPOINT)
                cruise.push_back(route->GetWayPoint(s)->GetLegFuel());
        ASSERT_GT(cruise.size(), 30u) << k;
        std::vector<double> sorted = cruise;
        std::sort(sorted.begin(), sorted.end());
        // The median is not moved by one leg with too much fuel, as a mean would be. The bound is
        // one-sided, because the leg after the top of climb is only part of 50 NM and may burn
        // less.
        const double median = sorted[sorted.size() / 2];
        for (std::size_t i = 0; i < cruise.size(); ++i)
            EXPECT_LT(cruise[i], 1.2 * median) << "recompute " << k << ", cruise leg " << i;
    }
    for (std::size_t k = 0; k < answers.size(); ++k) {
        // 40 legs have 41 points; the top of climb, the top of descent and two speed-limit points
        // make 45. A repeated insertion or a lost point changes the count.
        const Answer& a = answers[k];
        // Both speed-limit points back in the plan, with T/C and T/D.
        EXPECT_EQ(a.waypoints, kLegs + 1 + 4) << k;
        EXPECT_GT(a.climbLimitSlot, 0) << k;
        EXPECT_GT(a.descentLimitSlot, 0) << k;
        // Measured against the first answer and not the one before, so a slow drift over the
        // recomputes cannot slip through.
        EXPECT_NEAR(a.topOfClimbNm, answers[0].topOfClimbNm, 0.05) << k;
        EXPECT_NEAR(a.topOfDescentNm, answers[0].topOfDescentNm, 0.05) << k;
        EXPECT_NEAR(a.tripFuel, answers[0].tripFuel, 10.0) << k;
    }
    // The climb to FL370 takes about 150 NM, the descent about 135 NM.
    EXPECT_GT(answers[0].topOfClimbNm, 100.0);
    EXPECT_LT(answers[0].topOfClimbNm, 200.0);
    // 2000 NM less a descent of about 135 NM puts the point near 1865 NM.
    EXPECT_GT(answers[0].topOfDescentNm, 1800.0);
    EXPECT_LT(answers[0].topOfDescentNm, 1950.0);
}

} // namespace
