#include "fcc/PitchCLaw.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kDt = 0.01;

// Recorded values of the normal law.
enum { kStick, kLoad, kUpper, kLower, kSelected };

struct NormalLaw : ::testing::Test {
    PitchCLaw law;

    double Run(double stick, double theta, double upper = 100.0, double lower = -100.0, double V = 130.0)
    {
        return law.ComputeNormal(stick, kDt, upper, lower, V, theta, 0.0, 0.0, 0.0);
    }
};

TEST_F(NormalLaw, NeutralStickHoldsTheAttitudeThroughTheIntegrator)
{
    law.ResetIntegrator(5.0);
    // 2 degrees below the reference: the integrator gains 2 per second up to 4.
    double command = 0.0;
    for (int i = 0; i < 100; ++i)
        command = Run(0.0, 3.0);
    EXPECT_NEAR(law.GetAttitudeIntegrator(), 2.0, 1e-9);
    EXPECT_LT(command, 0.0);  // nose up
    EXPECT_NEAR(command, -(2.0 * 4.0 + 2.0) * (1.3 - 0.003 * 130.0), 0.05);
    for (int i = 0; i < 200; ++i)
        Run(0.0, 3.0);
    EXPECT_DOUBLE_EQ(law.GetAttitudeIntegrator(), 4.0);
    EXPECT_DOUBLE_EQ(law.GetAttitudeReference(), 5.0);
}

TEST_F(NormalLaw, AStickOutsideTheNeutralBandMovesTheReferenceAndBleedsTheIntegrator)
{
    struct Case {
        double stick;
        bool neutral;
    };
    // The load demand is 0.2 x stick; 0.001 still counts as neutral.
    const Case cases[] = {{0.005, true}, {-0.005, true}, {0.0051, false}, {-0.0051, false}};
    for (const auto& c : cases) {
        law.ResetIntegrator(5.0);
        for (int i = 0; i < 50; ++i)
            Run(0.0, 3.0);
        ASSERT_NEAR(law.GetAttitudeIntegrator(), 1.0, 1e-9);
        Run(c.stick, 3.0);
        EXPECT_DOUBLE_EQ(law.GetAttitudeReference(), c.neutral ? 5.0 : 3.0) << c.stick;
        EXPECT_NEAR(law.GetAttitudeIntegrator(), c.neutral ? 1.02 : 0.99, 1e-9) << c.stick;
    }
    // The integrator bleeds to 0 and stays there.
    for (int i = 0; i < 200; ++i)
        Run(5.0, 3.0);
    EXPECT_EQ(law.GetAttitudeIntegrator(), 0.0);
}

TEST_F(NormalLaw, AttitudeProtectionFadesTheDemandNearTheLimits)
{
    struct Case {
        double theta;
        double stick;
        double factor;
    };
    const Case cases[] = {
        {28.0, 10.0, 0.4}, {30.0, 10.0, 0.0}, {32.0, 10.0, 0.0}, {20.0, 10.0, 1.0},
        {28.0, -10.0, 1.0},  // pushing away from the limit is free
        {-12.0, -10.0, 0.6}, {-15.0, -10.0, 0.0}, {-12.0, 10.0, 1.0},
    };
    for (bool enabled : {true, false}) {
        law.SetProtectionsEnabled(enabled);
        for (const auto& c : cases) {
            Run(c.stick, c.theta);
            EXPECT_NEAR(law.GetRecordedValues()[kLoad], c.stick * (enabled ? c.factor : 1.0) * 0.2, 1e-12)
                << c.theta << " " << c.stick << " " << enabled;
        }
    }
}

TEST_F(NormalLaw, ProtectionLimitsBoundTheDemand)
{
    Run(10.0, 5.0, 0.5, -100.0);
    EXPECT_DOUBLE_EQ(law.GetRecordedValues()[kSelected], 0.5);
    EXPECT_TRUE(law.IsUpperLimitActive());
    // With the upper limit active the reference follows the aircraft.
    EXPECT_DOUBLE_EQ(law.GetAttitudeReference(), 5.0);
    Run(-10.0, 5.0, 100.0, 1.0);
    EXPECT_DOUBLE_EQ(law.GetRecordedValues()[kSelected], 1.0);
    EXPECT_FALSE(law.IsUpperLimitActive());
    Run(0.0, 5.0, 100.0, -100.0);
    EXPECT_DOUBLE_EQ(law.GetRecordedValues()[kSelected], 0.0);
}

TEST_F(NormalLaw, CommandIsLimitedToThirtyDegrees)
{
    EXPECT_DOUBLE_EQ(Run(1000.0, 0.0), -30.0);
    EXPECT_DOUBLE_EQ(Run(-1000.0, 0.0), 30.0);
}

TEST(PitchDirectLaw, SpeedGainsAndTheAutopilotDemand)
{
    struct Case {
        double V;
        bool autopilot;
        double command;
    };
    // Demand 1 at rest: the stick gives 1 x speed gain, the autopilot
    // 0.22 x low-speed gain x speed gain.
    const Case cases[] = {
        {200.0, false, -0.7},                  // speed gain 1.3 - 0.6
        {50.0, false, -1.0},                   // speed gain held at 1.0
        {500.0, false, -0.1},                  // and at 0.1
        {50.0, true, -0.22 * 3.0},             // low-speed gain held at 3
        {97.74467034323811, true, -0.22 * 1.0},
        {75.74467034323811, true, -0.22 * 2.0},  // speed gain still 1
    };
    for (const auto& c : cases) {
        PitchCLaw law;
        FccAircraftState state;
        state.airspeed = c.V;
        EXPECT_NEAR(law.ComputeDirect(1.0, kDt, state, c.autopilot), c.command, 1e-9) << c.V;
    }
}

TEST(PitchDirectLaw, AutopilotAttitudeLimitsSoftenTheDemand)
{
    PitchCLaw law;
    law.SetAutopilotLimits(20.0, -5.0);
    FccAircraftState state;
    state.airspeed = 100.0;
    state.pitch = -3.0;
    const double softened = law.ComputeDirect(-1.0, kDt, state, true);
    EXPECT_TRUE(law.IsSofteningActive());
    EXPECT_NEAR(softened, 0.22 * 0.4 * (1.3 - 0.3), 1e-9);
    law.ComputeDirect(1.0, kDt, state, true);
    EXPECT_FALSE(law.IsSofteningActive());
    // Without the autopilot the limits do not apply.
    law.ComputeDirect(-1.0, kDt, state, false);
    EXPECT_FALSE(law.IsSofteningActive());
}

TEST(PitchDirectLaw, TouchdownBiasRampsDownHoldsAndReturns)
{
    PitchCLaw law;
    struct Sample {
        double time;
        double bias;
    };
    const Sample samples[] = {{4.0, -4.0}, {8.0, -8.0}, {20.0, -8.0}, {25.0, -3.0}, {28.0, 0.0}, {30.0, 0.0}};
    double t = 0.0;
    const double dt = 0.25;
    for (const auto& s : samples) {
        while (t < s.time - 1e-9) {
            law.UpdateTouchdownBias(true, dt);
            t += dt;
        }
        EXPECT_NEAR(law.GetTouchdownBias(), s.bias, 0.26) << s.time;
    }
    law.UpdateTouchdownBias(false, dt);
    EXPECT_EQ(law.GetTouchdownBias(), 0.0);
    // The bias enters the direct law.
    for (int i = 0; i < 8; ++i)
        law.UpdateTouchdownBias(true, 0.5);
    FccAircraftState state;
    state.airspeed = 100.0;
    EXPECT_NEAR(law.ComputeDirect(0.0, kDt, state, false), 4.0 * 1.0, 1e-9);
}

// Holds a pitch command for a time and returns the last trim output.
double Trim(PitchCLaw& law, bool clean, double command, double seconds, double phi = 0.0)
{
    double out = 0.0;
    const double dt = 0.01;
    for (int i = 0; i < static_cast<int>(std::lround(seconds / dt)); ++i)
        out = law.ComputeStabTrim(clean, command, dt, phi);
    return out;
}

TEST(StabiliserTrim, AccumulatesToTheBoundThenHolds)
{
    struct Case {
        bool clean;
        double command;
        double phi;
        double output;
    };
    const Case cases[] = {
        {true, 2.0, 0.0, -0.1},   {true, -2.0, 0.0, 0.1},
        {true, 2.0, 12.0, 0.0},   // beyond the clean bank limit
        {false, 2.0, 12.0, -0.1}, // inside the 15 degrees of the other configurations
        {false, -2.0, -16.0, 0.0},
    };
    for (const auto& c : cases) {
        PitchCLaw law;
        EXPECT_EQ(Trim(law, c.clean, c.command, 4.99, c.phi), 0.0);
        EXPECT_DOUBLE_EQ(Trim(law, c.clean, c.command, 0.03, c.phi), c.output) << c.command << " " << c.phi;
    }
}

TEST(StabiliserTrim, StartThresholdIsExclusive)
{
    PitchCLaw law;
    EXPECT_EQ(Trim(law, true, 1.0, 20.0), 0.0);
    EXPECT_EQ(Trim(law, false, 1.4, 20.0), 0.0);
}

TEST(StabiliserTrim, OutputReturnsToZeroBelowTheStopThresholdOrAfterTenSeconds)
{
    PitchCLaw law;
    ASSERT_DOUBLE_EQ(Trim(law, true, 2.0, 5.1), -0.1);
    // Between stop and start thresholds the output holds.
    EXPECT_DOUBLE_EQ(Trim(law, true, 0.9, 1.0), -0.1);
    EXPECT_EQ(Trim(law, true, 0.7, 0.02), 0.0);

    PitchCLaw held;
    ASSERT_DOUBLE_EQ(Trim(held, true, 2.0, 5.1), -0.1);
    EXPECT_DOUBLE_EQ(Trim(held, true, 2.0, 9.9), -0.1);
    EXPECT_EQ(Trim(held, true, 2.0, 0.2), 0.0);
}

TEST(StabiliserTrim, OnceStartedKeepsIntegratingAfterTheCommandReturns)
{
    PitchCLaw law;
    Trim(law, true, 2.0, 1.0);
    // Back inside the start threshold (but above the stop one) it still
    // reaches the bound 4 s later.
    EXPECT_EQ(Trim(law, true, 0.9, 3.9), 0.0);
    EXPECT_DOUBLE_EQ(Trim(law, true, 0.9, 0.2), -0.1);
}

} // namespace
