#include "foundation/EngineeringFilter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

FilterParameters Parameters(int kind, double tau1, double tau2, double dt)
{
    FilterParameters p{};
    p.kind = kind;
    p.tau1 = tau1;
    p.tau2 = tau2;
    p.dt = dt;
    return p;
}

} // namespace

// Each step response is checked against the closed form of the forward-Euler recursion,
// s(n) = x (1 - (1 - dt/tau)^n), and the lag also against the continuous response.
TEST(EngineeringFilter, LagStepResponse)
{
    EngineeringFilter lag(5.0);
    lag.SetState(0.0);
    EXPECT_NEAR(0.2, lag.Filter(10.0, 0.1), 1e-12);
    EXPECT_NEAR(0.396, lag.Filter(10.0, 0.1), 1e-12);
    for (int n = 3; n <= 200; ++n)
        EXPECT_NEAR(10.0 * (1.0 - std::pow(0.98, n)), lag.Filter(10.0), 1e-9) << n;

    EngineeringFilter fine(1.0);
    fine.SetDt(0.001);
    double y = 0.0;
    for (int n = 0; n < 1000; ++n)
        y = fine.Filter(1.0);
    EXPECT_NEAR(1.0 - std::exp(-1.0), y, 1e-3);

    EngineeringFilter p(Parameters(0, 5.0, 0.0, 0.1));
    EXPECT_NEAR(0.2, p.Filter(10.0), 1e-12);
}

TEST(EngineeringFilter, LagPassesThroughWhenStepReachesTimeConstant)
{
    EngineeringFilter lag(0.5);
    EXPECT_EQ(4.0, lag.Filter(4.0, 1.0));
    // Held as its state: a later small step starts from there.
    EXPECT_NEAR(4.0 + (6.0 - 4.0) * 0.2, lag.Filter(6.0, 0.1), 1e-12);
    EXPECT_EQ(3.0, lag.Filter(3.0, 0.5));

    // No time constant and no time step: the input, not 0/0.
    EngineeringFilter zero(0.0);
    EXPECT_EQ(2.5, zero.Filter(2.5, 0.0));
    EngineeringFilter unset;
    EXPECT_EQ(1.5, unset.Filter(1.5));
}

TEST(EngineeringFilter, WashoutAndLeadLagStepResponses)
{
    const double e = 1.0 + 1e-10;
    EngineeringFilter washout;
    washout.SetUp(2, 1.0, 1.0);
    washout.SetDt(0.1);
    EXPECT_NEAR(0.9, washout.Filter(1.0), 1e-9);
    EXPECT_NEAR(0.81, washout.Filter(1.0), 1e-9);
    for (int n = 3; n <= 100; ++n) {
        double s = 1.0 - std::pow(1.0 - 0.1 / e, n);
        EXPECT_NEAR((1.0 - s) / e, washout.Filter(1.0), 1e-9) << n;
    }
    EXPECT_LT(std::fabs(washout.Filter(1.0)), 1e-4);

    EngineeringFilter leadLag(Parameters(1, 2.0, 1.0, 0.1));
    leadLag.SetState(0.0);
    EXPECT_NEAR(1.9, leadLag.Filter(1.0), 1e-9);
    double out = 0.0;
    for (int n = 2; n <= 200; ++n) {
        double s = 1.0 - std::pow(1.0 - 0.1 / e, n);
        out = leadLag.Filter(1.0);
        EXPECT_NEAR(s + (1.0 - s) * 2.0 / e, out, 1e-9) << n;
    }
    EXPECT_NEAR(1.0, out, 1e-8);

    // No time constant: a very large gain, but finite.
    EngineeringFilter sharp(Parameters(2, 1.0, 0.0, 0.1));
    EXPECT_TRUE(std::isfinite(sharp.Filter(1.0)));
}

TEST(EngineeringFilter, SetUpKindsAndTimeConstant)
{
    EngineeringFilter f(5.0);
    f.SetUp(0, 1.0, 1.0); // kind 0 here means washout
    f.SetDt(0.1);
    EXPECT_NEAR(0.9, f.Filter(1.0), 1e-9);

    EngineeringFilter lag(5.0);
    lag.SetDt(0.1);
    lag.SetTimeConstant(-1.0);
    lag.SetTimeConstant(std::nan(""));
    EXPECT_NEAR(0.2, lag.Filter(10.0), 1e-12);
    lag.SetTimeConstant(0.05); // now below dt: pass-through
    EXPECT_EQ(10.0, lag.Filter(10.0));

    for (int kind : {3, 4, 7, -1}) {
        EngineeringFilter other(Parameters(kind, 1.0, 1.0, 0.1));
        EXPECT_EQ(5.0, other.SetState(5.0));
        EXPECT_EQ(0.0, other.Run(1.0)) << kind;
        EXPECT_EQ(0.0, other.Filter(1.0, 0.1)) << kind;
    }
}

TEST(EngineeringFilter, RecordFunctions)
{
    FilterState lag{};
    lag.tau1 = 5.0;
    lag.dt = 0.1;
    EXPECT_NEAR(0.2, FirstOrderLag(10.0, &lag), 1e-12);
    EXPECT_NEAR(0.396, EngineeringFilter::FirstOrderLag(10.0, &lag), 1e-12);
    // No pass-through here: dt above tau1 overshoots.
    FilterState coarse{};
    coarse.tau1 = 0.5;
    coarse.dt = 1.0;
    EXPECT_EQ(2.0, FirstOrderLag(1.0, &coarse));

    FilterState wash{};
    wash.tau1 = 1.0;
    wash.tau2 = 1.0;
    wash.dt = 0.1;
    FilterState lead = wash;
    lead.tau1 = 2.0;
    for (int n = 1; n <= 50; ++n) {
        double s = 1.0 - std::pow(0.9, n);
        EXPECT_NEAR(1.0 - s, WashoutFilter(1.0, &wash), 1e-12) << n;
        EXPECT_NEAR(s + (1.0 - s) * 2.0, EngineeringFilter::LeadLagFilter(1.0, &lead), 1e-12) << n;
        EXPECT_NEAR(s, wash.s, 1e-12);
    }
    EXPECT_NEAR(std::pow(0.9, 51), EngineeringFilter::WashoutFilter(1.0, &wash), 1e-12);
    EXPECT_NEAR(1.0 + std::pow(0.9, 51), LeadLagFilter(1.0, &lead), 1e-12);
}

TEST(EngineeringFilter, RecordFunctionsWithoutTimeConstantStayFinite)
{
    FilterState r{};
    r.dt = 0.1;
    r.tau1 = 0.0;
    EXPECT_EQ(3.0, FirstOrderLag(3.0, &r));
    EXPECT_EQ(3.0, r.y);
    r.tau1 = 1.0;
    r.tau2 = 0.0;
    EXPECT_EQ(3.0, LeadLagFilter(3.0, &r));
    EXPECT_EQ(3.0, r.s);
    EXPECT_EQ(0.0, WashoutFilter(4.0, &r));
    EXPECT_EQ(4.0, r.s);
}
