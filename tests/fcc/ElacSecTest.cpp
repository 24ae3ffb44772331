/*
 * Drives an ELAC/SEC computer through simulated time and compares its laws, weights, modes and
 * outputs with numbers worked out by hand. Tests change sensor values or bytes of the shared
 * blocks, run owner cycles of 0.05 s through the rig, and then query the computer or read the
 * blocks back. Time is just the sum of the steps, so a run of 110 s needs no waiting. Most tests
 * first settle the computer with one cycle followed by resets, because ramps and timers carry over
 * from cycle to cycle. The monitor, overspeed and timer tests also call single methods outside a
 * cycle, so that one calculation can be followed alone.
 */
#include "ElacSecRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

constexpr double kDt = 0.05;

struct ElacSec : ::testing::Test {
    // Declared before elac, so it is destroyed after the computer that points into its blocks.
    ElacRig rig;
    CElacSec elac;
    ElacSensors sensors;

    void SetUp() override { rig.Attach(elac); }

    // Sends the current sensors before each cycle, so a changed field takes effect from the next
    // call. The count is rounded because 0.05 has no exact binary form and truncation could drop a
    // cycle: 0.75 s has to give 15.
    void Run(double seconds, double stick = 0.0)
    {
        const int n = static_cast<int>(std::lround(seconds / kDt));
        for (int i = 0; i < n; ++i) {
            rig.Send(sensors);
            ElacRig::Cycle(elac, kDt, stick);
        }
    }

    // Settled in flight in the normal law, as after a reset in the air.
    void StartInFlight()
    {
        // One cycle has to come before the resets so that they start from sensors already read and
        // laws already selected. The state itself comes from the rig: tests that set the ground
        // switches first settle on the ground with the same call.
        rig.Send(sensors);
        ElacRig::Cycle(elac, kDt);
        elac.ResetLaws();
        elac.ResetLawWeights();
    }
};

// ---- Reconfiguration ----

struct ReasonCase {
    const char* name;
    int computer;
    // Applied after the healthy sensors are sent and before the single cycle, so it can overwrite
    // anything on the buses or in the blocks.
    std::function<void(ElacRig&, CElacSec&)> fault;
    // For example 3u expects reasons 1 and 2, and 16u expects reason 5 alone.
    unsigned reasons;  // bit n: reason n + 1
    int pitch;
    int roll;
};

TEST_F(ElacSec, ReconfigurationReasonsSelectTheLaws)
{
    // Builds a fault that zeroes one pressure. The offset is captured by value because the
    // returned function runs after this call has ended.
    auto hyd = [](std::size_t p) { return [p](ElacRig& r, CElacSec&) { WriteAt<double>(r.Gs(), p, 0.0); }; };
    const ReasonCase cases[] = {
        {"healthy", 1, [](ElacRig&, CElacSec&) {}, 0u, 2, 2},
        {"green and blue lost", 1,
         [](ElacRig& r, CElacSec&) {
             WriteAt<double>(r.Gs(), kGsGreenPressure, 0.0);
             WriteAt<double>(r.Gs(), kGsBluePressure, 0.0);
         },
         1u, 1, 0},
        {"green and yellow lost", 1,
         [](ElacRig& r, CElacSec&) {
             WriteAt<double>(r.Gs(), kGsGreenPressure, 0.0);
             WriteAt<double>(r.Gs(), kGsYellowPressure, 0.0);
         },
         1u, 1, 0},
        {"slat/flap disagreement", 1,
         [](ElacRig& r, CElacSec&) {
             // The status byte is combined with unequal flap and slat readings. Send replaces the
             // whole sensor set, but the other fields keep the defaults already on the buses.
             r.Gs()[kGsSlatFlapStatus] = 0x08;
             ElacSensors s;
             s.flap = 15.0;
             s.slat = 10.0;
             r.Send(s);
         },
         1u, 1, 0},
        {"monitor fault", 1, [](ElacRig& r, CElacSec&) { r.Gs()[kGsElacMonitorFault] = 1; }, 1u, 1, 0},
        {"two of LRIs 1-3 lost", 1,
         [](ElacRig& r, CElacSec&) {
             // Two lost units raise two reasons at once, yet the laws end up the same as with
             // either reason alone: pitch 1 and roll 0.
             r.SetLriHealthy(2, false);
             r.SetLriHealthy(3, false);
         },
         3u, 1, 0},
        {"one vote", 1, [](ElacRig& r, CElacSec&) { r.Gs()[kGsElacVotes + 1] = 0; }, 2u, 1, 0},
        {"a group inactive", 1, [](ElacRig& r, CElacSec&) { r.Gs()[kGsComputerGroupB] = 0; }, 2u, 1, 0},
        {"ELAC 1 active with green lost", 1,
         [&](ElacRig& r, CElacSec& e) {
             // The rig starts this word at 4. With 2 here the computer depends on its own
             // hydraulics, so a single lost pressure is enough, where the earlier cases needed
             // two.
             WriteAt<int>(r.Gs(), kGsElevatorState1, 2);
             hyd(kGsGreenPressure)(r, e);
         },
         2u, 1, 0},
        // Each elevator computer hangs on its own hydraulics: ELAC 1 on green
        // and yellow, ELAC 2 on blue.
        {"ELAC 1 active with yellow lost", 1,
         [&](ElacRig& r, CElacSec& e) {
             WriteAt<int>(r.Gs(), kGsElevatorState1, 2);
             hyd(kGsYellowPressure)(r, e);
         },
         2u, 1, 0},
        {"ELAC 1 active with blue lost", 1,
         [&](ElacRig& r, CElacSec& e) {
             WriteAt<int>(r.Gs(), kGsElevatorState1, 2);
             hyd(kGsBluePressure)(r, e);
         },
         0u, 2, 2},
        {"ELAC 2 active with blue lost", 1,
         [&](ElacRig& r, CElacSec& e) {
             WriteAt<int>(r.Gs(), kGsElevatorState2, 2);
             hyd(kGsBluePressure)(r, e);
         },
         2u, 1, 0},
        {"ELAC 2 active with green lost", 1,
         [&](ElacRig& r, CElacSec& e) {
             WriteAt<int>(r.Gs(), kGsElevatorState2, 2);
             hyd(kGsGreenPressure)(r, e);
         },
         0u, 2, 2},
        {"ELAC 2 active with yellow lost", 1,
         [&](ElacRig& r, CElacSec& e) {
             WriteAt<int>(r.Gs(), kGsElevatorState2, 2);
             hyd(kGsYellowPressure)(r, e);
         },
         0u, 2, 2},
        {"no spoiler/elevator computer in command", 1,
         [](ElacRig& r, CElacSec&) {
             // Overwrites every state word, so no computer of the group still reads 4.
             for (int i = 0; i < kGsSecStateCount; ++i)
                 WriteAt<int>(r.Gs(), kGsSecStates + kGsSecStateStride * i, 1);
         },
         2u, 1, 0},
        {"SEC 1 whose neighbours are out of command", 3,
         [](ElacRig& r, CElacSec& e) {
             // Entries 1 and 2 are the neighbours of computer number 3; entry 0 stays at 4 and
             // does not prevent the reason.
             WriteAt<int>(r.Gs(), kGsSecStates + kGsSecStateStride, 1);
             WriteAt<int>(r.Gs(), kGsSecStates + 2 * kGsSecStateStride, 1);
             e.SetStatus(5);
         },
         2u, 1, 0},
        {"SEC 1 with its own state only", 3,
         [](ElacRig& r, CElacSec& e) {
             // The counterpart of the case above: entry 0 is this computer's own, and changing it
             // alone raises nothing.
             WriteAt<int>(r.Gs(), kGsSecStates, 1);
             e.SetStatus(5);
         },
         0u, 2, 2},
        {"shared block clear", 1, [](ElacRig& r, CElacSec&) { r.Shared()[SharedFlightControlBlock::kLawEnable1] = 0; },
         4u, 1, 0},
        {"LRIs 4-6 lost", 1,
         [](ElacRig& r, CElacSec&) {
             // Bits 0, 1 and 3 are expected together, and here pitch drops to law 0 instead of 1.
             for (int lri : {4, 5, 6})
                 r.SetLriHealthy(lri, false);
         },
         1u | 2u | 8u, 0, 0},
        {"direct request while low", 1,
         [](ElacRig& r, CElacSec&) {
             // The request counts only while signal 116 is invalid. The next case makes the same
             // request with a valid radio altitude and keeps both laws at 2.
             r.Gs()[kGsElacDirectRequest] = 1;
             r.Lose(116);
         },
         16u, 0, 0},
        {"direct request with radio altitude", 1, [](ElacRig& r, CElacSec&) { r.Gs()[kGsElacDirectRequest] = 1; }, 0u,
         2, 2},
    };
    // Each case gets a fresh rig and computer, so a fault or timer from one row cannot reach the
    // next. The fixture's own pair stays unused here.
    for (const ReasonCase& c : cases) {
        ElacRig r;
        CElacSec e;
        r.Attach(e, c.computer);
        r.Send(ElacSensors{});
        c.fault(r, e);
        ElacRig::Cycle(e, kDt);
        bool reasons[CElacSec::kReasonCount];
        e.GetReconfigurationReasons(4, reasons);
        // Shifts the mask so that bit i meets array entry i: for 1 | 2 | 8, which is 11, entries
        // 0, 1 and 3 must be true and the others false.
        for (int i = 0; i < CElacSec::kReasonCount; ++i)
            EXPECT_EQ(reasons[i], ((c.reasons >> i) & 1u) != 0) << c.name << " reason " << i + 1;
        EXPECT_EQ(e.GetPitchLawIndex(), c.pitch) << c.name;
        EXPECT_EQ(e.GetRollLawIndex(), c.roll) << c.name;
        // Follows reason 1 alone, not the law index: it is also expected true for lost LRIs 4-6,
        // where pitch is already in law 0.
        EXPECT_EQ(e.IsAlternateWithoutProtection(), (c.reasons & 1u) != 0) << c.name;
    }
}

TEST_F(ElacSec, HostCanForceThePitchLawAndTheFlagSetsTheSummary)
{
    rig.Send(sensors);
    ElacRig::Cycle(elac, kDt);
    EXPECT_EQ(elac.GetSummary(), 2);
    // Both requests are set together to show their precedence. They touch pitch alone, so roll is
    // expected to stay at 2.
    rig.Gs()[kGsForcePitchDirect] = 1;
    rig.Gs()[kGsForcePitchAlternate] = 1;
    ElacRig::Cycle(elac, kDt, 0.0, true);
    EXPECT_EQ(elac.GetPitchLawIndex(), 1);  // the later request wins
    EXPECT_EQ(elac.GetRollLawIndex(), 2);
    EXPECT_EQ(elac.GetSummary(), 4);
}

TEST_F(ElacSec, DirectLawAfterAlternateFlareFromTheAlternateWeights)
{
    // Alternate law (green and blue lost) in flight: the flare weight of the
    // alternate block rises once the gear is down long enough.
    WriteAt<double>(rig.Gs(), kGsGreenPressure, 0.0);
    WriteAt<double>(rig.Gs(), kGsBluePressure, 0.0);
    StartInFlight();
    sensors.gearDown = true;
    // 2200 cycles with the gear down, long enough for the gear delay and the rise of the weight.
    // The pitch law then moves from 1 to 0 although the pressures have not changed again.
    Run(110.0);
    // The false argument picks the weights of the alternate law; the other tests pass true for the
    // normal law.
    EXPECT_GT(elac.GetWeights(false).flare, 0.99);
    EXPECT_EQ(elac.GetPitchLawIndex(), 0);
    EXPECT_TRUE(elac.GetReason(4));
}

// ---- Mode logic and weights ----

TEST_F(ElacSec, TakeOffPassesTheWeightFromDirectToFlightInFiveSeconds)
{
    // Ground switches and radio altitude are independent inputs, so both are changed here and
    // again at lift-off.
    rig.SetOnGround(true);
    sensors.radioAltitude = 0.0;
    sensors.airspeed = 70.0;
    rig.Send(sensors);
    ElacRig::Cycle(elac, kDt);
    elac.ResetLaws();
    Run(2.0);
    EXPECT_EQ(elac.GetFlightMode(), CElacSec::kModeGround);
    EXPECT_EQ(elac.GetWeights(true).direct, 1.0);

    rig.SetOnGround(false);
    sensors.radioAltitude = 20.0;
    // Half of the five seconds: 50 cycles of 0.05 s at 0.2 per second give 0.5, and the direct
    // weight loses what the flight weight gains.
    Run(2.5);
    EXPECT_EQ(elac.GetFlightMode(), CElacSec::kModeTakeOff);
    EXPECT_NEAR(elac.GetWeights(true).flight, 0.5, 1e-9);
    EXPECT_NEAR(elac.GetWeights(true).direct, 0.5, 1e-9);
    // Brings the total to 5.1 s, just past the end of the ramp, so the weights must have stopped
    // at exactly 1 and 0, and the mode has moved on to flight.
    Run(2.6);
    EXPECT_EQ(elac.GetWeights(true).flight, 1.0);
    EXPECT_EQ(elac.GetWeights(true).direct, 0.0);
    EXPECT_EQ(elac.GetFlightMode(), CElacSec::kModeFlight);
    double weights[4];
    elac.GetRecordedWeights(weights);
    EXPECT_EQ(weights[2], 1.0);
}

TEST_F(ElacSec, FlareWeightRisesAtPointEightPerSecondBelowFiftyFeet)
{
    StartInFlight();
    // The rates checked below hold with the take-off transition still set, which is why the flag
    // is asserted before the descent.
    Run(51.0);
    EXPECT_TRUE(elac.GetWeights(true).takeOff);  // still set, and still acting
    sensors.radioAltitude = 10.0;
    // 15 cycles at 0.8 per second, 0.04 each, give 0.6 and leave 0.4 in flight. Summed steps are
    // not exact in binary, hence the small tolerance.
    Run(0.75);
    EXPECT_NEAR(elac.GetWeights(true).flare, 0.6, 1e-9);
    EXPECT_NEAR(elac.GetWeights(true).flight, 0.4, 1e-9);
    Run(0.5);
    EXPECT_NEAR(elac.GetWeights(true).flare, 1.0, 1e-9);
    EXPECT_NEAR(elac.GetWeights(true).flight, 0.0, 1e-9);
    EXPECT_TRUE(elac.IsFlareActive());

    // Back above 50 ft the flare exit returns the weight at a net 1.2 per second.
    sensors.radioAltitude = 100.0;
    // 1.0 less 0.5 s at 1.2 per second leaves 0.4 in the flare weight.
    Run(0.5);
    EXPECT_NEAR(elac.GetWeights(true).flare, 0.4, 1e-9);
    EXPECT_NEAR(elac.GetWeights(true).flight, 0.6, 1e-9);
}

TEST_F(ElacSec, FlareModeAndTouchdownDrainIntoTheDirectLaw)
{
    StartInFlight();
    // A long stretch at height comes first, so that two cycles at the low radio altitude are then
    // enough for the flare mode.
    Run(101.0);
    sensors.radioAltitude = 5.0;
    Run(0.1);
    EXPECT_EQ(elac.GetFlightMode(), CElacSec::kModeFlare);
    Run(2.0);
    rig.SetOnGround(true);
    sensors.radioAltitude = 0.0;
    sensors.pitch = 1.0;
    // One second more than the 8 s, so the jump to the direct law has happened by the checks.
    Run(9.0);
    // After 8 s on ground any flare weight goes to the direct law at once.
    EXPECT_EQ(elac.GetWeights(true).direct, 1.0);
    EXPECT_EQ(elac.GetWeights(true).flare, 0.0);
    // The mode lags the weights: direct is already fully weighted, and ground mode is checked
    // after 19 s on the ground in total.
    Run(10.0);
    EXPECT_EQ(elac.GetFlightMode(), CElacSec::kModeGround);
}

TEST_F(ElacSec, AutopilotFadesInAndOutOverOneSecond)
{
    StartInFlight();
    rig.Gs()[kGsAutopilot1Engaged] = 1;
    WriteAt<double>(rig.Gs(), kGsAutopilotPitchDemand, 5.0);
    // Ten cycles of 0.05 s reach half of the one-second fade; the mode itself has already changed.
    Run(0.5);
    EXPECT_EQ(elac.GetFlightMode(), CElacSec::kModeAutopilot);
    EXPECT_NEAR(elac.GetAutopilotFraction(), 0.5, 1e-9);
    Run(1.0);
    EXPECT_EQ(elac.GetAutopilotFraction(), 1.0);
    double outputs[4];
    elac.GetLawOutputs(outputs);
    // With the fraction at 1 the blend has no share left for the other laws, so the command must
    // equal the autopilot's output, entry 3.
    EXPECT_DOUBLE_EQ(elac.GetPitchCommand(), outputs[3]);
    rig.Gs()[kGsAutopilot1Engaged] = 0;
    // Disengaging switches the mode while the fraction is still 0.5, so the mode alone does not
    // tell which law is steering.
    Run(0.5);
    EXPECT_EQ(elac.GetFlightMode(), CElacSec::kModeFlight);
    EXPECT_NEAR(elac.GetAutopilotFraction(), 0.5, 1e-9);
    Run(0.5);
    EXPECT_EQ(elac.GetAutopilotFraction(), 0.0);
}

// ---- Monitor ----

struct ElacSecProbe : CElacSec {
    void SetWeights(double direct, double flare, double flight)
    {
        normalWeights_.direct = direct;
        normalWeights_.flare = flare;
        normalWeights_.flight = flight;
    }
};

TEST(ElacSecMonitor, WeightsOffOneRecordFaults)
{
    ElacRig rig;
    ElacSecProbe elac;
    rig.Attach(elac);
    rig.SetOnGround(true);
    rig.Send(ElacSensors{});
    ElacRig::Cycle(elac, kDt);
    // The sum is 1.02, above 1. MonitorLaws is called directly because a full cycle would move the
    // weights on before the check.
    elac.SetWeights(0.52, 0.0, 0.5);
    elac.MonitorLaws();
    bool flags[CElacSec::kMonitorCount];
    elac.GetMonitorFlags(flags);
    EXPECT_TRUE(flags[CElacSec::kMonitorOver]);
    EXPECT_FALSE(flags[CElacSec::kMonitorUnder]);
    // The index points to the entry to be written next, so one record means 1 and the data sits in
    // entry 0. It also shows that the healthy cycle before recorded nothing.
    EXPECT_EQ(elac.GetFaultIndex(), 1);
    EXPECT_EQ(elac.GetFaultRecord(0).weights[0], 0.52);
    EXPECT_EQ(elac.GetFaultRecord(0).weights[2], 0.5);

    // The sum is 0.98, so this time the lower check trips. Ten calls in a row are enough to run
    // the index to its end.
    elac.SetWeights(0.5, 0.0, 0.48);
    for (int i = 0; i < 10; ++i)
        elac.MonitorLaws();
    elac.GetMonitorFlags(flags);
    EXPECT_TRUE(flags[CElacSec::kMonitorUnder]);
    // The index stops at the last entry, which takes every later record.
    EXPECT_EQ(elac.GetFaultIndex(), CElacSec::kFaultHistory - 1);
    EXPECT_EQ(elac.GetFaultRecord(4).weights[2], 0.48);
}

TEST_F(ElacSec, CommandInsideTheBandNeverLatchesAFault)
{
    rig.SetOnGround(true);
    sensors.radioAltitude = 0.0;
    sensors.airspeed = 0.0;
    WriteAt<double>(rig.Shared(), SharedFlightControlBlock::kMonitorLower, -5.0);
    WriteAt<double>(rig.Shared(), SharedFlightControlBlock::kMonitorUpper, 5.0);
    StartInFlight();
    // Ground, direct law fully weighted: the command is -stick x 0.8.
    Run(25.0, -5.0);
    EXPECT_NEAR(elac.GetPitchCommand(), 4.0, 1e-9);
    bool flags[CElacSec::kMonitorCount];
    elac.GetMonitorFlags(flags);
    EXPECT_FALSE(flags[CElacSec::kMonitorCommand]);
    EXPECT_FALSE(elac.IsMonitorLatched());

    // The excess has to last: after 200 cycles the flag is still clear, four cycles more set it,
    // and the latch follows within another 10 s.
    Run(10.0, -10.0);  // 8: beyond the band and its margin
    elac.GetMonitorFlags(flags);
    EXPECT_FALSE(flags[CElacSec::kMonitorCommand]);
    Run(0.2, -10.0);
    elac.GetMonitorFlags(flags);
    EXPECT_TRUE(flags[CElacSec::kMonitorCommand]);
    Run(10.0, -10.0);
    EXPECT_TRUE(elac.IsMonitorLatched());
    elac.GetLatchedMonitorFlags(flags);
    EXPECT_TRUE(flags[CElacSec::kMonitorCommand]);
    // Resetting the law weights also clears the latch.
    elac.ResetLawWeights();
    EXPECT_FALSE(elac.IsMonitorLatched());
}

// ---- Protections, trim and outputs ----

TEST_F(ElacSec, OverspeedLimitRisesWithTheMarginAndItsTarget)
{
    sensors.airspeed = 185.05597168491232;  // 5 m/s above the 350-kt cap
    sensors.pitch = 3.0;
    // Besides settling the laws this leaves the time step at kDt, which the calls below integrate
    // with.
    StartInFlight();
    const double target = elac.GetOverspeedTarget();
    double limit = 0.0;
    // Runs the sensor read and the limit alone. The target grows on each call of the limit, so a
    // full cycle in this loop could integrate it more than once per step.
    for (int i = 0; i < 20; ++i) {
        rig.Send(sensors);
        elac.ReadSensors();
        limit = elac.OverspeedProtectionLimit();
    }
    EXPECT_NEAR(elac.GetMaximumSpeed(), 180.05597168491232, 1e-9);
    // Target: 5 x 0.5 per second for 20 cycles of the reset's time step.
    EXPECT_NEAR(elac.GetOverspeedTarget() - target, 20 * 5.0 * 0.5 * kDt, 1e-6);
    // The limit is weight x margin plus target minus pitch; with full weight that is 5 + target -
    // 3.
    EXPECT_NEAR(limit, 5.0 + elac.GetOverspeedTarget() - 3.0, 1e-6);

    // A weight below 0.99 resets the target and scales the margin.
    WriteAt<double>(rig.Shared(), SharedFlightControlBlock::kOverspeedWeight, 0.5);
    // The margin becomes 0.5 x 5 = 2.5 and the target restarts from 0 with one step, 2.5 x 0.5 x
    // 0.05 = 0.0625, so the limit is -0.4375.
    limit = elac.OverspeedProtectionLimit();
    EXPECT_NEAR(limit, 2.5 + 2.5 * 0.5 * kDt - 3.0, 1e-6);
    WriteAt<double>(rig.Shared(), SharedFlightControlBlock::kOverspeedWeight, std::nan(""));
    // A weight that is not a number counts as 0: margin and target vanish and only minus the pitch
    // of 3 is left.
    EXPECT_NEAR(elac.OverspeedProtectionLimit(), -3.0, 1e-9);

    // Far below the maximum speed the limit does not act on a neutral demand.
    sensors.airspeed = 120.0;
    WriteAt<double>(rig.Shared(), SharedFlightControlBlock::kOverspeedWeight, 1.0);
    Run(1.0);
    EXPECT_FALSE(elac.IsProtectionActive());
}

// Still below the maximum speed but gaining on it, the nose-up target builds
// ahead of the overspeed; decelerating from above it, the target eases off.
TEST_F(ElacSec, OverspeedTargetAnticipatesTheSpeedTrend)
{
    const double vmax = 180.05597168491232;
    struct Case {
        double startMargin;  // m/s from the maximum speed
        double acceleration; // m/s per second
        double targetSign;
    };
    // In one second the margin goes from -3 to -1 in the first case and from 3 to 1 in the second,
    // so the sign of the margin holds throughout.
    for (const Case& c : {Case{-3.0, 2.0, 1.0}, Case{3.0, -2.0, -1.0}}) {
        SCOPED_TRACE(c.startMargin);
        ElacRig r;
        CElacSec e;
        r.Attach(e);
        ElacSensors s;
        s.pitch = 3.0;
        s.airspeed = vmax + c.startMargin;
        r.Send(s);
        ElacRig::Cycle(e, kDt);
        e.ResetLaws();
        e.ResetLawWeights();
        const double start = e.GetOverspeedTarget();
        // One second of steady acceleration that stays on the same side of the maximum speed.
        for (int i = 0; i < 20; ++i) {
            s.airspeed += c.acceleration * kDt;
            r.Send(s);
            e.ReadSensors();
            e.OverspeedProtectionLimit();
        }
        // Proves that the speed has not crossed the maximum, so the sign checked next comes from
        // the trend and not from the margin, which alone would push the other way.
        ASSERT_GT((s.airspeed - vmax) * c.startMargin, 0.0);
        // Multiplying by the expected sign lets one comparison serve both a rising and a falling
        // target.
        EXPECT_GT((e.GetOverspeedTarget() - start) * c.targetSign, 0.0);
    }
}

TEST_F(ElacSec, StabiliserTrimOnGroundFollowsTheHostAndIndicates)
{
    rig.SetOnGround(true);
    sensors.radioAltitude = 0.0;
    sensors.pitch = 0.0;
    StartInFlight();
    WriteAt<double>(rig.Gs(), kGsStabiliserTrim, 0.5);
    Run(0.1);
    // Offset of the trim value in the output table, read back from the shared block because other
    // users see the result there.
    const std::size_t entry = SharedFlightControlBlock::kOutputTable + SharedFlightControlBlock::kOutputTrim;
    EXPECT_EQ(ReadAt<double>(rig.Shared(), entry), 0.2);
    EXPECT_EQ(rig.Shared()[SharedFlightControlBlock::kTrimIndication1], 0);  // ground trimming
    // The host's own indication is expected in the second byte and leaves the first one alone.
    rig.Gs()[kGsTrimIndication] = 1;
    Run(0.1);
    EXPECT_EQ(rig.Shared()[SharedFlightControlBlock::kTrimIndication1], 0);
    EXPECT_EQ(rig.Shared()[SharedFlightControlBlock::kTrimIndication2], 1);

    // Inhibited: the law is reset and the output is 0.
    elac.InhibitTrim();
    Run(0.1);
    EXPECT_EQ(ReadAt<double>(rig.Shared(), entry), 0.0);
    EXPECT_EQ(rig.Shared()[SharedFlightControlBlock::kTrimIndication1], 1);  // below 50 ft, not ground-trimming
    elac.EnableTrim();
    // Trim is enabled again, but with a bank of 40 the first indication stays on, where wings
    // level gave 0.
    sensors.roll = 40.0;
    Run(0.1);
    EXPECT_EQ(rig.Shared()[SharedFlightControlBlock::kTrimIndication1], 1);
}

TEST_F(ElacSec, SensorsHydraulicsAndGear)
{
    // Send still marks the signal valid, so the computer has to notice the NaN itself, report the
    // air data invalid and read the speed as 0.
    sensors.airspeed = std::numeric_limits<double>::quiet_NaN();
    rig.Send(sensors);
    ElacRig::Cycle(elac, kDt);
    EXPECT_FALSE(elac.IsAirDataValid());
    EXPECT_EQ(elac.GetAirspeed(), 0.0);
    EXPECT_TRUE(std::isfinite(elac.GetPitchCommand()));
    EXPECT_STREQ(elac.GetHydraulicLetters(), "GBY");
    EXPECT_EQ(rig.Gs()[kGsHydraulicLetters + 1], 'B');

    // A pressure of 50 turns the letter to lower case, while the two left at 3000 keep their
    // capitals.
    WriteAt<double>(rig.Gs(), kGsBluePressure, 50.0);
    // Radians in, degrees out: 0.1 x 57.29578 is 5.7296.
    WriteAt<double>(rig.Gs(), kGsElacAngleInput, 0.1);
    sensors.airspeed = 100.0;
    sensors.gearDown = true;
    rig.Send(sensors);
    ElacRig::Cycle(elac, kDt);
    EXPECT_STREQ(elac.GetHydraulicLetters(), "GbY");
    EXPECT_NEAR(elac.GetAngleInput(), 5.729577951308232, 1e-12);
    EXPECT_TRUE(elac.IsGearDown());
    EXPECT_TRUE(elac.IsAirDataValid());

    // The host's gear override: gear from the flaps, never on ground.
    rig.Gs()[kGsGearOverride1] = 1;
    rig.SetOnGround(true);
    ElacRig::Cycle(elac, kDt);
    EXPECT_FALSE(elac.IsGearDown());
    EXPECT_FALSE(elac.IsOnGround());

    // Frozen sensors keep the last values.
    rig.Gs()[kGsSensorFreeze] = 1;
    // The new speed does reach the bus, so the unchanged 100 below shows that the read was held.
    sensors.airspeed = 150.0;
    rig.Send(sensors);
    ElacRig::Cycle(elac, kDt);
    EXPECT_EQ(elac.GetAirspeed(), 100.0);
}

TEST_F(ElacSec, NonNumbersOnTheBusNeverReachTheIntegrators)
{
    StartInFlight();
    // Both bad values go out marked valid. Once in an integrator a NaN would stay, because any sum
    // with it is NaN again.
    sensors.pitchRate = std::numeric_limits<double>::infinity();
    sensors.pitch = std::numeric_limits<double>::quiet_NaN();
    Run(1.0);
    EXPECT_FALSE(elac.IsAttitudeValid());
    EXPECT_TRUE(std::isfinite(elac.GetPitchCommand()));
    const double* values = elac.GetNormalLawValues();
    for (int i = 0; i < BaseClaw::kRecordedCount; ++i)
        EXPECT_TRUE(std::isfinite(values[i])) << i;
    // Good readings must be enough for recovery, without a reset of the laws.
    sensors = ElacSensors{};
    Run(1.0);
    EXPECT_TRUE(elac.IsAttitudeValid());
    EXPECT_TRUE(std::isfinite(elac.GetPitchCommand()));
}

TEST_F(ElacSec, LowSpeedNeedsStatusFourAndHeight)
{
    // 1.1 x 130 kt is 143 kt, about 73.6 m/s.
    sensors.airspeed = 60.0;  // below 1.1 x 130 kt
    StartInFlight();
    Run(0.1);
    EXPECT_FALSE(elac.IsLowSpeed());
    // No cycle runs before the next check: the status is evaluated when IsLowSpeed is called.
    elac.SetStatus(4);
    EXPECT_TRUE(elac.IsLowSpeed());
    sensors.radioAltitude = 10.0;
    Run(0.1);
    EXPECT_FALSE(elac.IsLowSpeed());
}

TEST_F(ElacSec, StatusCodesAndCountdownTimer)
{
    struct Case {
        int status;
        bool a;
        bool b;
        int code;
    };
    // Status 2 tells the flag pairs apart: both give 5, b alone 6 and a alone 7. Statuses 1 and 5
    // give 8 with the flags shown.
    const Case cases[] = {{1, true, true, 8}, {5, false, false, 8}, {2, true, false, 7}, {2, true, true, 5},
                          {2, false, true, 6}};
    for (const Case& c : cases) {
        elac.SetStatus(c.status);
        elac.SetStatusCode(1, 0, c.a, c.b);
        EXPECT_EQ(elac.GetStatusCode(1, 0), c.code) << c.status << c.a << c.b;
    }
    elac.SetStatusCode(2, 0, true, true);  // no such array: ignored
    EXPECT_EQ(elac.GetStatusCode(2, 0), 0);

    // Steps of 0.5 against a duration of 1.0: the first call arms the timer, the second leaves
    // time on it and the third uses it up.
    elac.SetTimeStep(0.5);
    double timer = 0.0;
    EXPECT_TRUE(elac.CountdownTimer(timer, true, false, 1.0));
    EXPECT_TRUE(elac.CountdownTimer(timer, false, true, 1.0));
    EXPECT_FALSE(elac.CountdownTimer(timer, false, true, 1.0));
    EXPECT_FALSE(elac.CountdownTimer(timer, false, false, 1.0));
    // Counting down from 1.0 in these calls could not reach -2.0, so it is a resting value and not
    // time left over.
    EXPECT_EQ(timer, -2.0);
}

} // namespace
