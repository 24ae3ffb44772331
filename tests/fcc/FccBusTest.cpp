/*
 * Checks what three flight-control computers put on their output bus and in their side records.
 * All three share one block: the rig sends sensors, each computer is updated with a step of 0.1 s,
 * and the tests read the bus back through a view of their own on the same memory. Conditions are
 * held for several cycles before a check, since some outputs show the state of the cycle before.
 * State carries over between the cases of a table, because each test keeps the same computers
 * throughout.
 */
#include "A330Rig.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

constexpr int kWord = 38;
// 50 ft x 0.3048 in metres. The trailing digits matter, as one case below sits on the limit
// itself.
constexpr double k50Feet = 15.24000000006096;

// Three computers on one block, as the aircraft has them.
struct ThreeComputers : ::testing::Test {
    A330Rig rig;
    RigSensors sensors;
    std::array<std::unique_ptr<QNP0001_02_FlightControlComputer>, 3> fcc;
    // A second view of the bus memory the computers write to, so it has to be initialised after
    // rig.
    QNP0001_02_ArincBus output{4, rig.Block() + kGsArincBus4};

    ThreeComputers()
    {
        for (int side = 0; side < 3; ++side)
            fcc[side] = std::make_unique<QNP0001_02_FlightControlComputer>(rig.Block(), side);
    }

    // With only left at -1 all three sides run. A side number runs that one alone, and the others
    // then leave their last outputs on the bus.
    void Cycle(const FccInputs& in, int n = 1, int only = -1)
    {
        for (int i = 0; i < n; ++i) {
            rig.Send(sensors);
            for (int side = 0; side < 3; ++side)
                if (only < 0 || only == side)
                    fcc[side]->Update(0.1, in);
        }
    }

    // Side n sends as LRI 7 + n from source n, so side 2 is LRI 9.
    bool Bit(int side, int bit) { return output.GetDescreteSignal(kWord, bit, 7 + side, side); }
    bool SlotValid(int side, int signal) { return output.GetSourceSlot(7 + side, signal, side).valid != 0; }
};

TEST_F(ThreeComputers, DiscreteWordCarriesTheFlagsOfTheCycle)
{
    FccInputs in = PoweredInputs();
    in.discreteFlag = true;
    Cycle(in, 3);
    struct Case {
        int bit;
        bool value;
    };
    const Case normal[] = {{1, true}, {2, false}, {3, true}, {4, true}, {5, true}, {6, false}, {7, true}};
    for (const auto& c : normal)
        EXPECT_EQ(Bit(0, c.bit), c.value) << c.bit;

    // Engaging the autopilot shows in the word once its direct law runs.
    in.autopilotEngaged = true;
    // Clearing this flag while engaging the autopilot shows that bits 1 and 6 each follow their
    // own input.
    in.discreteFlag = false;
    Cycle(in, 2);
    EXPECT_TRUE(Bit(0, 6));
    EXPECT_FALSE(Bit(0, 1));
}

TEST_F(ThreeComputers, LowSpeedBitBelowOnePointOneStallSpeedAboveFiftyFeet)
{
    Cycle(PoweredInputs(0), 2);  // direct law: no protection in the way
    FccAlphaSpeeds speeds;
    // The limits come from the computer itself, so the cases stay 1 either side of its own speed
    // whatever the rig's weight and configuration.
    fcc[0]->GetAlphaSpeeds(speeds);
    struct Case {
        double airspeed;
        double radioAltitude;
        bool lowSpeed;
    };
    const Case cases[] = {
        {speeds.stall110 + 1.0, 1000.0, false},
        {speeds.stall110 - 1.0, 1000.0, true},
        {speeds.stall110 - 1.0, k50Feet, true},  // 50 ft itself is not below
        {speeds.stall110 - 1.0, 15.0, false},
    };
    for (const auto& c : cases) {
        sensors.airspeed = c.airspeed;
        sensors.radioAltitude = c.radioAltitude;
        Cycle(PoweredInputs(0), 2);
        EXPECT_EQ(Bit(0, 2), c.lowSpeed) << c.airspeed << " " << c.radioAltitude;
    }
}

TEST_F(ThreeComputers, InhibitSendsOnlyBitTwoAsZero)
{
    FccInputs in = PoweredInputs();
    in.discreteFlag = true;
    sensors.airspeed = 60.0;  // low speed
    sensors.mach = 0.2;
    Cycle(PoweredInputs(0), 3);
    ASSERT_TRUE(Bit(0, 2));
    // Taken before the inhibit with the flag and the autopilot off. Both are then switched on, so
    // bits 1 and 6 would change if the word were still being sent.
    const bool before[8] = {Bit(0, 0), Bit(0, 1), Bit(0, 2), Bit(0, 3), Bit(0, 4), Bit(0, 5), Bit(0, 6), Bit(0, 7)};
    rig.Block()[kGsFccDiscreteInhibit] = 1;
    in.autopilotEngaged = true;
    Cycle(in, 3);
    for (int bit = 0; bit < 8; ++bit)
        EXPECT_EQ(Bit(0, bit), bit == 2 ? false : before[bit]) << bit;
}

TEST_F(ThreeComputers, UnpoweredComputerInvalidatesOnlyItsOwnOutputs)
{
    Cycle(PoweredInputs(), 3);
    FccInputs off = PoweredInputs();
    off.powered = false;
    rig.Send(sensors);
    // Updated by hand because each side needs different inputs within the same cycle.
    fcc[0]->Update(0.1, off);
    fcc[1]->Update(0.1, PoweredInputs());
    fcc[2]->Update(0.1, PoweredInputs(4));  // Invalid: healthy but silent
    for (int signal : {31, 32, 33, 34, 35, 36, 38, 51, 52}) {
        EXPECT_FALSE(output.GetSourceSlot(7, signal, 0).valid) << signal;  // LRI 7 is not healthy
        EXPECT_FALSE(output.GetSourceSlot(28, signal, 0).valid) << signal;
        EXPECT_TRUE(SlotValid(1, signal)) << signal;
        EXPECT_FALSE(SlotValid(2, signal)) << signal;
    }
    // An unpowered computer loses its LRI health as well. Side 2 stays healthy although its output
    // slots are invalid.
    EXPECT_FALSE(output.IsLriValid(7));
    EXPECT_TRUE(output.IsLriValid(8));
    EXPECT_TRUE(output.IsLriValid(9));
    // Power back: the outputs return after the transition cycle.
    Cycle(PoweredInputs(), 2, 0);
    EXPECT_TRUE(output.IsLriValid(7));
    EXPECT_TRUE(SlotValid(0, 31));
}

TEST_F(ThreeComputers, SurfacePositionsGoOutAsTheHostReportsThem)
{
    const struct {
        std::size_t field;
        int signal;
        double value;
    } surfaces[] = {
        {kGsElevatorPosition, 31, -3.0}, {kGsAileronPosition, 32, 4.0},   {kGsRudderPosition, 33, 1.5},
        {kGsStabiliserTrim, 34, -2.0},   {kGsLeftFlapPosition, 51, 20.0}, {kGsRightFlapPosition, 52, 21.0},
    };
    for (const auto& s : surfaces)
        WriteAt<double>(rig.Block(), s.field, s.value);
    Cycle(PoweredInputs(), 3);
    // Every side repeats the same host value, so the average over the sources must equal it.
    for (const auto& s : surfaces)
        EXPECT_DOUBLE_EQ(output.GetAveragedValue(s.signal), s.value) << s.signal;
}

TEST_F(ThreeComputers, SurfacesAgreeWithinOneAndAHalfDegrees)
{
    FccInputs in = PoweredInputs(0);
    in.stickRoll = 10.0;  // steady aileron command
    // Two seconds of constant stick let the roll command settle, so the value read next still
    // holds while the cases run.
    Cycle(in, 20, 0);
    const double roll = rig.SideDouble(0, FccSideRecord::kRollCommand);
    struct Case {
        double aileron;
        bool agree;
    };
    // The limit is inclusive: 1.5 either way still agrees, and 1.6 does not.
    const Case cases[] = {{roll, true}, {roll + 1.5, true}, {roll - 1.5, true}, {roll + 1.6, false}};
    for (const auto& c : cases) {
        WriteAt<double>(rig.Block(), kGsAileronPosition, c.aileron);
        // The word goes out before the check: it shows the cycle before.
        Cycle(in, 2, 0);
        EXPECT_EQ(Bit(0, 5), c.agree) << c.aileron - roll;
    }
}

TEST_F(ThreeComputers, TrimStatusNeedsTheTrimRunningInRangeAndNotInhibited)
{
    struct Case {
        int law;
        double stabiliser;
        unsigned char inhibitA;
        unsigned char inhibitB;
        bool status;
    };
    // Law 2 is the one with the trim running. A stabiliser at 4.5 is still in range, 4.6 and -11.6
    // are not, and one inhibit alone is not enough: both must be set.
    const Case cases[] = {
        {2, 0.0, 0, 0, true},   {2, 4.5, 0, 0, true},   {2, 4.6, 0, 0, false}, {2, -11.6, 0, 0, false},
        {2, 0.0, 1, 0, true},   {2, 0.0, 1, 1, false},  {0, 0.0, 0, 0, false}, {1, 0.0, 0, 0, false},
    };
    for (const auto& c : cases) {
        WriteAt<double>(rig.Block(), kGsStabiliserTrim, c.stabiliser);
        rig.Block()[kGsTrimInhibitA] = c.inhibitA;
        rig.Block()[kGsTrimInhibitB] = c.inhibitB;
        Cycle(PoweredInputs(c.law), 3, 0);
        EXPECT_EQ(rig.SideByte(0, FccSideRecord::kTrimStatus), c.status ? 1 : 0)
            << c.law << " " << c.stabiliser << " " << int(c.inhibitA) << int(c.inhibitB);
    }
}

} // namespace
