/*
 * Checks the roll and yaw laws on their own, with aircraft states set by hand. A call takes a
 * demand, a time step and a state, and the test reads the returned command or the values the law
 * recorded. A positive stick gives a negative roll command, while the pedal keeps its sign. The
 * laws remember references, limits and filter states between calls, so a new law is built where
 * cases must not affect each other, and call order matters where one is reused.
 */
#include "fcc/RollCLaw.h"
#include "fcc/YawCLaw.h"

#include <gtest/gtest.h>

namespace {

constexpr double kDt = 0.01;

// Slots of the normal roll law's recorded values. The direct law fills the same slots differently:
// slot 2 holds its unlimited demand.
enum { kDemand, kRateTerm, kReference, kIntegratorTerm, kDamping, kOut };

// The default Mach of 0.4 lies below 0.6, where the Mach gain is still 1, so commands come out
// unscaled.
FccAircraftState Banked(double phi, double p = 0.0, double mach = 0.4)
{
    FccAircraftState s;
    s.roll = phi;
    s.rollRate = p;
    s.mach = mach;
    return s;
}

TEST(RollNormalLaw, StickOfOneHundredthIsNeutral)
{
    struct Case {
        double stick;
        bool neutral;
    };
    const Case cases[] = {{0.01, true}, {-0.01, true}, {0.011, false}, {-0.011, false}};
    for (const auto& c : cases) {
        RollCLaw law;
        law.ResetIntegrator(10.0);
        const double out = law.ComputeNormal(c.stick, kDt, Banked(5.0));
        // At neutral the law holds the reference: 5 degrees short of 10.
        EXPECT_DOUBLE_EQ(law.GetBankReference(), c.neutral ? 10.0 : 5.0) << c.stick;
        // With the stick out, the reference jumps to the current bank, so no hold error remains
        // and only the stick counts.
        EXPECT_NEAR(out, c.neutral ? -5.0 : -c.stick, 1e-4) << c.stick;
    }
}

TEST(RollNormalLaw, ReleasedBeyondThirtyDegreesTheReferenceIsThirty)
{
    RollCLaw law;
    law.ComputeNormal(5.0, kDt, Banked(45.0));
    ASSERT_DOUBLE_EQ(law.GetBankReference(), 45.0);
    // Releasing the stick at 45 degrees pulls the reference in to 30, and the 15 degrees between
    // them become the command.
    const double out = law.ComputeNormal(0.0, kDt, Banked(45.0));
    EXPECT_DOUBLE_EQ(law.GetBankReference(), 30.0);
    EXPECT_NEAR(out, 15.0, 1e-3);  // rolls back to the left
    EXPECT_NEAR(law.GetRecordedValues()[kReference], 30.0, 1e-12);
    // Hold term limited to 30, command to 67.
    law.ResetIntegrator(-30.0);
    // The bank is 75 degrees from the reference of -30, but the hold term stops at 30. A roll rate
    // of 60 then takes the sum to the overall limit of 67.
    EXPECT_NEAR(law.ComputeNormal(0.0, kDt, Banked(45.0)), 30.0, 1e-3);
    EXPECT_DOUBLE_EQ(law.ComputeNormal(0.0, kDt, Banked(45.0, 60.0)), 67.0);
}

TEST(RollNormalLaw, BankProtectionFadesTheStickNearTheMaximumBank)
{
    struct Case {
        double phi;
        double factor;
    };
    // The factor falls from 1 to 0 over the last degree before 67: at 66.5 it is 67 - 66.5 = 0.5.
    const Case cases[] = {{60.0, 1.0}, {66.0, 1.0}, {66.5, 0.5}, {67.0, 0.0}, {70.0, 0.0}};
    for (const auto& c : cases) {
        RollCLaw law;
        law.SetProtectionsEnabled(true);
        // A first cycle with the stick out sets the 67-degree limits; a time
        // step equal to the 0.3 s lag shows the factor itself.
        law.ComputeNormal(1.0, 0.3, Banked(0.0));
        law.ComputeNormal(1.0, 0.3, Banked(c.phi));
        EXPECT_NEAR(law.GetRecordedValues()[kDemand], c.factor, 1e-12) << c.phi;
        EXPECT_NEAR(law.GetStickSync(), c.factor, 1e-12) << c.phi;
    }
    // The other way round on the left.
    RollCLaw left;
    left.SetProtectionsEnabled(true);
    left.ComputeNormal(-1.0, 0.3, Banked(0.0));
    left.ComputeNormal(-1.0, 0.3, Banked(-66.5));
    EXPECT_NEAR(left.GetStickSync(), -0.5, 1e-12);
}

TEST(RollLaws, MachScalesTheCommand)
{
    struct Case {
        double mach;
        double gain;
    };
    // The gain falls in a line from 1.0 at Mach 0.6 to 0.1 at 0.9 and is flat outside: at 0.75 it
    // is 1 - 3 x 0.15 = 0.55.
    const Case cases[] = {{0.5, 1.0}, {0.6, 1.0}, {0.75, 0.55}, {0.9, 0.1}, {0.95, 0.1}};
    for (const auto& c : cases) {
        RollCLaw normal;
        EXPECT_NEAR(normal.ComputeNormal(10.0, kDt, Banked(0.0, 0.0, c.mach)), -10.0 * c.gain, 1e-12) << c.mach;
        RollCLaw direct;
        EXPECT_NEAR(direct.ComputeDirect(20.0, kDt, Banked(0.0, 0.0, c.mach)), -20.0 * c.gain, 1e-12) << c.mach;
    }
}

TEST(RollDirectLaw, DemandIsABankTargetOfAtMostEightyEightDegrees)
{
    RollCLaw law;
    const double out = law.ComputeDirect(100.0, kDt, Banked(40.0));
    EXPECT_DOUBLE_EQ(law.GetRecordedValues()[kDemand], 88.0);
    // The limited target less the bank: 88 - 40 = 48. At zero bank the difference is 88, and the
    // command limit of 67 cuts it.
    EXPECT_DOUBLE_EQ(law.GetRecordedValues()[kRateTerm], 48.0);
    EXPECT_DOUBLE_EQ(law.GetRecordedValues()[2], 100.0);
    EXPECT_DOUBLE_EQ(out, -48.0);
    EXPECT_DOUBLE_EQ(law.ComputeDirect(100.0, kDt, Banked(0.0)), -67.0);
}

TEST(YawLaw, PedalPlusWashedOutDamperSaturatesAtTwentyFive)
{
    struct Case {
        double pedal;
        double yawRateRad;
        double out;
    };
    // The damper opposes the yaw rate with twice its value in degrees: 0.1 rad/s is about 5.73,
    // giving -11.34 after the first washout step of 0.99. At 1 rad/s it saturates.
    const Case cases[] = {
        {10.0, 0.0, 10.0}, {40.0, 0.0, 25.0}, {-40.0, 0.0, -25.0},
        {0.0, 0.1, -2.0 * (0.1 * 57.29577951308232) * (1.0 - kDt)},
        {0.0, 1.0, -25.0},
    };
    for (const auto& c : cases) {
        YawCLaw law;
        FccAircraftState s;
        s.yawDamperInput = c.yawRateRad;
        EXPECT_NEAR(law.Compute(c.pedal, kDt, s), c.out, 1e-6) << c.pedal << " " << c.yawRateRad;
    }
    // A steady input washes out.
    YawCLaw law;
    FccAircraftState s;
    s.yawDamperInput = 0.1;
    double out = 0.0;
    // Ten seconds of steady input. Shrinking by 0.99 per step leaves about 0.0005 of the initial
    // 11.46, inside the tolerance.
    for (int i = 0; i < 1000; ++i)
        out = law.Compute(0.0, kDt, s);
    EXPECT_NEAR(out, 0.0, 1e-3);
}

} // namespace
