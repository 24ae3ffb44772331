// International Standard Atmosphere and the air-data conversions built on it.
// SI throughout: m, m/s, Pa, K, kg/m3; altitudes are geopotential metres.
#pragma once

#include "foundation/CGas.h"

struct AirDataRecord {
    double impactPressure;
    double staticPressure;
    double totalPressure;
    double trueAirspeed;
    double calibratedAirspeed;
    double equivalentAirspeed;
    double staticAirTemperature;
    double totalAirTemperature;
    double density;
    double speedOfSound;
    double mach;
    double densityRatio;
    double dynamicPressure;
    double pressureAltitude;
    double staticAirTemperatureC;
};

// Only true and calibrated airspeed, static temperature, Mach and pressure altitude are written.
struct PitotStaticRecord {
    double impactPressure;
    double staticPressure;
    double totalPressure;
    double trueAirspeed;
    double calibratedAirspeed;
    double equivalentAirspeed;
    double staticTemperature;
    double totalTemperature;
    double mach;
    double pressureAltitude;
};

struct AtmosphereConstants {
    double gamma;
    double seaLevelPressure;
    double seaLevelDensity;
    double seaLevelTemperature;
    double gasConstant;
    double lapseRate;
    double unused1;
    double unused2;
    double seaLevelSpeedOfSound;
    double tropopauseTemperature;
    double tropopauseAltitude;
    double tropopausePressure;
};

class CAtmosphere : public CGas {
public:
    explicit CAtmosphere(int flag = 0);
    explicit CAtmosphere(const AtmosphereConstants* constants);
    ~CAtmosphere();

    static void RegisterRevisions();

    // Altitude clamped to -1000..15000 m and speed to 0..700 m/s.
    void GetAirData(double altitude, double trueAirspeed, AirDataRecord* out);

    double TasFromCas(double cas, double altitude) const;
    double TasFromMach(double mach, double altitude) const;
    double MachFromTas(double tas, double altitude) const;
    double CasFromTas(double tas, double altitude) const;
    double CasFromMach(double mach, double altitude) const;
    double TasFromTotalPressure(double totalPressure, double altitude) const;
    double TasFromImpactPressure(double impactPressure, double altitude) const;
    double SpeedFromTotalPressure(double totalPressure, double altitude) const;
    double SpeedFromDynamicPressure(double dynamicPressure, double altitude) const;

    double TemperatureAtAltitude(double altitude) const;
    double PressureAtAltitude(double altitude) const;
    double PressureAltitude(double pressure) const;

    double ImpactPressureFromCas(double cas) const;
    double SupersonicImpactPressure(double mach, double staticPressure) const;
    double CasFromImpactPressure(double impactPressure) const;
    double MachFromPressures(double staticPressure, double impactPressure) const;
    double StaticFromTotalTemperature(double totalTemperature, double mach) const;
    double TotalTemperature(double staticTemperature, double mach, double recovery) const;

    double SubsonicSpeedFromImpactPressure(double impactPressure, double pressure, double density) const;
    // Speed whose pitot reading at (P, rho, a) is qc; iterates on Mach above Mach 1.
    double SpeedFromImpactPressure(double impactPressure, double pressure, double density,
                                   double speedOfSound) const;

    void SetSeaLevelConditions(double pressure, double temperature);
    void SetStandardSeaLevel(double pressure, double temperature);

    const AirDataRecord& UpdateStandard(double altitude, double trueAirspeed);
    void UpdateAirData(double altitude, double trueAirspeed);
    void CopyAirData(AirDataRecord* out) const;

    void ProcessPitotStatic(double staticPressure, double totalPressure, double totalTemperature);
    void GetPitotStaticData(PitotStaticRecord* out) const;

private:
    void SetStandardConstants();
    void SetDerivedConstants();
    void ComputeAirData(double altitude, double trueAirspeed);
    void ComputeStandard(double altitude, double trueAirspeed);
    // Steps 4 on, shared by both computations once pressure, temperature and altitude are known.
    void CompleteAirData(double trueAirspeed);

    AirDataRecord airData_{};
    double trueAirspeed_ = 0.0;
    double calibratedAirspeed_ = 0.0;
    double equivalentAirspeed_ = 0.0;
    double densityRatio_ = 0.0;
    double dynamicPressure_ = 0.0;
    double pressureAltitude_ = 0.0;
    double currentSeaLevelPressure_ = 0.0;
    double currentSeaLevelTemperature_ = 0.0;
    double p0_ = 0.0;
    double rho0_ = 0.0;
    double t0_ = 0.0;
    double lapseRate_ = 0.0;
    double a0_ = 0.0;
    double tropopauseTemperature_ = 0.0;
    double tropopauseAltitude_ = 0.0;
    double tropopausePressure_ = 0.0;

    // Derived constants.
    double n_ = 0.0;        // -R L / g
    double c_ = 0.0;        // T0 / L
    double h_ = 0.0;        // R T(tropopause) / g
    double invN_ = 0.0;
    double invH_ = 0.0;
    double gOverGm1D_ = 0.0;
    double gm1Over2gD_ = 0.0;
    double gp1Over2_ = 0.0;
    double twoGOverGp1_ = 0.0;
    double gm1OverGp1_ = 0.0;
    double invOneMinusG_ = 0.0;
    double gm1OverG_ = 0.0;
    double twoGOverGm1_ = 0.0;
    double k_ = 0.0;        // P0 / rho0 x 2 gamma / (gamma - 1)

    PitotStaticRecord pitotStatic_{};
};
