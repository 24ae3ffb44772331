/*
 * Checks how the flight control computer picks its mode, blends its commands and reports its
 * speeds. Sensor values go out through the rig, an update runs the computer on side 0, and results
 * are read back from the side record, the block or the getters. A change of mode spends one cycle
 * without running a law, so tests of law output run further cycles after it. The computer keeps
 * its state between cycles, so the order of steps within a test matters.
 */
#include "A330Rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr double k50Feet = 15.24000000006096;

struct Computer : ::testing::Test {
    A330Rig rig;
    RigSensors sensors;
    // Declared after the rig because it is built on the rig's block; members are built in this
    // order and destroyed in reverse.
    QNP0001_02_FlightControlComputer fcc{rig.Block(), 0};

    // Sends the sensors before each update, which also makes lost signals valid again. Tests that
    // drop a signal therefore call Send, Lose and Update themselves.
    void Cycle(const FccInputs& in, int n = 1, double dt = 0.1)
    {
        for (int i = 0; i < n; ++i) {
            rig.Send(sensors);
            fcc.Update(dt, in);
        }
    }
    double PitchOut() { return rig.SideDouble(0, FccSideRecord::kPitchCommand); }
    double RollOut() { return rig.SideDouble(0, FccSideRecord::kRollCommand); }
};

TEST_F(Computer, SelectsTheRequestedLawWhileItsDataAreValid)
{
    struct Case {
        int law;
        bool powered;
        int lost;  // sensor signal made invalid, 0 none
        FccMode mode;
    };
    // One computer serves all rows, so each starts in the mode the row before it left. Laws 7 and
    // -1 end in Normal, while 4 gives Invalid unless the power is off, which takes precedence.
    const Case cases[] = {
        {2, true, 0, kFccNormal},     {7, true, 0, kFccNormal},   {-1, true, 0, kFccNormal},
        {0, true, 0, kFccDirect},     {1, true, 0, kFccAlternate}, {4, true, 0, kFccInvalid},
        {2, false, 0, kFccUnpowered}, {4, false, 0, kFccUnpowered},
        {2, true, 21, kFccInvalid},   {2, true, 13, kFccInvalid},  // attitude data
        {2, true, 44, kFccInvalid},   {2, true, 41, kFccInvalid},  // air data
        {2, true, 116, kFccNormal},                                // radio altitude only
    };
    for (const auto& c : cases) {
        FccInputs in = PoweredInputs(c.law);
        in.powered = c.powered;
        rig.Send(sensors);
        if (c.lost)
            rig.Lose(c.lost);
        fcc.Update(0.1, in);
        EXPECT_EQ(fcc.GetMode(), c.mode) << c.law << " " << c.powered << " " << c.lost;
        // Relies on the enumerators of the running laws coming no later than kFccNormal, with
        // Invalid and Unpowered after it.
        EXPECT_EQ(fcc.IsLawActive(), c.mode <= kFccNormal) << c.law << " " << c.powered << " " << c.lost;
    }
}

TEST_F(Computer, AMachLossCountsOnlyAbove101Knots)
{
    struct Case {
        double knots;
        FccMode mode;
    };
    // Airspeed is sent in m/s: 90 knots is about 46.3 and 120 about 61.7. Nothing else differs
    // between the rows, so speed alone decides whether losing signal 43 counts.
    for (const Case c : {Case{90.0, kFccNormal}, Case{120.0, kFccInvalid}}) {
        sensors.airspeed = c.knots * 0.5144456333854638;
        rig.Send(sensors);
        rig.Lose(43);
        fcc.Update(0.1, PoweredInputs());
        EXPECT_EQ(fcc.GetMode(), c.mode) << c.knots;
    }
}

TEST_F(Computer, ANonNumberOnTheBusIsALostSignal)
{
    sensors.pitch = std::nan("");
    Cycle(PoweredInputs());
    EXPECT_EQ(fcc.GetMode(), kFccInvalid);
    // Pitch is made finite again so that the infinite airspeed alone must cause the second
    // Invalid.
    sensors.pitch = 2.0;
    sensors.airspeed = INFINITY;
    Cycle(PoweredInputs());
    EXPECT_EQ(fcc.GetMode(), kFccInvalid);
}

TEST_F(Computer, NonNumberDemandsAndTimeStepsNeverReachTheLaws)
{
    FccInputs in = PoweredInputs();
    // Three good cycles get past the transition, so the bad demands meet a running law.
    Cycle(in, 3);
    in.stickPitch = std::nan("");
    in.stickRoll = INFINITY;
    in.pedal = -INFINITY;
    Cycle(in, 5);
    // A NaN step compares false with everything, so it needs its own case beside the negative one.
    fcc.Update(std::nan(""), in);
    fcc.Update(-1.0, in);
    for (std::size_t field : {FccSideRecord::kPitchCommand, FccSideRecord::kRollCommand,
                              FccSideRecord::kYawCommand, FccSideRecord::kTrimRate})
        EXPECT_TRUE(std::isfinite(rig.SideDouble(0, field))) << field;
    // The law's intermediate doubles, 8 bytes apart, are checked too, since a limit on the command
    // could hide an infinity further up.
    for (int i = 0; i < FccSideRecord::kPitchLawValueCount; ++i)
        EXPECT_TRUE(std::isfinite(rig.SideDouble(0, FccSideRecord::kPitchLawValues + 8 * i))) << i;
}

TEST_F(Computer, EveryChangeOfModeOrAutopilotPostsItsTextAndRestartsTheFade)
{
    // Counted after the fixture has built the computer, because construction posts a text of its
    // own.
    const int before = rig.PostCount();
    FccInputs in = PoweredInputs();
    Cycle(in);  // constructed in Alternate: a transition
    EXPECT_EQ(rig.PostCount(), before + 1);
    EXPECT_STREQ(rig.LastPost(), "Entering Normal Mode");
    Cycle(in, 3);
    EXPECT_EQ(rig.PostCount(), before + 1);

    in.autopilotEngaged = true;
    // The mode is unchanged and the same text is posted again, so only the count reveals the new
    // post.
    Cycle(in);
    EXPECT_EQ(rig.PostCount(), before + 2);
    EXPECT_STREQ(rig.LastPost(), "Entering Normal Mode");

    const struct {
        int law;
        bool powered;
        const char* text;
    } changes[] = {
        {0, true, "Entering Direct Mode"},   {1, true, "Entering Alternate Mode"},
        {4, true, "Entering Invalid Mode"},  {2, false, "Entering Unpowered Mode"},
    };
    // The autopilot stays engaged in all rows, leaving the mode as the only change.
    for (const auto& c : changes) {
        FccInputs next = PoweredInputs(c.law);
        next.powered = c.powered;
        next.autopilotEngaged = true;
        Cycle(next);
        EXPECT_STREQ(rig.LastPost(), c.text);
    }
}

TEST_F(Computer, CommandsFadeLinearlyIntoTheNewLawOverOneSecond)
{
    FccInputs in = PoweredInputs(0);
    in.stickPitch = 5.0;
    Cycle(in);  // the transition cycle runs no law
    EXPECT_EQ(PitchOut(), 0.0);
    // Stick times speed gain, negative for nose up. The formula leaves out the gain's limits of
    // 1.0 and 0.1, so it holds only for airspeeds from 100 to 400 m/s.
    const double law = -5.0 * (1.3 - 0.003 * sensors.airspeed);
    for (int step = 1; step <= 12; ++step) {
        Cycle(in);
        // Step 3 expects 0.3 of the law's command; steps 11 and 12 show that the fade stops at the
        // full value.
        EXPECT_NEAR(PitchOut(), std::min(step, 10) / 10.0 * law, 1e-9) << step;
    }
    // Into Normal: the frozen direct command fades out as the normal law comes in.
    FccInputs normal = PoweredInputs(2);
    // The transition cycle leaves the direct command in place as the starting point of the next
    // fade.
    Cycle(normal);
    EXPECT_NEAR(PitchOut(), law, 1e-9);
    Cycle(normal, 5);
    // Five cycles of 0.1 s are half of the one-second fade, so both commands weigh 0.5.
    const double k = 0.5;
    const double normalLaw = -std::clamp(rig.SideDouble(0, FccSideRecord::kPitchLawValues + 8 * 11), -30.0, 30.0);
    EXPECT_NEAR(PitchOut(), k * normalLaw + (1.0 - k) * law, 1e-6);
}

TEST_F(Computer, AlternateLawAboveFiftyFeetWithGearUpHoldsTheCommands)
{
    FccInputs in = PoweredInputs(0);
    in.stickPitch = 5.0;
    in.stickRoll = 10.0;
    // One transition cycle and 14 law cycles make 1.4 s, so the fade is over and the commands have
    // settled.
    Cycle(in, 15);
    const double pitch = PitchOut();
    const double roll = RollOut();
    ASSERT_NE(pitch, 0.0);

    // The sticks are reversed so that a law still running would visibly move the commands.
    FccInputs alternate = PoweredInputs(1);
    alternate.stickPitch = -3.0;
    alternate.stickRoll = -20.0;
    Cycle(alternate, 15);
    EXPECT_DOUBLE_EQ(PitchOut(), pitch);
    EXPECT_DOUBLE_EQ(RollOut(), roll);

    // The direct laws run with the gear down or below 50 ft.
    struct Case {
        bool gearDown;
        double radioAltitude;
        bool runs;
    };
    // The last row sits exactly on 50 ft, 15.24 m, and expects no law: the limit is exclusive.
    const Case cases[] = {{true, 1000.0, true}, {false, 10.0, true}, {false, k50Feet, false}};
    for (const auto& c : cases) {
        sensors.gearDown = c.gearDown;
        sensors.radioAltitude = c.radioAltitude;
        Cycle(alternate, 2);
        EXPECT_EQ(PitchOut() != pitch, c.runs) << c.gearDown << " " << c.radioAltitude;
        // A law that ran has moved the command. Direct law with the first stick rebuilds it and
        // Alternate then holds it, because the next row compares with the original pitch exactly.
        if (c.runs) {
            sensors.gearDown = false;
            sensors.radioAltitude = 1000.0;
            Cycle(in, 15);
            Cycle(alternate, 15);
        }
    }
}

TEST_F(Computer, ResetCommandsHoldsTheComputerUnpowered)
{
    Cycle(PoweredInputs(), 5);
    fcc.ResetCommands();
    // These inputs ask for power and a law, yet the mode must stay Unpowered after the reset.
    Cycle(PoweredInputs(), 5);
    EXPECT_EQ(fcc.GetMode(), kFccUnpowered);
    EXPECT_STREQ(rig.LastPost(), "Entering Unpowered Mode");
    EXPECT_EQ(PitchOut(), 0.0);
}

TEST_F(Computer, StallSpeedOfTheActiveLawGoesToTheBlock)
{
    Cycle(PoweredInputs(), 2);
    FccAlphaSpeeds speeds;
    fcc.GetAlphaSpeeds(speeds);
    EXPECT_GT(speeds.normalStall, 80.0);
    EXPECT_DOUBLE_EQ(ReadAt<double>(rig.Block(), kGsFccStallSpeed), speeds.normalStall);
    Cycle(PoweredInputs(0), 2);
    fcc.GetAlphaSpeeds(speeds);
    // In Direct the block receives the alternate stall speed divided by 1.04, not the figure the
    // getter returns.
    EXPECT_DOUBLE_EQ(ReadAt<double>(rig.Block(), kGsFccStallSpeed), speeds.alternateStall / 1.04);
    FccInputs off = PoweredInputs();
    off.powered = false;
    Cycle(off);
    // Losing power clears the speed in the block instead of leaving the last one there.
    EXPECT_EQ(ReadAt<double>(rig.Block(), kGsFccStallSpeed), 0.0);
    fcc.GetAlphaSpeeds(speeds);
    EXPECT_FALSE(speeds.computed);
}

TEST_F(Computer, MaximumSpeedFromTheFirstPfdThatShowsIt)
{
    const std::size_t pfd1 = kGsPfdRecord + kGsPfdRecordSize;
    WriteAt<float>(rig.Block(), pfd1 + PfdRecord::kHighSpeedLimit, 160.0f);
    struct Case {
        int hidden0;
        int hidden1;
        double speed;
    };
    // The first display that shows its limit wins even when the second is lower: 170 over 160.
    // With both hidden the computer uses a value of its own.
    const Case cases[] = {{0, 0, 170.0}, {1, 0, 160.0}, {1, 1, 164.62260268334842}};
    for (const auto& c : cases) {
        WriteAt<int>(rig.Block(), kGsPfdRecord + PfdRecord::kHighSpeedHidden, c.hidden0);
        WriteAt<int>(rig.Block(), pfd1 + PfdRecord::kHighSpeedHidden, c.hidden1);
        Cycle(PoweredInputs());
        EXPECT_DOUBLE_EQ(fcc.GetMaximumSpeed(), c.speed) << c.hidden0 << c.hidden1;
    }
}

TEST_F(Computer, FrozenSensorsKeepTheirLastValues)
{
    Cycle(PoweredInputs(), 3);
    // From here neither the zero airspeed nor the loss of signal 21, which otherwise gives
    // Invalid, may reach the computer.
    rig.Block()[kGsSensorFreeze] = 1;
    sensors.airspeed = 0.0;
    rig.Send(sensors);
    rig.Lose(21);
    fcc.Update(0.1, PoweredInputs());
    EXPECT_EQ(fcc.GetMode(), kFccNormal);
}

TEST_F(Computer, SpeedTrendStartsFromTheFirstAirspeedAndIsLimitedTo200)
{
    sensors.airspeed = 130.0;
    Cycle(PoweredInputs());
    // The first airspeed seeds the filter; starting it from 0 would show 130 m/s as a sudden gain.
    EXPECT_DOUBLE_EQ(fcc.GetSpeedTrend(), 0.0);
    sensors.airspeed = 131.0;
    Cycle(PoweredInputs());
    // A rise of 1 m/s within one 0.1 s step appears as 0.9.
    EXPECT_NEAR(fcc.GetSpeedTrend(), 0.9, 1e-9);
    sensors.airspeed = 600.0;
    Cycle(PoweredInputs());
    EXPECT_DOUBLE_EQ(fcc.GetSpeedTrend(), 200.0);
    // The filter itself was held at the limit.
    sensors.airspeed = 200.0;
    Cycle(PoweredInputs());
    EXPECT_DOUBLE_EQ(fcc.GetSpeedTrend(), 0.0);
}

TEST(ComputerConstruction, ASideOutsideTheThreePostsWhyAndRunsNothing)
{
    struct Case {
        int side;
        const char* text;
        bool constructed;
    };
    const Case cases[] = {
        {-1, "FCC Side invalid , Less than 0", false},
        {3, "FCC Side invalid , Greater than actual FCCs", false},
        {2, "Instansaited FlightControlComputer Model QN-P-0001-02-7010", true},
    };
    for (const auto& c : cases) {
        // A new rig for each row keeps posts and side records of earlier computers out of the
        // checks.
        A330Rig rig;
        QNP0001_02_FlightControlComputer fcc(rig.Block(), c.side);
        EXPECT_EQ(fcc.IsConstructed(), c.constructed) << c.side;
        EXPECT_STREQ(rig.LastPost(), c.text);
        rig.Send(RigSensors{});
        fcc.Update(0.1, PoweredInputs());
        // Adds the attitude-valid bytes of the three sides: a computer that runs sets one, a
        // refused one leaves all at 0.
        int written = 0;
        for (int side = 0; side < 3; ++side)
            written += rig.SideByte(side, FccSideRecord::kAttitudeValid);
        EXPECT_EQ(written, c.constructed ? 1 : 0) << c.side;
    }
    QNP0001_02_FlightControlComputer noBlock(nullptr, 0);
    EXPECT_FALSE(noBlock.IsConstructed());
    // Passes by returning: without a block the update must not read or write through the null
    // pointer.
    noBlock.Update(0.1, PoweredInputs());
}

} // namespace
