// The A330 computer flying a small linear model of the aircraft's short-period
// pitch and roll dynamics (clean, 175 t, around 130 m/s; coefficients of the
// order published for a wide-body twin).
#include "A330Rig.h"

#include "foundation/Units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <string>

namespace {

constexpr double kDt = 0.02;
constexpr double kG = 9.81;
constexpr double kDegToRad = 0.017453292519943295;

// Per degree and per second.
constexpr double kMalpha = -1.8;    // pitch stiffness, 1/s^2
constexpr double kMq = -1.2;        // pitch damping, 1/s
constexpr double kMdelta = -1.6;    // elevator power, 1/s^2 (trailing edge down pitches down)
constexpr double kZalpha = 0.8;     // flight-path response to excess incidence, 1/s
constexpr double kLp = -1.5;        // roll damping, 1/s
constexpr double kLdelta = -1.2;    // roll power, 1/s^2 (a positive command rolls left)
constexpr double kAlphaAt130 = 4.0; // 1-g incidence at 130 m/s

struct Aircraft {
    double V = 130.0;
    double theta = kAlphaAt130;
    double q = 0.0;
    double gamma = 0.0;
    double phi = 0.0;
    double p = 0.0;
    double thrustAcceleration = 0.0;  // thrust minus drag, m/s^2
    bool speedHeld = true;            // an ideal auto-thrust

    double Alpha() const { return theta - gamma; }
    double OneGAlpha() const { return kAlphaAt130 * (130.0 / V) * (130.0 / V); }

    void Step(double elevator, double aileron)
    {
        const double excess = Alpha() - OneGAlpha();
        const double qDot = kMalpha * excess + kMq * q + kMdelta * elevator;
        const double gammaDot = kZalpha * excess;
        const double pDot = kLp * p + kLdelta * aileron;
        if (!speedHeld)
            V += (thrustAcceleration - kG * std::sin(gamma * kDegToRad)) * kDt;
        q += qDot * kDt;
        theta += q * kDt;
        gamma += gammaDot * kDt;
        p += pDot * kDt;
        phi += p * kDt;
    }

    RigSensors Sensors() const
    {
        RigSensors s;
        s.pitch = theta;
        s.pitchRate = q;
        s.roll = phi;
        s.rollRate = p;
        s.airspeed = V;
        s.mach = V / 320.0;
        s.radioAltitude = 3000.0;
        return s;
    }
};

struct Loop : ::testing::Test {
    A330Rig rig;
    QNP0001_02_FlightControlComputer fcc{rig.Block(), 0};
    Aircraft aircraft;
    double maxElevator = 0.0;
    double maxRate = 0.0;
    bool radioAltitudeLost = false;

    // Flies for a time; the commands go straight to the surfaces.
    void Fly(const FccInputs& in, double seconds)
    {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kDt)); ++i) {
            rig.Send(aircraft.Sensors());
            if (radioAltitudeLost)
                rig.Lose(116);
            fcc.Update(kDt, in);
            const double elevator = rig.SideDouble(0, FccSideRecord::kPitchCommand);
            const double aileron = rig.SideDouble(0, FccSideRecord::kRollCommand);
            ASSERT_TRUE(std::isfinite(elevator) && std::isfinite(aileron));
            maxElevator = std::max(maxElevator, std::fabs(elevator));
            maxRate = std::max(maxRate, std::fabs(aircraft.q));
            aircraft.Step(elevator, aileron);
        }
    }
};

struct StepCase {
    int law;
    double stick;
};

class PitchStep : public Loop, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PitchStep, StickStepGivesABoundedResponseThatSettles)
{
    FccInputs in = PoweredInputs(GetParam().law);
    Fly(in, 2.0);
    in.stickPitch = GetParam().stick;
    const double before = aircraft.theta;
    Fly(in, 3.0);
    EXPECT_GT((aircraft.theta - before) * GetParam().stick, 0.0);  // it went the way of the stick
    in.stickPitch = 0.0;
    Fly(in, 15.0);
    const double settled = aircraft.theta;
    Fly(in, 5.0);
    EXPECT_LT(std::fabs(aircraft.theta - settled), 0.2);
    EXPECT_LT(std::fabs(aircraft.q), 0.05);
    EXPECT_LT(maxElevator, 30.0);
    EXPECT_LT(maxRate, 10.0);
}

INSTANTIATE_TEST_SUITE_P(Laws, PitchStep,
                         ::testing::Values(StepCase{2, 5.0}, StepCase{2, -5.0}, StepCase{0, 3.0},
                                           StepCase{0, -3.0}));

class PitchDamping : public Loop, public ::testing::WithParamInterface<double> {};

// The normal law's pitch-rate feedback: the rate the stick commands comes
// without a large overshoot, and a pitch-rate gust at neutral stick dies out
// without a strong swing back past the held attitude.
TEST_P(PitchDamping, NormalLawDampsThePitchRate)
{
    const double sign = GetParam() > 0.0 ? 1.0 : -1.0;
    FccInputs in = PoweredInputs(kFccNormal);
    Fly(in, 2.0);
    in.stickPitch = GetParam();
    double peak = 0.0;
    for (int i = 0; i < 150 && !HasFatalFailure(); ++i) {
        Fly(in, kDt);
        peak = std::max(peak, aircraft.q * sign);
    }
    const double held = aircraft.q * sign;
    ASSERT_GT(held, 0.1);
    EXPECT_LT(peak, 1.6 * held);

    in.stickPitch = 0.0;
    Fly(in, 15.0);
    const double attitude = aircraft.theta;
    const double gust = 3.0 * sign;
    aircraft.q += gust;
    double backSwing = 0.0;
    double excursion = 0.0;
    for (int i = 0; i < 500 && !HasFatalFailure(); ++i) {
        Fly(in, kDt);
        backSwing = std::max(backSwing, -aircraft.q * sign);
        excursion = std::max(excursion, std::fabs(aircraft.theta - attitude));
    }
    EXPECT_LT(backSwing, 0.5 * std::fabs(gust));
    EXPECT_LT(excursion, 0.7);
    EXPECT_LT(std::fabs(aircraft.q), 0.05);
}

INSTANTIATE_TEST_SUITE_P(Sticks, PitchDamping, ::testing::Values(5.0, -5.0, 2.0));

TEST_F(Loop, ReleasedAtFortyFiveDegreesOfBankItRollsBackToThirtyThree)
{
    FccInputs in = PoweredInputs();
    Fly(in, 1.0);
    in.stickRoll = 10.0;
    // At most 20 s: a roll law that never gets there fails, it does not hang.
    for (int i = 0; i < 1000 && aircraft.phi < 45.0 && !HasFatalFailure(); ++i)
        Fly(in, kDt);
    ASSERT_GE(aircraft.phi, 45.0);
    in.stickRoll = 0.0;
    Fly(in, 10.0);
    EXPECT_LE(aircraft.phi, 33.0);
    EXPECT_GE(aircraft.phi, 27.0);
    Fly(in, 10.0);
    EXPECT_NEAR(aircraft.phi, 30.0, 1.0);
    EXPECT_NEAR(aircraft.p, 0.0, 0.1);
}

TEST_F(Loop, RollStickStepSettlesOnTheNewBank)
{
    FccInputs in = PoweredInputs();
    Fly(in, 1.0);
    in.stickRoll = -10.0;
    Fly(in, 2.0);
    in.stickRoll = 0.0;
    Fly(in, 10.0);
    const double settled = aircraft.phi;
    EXPECT_LT(settled, -5.0);
    Fly(in, 5.0);
    EXPECT_NEAR(aircraft.phi, settled, 0.2);
}

struct ClimbCase {
    int law;
    double stick;
};

class DeceleratingClimb : public Loop, public ::testing::WithParamInterface<ClimbCase> {};

// The pilot holds the stick firmly back with climb thrust that cannot keep
// the speed at that attitude.
TEST_P(DeceleratingClimb, AlphaProtectionHoldsTheSpeedAboveOnePointOneStallSpeed)
{
    aircraft.V = 120.0;
    aircraft.theta = aircraft.OneGAlpha();
    aircraft.speedHeld = false;
    aircraft.thrustAcceleration = 1.2;
    FccInputs in = PoweredInputs(GetParam().law);
    Fly(in, 2.0);
    in.stickPitch = GetParam().stick;
    double lowest = aircraft.V;
    for (int i = 0; i < 60 * 50 && !HasFatalFailure(); ++i) {
        Fly(in, kDt);
        lowest = std::min(lowest, aircraft.V);
    }
    FccAlphaSpeeds speeds;
    fcc.GetAlphaSpeeds(speeds);
    if (GetParam().law == kFccNormal) {
        EXPECT_GT(lowest, speeds.stall110);
        EXPECT_LT(lowest, speeds.stall110 + 1.0);  // the climb did bring it down there
        EXPECT_NEAR(aircraft.V, speeds.stall110, 1.0);
    } else {
        // The same climb in the direct law falls through it.
        EXPECT_LT(lowest, speeds.stall110);
    }
}

INSTANTIATE_TEST_SUITE_P(Laws, DeceleratingClimb,
                         ::testing::Values(ClimbCase{kFccNormal, 8.0}, ClimbCase{kFccNormal, 10.0},
                                           ClimbCase{kFccNormal, 16.0}, ClimbCase{kFccDirect, 10.0}));

struct PullCase {
    double deceleration;
    bool radioAltitudeLost;  // only the 50 and 10 ft logic goes with it
};

void PrintTo(const PullCase& c, std::ostream* os)
{
    *os << c.deceleration << " m/s^2" << (c.radioAltitudeLost ? ", radio altitude lost" : "");
}

class DeceleratingPull : public Loop, public ::testing::WithParamInterface<PullCase> {};

// The stick held back while the thrust cannot keep the speed: the thrust
// gives the deceleration under test until the speed nears the protection,
// then stays where it is. However firm the deceleration, the protection
// lowers the nose before the speed goes through 1.1 x stall speed.
TEST_P(DeceleratingPull, AlphaProtectionHoldsOnePointOneStallSpeed)
{
    const double deceleration = GetParam().deceleration;
    radioAltitudeLost = GetParam().radioAltitudeLost;
    rig.SetMaximumSpeed(250.0f);
    FccInputs in = PoweredInputs(kFccNormal);
    Fly(in, 1.0);
    FccAlphaSpeeds speeds;
    fcc.GetAlphaSpeeds(speeds);
    const double stall110 = speeds.stall110;
    ASSERT_GT(stall110, 50.0);
    // Far enough above it that the attitude has settled before the speed is
    // within any trend lead of it.
    aircraft.V = stall110 + 45.0 + 10.0 * deceleration;
    aircraft.theta = aircraft.gamma + aircraft.OneGAlpha();
    aircraft.speedHeld = false;
    auto holdingThrust = [&](double vDot) { return vDot + kG * std::sin(aircraft.gamma * kDegToRad); };
    for (int i = 0; i < 250 && !HasFatalFailure(); ++i) {
        aircraft.thrustAcceleration = holdingThrust(0.0);
        Fly(in, kDt);
    }
    in.stickPitch = 16.0;
    int steps = 0;
    for (; steps < 6000 && aircraft.V > stall110 + 42.0 && !HasFatalFailure(); ++steps) {
        aircraft.thrustAcceleration = holdingThrust(-deceleration);
        Fly(in, kDt);
    }
    ASSERT_GT(steps, 400);
    ASSERT_LT(steps, 6000);
    double lowest = aircraft.V;
    for (int i = 0; i < 8000 && !HasFatalFailure(); ++i) {
        Fly(in, kDt);
        lowest = std::min(lowest, aircraft.V);
    }
    EXPECT_GE(lowest, stall110 - 0.3);
    EXPECT_LT(aircraft.V, stall110 + 3.0);  // the pull did bring it down there
    EXPECT_EQ(fcc.GetMode(), kFccNormal);
}

INSTANTIATE_TEST_SUITE_P(Decelerations, DeceleratingPull,
                         ::testing::Values(PullCase{0.5, false}, PullCase{1.0, false}, PullCase{1.4, false},
                                           PullCase{2.0, false}, PullCase{3.0, false}, PullCase{1.4, true},
                                           PullCase{3.0, true}));

class BankHeld : public Loop, public ::testing::WithParamInterface<double> {};

// The stick held over, gently or hard, either way: the bank protection's
// rate lead stops the roll at the 67 degree limit instead of past it.
TEST_P(BankHeld, StickHeldOverStopsAtTheBankLimit)
{
    FccInputs in = PoweredInputs();
    Fly(in, 1.0);
    in.stickRoll = GetParam();
    double most = 0.0;
    for (int i = 0; i < 1500 && !HasFatalFailure(); ++i) {
        Fly(in, kDt);
        most = std::max(most, std::fabs(aircraft.phi));
    }
    EXPECT_GT(most, 60.0);  // it did roll up to the limit
    EXPECT_LT(most, 68.0);
    EXPECT_NEAR(aircraft.phi, GetParam() > 0.0 ? 67.0 : -67.0, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Sticks, BankHeld, ::testing::Values(10.0, 20.0, 50.0, -10.0, -50.0));

struct ChangeCase {
    const char* name;
    FccInputs before;
    FccInputs after;
};

void PrintTo(const ChangeCase& c, std::ostream* os)
{
    *os << c.name;
}

FccInputs Flown(int law, bool autopilot)
{
    FccInputs in = PoweredInputs(law);
    in.stickPitch = 2.0;
    in.stickRoll = 3.0;
    in.pedal = -6.0;
    in.autopilotEngaged = autopilot;
    in.autopilotPitch = -1.0;
    in.autopilotRoll = 8.0;
    in.autopilotYaw = 2.0;
    in.autopilotMaxPitch = 10.0;
    in.autopilotMinPitch = -10.0;
    return in;
}

class LawChange : public Loop, public ::testing::WithParamInterface<ChangeCase> {};

// Across a law change or an autopilot engagement or disconnection each
// surface command carries on from its own last value and moves to the new
// law's over the fade, with no kick in any axis.
TEST_P(LawChange, EveryAxisFadesFromItsOwnLastCommand)
{
    const std::size_t fields[] = {FccSideRecord::kPitchCommand, FccSideRecord::kRollCommand,
                                  FccSideRecord::kYawCommand};
    const char* const axes[] = {"pitch", "roll", "yaw"};
    auto commands = [&] {
        std::array<double, 3> c{};
        for (int a = 0; a < 3; ++a)
            c[a] = rig.SideDouble(0, fields[a]);
        return c;
    };
    Fly(GetParam().before, 3.0);
    auto last = commands();
    // The axes differ, so a fade from another axis's value shows.
    ASSERT_GT(std::fabs(last[2] - last[1]), 2.0);
    ASSERT_GT(std::fabs(last[2] - last[0]), 2.0);
    for (int i = 0; i < 75 && !HasFatalFailure(); ++i) {
        Fly(GetParam().after, kDt);
        const auto now = commands();
        for (int a = 0; a < 3; ++a) {
            if (i == 0) {
                EXPECT_NEAR(now[a], last[a], 1e-6) << axes[a];
            }
            EXPECT_LT(std::fabs(now[a] - last[a]), 0.6) << axes[a] << " cycle " << i;
        }
        last = now;
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, LawChange,
                         ::testing::Values(ChangeCase{"NormalToDirect", Flown(kFccNormal, false), Flown(kFccDirect, false)},
                                           ChangeCase{"NormalToAlternate", Flown(kFccNormal, false), Flown(kFccAlternate, false)},
                                           ChangeCase{"DirectToNormal", Flown(kFccDirect, false), Flown(kFccNormal, false)},
                                           ChangeCase{"AutopilotEngaged", Flown(kFccNormal, false), Flown(kFccNormal, true)},
                                           ChangeCase{"AutopilotDisconnected", Flown(kFccNormal, true), Flown(kFccNormal, false)}),
                         [](const auto& info) { return std::string(info.param.name); });

class HandsOffOverspeed : public Loop, public ::testing::WithParamInterface<double> {};

// Hands off with more thrust than the speed can take: the overspeed
// protection raises the nose and holds the overshoot past the maximum speed
// to a few knots.
TEST_P(HandsOffOverspeed, OvershootStaysSmall)
{
    const double maximum = 170.0;
    rig.SetMaximumSpeed(static_cast<float>(maximum));
    aircraft.V = maximum - 15.0;
    aircraft.theta = aircraft.OneGAlpha();
    FccInputs in = PoweredInputs(kFccNormal);
    Fly(in, 2.0);
    aircraft.speedHeld = false;
    aircraft.thrustAcceleration = GetParam();
    double highest = aircraft.V;
    for (int i = 0; i < 6000 && !HasFatalFailure(); ++i) {
        Fly(in, kDt);
        highest = std::max(highest, aircraft.V);
    }
    EXPECT_GT(highest, maximum);  // it did get there
    EXPECT_LT(highest - maximum, 6.0 * kMetresPerSecondPerKnot);
    EXPECT_NEAR(aircraft.V, maximum, 0.5);  // and it settles there
}

INSTANTIATE_TEST_SUITE_P(Thrusts, HandsOffOverspeed, ::testing::Values(0.25, 0.5, 1.0, 1.5));

} // namespace
