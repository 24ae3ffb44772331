// Ideal-gas constants and the state relations of air.
#pragma once

class CGas {
public:
    // Every user passes 0: air, gamma 1.4 and R 287.05.
    explicit CGas(int flag = 0);
    CGas(double gamma, double gasConstant);

    static void RegisterRevisions();

    // sqrt(gamma R T); -1 when T <= 0.
    double SpeedOfSound(double temperature) const;
    // P / (R T); -1 for a non-positive temperature or pressure.
    double Density(double temperature, double pressure) const;
    // rho R T; -1 for a non-positive density or temperature.
    double PressureFromDensity(double density, double temperature) const;
    // Density of the current gas state (its static temperature and pressure).
    double DensityOfState() const;
    // Subsonic pitot reading of speed v at static pressure P and density rho.
    double ImpactPressure(double speed, double pressure, double density) const;
    // Mach times speed of sound of the current gas state.
    double GasSpeed() const;

protected:
    void SetDerivedGasValues();

    double gamma_ = 1.4;
    double gasConstant_ = 287.05;

    // Gas state, filled by the air-data computation.
    double impactPressure_ = 0.0;
    double staticPressure_ = 0.0;
    double totalPressure_ = 0.0;
    double density_ = 0.0;
    double staticTemperature_ = 0.0;
    double totalTemperature_ = 0.0;
    double speedOfSound_ = 0.0;
    double mach_ = 0.0;

    double gammaR_ = 0.0;
    double gm1Over2g_ = 0.0;  // (gamma - 1) / (2 gamma)
    double gOverGm1_ = 0.0;   // gamma / (gamma - 1)
};
