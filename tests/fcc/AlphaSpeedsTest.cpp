/*
 * Checks the A330 flight control computer's stall speed table and the speeds derived from it. The
 * lookup tests use a default computer with no shared block and build the tables themselves, since
 * a lookup gives 0.0 until ResetAlphaSpeeds has run. The fixture tests attach a computer to the
 * rig's block, send flap and slat angles through it, and follow them to a configuration, a table
 * angle and a Vls factor. The last tests turn the table speed into the normal and alternate
 * records, which share one stall110 field.
 */
#include "A330Rig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Slightly more than 1852/3600 = 0.5144444. At 163 kt the difference is about 0.0002 m/s, far
// beyond the 1e-9 tolerances, so the exact ratio cannot replace it here.
constexpr double kKnots = 0.5144456333854638;  // m/s per knot

TEST(AlphaSpeedLookup, ReadsTheStallTableInMetresPerSecond)
{
    QNP0001_02_FlightControlComputer fcc;
    fcc.ResetAlphaSpeeds();
    struct Case {
        double angle;
        double weight;
        double knots;
    };
    // Rows are angle, weight in kg and expected knots. The first five sit on table points; the
    // rest test clamping and interpolation in both directions at once.
    const Case cases[] = {
        {0.0, 175000.0, 163.0}, {17.0, 175000.0, 125.0}, {22.0, 175000.0, 114.0},
        {26.0, 175000.0, 107.0}, {32.0, 175000.0, 96.0},
        {32.0, 300000.0, 101.0},  // beyond the heaviest row
        {40.0, 50000.0, 93.0},    // both clamped to the table's corner
        {24.0, 187500.0, 111.25}, // midway: (114 + 107 + 115 + 109) / 4
    };
    for (const auto& c : cases)
        EXPECT_NEAR(fcc.LookupAlphaSpeed(c.angle, c.weight), c.knots * kKnots, 1e-9) << c.angle << " " << c.weight;
    EXPECT_NEAR(fcc.LookupAlphaSpeed(26.0, 175000.0), 55.0457, 1e-4);
}

TEST(AlphaSpeedLookup, TablesCanBeRebuiltAndDeletedAnyNumberOfTimes)
{
    QNP0001_02_FlightControlComputer fcc;
    // The performance manager builds the tables; until then there is no speed.
    EXPECT_EQ(fcc.LookupAlphaSpeed(26.0, 175000.0), 0.0);
    fcc.ResetAlphaSpeeds();
    fcc.ResetAlphaSpeeds();  // the first pair is freed, not leaked
    EXPECT_NEAR(fcc.LookupAlphaSpeed(26.0, 175000.0), 107.0 * kKnots, 1e-9);
    // The second delete finds no tables and must do no harm. Lookups then return 0.0 again until
    // the next ResetAlphaSpeeds.
    fcc.DeleteAlphaSpeedTables();
    fcc.DeleteAlphaSpeedTables();
    EXPECT_EQ(fcc.LookupAlphaSpeed(26.0, 175000.0), 0.0);
    fcc.ResetAlphaSpeeds();
    EXPECT_NEAR(fcc.LookupAlphaSpeed(32.0, 175000.0), 96.0 * kKnots, 1e-9);
}

TEST(AlphaSpeedLookup, TheDefaultComputerIsASpeedSourceOnly)
{
    QNP0001_02_FlightControlComputer fcc;
    fcc.ResetAlphaSpeeds();
    FccAlphaSpeeds speeds;
    fcc.GetAlphaSpeeds(speeds);
    // ResetAlphaSpeeds writes -1.0 here, and computed stays false because a lookup table alone
    // yields no speed record.
    EXPECT_EQ(speeds.reserved1, -1.0);
    EXPECT_FALSE(speeds.computed);
    // Nothing else reaches for a block or a bus it does not have.
    fcc.Update(0.1, PoweredInputs());
    fcc.SetMode(kFccNormal);
    fcc.ReadFlapConfiguration();
    fcc.ReadSlatAngle();
    fcc.SetUpSignalSources();
    fcc.OutputOnBus();
    fcc.SetArincBusOutputs();
    fcc.ResetCommands();
    // Powered inputs and normal mode are not enough to activate a law when the computer has no
    // block.
    EXPECT_FALSE(fcc.IsLawActive());
    // Clean at 291 t (clamped to the 250 t row), the correction of input 0.001.
    EXPECT_NEAR(fcc.ComputeNormalAlphaSpeeds(), (1.13 - 0.03 * 0.001 / 0.2) * 175.0 * kKnots, 1e-9);
    EXPECT_NEAR(fcc.LookupAlphaSpeed(26.0, 175000.0) * 1.23, 1.23 * 107.0 * kKnots, 1e-9);
}

// The two fallbacks go to opposite ends: a NaN angle reads the 0 degree column (163 kt at 175 t),
// while a NaN weight reads the heaviest row (101 kt at 32 degrees).
TEST(AlphaSpeedLookup, NonNumbersFallBackToTheTableEdges)
{
    QNP0001_02_FlightControlComputer fcc;
    fcc.ResetAlphaSpeeds();
    EXPECT_NEAR(fcc.LookupAlphaSpeed(std::nan(""), 175000.0), 163.0 * kKnots, 1e-9);
    EXPECT_NEAR(fcc.LookupAlphaSpeed(32.0, std::nan("")), 101.0 * kKnots, 1e-9);
}

struct ConfigurationCase {
    double flap;
    double slat;
    int configuration;
    double angle;
    double vlsFactor;
};

// The rig is declared before the computer because the computer's constructor takes the rig's
// block. Members are destroyed in reverse order, so the block also outlives the computer.
class FlapConfiguration : public ::testing::Test {
protected:
    A330Rig rig;
    QNP0001_02_FlightControlComputer fcc{rig.Block(), 0};

    void Read(double flap, double slat)
    {
        RigSensors s;
        s.flap = flap;
        s.slat = slat;
        rig.Send(s);
        // The configuration uses the slat angle of the cycle before.
        fcc.ReadSlatAngle();
        fcc.ReadFlapConfiguration();
    }
};

TEST_F(FlapConfiguration, GivesConfigurationTableAngleAndVlsFactor)
{
    // The angle is the larger of the flap angle and half the slat angle, capped at 32, and 0 in
    // configuration 1. The factor is 0.175 per degree held within 1.13 to 1.23: 7 degrees gives
    // 1.225, while 10 degrees would give 1.75 and is cut to 1.23.
    const ConfigurationCase cases[] = {
        {0.0, 0.0, 1, 0.0, 1.13},
        {17.0, 0.1, 1, 0.0, 1.13},   // slats at 0.1 are still retracted
        {17.0, 0.2, 2, 17.0, 1.23},
        {5.0, 20.0, 2, 10.0, 1.23},  // half the slat angle when it is larger
        {7.0, 14.0, 2, 7.0, 1.225},
        {20.0, 20.0, 2, 20.0, 1.23},
        {22.0, 20.0, 3, 22.0, 1.23},  // 22 itself is configuration 3
        {26.0, 20.0, 4, 26.0, 1.23},
        {32.0, 20.0, 5, 32.0, 1.23},
        {40.0, 20.0, 5, 32.0, 1.23},
    };
    for (const auto& c : cases) {
        Read(c.flap, c.slat);
        EXPECT_EQ(fcc.GetConfiguration(), c.configuration) << c.flap << "/" << c.slat;
        EXPECT_EQ(fcc.IsCleanConfiguration(), c.configuration == 1) << c.flap << "/" << c.slat;
        EXPECT_DOUBLE_EQ(fcc.GetConfigurationAngle(), c.angle) << c.flap << "/" << c.slat;
        EXPECT_DOUBLE_EQ(fcc.GetVlsFactor(), c.vlsFactor) << c.flap << "/" << c.slat;
    }
}

TEST_F(FlapConfiguration, ALostFlapSignalGivesConfigurationOneAndKeepsTheCleanFlag)
{
    Read(26.0, 20.0);
    ASSERT_EQ(fcc.GetConfiguration(), 4);
    rig.Lose(52);
    fcc.ReadFlapConfiguration();
    EXPECT_EQ(fcc.GetConfiguration(), 1);
    // The flag still holds the result of the read at 26 degrees, so configuration 1 does not by
    // itself mean clean.
    EXPECT_FALSE(fcc.IsCleanConfiguration());
    // The slat angle read earlier was 20, whose half would give 10, but configuration 1 ignores
    // it.
    EXPECT_DOUBLE_EQ(fcc.GetConfigurationAngle(), 0.0);
    rig.Lose(53);
    fcc.ReadSlatAngle();
    EXPECT_DOUBLE_EQ(fcc.GetConfigurationAngle(), 0.0);
}

TEST_F(FlapConfiguration, SurfaceIncrementNeedsBothValues)
{
    // Columns are A, B and the expected increment, a tenth of the sum: (3 + 2) / 10 = 0.5. A zero
    // on either side cancels it, but a negative value counts, so -1 and 2 give 0.1.
    const double cases[][3] = {{3.0, 0.0, 0.0}, {0.0, 2.0, 0.0}, {3.0, 2.0, 0.5}, {-1.0, 2.0, 0.1}};
    for (const auto& c : cases) {
        WriteAt<double>(rig.Block(), kGsSurfaceSpeedIncrementA, c[0]);
        WriteAt<double>(rig.Block(), kGsSurfaceSpeedIncrementB, c[1]);
        EXPECT_DOUBLE_EQ(fcc.GetSurfaceSpeedIncrement(), c[2]) << c[0] << " " << c[1];
    }
}

TEST_F(FlapConfiguration, NormalAndAlternateSpeedsFromTheTable)
{
    Read(0.0, 0.0);
    const double base = 163.0 * kKnots;  // clean, 175 t
    const double stall = fcc.ComputeNormalAlphaSpeeds();
    EXPECT_NEAR(stall, 1.005 * base, 1e-9);  // correction input 1.0
    FccAlphaSpeeds speeds;
    fcc.GetAlphaSpeeds(speeds);
    EXPECT_TRUE(speeds.computed);
    EXPECT_NEAR(speeds.normalStall, stall, 1e-9);
    EXPECT_NEAR(speeds.stall110, 1.1 * stall, 1e-9);
    EXPECT_NEAR(speeds.normalVls, 1.13 * stall, 1e-9);
    // The reserved fields show which computation has run: the normal one sets reserved1 to 0.0,
    // the alternate one reserved2.
    EXPECT_EQ(speeds.reserved1, 0.0);
    EXPECT_EQ(speeds.reserved2, -1.0);

    const double s = fcc.ComputeAlternateAlphaSpeeds();
    // Three quarters of the table speed is fixed and one quarter scales with weight over 291 t. At
    // 175 t that is 0.9003 x 83.85 = 75.50 m/s; the return value does not yet include the 1.04
    // applied to the record.
    EXPECT_NEAR(s, base * 0.75 + base * 0.25 * 175000.0 / 291000.0, 1e-9);
    fcc.GetAlphaSpeeds(speeds);
    EXPECT_NEAR(speeds.alternateStall, 1.04 * s, 1e-9);
    EXPECT_NEAR(speeds.alternateVls, 1.13 * 1.04 * s, 1e-9);
    // stall110 belongs to whichever computation ran last, so the alternate value has now replaced
    // the normal one.
    EXPECT_NEAR(speeds.stall110, 1.1 * 1.04 * s, 1e-9);
    EXPECT_EQ(speeds.reserved2, 0.0);

    // Rebuilding the tables resets only the reserved speeds.
    fcc.ResetAlphaSpeeds();
    fcc.GetAlphaSpeeds(speeds);
    EXPECT_EQ(speeds.reserved1, -1.0);
    EXPECT_NEAR(speeds.alternateStall, 1.04 * s, 1e-9);
}

TEST_F(FlapConfiguration, SpeedCorrectionInputIsLimitedAndWeightFallsBack)
{
    Read(0.0, 0.0);
    const double base = 163.0 * kKnots;
    struct Case {
        double input;
        double correction;
    };
    // Inputs are held to at least 0.001, and NaN is treated like that lower limit: 0.13 - 0.00015
    // = 0.12985. An input of 2.0 gives the same 0.005 as 1.0.
    const Case cases[] = {{0.0, 0.13 - 0.03 * 0.001 / 0.2}, {0.5, 0.07}, {2.0, 0.005}, {std::nan(""), 0.13 - 0.03 * 0.001 / 0.2}};
    for (const auto& c : cases) {
        WriteAt<double>(rig.Block(), kGsFccSpeedCorrection, c.input);
        EXPECT_NEAR(fcc.ComputeNormalAlphaSpeeds(), (1.0 + c.correction) * base, 1e-9) << c.input;
    }
    // The loop ends with NaN in the block, so a valid input has to be restored before the weight
    // is tested alone.
    WriteAt<double>(rig.Block(), kGsFccSpeedCorrection, 1.0);
    rig.SetWeight(175000.0f, 1);  // invalid: 291 t, clamped to the 250 t row
    EXPECT_NEAR(fcc.ComputeNormalAlphaSpeeds(), 1.005 * 175.0 * kKnots, 1e-9);
}

} // namespace
