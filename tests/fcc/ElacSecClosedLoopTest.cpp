// The ELAC/SEC flying a small linear model of an A320-class aircraft at low
// altitude: short-period pitch (angle of attack and pitch rate), the flight
// path and speed, and first-order roll. Coefficients of the published order
// for this class at about 120 m/s; angles in degrees.
#include "ElacSecRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDt = 0.02;
constexpr double kG = 9.80665;
constexpr double kDegToRad = 0.017453292519943295;

struct Aircraft {
    // Short period: alpha' = Za alpha + q + Zde de; q' = Ma alpha + Mq q + Mde de.
    double Za = -0.9;
    double Zde = -0.08;
    double Ma = -2.5;
    double Mq = -1.3;
    double Mde = -4.0;
    // Roll: p' = Lp p + Lda da (a negative command rolls right).
    double Lp = -1.6;
    double Lda = -4.0;
    // Speed: V' = thrust - g sin(gamma) - drag x (V - trim speed).
    double thrust = 0.0;
    double drag = 0.02;
    double trimSpeed = 120.0;

    double alpha = 0.0;
    double q = 0.0;
    double theta = 2.0;
    double V = 120.0;
    double p = 0.0;
    double phi = 0.0;

    void Step(double elevator, double aileron, double dt)
    {
        const double alphaDot = Za * alpha + q + Zde * elevator;
        const double qDot = Ma * alpha + Mq * q + Mde * elevator;
        const double gamma = theta - alpha;
        const double vDot = thrust - kG * std::sin(gamma * kDegToRad) - drag * (V - trimSpeed);
        const double pDot = Lp * p + Lda * aileron;
        alpha += alphaDot * dt;
        q += qDot * dt;
        theta += q * dt;
        V += vDot * dt;
        p += pDot * dt;
        phi += p * dt;
    }

    ElacSensors Sensors() const
    {
        ElacSensors s;
        s.pitch = theta;
        s.pitchRate = q;
        s.roll = phi;
        s.rollRate = p;
        s.airspeed = V;
        s.radioAltitude = 1000.0;
        return s;
    }
};

struct ElacClosedLoop : ::testing::Test {
    ElacRig rig;
    CElacSec elac;
    Aircraft ac;
    double elevator = 0.0;
    double aileron = 0.0;

    void SetUp() override
    {
        rig.Attach(elac);
        rig.Send(ac.Sensors());
        ElacRig::Cycle(elac, kDt);
        elac.ResetLaws();
        elac.ResetLawWeights();
        elac.RollLaw().Compute(0.0, RollInputs());
    }

    A320RollLawInputs RollInputs() const
    {
        A320RollLawInputs in;
        in.timeStep = kDt;
        in.V = elac.GetAirspeed();
        in.phi = elac.GetRoll();
        in.p = ac.p;
        in.bankLimit = 67.0;
        return in;
    }

    void Step(double pitchStick, double rollStick)
    {
        rig.Send(ac.Sensors());
        ElacRig::Cycle(elac, kDt, pitchStick);
        elevator = elac.GetPitchCommand();
        aileron = elac.RollLaw().Compute(rollStick, RollInputs());
        ac.Step(elevator, aileron, kDt);
    }
};

TEST_F(ElacClosedLoop, PitchStickStepGivesAStableSettlingResponse)
{
    ASSERT_EQ(elac.GetPitchLawIndex(), 2);
    double maxQ = 0.0;
    double qAt3 = 0.0;
    for (int i = 0; i < 200; ++i) {  // 4 s of stick
        Step(4.0, 0.0);
        maxQ = std::max(maxQ, ac.q);
        ASSERT_LT(std::fabs(elevator), 30.0);
        if (i == 149)
            qAt3 = ac.q;
    }
    // A steady pitch rate after a bounded overshoot.
    EXPECT_GT(ac.q, 1.5);
    EXPECT_LT(maxQ, 2.0 * ac.q);
    EXPECT_NEAR(ac.q, qAt3, 0.05 * ac.q);

    // Released: the attitude is held and the motion dies out.
    const double thetaAtRelease = ac.theta;
    double lateQ = 0.0;
    for (int i = 0; i < 1000; ++i) {
        // An ideal auto-thrust keeps the climb from bleeding the speed down
        // to the alpha protection, which would rightly lower the nose.
        ac.thrust = kG * std::sin((ac.theta - ac.alpha) * kDegToRad);
        Step(0.0, 0.0);
        ASSERT_LT(std::fabs(elevator), 30.0);
        if (i >= 750)
            lateQ = std::max(lateQ, std::fabs(ac.q));
    }
    EXPECT_LT(lateQ, 0.01);
    EXPECT_NEAR(ac.theta, thetaAtRelease, 0.5);
}

// A sudden pitch-rate gust at neutral stick gets elevator against it on the
// very next cycle, whichever way it goes.
TEST_F(ElacClosedLoop, PitchRateGustIsOpposedAtOnce)
{
    for (int i = 0; i < 100; ++i)
        Step(0.0, 0.0);
    for (double gust : {3.0, -3.0, 6.0}) {
        SCOPED_TRACE(gust);
        for (int i = 0; i < 500; ++i)
            Step(0.0, 0.0);
        ASSERT_LT(std::fabs(ac.q), 0.01);
        ac.q += gust;
        Step(0.0, 0.0);
        // A positive elevator pitches the nose down.
        EXPECT_GT(elevator * gust, gust * gust / 3.0);
    }
}


class AileronRateBank : public ElacClosedLoop, public ::testing::WithParamInterface<double> {};

// The rate-and-bank aileron law flown to a new bank: it gets there without a
// large overshoot and stays.
TEST_P(AileronRateBank, BankStepSettlesWithASmallOvershoot)
{
    A320_AileronNormal& law = elac.AileronLaw();
    const double target = GetParam();
    double overshoot = 0.0;
    for (int i = 0; i < 1000; ++i) {
        rig.Send(ac.Sensors());
        ElacRig::Cycle(elac, kDt);
        law.FilterRollRate(ac.p, kDt);
        aileron = law.ComputeRateBank(target, RollInputs());
        ac.Step(elac.GetPitchCommand(), aileron, kDt);
        overshoot = std::max(overshoot, (ac.phi - target) * (target > 0.0 ? 1.0 : -1.0));
    }
    EXPECT_LT(overshoot, 0.175 * std::fabs(target));
    EXPECT_NEAR(ac.phi, target, 0.02 * std::fabs(target));
    EXPECT_LT(std::fabs(ac.p), 0.1);
}

INSTANTIATE_TEST_SUITE_P(Banks, AileronRateBank, ::testing::Values(20.0, -20.0, 40.0));

TEST_F(ElacClosedLoop, ReleasedAtFortyFiveDegreesOfBankItReturnsToThirtyThree)
{
    for (int i = 0; i < 1000 && ac.phi < 45.0; ++i)
        Step(0.0, 10.0);
    ASSERT_GE(ac.phi, 45.0);
    double latePhi = 0.0;
    for (int i = 0; i < 1500; ++i) {
        Step(0.0, 0.0);
        ASSERT_LT(ac.phi, 60.0);
        if (i >= 1000)
            latePhi = std::max(latePhi, ac.phi);
    }
    EXPECT_LE(latePhi, 33.0);
    EXPECT_GT(ac.phi, 32.0);
    EXPECT_LT(std::fabs(ac.p), 0.01);
}

TEST_F(ElacClosedLoop, AlphaProtectionHoldsTheSpeedInADeceleratingClimb)
{
    // Climb thrust and the stick held well back: the speed bleeds off at
    // about one m/s per second until the protection takes over.
    ac.thrust = 3.5;
    double minV = ac.V;
    double stall110 = 0.0;
    for (int i = 0; i < 9000; ++i) {
        Step(8.0, 0.0);
        FccAlphaSpeeds s;
        elac.GetAlphaSpeeds(s);
        stall110 = s.stall110;
        minV = std::min(minV, ac.V);
        ASSERT_LT(std::fabs(elevator), 30.0);
    }
    EXPECT_NEAR(stall110, 130.0 * 0.5144456333854638 * 1.1, 1e-9);
    EXPECT_GE(minV, stall110);
    EXPECT_LT(ac.V, stall110 + 0.5);  // and it is the protection that holds it there
    EXPECT_GT(ac.theta - ac.alpha, 5.0);
}

class ElacBankHeld : public ElacClosedLoop, public ::testing::WithParamInterface<double> {};

// The stick held over, gently or hard, either way: the bank protection's
// rate lead stops the roll at the 67 degree limit instead of past it.
TEST_P(ElacBankHeld, StickHeldOverStopsAtTheBankLimit)
{
    double most = 0.0;
    for (int i = 0; i < 1500; ++i) {
        Step(0.0, GetParam());
        most = std::max(most, std::fabs(ac.phi));
        ASSERT_LT(std::fabs(aileron), 100.0);
    }
    EXPECT_GT(most, 60.0);  // it did roll up to the limit
    EXPECT_LT(most, 68.0);
    EXPECT_NEAR(ac.phi, GetParam() > 0.0 ? 67.0 : -67.0, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Sticks, ElacBankHeld, ::testing::Values(10.0, 20.0, 50.0, -10.0, -50.0));

} // namespace

class ElacDeceleratingPull : public ElacClosedLoop, public ::testing::WithParamInterface<double> {};

// The stick held back while the thrust cannot keep the speed: the thrust
// gives the deceleration under test until the speed nears the protection,
// then stays where it is. However firm the deceleration, the protection
// lowers the nose before the speed goes through 1.1 x stall speed.
TEST_P(ElacDeceleratingPull, AlphaProtectionHoldsOnePointOneStallSpeed)
{
    const double deceleration = GetParam();
    FccAlphaSpeeds s;
    elac.GetAlphaSpeeds(s);
    const double stall110 = s.stall110;
    ASSERT_GT(stall110, 50.0);
    // Far enough above it that the attitude has settled before the speed is
    // within any trend lead of it.
    ac.V = stall110 + 45.0 + 15.0 * deceleration;
    ac.drag = 0.0;  // thrust less drag, all in the thrust
    auto holdingThrust = [&](double vDot) {
        return vDot + kG * std::sin((ac.theta - ac.alpha) * kDegToRad) + ac.drag * (ac.V - ac.trimSpeed);
    };
    for (int i = 0; i < 250; ++i) {
        ac.thrust = holdingThrust(0.0);
        Step(0.0, 0.0);
    }
    int steps = 0;
    for (; steps < 6000 && ac.V > stall110 + 42.0; ++steps) {
        ac.thrust = holdingThrust(-deceleration);
        Step(16.0, 0.0);
    }
    ASSERT_GT(steps, 500);
    ASSERT_LT(steps, 6000);
    double minV = ac.V;
    for (int i = 0; i < 8000; ++i) {
        Step(16.0, 0.0);
        minV = std::min(minV, ac.V);
        ASSERT_LT(std::fabs(elevator), 30.0);
    }
    EXPECT_GE(minV, stall110 - 0.3);
    EXPECT_NEAR(ac.V, stall110, 1.5);  // held there, not far above
}

INSTANTIATE_TEST_SUITE_P(Decelerations, ElacDeceleratingPull, ::testing::Values(0.5, 1.0, 1.4, 2.0, 3.0));
