#include "foundation/CAtmosphere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double kP0 = 101325.0;

} // namespace

TEST(Gas, RelationsAndInvalidInputs)
{
    CGas air;
    EXPECT_NEAR(340.2923, air.SpeedOfSound(288.15), 1e-4);
    EXPECT_NEAR(1.225012, air.Density(288.15, kP0), 1e-6);
    EXPECT_NEAR(kP0, air.PressureFromDensity(air.Density(288.15, kP0), 288.15), 1e-6);
    EXPECT_EQ(-1.0, air.SpeedOfSound(0.0));
    EXPECT_EQ(-1.0, air.Density(0.0, kP0));
    // Two negative inputs make a positive product but are no valid gas state.
    EXPECT_EQ(-1.0, air.Density(-288.15, -kP0));
    EXPECT_EQ(-1.0, air.PressureFromDensity(-1.0, -288.15));
    EXPECT_EQ(0.0, air.ImpactPressure(0.0, kP0, 1.225));
    EXPECT_EQ(-1.0, air.ImpactPressure(100.0, -kP0, 1.225));

    CGas other(1.3, 300.0);
    EXPECT_NEAR(std::sqrt(250.0 * 390.0), other.SpeedOfSound(250.0), 1e-9);
}

TEST(Atmosphere, StandardProfile)
{
    CAtmosphere atm;
    struct Case { double h, t, p, rho; };
    const Case cases[] = {
        {0.0, 288.15, 101325.0, 1.225},
        {5000.0, 255.65, 54020.0, 0.7361},
        {11000.0, 216.65, 22632.0, 0.3639},
        {15000.0, 216.65, 12045.0, 0.1937},
    };
    for (const Case& c : cases) {
        double t = atm.TemperatureAtAltitude(c.h);
        double p = atm.PressureAtAltitude(c.h);
        EXPECT_NEAR(c.t, t, 1e-9) << c.h;
        EXPECT_NEAR(c.p, p, c.p * 5e-4) << c.h;
        EXPECT_NEAR(c.rho, atm.Density(t, p), c.rho * 5e-4) << c.h;
    }
    // The stored tropopause pressure applies from 11000 m up; just below, the lower formula.
    EXPECT_DOUBLE_EQ(22631.7, atm.PressureAtAltitude(11000.0));
    EXPECT_NEAR(22632.2, atm.PressureAtAltitude(10999.9999), 0.05);
    EXPECT_NEAR(216.65, atm.TemperatureAtAltitude(10999.9999), 1e-6);
}

TEST(Atmosphere, PressureAltitudeInvertsProfile)
{
    CAtmosphere atm;
    EXPECT_NEAR(0.0, atm.PressureAltitude(kP0), 1e-9);
    EXPECT_DOUBLE_EQ(11000.0, atm.PressureAltitude(22631.7));
    EXPECT_EQ(-1.0, atm.PressureAltitude(0.0));
    EXPECT_EQ(-1.0, atm.PressureAltitude(-100.0));
    for (double h = -1000.0; h <= 20000.0; h += 500.0)
        EXPECT_NEAR(h, atm.PressureAltitude(atm.PressureAtAltitude(h)), 1e-6) << h;
}

TEST(Atmosphere, AirDataAtSeaLevelAtRest)
{
    CAtmosphere atm;
    AirDataRecord r{};
    atm.GetAirData(0.0, 0.0, &r);
    EXPECT_NEAR(kP0, r.staticPressure, 1e-6);
    EXPECT_NEAR(288.15, r.staticAirTemperature, 1e-9);
    EXPECT_NEAR(15.0, r.staticAirTemperatureC, 1e-9);
    EXPECT_NEAR(1.225, r.density, 1e-4);
    EXPECT_NEAR(340.29, r.speedOfSound, 0.01);
    EXPECT_EQ(0.0, r.mach);
    EXPECT_EQ(0.0, r.calibratedAirspeed);
    EXPECT_EQ(0.0, r.impactPressure);
    EXPECT_NEAR(0.0, r.pressureAltitude, 1e-9);
    EXPECT_NEAR(288.15, r.totalAirTemperature, 1e-9);
}

TEST(Atmosphere, AirDataInFlight)
{
    CAtmosphere atm;
    AirDataRecord r{};
    atm.GetAirData(10000.0, 212.0, &r);
    EXPECT_NEAR(10000.0, r.pressureAltitude, 1e-6);
    EXPECT_NEAR(223.15, r.staticAirTemperature, 1e-6);
    EXPECT_NEAR(0.708, r.mach, 5e-4);
    EXPECT_NEAR(128.6, r.calibratedAirspeed, 0.05);
    EXPECT_NEAR(r.staticPressure + r.impactPressure, r.totalPressure, 1e-9);
    EXPECT_NEAR(223.15 * (1.0 + 0.2 * r.mach * r.mach), r.totalAirTemperature, 1e-9);
    EXPECT_NEAR(std::sqrt(r.densityRatio) * 212.0, r.equivalentAirspeed, 1e-9);
    // Dynamic pressure from EAS at sea-level density is the same as from TAS at the local one.
    EXPECT_NEAR(0.5 * r.density * 212.0 * 212.0, r.dynamicPressure, 1e-6);
}

TEST(Atmosphere, AirDataClampsAltitudeAndSpeed)
{
    CAtmosphere atm;
    AirDataRecord clamped{}, limit{};
    atm.GetAirData(20000.0, 800.0, &clamped);
    atm.GetAirData(15000.0, 700.0, &limit);
    EXPECT_NEAR(15000.0, clamped.pressureAltitude, 1e-6);
    EXPECT_EQ(700.0, clamped.trueAirspeed);
    EXPECT_GT(clamped.mach, 1.0);
    EXPECT_EQ(limit.calibratedAirspeed, clamped.calibratedAirspeed);
    EXPECT_EQ(limit.impactPressure, clamped.impactPressure);
    EXPECT_EQ(atm.SupersonicImpactPressure(clamped.mach, clamped.staticPressure), clamped.impactPressure);

    atm.GetAirData(-5000.0, -50.0, &clamped);
    EXPECT_NEAR(-1000.0, clamped.pressureAltitude, 1e-6);
    EXPECT_EQ(0.0, clamped.trueAirspeed);

    atm.GetAirData(std::numeric_limits<double>::quiet_NaN(), 100.0, &clamped);
    EXPECT_TRUE(std::isfinite(clamped.calibratedAirspeed));
}

TEST(Atmosphere, TasFromCasWorkedFigure)
{
    CAtmosphere atm;
    double tas = atm.TasFromCas(128.6, 10000.0);
    EXPECT_NEAR(212.0, tas, 0.05);
    EXPECT_NEAR(0.708, atm.MachFromTas(tas, 10000.0), 5e-4);
    // Sea-level density from P0 and T0 is 1.225012, a hair off the stored 1.225.
    EXPECT_NEAR(128.6, atm.TasFromCas(128.6, 0.0), 1e-3);
}

TEST(Atmosphere, SubsonicRoundTrips)
{
    CAtmosphere atm;
    const double altitudes[] = {-1000.0, 0.0, 3000.0, 10000.0, 12000.0, 15000.0};
    const double machs[] = {0.1, 0.3, 0.5, 0.78, 0.86};
    for (double h : altitudes) {
        for (double m : machs) {
            double cas = atm.CasFromMach(m, h);
            double tas = atm.TasFromCas(cas, h);
            EXPECT_NEAR(m, atm.MachFromTas(tas, h), 1e-7) << h << " " << m;
            EXPECT_NEAR(atm.TasFromMach(m, h), tas, 1e-5) << h << " " << m;
            EXPECT_NEAR(cas, atm.CasFromTas(tas, h), 1e-5) << h << " " << m;
        }
    }
    // Pitot readings back to speed.
    double p = atm.PressureAtAltitude(5000.0);
    double rho = atm.Density(atm.TemperatureAtAltitude(5000.0), p);
    double qc = atm.ImpactPressure(150.0, p, rho);
    EXPECT_NEAR(150.0, atm.TasFromImpactPressure(qc, 5000.0), 1e-6);
    EXPECT_NEAR(150.0, atm.TasFromTotalPressure(p + qc, 5000.0), 1e-6);
    EXPECT_NEAR(150.0 / atm.SpeedOfSound(255.65), atm.MachFromPressures(p, qc), 1e-9);
}

TEST(Atmosphere, SupersonicBranch)
{
    CAtmosphere atm;
    // From a0 up the CAS pitot reading comes from the Rayleigh formula.
    EXPECT_EQ(atm.SupersonicImpactPressure(400.0 / 340.29, kP0), atm.ImpactPressureFromCas(400.0));
    EXPECT_EQ(atm.ImpactPressure(340.0, kP0, 1.225), atm.ImpactPressureFromCas(340.0));
    // Both formulas agree at Mach 1.
    EXPECT_NEAR(atm.ImpactPressure(340.29, kP0, 1.225), atm.SupersonicImpactPressure(1.0, kP0), 5.0);

    // At sea level a CAS is its own TAS, on either side of Mach 1.
    const double speeds[] = {340.29, 400.0, 500.0, 700.0, 1000.0};
    for (double cas : speeds)
        EXPECT_NEAR(cas, atm.TasFromCas(cas, 0.0), 0.5) << cas;

    // The iteration reaches the reading to within its 5 Pa tolerance.
    double qc = atm.ImpactPressureFromCas(500.0);
    double p = atm.PressureAtAltitude(8000.0);
    double a = atm.SpeedOfSound(atm.TemperatureAtAltitude(8000.0));
    double tas = atm.TasFromCas(500.0, 8000.0);
    EXPECT_GT(tas / a, 1.0);
    EXPECT_NEAR(qc, atm.SupersonicImpactPressure(tas / a, p), 10.0);

    // A supersonic air-data CAS is the one TasFromCas maps back to the same speed.
    AirDataRecord r{};
    atm.GetAirData(-1000.0, 700.0, &r);
    EXPECT_GT(r.calibratedAirspeed, 340.29);
    EXPECT_NEAR(700.0, atm.TasFromCas(r.calibratedAirspeed, -1000.0), 0.5);
}

TEST(Atmosphere, IterationAlwaysEnds)
{
    CAtmosphere atm;
    // Far beyond what 10000 steps of 0.02 Mach can reach: ends with the Mach reached.
    double tas = atm.TasFromCas(1e6, 0.0);
    EXPECT_TRUE(std::isfinite(tas));
    EXPECT_NEAR(201.0 * 340.2923, tas, 1.0);
    double nan = std::numeric_limits<double>::quiet_NaN();
    // A NaN reading never compares as converged or unconverged; the loop must still stop.
    EXPECT_TRUE(std::isfinite(atm.SpeedFromImpactPressure(nan, kP0, 1.225, 340.29)));
}

TEST(Atmosphere, InvalidInputsGiveMinusOneNotNaN)
{
    CAtmosphere atm;
    EXPECT_EQ(-1.0, atm.CasFromTas(0.0, 3000.0));
    EXPECT_EQ(-1.0, atm.CasFromImpactPressure(0.0));
    EXPECT_EQ(-1.0, atm.CasFromImpactPressure(-10.0));
    EXPECT_EQ(-1.0, atm.MachFromPressures(0.0, 100.0));
    EXPECT_EQ(0.0, atm.MachFromPressures(kP0, 0.0));
    EXPECT_EQ(-1.0, atm.StaticFromTotalTemperature(0.0, 0.5));
    EXPECT_EQ(-1.0, atm.TotalTemperature(-1.0, 0.5, 1.0));
    EXPECT_EQ(-1.0, atm.SpeedFromTotalPressure(1000.0, 0.0));
    EXPECT_EQ(-1.0, atm.SpeedFromDynamicPressure(-1.0, 0.0));
    // Total pressure below static: a negative reading has no speed.
    EXPECT_EQ(-1.0, atm.TasFromTotalPressure(atm.PressureAtAltitude(2000.0) - 500.0, 2000.0));
    EXPECT_EQ(-1.0, atm.TasFromImpactPressure(-500.0, 2000.0));
    EXPECT_EQ(-1.0, atm.SubsonicSpeedFromImpactPressure(-2.0 * kP0, kP0, 1.225));
    // Below about Mach 0.38 the Rayleigh formula has no meaning.
    EXPECT_EQ(-1.0, atm.SupersonicImpactPressure(0.2, kP0));
}

TEST(Atmosphere, SpeedHelpersAndTemperatures)
{
    CAtmosphere atm;
    EXPECT_NEAR(295.07, atm.SpeedOfSound(atm.TemperatureAtAltitude(12000.0)), 0.01);
    EXPECT_NEAR(250.0 / 295.068, atm.MachFromTas(250.0, 12000.0), 1e-5);
    EXPECT_NEAR(0.8 * 295.068, atm.TasFromMach(0.8, 13000.0), 1e-2);
    double rho = atm.Density(atm.TemperatureAtAltitude(3000.0), atm.PressureAtAltitude(3000.0));
    EXPECT_NEAR(100.0, atm.SpeedFromDynamicPressure(0.5 * rho * 100.0 * 100.0, 3000.0), 1e-9);
    EXPECT_NEAR(std::sqrt(2.0 * 800.0 / rho), atm.SpeedFromTotalPressure(atm.PressureAtAltitude(3000.0) + 800.0, 3000.0),
                1e-9);
    double tat = atm.TotalTemperature(220.0, 0.8, 1.0);
    EXPECT_NEAR(220.0 * 1.128, tat, 1e-9);
    EXPECT_NEAR(220.0, atm.StaticFromTotalTemperature(tat, 0.8), 1e-9);
}

TEST(Atmosphere, PitotStaticProcessing)
{
    CAtmosphere atm;
    double ps = atm.PressureAtAltitude(5000.0);
    double rho = atm.Density(255.65, ps);
    double qc = atm.ImpactPressure(150.0, ps, rho);
    double mach = 150.0 / atm.SpeedOfSound(255.65);
    atm.ProcessPitotStatic(ps, ps + qc, atm.TotalTemperature(255.65, mach, 1.0));
    PitotStaticRecord r{};
    atm.GetPitotStaticData(&r);
    EXPECT_NEAR(5000.0, r.pressureAltitude, 1e-6);
    EXPECT_NEAR(150.0, r.trueAirspeed, 1e-6);
    EXPECT_NEAR(atm.CasFromTas(150.0, 5000.0), r.calibratedAirspeed, 1e-6);
    EXPECT_NEAR(mach, r.mach, 1e-9);
    EXPECT_NEAR(255.65, r.staticTemperature, 1e-6);
    EXPECT_EQ(0.0, r.impactPressure);

    // Total below static counts as no reading.
    atm.ProcessPitotStatic(ps, ps - 100.0, 255.65);
    atm.GetPitotStaticData(&r);
    EXPECT_EQ(0.0, r.mach);
    EXPECT_EQ(0.0, r.trueAirspeed);
    EXPECT_EQ(-1.0, r.calibratedAirspeed);
}

TEST(Atmosphere, SeaLevelConditionsAndConstants)
{
    CAtmosphere atm;
    atm.SetSeaLevelConditions(90000.0, 320.0); // clamped to 95000 Pa, 313.15 K
    AirDataRecord r{};
    atm.GetAirData(0.0, 0.0, &r);
    double offset = atm.PressureAltitude(95000.0);
    EXPECT_NEAR(offset, r.pressureAltitude, 1e-6);
    EXPECT_NEAR(atm.TemperatureAtAltitude(offset) + 25.0, r.staticAirTemperature, 1e-9);

    // The standard computation ignores the day's conditions and clamps nothing.
    const AirDataRecord& s = atm.UpdateStandard(20000.0, 0.0);
    EXPECT_NEAR(20000.0, s.pressureAltitude, 1e-6);
    EXPECT_NEAR(216.65, s.staticAirTemperature, 1e-9);
    AirDataRecord copy{};
    atm.CopyAirData(&copy);
    EXPECT_EQ(s.staticPressure, copy.staticPressure);

    AtmosphereConstants c{1.4, 100000.0, 1.2, 288.15, 287.05, -0.0065, 0, 0, 340.29, 216.65, 11000.0, 22631.7};
    CAtmosphere custom(&c);
    EXPECT_NEAR(100000.0, custom.PressureAtAltitude(0.0), 1e-9);
    EXPECT_NEAR(100000.0 * std::pow(255.65 / 288.15, 5.25585), custom.PressureAtAltitude(5000.0), 1.0);
    CAtmosphere fallback(static_cast<const AtmosphereConstants*>(nullptr));
    EXPECT_NEAR(kP0, fallback.PressureAtAltitude(0.0), 1e-9);
}
