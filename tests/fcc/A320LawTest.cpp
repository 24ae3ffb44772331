#include "fcc/A320_AileronNormal.h"
#include "fcc/A320_PitchAlternate.h"
#include "fcc/A320_PitchDirect.h"
#include "fcc/A320_PitchNormal.h"
#include "fcc/BaseFcc.h"
#include "fcc/LawFunctions.h"
#include "fcc/StabCLaw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kDt = 0.1;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A law whose building blocks are called one by one.
struct Blocks : BaseClaw {
    void At(double V, double theta = 0.0, double q = 0.0) { SetState(V, theta, q, 0.0, 0.0, 0.0); }
};

TEST(A320LawBlocks, SpeedGainsFollowTheirLimits)
{
    struct Case {
        double V;
        double speed;
        double roll;
        double lowSpeed;
    };
    const Case cases[] = {
        {0.0, 0.8, 1.0, 3.0},
        {50.0, 0.8, 0.75, 3.0},                      // low-speed gain 3.17 limited
        {90.0, 0.8, 0.55, 1.0 + (97.74467034323811 - 90.0) / 22.0},
        {100.0, 0.8, 0.5, 1.0},
        {200.0, 0.5, 0.1, 0.5},                      // above 300 kt the low-speed gain is 0.5
        {333.4, 0.1, 0.1, 0.5},
    };
    Blocks b;
    for (const Case& c : cases) {
        b.At(c.V);
        EXPECT_NEAR(b.SpeedGain(), c.speed, 1e-9) << c.V;
        EXPECT_NEAR(b.RollSpeedGain(), c.roll, 1e-9) << c.V;
        EXPECT_NEAR(b.LowSpeedGain(), c.lowSpeed, 1e-9) << c.V;
    }
}

TEST(A320LawBlocks, DeadbandNormaliseAndFactors)
{
    Blocks b;
    EXPECT_EQ(b.Deadband(0.0005, 0.001), 0.0);
    EXPECT_EQ(b.Deadband(-0.0009, 0.001), 0.0);
    EXPECT_NEAR(b.Deadband(0.5, 0.001), 0.499, 1e-12);
    EXPECT_NEAR(b.Deadband(-0.5, 0.001), -0.499, 1e-12);
    EXPECT_NEAR(b.Deadband(0.001, 0.001), 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(BaseFcc::Normalise(16, -16, -8), -0.5);
    EXPECT_DOUBLE_EQ(BaseFcc::Normalise(16, -16, 8), 0.5);

    // Attitude factor: full five degrees inside the limits, zero at them.
    struct Case {
        double theta;
        double demand;
        double factor;
    };
    const Case cases[] = {{10.0, 1.0, 1.0}, {28.0, 1.0, 0.4}, {30.0, 1.0, 0.0}, {28.0, -1.0, 1.0},
                          {-13.0, -1.0, 0.4}, {-15.0, -1.0, 0.0}, {0.0, -1.0, 1.0}, {-13.0, 1.0, 1.0}};
    for (const Case& c : cases) {
        b.At(100.0, c.theta);
        EXPECT_NEAR(b.AttitudeProtectionFactor(c.demand), c.factor, 1e-9) << c.theta << " " << c.demand;
    }
    b.At(100.0, 0.0, 11.5);
    EXPECT_NEAR(b.PitchRateFactor(), 0.5, 1e-12);
    b.At(100.0, 0.0, -13.0);
    EXPECT_EQ(b.PitchRateFactor(), 0.0);
}

TEST(A320LawBlocks, ProtectionNeedsComputedSpeedsAndCapsTheDemand)
{
    Blocks b;
    b.At(60.0);
    FccAlphaSpeeds speeds;
    speeds.stall110 = -1.0;  // not computed
    EXPECT_EQ(b.SetProtectionData(kDt, speeds), 0.0);
    EXPECT_FALSE(b.IsProtectionValid());
    EXPECT_EQ(b.LimitByProtection(5.0, 0.0), 5.0);
    EXPECT_FALSE(b.IsProtectionActive());

    speeds.stall110 = 55.0;
    // A deceleration lowers the limit by eight times the trend, at most 40.
    b.SetTrendTerm(-0.25);
    EXPECT_NEAR(b.SetProtectionData(kDt, speeds), 60.0 - 55.0 - 2.0, 1e-12);
    b.SetTrendTerm(0.5);
    EXPECT_NEAR(b.SetProtectionData(kDt, speeds), 60.0 - 55.0 + 1.0, 1e-12);
    b.SetTrendTerm(-1.0);
    EXPECT_NEAR(b.SetProtectionData(kDt, speeds), 60.0 - 55.0 - 8.0, 1e-12);
    b.SetTrendTerm(-6.0);
    EXPECT_NEAR(b.SetProtectionData(kDt, speeds), 60.0 - 55.0 - 40.0, 1e-12);
    EXPECT_EQ(b.LimitByProtection(0.5, 1.0), 0.5);
    EXPECT_FALSE(b.IsProtectionActive());
    EXPECT_EQ(b.LimitByProtection(1.0, 1.0), 1.0);
    EXPECT_TRUE(b.IsProtectionActive());
    EXPECT_EQ(b.GetRecordedLimit(), 1.0);

    EXPECT_EQ(b.MaxSelect(2.0, -1.0), 2.0);
    EXPECT_FALSE(b.IsLowerLimitActive());
    EXPECT_EQ(b.MaxSelect(-1.0, -1.0), -1.0);  // a tie counts as the limit
    EXPECT_TRUE(b.IsLowerLimitActive());
}

TEST(A320LawBlocks, AttitudeIntegratorHoldsInsideTheDeadbandAndBleedsOutside)
{
    Blocks b;
    b.ResetIntegrator(5.0);
    b.At(100.0, 3.0);
    for (int i = 0; i < 10; ++i)
        b.AttitudeIntegrator(0.001, kDt);  // exactly the deadband: holding
    EXPECT_NEAR(b.GetAttitudeIntegrator(), 2.0, 1e-9);
    EXPECT_NEAR(b.AttitudeHoldTerm(0.0), 2.0, 1e-12);
    for (int i = 0; i < 30; ++i)
        b.AttitudeIntegrator(0.0, kDt);
    EXPECT_EQ(b.GetAttitudeIntegrator(), 4.0);

    // Outside the band the reference follows and the integrator runs down at 0.1/s.
    b.AttitudeIntegrator(0.5, 1.0);
    EXPECT_NEAR(b.GetAttitudeIntegrator(), 3.9, 1e-12);
    EXPECT_EQ(b.GetAttitudeReference(), 3.0);
    EXPECT_EQ(b.AttitudeHoldTerm(0.5), 0.0);

    // A non-number never enters the integrator.
    b.AttitudeIntegrator(0.0, kNaN);
    EXPECT_TRUE(std::isfinite(b.GetAttitudeIntegrator()));
}

TEST(A320PitchLaws, DirectLawScalesTheStickByTheCappedSpeedGain)
{
    A320_PitchDirect law;
    A320PitchLawInputs in;
    in.stick = 10.0;
    in.V = 90.0;
    in.timeStep = kDt;
    // No pitch rate: the washout is 0 and the command is -(10 x 0.8).
    EXPECT_NEAR(law.Compute(false, in), -8.0, 1e-12);
    // The autopilot form: demand x 0.2 x low-speed gain.
    const double lowSpeed = 1.0 + (97.74467034323811 - 90.0) / 22.0;
    EXPECT_NEAR(law.Compute(true, in), -10.0 * 0.2 * lowSpeed * 0.8, 1e-12);
    EXPECT_NEAR(law.GetTimer(), 2 * kDt, 1e-12);
}

TEST(A320PitchLaws, AlternateLawWithProtectionTriplesAFreeDemand)
{
    A320_PitchAlternate protectedLaw;
    A320_PitchAlternate freeLaw;
    A320PitchLawInputs in;
    in.stick = 1.001;
    in.V = 100.0;
    in.timeStep = kDt;
    in.lowerLimit = -100.0;
    in.alphaSpeeds.stall110 = 50.0;  // upper limit 50: not acting
    const double withProtection = protectedLaw.Compute(in, false);
    const double without = freeLaw.Compute(in, true);
    // -(d x error gain 1.0) x speed gain 0.8 with d = 3 x 1.0 or 1.0.
    EXPECT_NEAR(withProtection, -3.0 * 0.8, 1e-9);
    EXPECT_NEAR(without, -1.0 * 0.8, 1e-9);
    EXPECT_FALSE(freeLaw.IsProtectionActive());
    EXPECT_FALSE(freeLaw.IsLowerLimitActive());
}

TEST(A320PitchLaws, NormalLawDemandIsCappedByTheAlphaProtection)
{
    A320_PitchNormal law;
    A320PitchLawInputs in;
    in.stick = 5.001;
    in.V = 58.0;
    in.timeStep = kDt;
    in.lowerLimit = -100.0;
    in.alphaSpeeds.stall110 = 57.0;  // 1 m/s of margin
    const double command = law.Compute(in);
    EXPECT_TRUE(law.IsProtectionActive());
    EXPECT_NEAR(command, -1.0 * 0.8, 1e-9);
    // Below 1.1 x stall speed the law pushes the nose down whatever the stick.
    in.V = 55.0;
    EXPECT_GT(law.Compute(in), 0.0);
}

TEST(A320PitchLaws, FlareTargetDecaysBelowThirtyFeetAndStopsAtTwoDegrees)
{
    A320_PitchNormal flare;
    A320PitchLawInputs in;
    in.timeStep = kDt;
    in.V = 70.0;
    flare.ComputeFlare(5.0, 20.0, in);  // above 30 ft: follows the reference
    EXPECT_EQ(flare.GetFlareTarget(), 5.0);
    EXPECT_FALSE(flare.IsFlareActive());
    for (int i = 0; i < 10; ++i)
        flare.ComputeFlare(5.0, 6.096, in);
    EXPECT_NEAR(flare.GetFlareTarget(), 5.0 - 0.6096, 1e-9);
    EXPECT_TRUE(flare.IsFlareActive());
    // Neutral stick in the flare: the attitude reference is the target.
    EXPECT_NEAR(flare.GetAttitudeReference(), flare.GetFlareTarget(), 1e-9);
    for (int i = 0; i < 50; ++i)
        flare.ComputeFlare(5.0, 6.096, in);
    EXPECT_EQ(flare.GetFlareTarget(), 2.0);
}

TEST(A320RollLaws, ReleasingTheStickHoldsBankWithinThirtyThreeDegrees)
{
    A320_RollNormal law;
    A320RollLawInputs in;
    in.timeStep = kDt;
    in.V = 100.0;
    in.phi = 45.0;
    // The first neutral cycle after initialisation levels the references.
    law.Compute(0.0, in);
    EXPECT_EQ(law.GetBankReference(), 0.0);
    // Stick held: the reference follows the bank.
    law.Compute(10.0, in);
    EXPECT_EQ(law.GetBankReference(), 45.0);
    // Released: the reference is limited to 33 and the law rolls back.
    const double command = law.Compute(0.0, in);
    EXPECT_EQ(law.GetBankReference(), 33.0);
    EXPECT_GT(command, 0.0);  // left-wing-down
    in.resetBank = true;
    law.Compute(0.0, in);
    EXPECT_EQ(law.GetBankReference(), 0.0);
}

TEST(A320RollLaws, AileronFormsAreLimited)
{
    A320_AileronNormal law;
    A320RollLawInputs in;
    in.V = 0.0;
    EXPECT_EQ(law.ComputeDirect(100.0, in), -67.0);
    EXPECT_EQ(law.ComputeDirect(-20.0, in), 20.0);
    in.V = 100.0;
    EXPECT_NEAR(law.ComputeDirect(20.0, in), -10.0, 1e-12);
    // Rate and bank: the error 10 at level wings integrates at 0.002 per cycle.
    const double c = law.ComputeRateBank(10.0, in);
    EXPECT_NEAR(law.GetIntegrator(), 0.02, 1e-12);
    EXPECT_NEAR(c, -(10.0 + 0.02) * 0.5, 1e-12);
    for (int i = 0; i < 5000; ++i)
        law.ComputeRateBank(88.0, in);
    EXPECT_EQ(law.GetIntegrator(), 5.0);
    EXPECT_EQ(law.ComputeRateBank(200.0, in), -(88.0 + 5.0) * 0.5);
    law.FilterRollRate(kNaN, kDt);
    EXPECT_TRUE(std::isfinite(law.ComputeRateBank(0.0, in)));
}

TEST(A320StabiliserLaw, StartsAndStopsByConfigurationAndBank)
{
    struct Case {
        bool clean;
        double command;
        double bank;
        double output;  // after 1 s
    };
    const Case cases[] = {
        {true, 1.1, 0.0, -0.1},   // clean: starts above 1.0
        {false, 1.1, 0.0, 0.0},   // not clean: needs more than 1.2
        {false, 1.3, 0.0, -0.1},
        {true, 1.0, 0.0, 0.0},    // exactly the start threshold
        {true, -1.1, 0.0, 0.1},
        {true, 1.1, 12.0, 0.0},   // clean bank limit 10
        {false, 1.3, 12.0, -0.1}, // not clean bank limit 15
    };
    for (const Case& c : cases) {
        StabCLaw law;
        double out = 0.0;
        for (int i = 0; i < 10; ++i)
            out = law.Compute(c.clean, c.command, kDt, c.bank);
        EXPECT_DOUBLE_EQ(out, c.output) << c.clean << " " << c.command << " " << c.bank;
    }
}

TEST(A320StabiliserLaw, OutputHoldsUntilTheCommandFallsOrTenSecondsPass)
{
    StabCLaw law;
    for (int i = 0; i < 6; ++i)
        law.Compute(true, 2.0, kDt, 0.0);
    EXPECT_EQ(law.GetOutput(), -0.1);
    EXPECT_EQ(law.GetState(), 0);
    for (int i = 0; i < 99; ++i)
        law.Compute(true, 2.0, kDt, 0.0);
    EXPECT_EQ(law.GetOutput(), -0.1);
    law.Compute(true, 2.0, kDt, 0.0);
    law.Compute(true, 2.0, kDt, 0.0);
    EXPECT_EQ(law.GetOutput(), 0.0);  // ten seconds waited
    for (int i = 0; i < 6; ++i)
        law.Compute(true, 2.0, kDt, 0.0);
    EXPECT_EQ(law.GetOutput(), -0.1);
    law.Compute(true, 0.5, kDt, 0.0);  // below the stop threshold 0.8
    EXPECT_EQ(law.GetOutput(), 0.0);
    EXPECT_EQ(law.GetAccumulator(), 0.0);
}

TEST(LawFunctions, BlendFadeBitsAndRange)
{
    struct Case {
        double t;
        double duration;
        double blend;  // of a = 10, b = 20
        double fadeIn;
        double fadeOut;
    };
    const Case cases[] = {{0.5, 0.0, 10.0, 1.0, 1.0}, {0.25, 1.0, 17.5, 0.25, 0.75},
                          {2.0, 1.0, 10.0, 1.0, 0.0}, {-1.0, 1.0, 20.0, 0.0, 1.0}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Blend(10.0, 20.0, c.t, c.duration), c.blend) << c.t;
        EXPECT_DOUBLE_EQ(FadeInFraction(c.t, c.duration), c.fadeIn) << c.t;
        EXPECT_DOUBLE_EQ(FadeOutFraction(c.t, c.duration), c.fadeOut) << c.t;
    }
    EXPECT_TRUE(BitTest(0x8001, 0x8000));
    EXPECT_FALSE(BitTest(0x0110, 0x1001));
    EXPECT_TRUE(InRange(1.0, 1.0, 2.0));
    EXPECT_TRUE(InRange(1.0, 2.0, 2.0));
    EXPECT_FALSE(InRange(1.0, 2.5, 2.0));
}

} // namespace
