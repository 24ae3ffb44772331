#include "A330Rig.h"

#include <gtest/gtest.h>

namespace {

// Recorded values of the normal pitch law.
enum { kStick, kLoad, kUpper, kLower, kSelected };

struct Protections : ::testing::Test {
    A330Rig rig;
    RigSensors sensors;

    double Recorded(int i) { return rig.SideDouble(0, FccSideRecord::kPitchLawValues + 8 * i); }

    // 1.1 x stall speed of the normal law at the rig's weight and flaps.
    double Stall110()
    {
        A330Rig other;
        QNP0001_02_FlightControlComputer fcc(other.Block(), 0);
        other.Send(sensors);
        fcc.Update(0.1, PoweredInputs());
        FccAlphaSpeeds speeds;
        fcc.GetAlphaSpeeds(speeds);
        return speeds.stall110;
    }
};

TEST_F(Protections, AtOnePointOneStallSpeedTheUpperLimitIsTheAttitudeTargetLessPitch)
{
    sensors.airspeed = Stall110();
    sensors.mach = 0.3;
    QNP0001_02_FlightControlComputer fcc(rig.Block(), 0);
    FccInputs in = PoweredInputs();
    in.stickPitch = 5.0;
    for (int i = 0; i < 20; ++i) {
        rig.Send(sensors);
        fcc.Update(0.1, in);
    }
    // Steady speed: no margin, no trend, the target has not moved from 0.
    EXPECT_NEAR(Recorded(kUpper), -sensors.pitch, 1e-9);
    EXPECT_NEAR(Recorded(kSelected), -sensors.pitch, 1e-9);
    EXPECT_GT(rig.SideDouble(0, FccSideRecord::kPitchCommand), 0.0);  // nose down despite the stick
}

TEST_F(Protections, ActOnlyNearTheirSpeeds)
{
    struct Case {
        double airspeed;
        double selected;  // the demand after both limits
    };
    const Case cases[] = {
        {130.0, 1.0 * 0.2},         // far from both: the stick's own demand
        {175.0, 5.0 + 35.0 - 2.0},  // 5 m/s over the maximum speed: the lower limit raises it
    };
    for (const auto& c : cases) {
        A330Rig fresh;
        QNP0001_02_FlightControlComputer fcc(fresh.Block(), 0);
        sensors.airspeed = c.airspeed;
        sensors.mach = 0.5;
        FccInputs in = PoweredInputs();
        in.stickPitch = 1.0;
        for (int i = 0; i < 200; ++i) {
            fresh.Send(sensors);
            fcc.Update(0.1, in);
        }
        const double selected = fresh.SideDouble(0, FccSideRecord::kPitchLawValues + 8 * kSelected);
        EXPECT_NEAR(selected, c.selected, 1e-9) << c.airspeed;
        EXPECT_LT(fresh.SideDouble(0, FccSideRecord::kPitchCommand), 0.0) << c.airspeed;  // nose up
    }
}

} // namespace
