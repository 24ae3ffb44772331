/*
 * Checks the ELAC/SEC's stall speed table and the speed record its cycle computes from it. Unlike
 * the A330 computer, a new object already has its tables, so lookups work with no shared memory
 * attached. For the full record the rig attaches a block, sends the sensors, and writes the
 * configuration, altitude and forced law before running one cycle. The pitch law in force then
 * decides which fields of the record are filled; the others keep -1.0.
 */
#include "ElacSecRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Must match the computer's own factor: the rounded 0.514444 would miss the 1e-9 tolerance at
// these speeds.
constexpr double kKnots = 0.5144456333854638;  // m/s per knot

TEST(ElacSecAlphaSpeeds, LooksUpTheStallTableInMetresPerSecond)
{
    CElacSec elac;  // as the performance predictions hold it: no shared memory
    struct Case {
        double angle;
        double weight;
        double knots;
    };
    const Case cases[] = {
        {0.0, 60000.0, 130.0}, {10.0, 60000.0, 120.0}, {15.0, 60000.0, 115.0},
        {20.0, 60000.0, 110.0}, {40.0, 60000.0, 105.0},
        {40.0, 95000.0, 130.0},   // beyond the heaviest row
        {-5.0, 20000.0, 88.0},    // both clamped to the corner
        {30.0, 65000.0, 111.0},   // midway: (110 + 105 + 117 + 112) / 4
    };
    for (const Case& c : cases)
        EXPECT_NEAR(elac.LookupAlphaSpeed(c.angle, c.weight), c.knots * kKnots, 1e-9) << c.angle << " " << c.weight;
    // A NaN angle reads the 0 degree column.
    EXPECT_NEAR(elac.LookupAlphaSpeed(std::nan(""), 60000.0), 130.0 * kKnots, 1e-9);
}

TEST(ElacSecAlphaSpeeds, NothingIsComputedUntilTheFirstComputation)
{
    CElacSec elac;
    FccAlphaSpeeds s;
    elac.GetAlphaSpeeds(s);
    // -1.0 marks a field that has not been computed, which a caller can tell from a real speed.
    for (double v : {s.normalVls, s.reserved1, s.alternateVls, s.reserved2, s.stall110, s.reserved3, s.normalStall,
                     s.reserved4, s.alternateStall, s.reserved5})
        EXPECT_EQ(v, -1.0);
    EXPECT_FALSE(s.computed);
    elac.ResetAlphaSpeeds();  // the tables are rebuilt, not leaked
    elac.DeleteAlphaSpeedTables();
    elac.DeleteAlphaSpeedTables();
    // Without tables a lookup returns 0.0, and the repeated delete before it must be harmless.
    EXPECT_EQ(elac.LookupAlphaSpeed(20.0, 60000.0), 0.0);
}

TEST(ElacSecAlphaSpeeds, ADefaultObjectRunsItsCycleWithoutSharedMemory)
{
    CElacSec elac;
    ElacRig::Cycle(elac, 0.05, 3.0);
    EXPECT_FALSE(elac.ResourcesCreated());
    EXPECT_TRUE(std::isfinite(elac.GetPitchCommand()));
    EXPECT_NEAR(elac.LookupAlphaSpeed(20.0, 60000.0), 110.0 * kKnots, 1e-9);
}

// A stallKnots of 0.0 means the row has no fixed figure and the test takes the expected speed from
// the table lookup instead.
struct SpeedCase {
    int fit;
    int configuration;
    double flap;
    double slat;
    double altitude;  // m
    int pitchLaw;     // forced through the host
    double angle;
    double stallKnots;
    double increment;  // added to the stall speed as it stands
};

TEST(ElacSecAlphaSpeeds, ComputesTheRecordByConfigurationAltitudeAndLaw)
{
    // The angle is the larger of flap and half slat, so flap 10 with slat 30 gives 15. The
    // expected knots come from the 60 t row.
    const SpeedCase cases[] = {
        {10, 1, 0.0, 0.0, 0.0, 2, 0.0, 130.0, 0.0},
        {10, 3, 20.0, 22.0, 0.0, 2, 20.0, 110.0, 0.0},
        {10, 2, 10.0, 30.0, 0.0, 2, 15.0, 115.0, 0.0},   // the slat term wins
        {10, 5, 40.0, 27.0, 0.0, 2, 40.0, 105.0, 0.0},
        {11, 5, 40.0, 27.0, 0.0, 2, 25.0, 0.0, 0.0},     // fit 11: at most 25 degrees
        {10, 1, 0.0, 0.0, 10668.0, 2, 0.0, 130.0, 29.0}, // 35,000 ft
        {10, 1, 0.0, 0.0, 3048.0, 1, 0.0, 130.0, 5.0},   // 10,000 ft, alternate law
    };
    for (const SpeedCase& c : cases) {
        // A new rig and computer for each row, so that no forced law or earlier speed carries over
        // and an unused field can still be checked for -1.0.
        ElacRig rig;
        CElacSec elac;
        rig.Attach(elac);
        elac.SetAircraftType(c.fit);
        ElacSensors s;
        s.flap = c.flap;
        s.slat = c.slat;
        rig.Send(s);
        WriteAt<int>(rig.Gs(), kGsElacConfiguration, c.configuration);
        WriteAt<double>(rig.Gs(), kGsHostAltitude, c.altitude);
        rig.Gs()[c.pitchLaw == 2 ? kGsForcePitchNormal : kGsForcePitchAlternate] = 1;
        ElacRig::Cycle(elac, 0.05);
        ASSERT_EQ(elac.GetPitchLawIndex(), c.pitchLaw);

        EXPECT_NEAR(elac.GetConfigurationAngle(), c.angle, 1e-9) << c.configuration;
        // With these angles only the limits show: 0 degrees gives 1.13, and 15 degrees or more
        // exceeds 1.23 and is cut to it.
        const double vls = std::fmin(std::fmax(c.angle * 0.175, 1.13), 1.23);
        EXPECT_NEAR(elac.GetVlsFactor(), vls, 1e-12);
        const double base = c.stallKnots > 0.0 ? c.stallKnots * kKnots : elac.LookupAlphaSpeed(25.0, 60000.0);
        // The increment is in m/s and is added after the knots are converted: 130 kt is 66.88 m/s,
        // and 29 more at 35,000 ft makes 95.88.
        const double stall = base + c.increment;
        FccAlphaSpeeds r;
        elac.GetAlphaSpeeds(r);
        EXPECT_TRUE(r.computed);
        EXPECT_NEAR(elac.GetActiveStallSpeed(), stall, 1e-9) << c.configuration;
        if (c.pitchLaw == 2) {
            EXPECT_NEAR(r.normalStall, stall, 1e-9);
            EXPECT_NEAR(r.stall110, stall * 1.1, 1e-9);
            EXPECT_NEAR(r.normalVls, stall * vls, 1e-9);
            EXPECT_EQ(r.reserved1, 0.0);
            EXPECT_EQ(r.alternateStall, -1.0);
        } else {
            // The active stall speed leaves out the alternate law's 1.04, but the record includes
            // it: (66.88 + 5) x 1.04 = 74.75 m/s, and stall110 is 1.1 times that, 82.23.
            EXPECT_NEAR(r.alternateStall, stall * 1.04, 1e-9);
            EXPECT_NEAR(r.stall110, stall * 1.04 * 1.1, 1e-9);
            EXPECT_NEAR(r.alternateVls, stall * 1.04 * vls, 1e-9);
            EXPECT_EQ(r.reserved2, 0.0);
        }
    }
}

TEST(ElacSecAlphaSpeeds, SurfaceIncrementNeedsBothValues)
{
    ElacRig rig;
    CElacSec elac;
    rig.Attach(elac);
    rig.Send(ElacSensors{});
    rig.Gs()[kGsForcePitchNormal] = 1;
    WriteAt<double>(rig.Gs(), kGsSurfaceSpeedIncrementA, 10.0);
    ElacRig::Cycle(elac, 0.05);
    EXPECT_NEAR(elac.GetActiveStallSpeed(), 130.0 * kKnots, 1e-9);
    // A is still 10 in the block, so the increment becomes (10 + 20) / 10 = 3.0 m/s. The stall
    // speed takes it up only when the next cycle runs.
    WriteAt<double>(rig.Gs(), kGsSurfaceSpeedIncrementB, 20.0);
    ElacRig::Cycle(elac, 0.05);
    EXPECT_NEAR(elac.GetActiveStallSpeed(), 130.0 * kKnots + 3.0, 1e-9);
}

} // namespace
