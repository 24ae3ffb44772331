#include "foundation/CAtmosphere.h"

#include "foundation/ConfigControl.h"
#include "foundation/Limit.h"

#include <cmath>

namespace {

// The standard gravity of this model (not 9.80665).
const double kGravity = 9.8065;

} // namespace

CAtmosphere::CAtmosphere(int /*flag*/)
    : CGas(0)
{
    // A non-zero flag is never passed; it gets the standard atmosphere as well.
    SetStandardConstants();
    SetDerivedConstants();
    ComputeStandard(0.0, 0.0);
}

CAtmosphere::CAtmosphere(const AtmosphereConstants* constants)
    : CGas(constants ? constants->gamma : 1.4, constants ? constants->gasConstant : 287.05)
{
    SetStandardConstants();
    if (constants) {
        p0_ = constants->seaLevelPressure;
        rho0_ = constants->seaLevelDensity;
        t0_ = constants->seaLevelTemperature;
        lapseRate_ = constants->lapseRate;
        a0_ = constants->seaLevelSpeedOfSound;
        tropopauseTemperature_ = constants->tropopauseTemperature;
        tropopauseAltitude_ = constants->tropopauseAltitude;
        tropopausePressure_ = constants->tropopausePressure;
        currentSeaLevelPressure_ = p0_;
        currentSeaLevelTemperature_ = t0_;
    }
    SetDerivedConstants();
    ComputeStandard(0.0, 0.0);
}

CAtmosphere::~CAtmosphere() = default;

void CAtmosphere::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, nullptr, {"%Z% CAtmosphere QN2011:001 CAtmosphere.h $Revision: 1.1 $",
                                        "%Z% CAtmosphere QN2011:002 CAtmosphere.cpp $Revision: 1.2 $",
                                        "%Z% AirData QN2011:003 CAtmosphere.cpp $Revision: 1.3 $",
                                        "%Z% AirSpeeds QN2011:004 CAtmosphere.cpp $Revision: 1.4 $",
                                        "%Z% PitotPressure QN2011:005 CAtmosphere.cpp $Revision: 1.5 $",
                                        "%Z% PressureAltitude QN2011:006 CAtmosphere.cpp $Revision: 1.6 $",
                                        "%Z% Temperature QN2011:007 CAtmosphere.cpp $Revision: 1.7 $",
                                        "%Z% PitotStatic QN2011:008 CAtmosphere.cpp $Revision: 1.8 $",
                                        "%Z% SeaLevel QN2011:009 CAtmosphere.cpp $Revision: 1.9 $"});
}

void CAtmosphere::SetStandardConstants()
{
    p0_ = 101325.0;
    rho0_ = 1.225;
    t0_ = 288.15;
    lapseRate_ = -0.0065;
    a0_ = 340.29;
    tropopauseTemperature_ = 216.65;
    tropopauseAltitude_ = 11000.0;
    tropopausePressure_ = 22631.7;
    currentSeaLevelPressure_ = p0_;
    currentSeaLevelTemperature_ = t0_;
}

void CAtmosphere::SetDerivedConstants()
{
    n_ = -gasConstant_ * lapseRate_ / kGravity;
    c_ = t0_ / lapseRate_;
    h_ = gasConstant_ * tropopauseTemperature_ / kGravity;
    invN_ = 1.0 / n_;
    invH_ = 1.0 / h_;
    gOverGm1D_ = gamma_ / (gamma_ - 1.0);
    gm1Over2gD_ = (gamma_ - 1.0) / (2.0 * gamma_);
    gp1Over2_ = (gamma_ + 1.0) / 2.0;
    twoGOverGp1_ = 2.0 * gamma_ / (gamma_ + 1.0);
    gm1OverGp1_ = (gamma_ - 1.0) / (gamma_ + 1.0);
    invOneMinusG_ = 1.0 / (1.0 - gamma_);
    gm1OverG_ = (gamma_ - 1.0) / gamma_;
    twoGOverGm1_ = 2.0 * gamma_ / (gamma_ - 1.0);
    k_ = p0_ / rho0_ * twoGOverGm1_;
}

double CAtmosphere::TemperatureAtAltitude(double altitude) const
{
    if (altitude < tropopauseAltitude_)
        return t0_ + lapseRate_ * altitude;
    return tropopauseTemperature_;
}

double CAtmosphere::PressureAtAltitude(double altitude) const
{
    if (altitude < tropopauseAltitude_) {
        double base = 1.0 + altitude / c_;
        if (base <= 0.0)
            return 0.0;
        return p0_ * std::pow(base, invN_);
    }
    // The stored tropopause pressure is kept, so the profile steps by about 0.5 Pa there.
    return tropopausePressure_ * std::exp((tropopauseAltitude_ - altitude) * invH_);
}

double CAtmosphere::PressureAltitude(double pressure) const
{
    if (pressure <= 0.0)
        return -1.0;
    if (pressure > tropopausePressure_)
        return c_ * (std::pow(pressure / p0_, n_) - 1.0);
    double ratio = pressure / tropopausePressure_;
    double logRatio = ratio < 1.0 ? std::log(ratio) : 0.0;
    return tropopauseAltitude_ - h_ * logRatio;
}

double CAtmosphere::SupersonicImpactPressure(double mach, double staticPressure) const
{
    double m2 = mach * mach;
    double behindShock = twoGOverGp1_ * m2 - gm1OverGp1_;
    // Below about Mach 0.38 the bracket turns negative and the formula has no meaning.
    if (behindShock <= 0.0)
        return -1.0;
    return staticPressure * (std::pow(gp1Over2_ * m2, gOverGm1D_) * std::pow(behindShock, invOneMinusG_) - 1.0);
}

double CAtmosphere::ImpactPressureFromCas(double cas) const
{
    if (cas < a0_)
        return ImpactPressure(cas, p0_, rho0_);
    return SupersonicImpactPressure(cas / a0_, p0_);
}

double CAtmosphere::CasFromImpactPressure(double impactPressure) const
{
    if (impactPressure < 0.0)
        return -1.0;
    double bracket = std::pow(impactPressure / p0_ + 1.0, gm1OverG_) - 1.0;
    if (!(bracket > 0.0))
        return -1.0;
    return std::sqrt(k_ * bracket);
}

double CAtmosphere::MachFromPressures(double staticPressure, double impactPressure) const
{
    if (staticPressure <= 0.0)
        return -1.0;
    if (impactPressure <= 0.0)
        return 0.0;
    double radicand = 2.0 / (gamma_ - 1.0) * (std::pow(impactPressure / staticPressure + 1.0, gm1OverG_) - 1.0);
    if (!(radicand > 0.0))
        return -1.0;
    return std::sqrt(radicand);
}

double CAtmosphere::StaticFromTotalTemperature(double totalTemperature, double mach) const
{
    if (totalTemperature <= 0.0)
        return -1.0;
    return totalTemperature / (1.0 + (gamma_ - 1.0) / 2.0 * mach * mach);
}

double CAtmosphere::TotalTemperature(double staticTemperature, double mach, double recovery) const
{
    if (staticTemperature <= 0.0)
        return -1.0;
    return staticTemperature * (1.0 + (gamma_ - 1.0) / 2.0 * mach * mach * recovery);
}

double CAtmosphere::SubsonicSpeedFromImpactPressure(double impactPressure, double pressure, double density) const
{
    double ratio = impactPressure / (pressure + 1e-10) + 1.0;
    // A reading below zero (total under static pressure) has no speed.
    if (ratio < 1.0)
        return -1.0;
    double radicand = pressure / (density + 1e-10) * twoGOverGm1_ * (std::pow(ratio, gm1OverG_) - 1.0);
    if (!(radicand >= 0.0))
        return -1.0;
    return std::sqrt(radicand);
}

double CAtmosphere::SpeedFromImpactPressure(double impactPressure, double pressure, double density,
                                            double speedOfSound) const
{
    double atMachOne = SupersonicImpactPressure(1.0, pressure);
    if (impactPressure <= atMachOne)
        return SubsonicSpeedFromImpactPressure(impactPressure, pressure, density);
    double mach = 1.0;
    double computed = 0.0;
    int count = 0;
    while (std::fabs(impactPressure - computed) > 5.0 && count < 10000) {
        computed = SupersonicImpactPressure(mach, pressure);
        mach += LimitValue((impactPressure - computed) * 1e-6, 0.02, -0.02);
        ++count;
    }
    return mach * speedOfSound;
}

double CAtmosphere::TasFromCas(double cas, double altitude) const
{
    double p = PressureAtAltitude(altitude);
    double t = TemperatureAtAltitude(altitude);
    double rho = Density(t, p);
    double a = SpeedOfSound(t);
    return SpeedFromImpactPressure(ImpactPressureFromCas(cas), p, rho, a);
}

double CAtmosphere::TasFromMach(double mach, double altitude) const
{
    return mach * SpeedOfSound(TemperatureAtAltitude(altitude));
}

double CAtmosphere::MachFromTas(double tas, double altitude) const
{
    double a = SpeedOfSound(TemperatureAtAltitude(altitude));
    if (!(a > 0.0))
        return 0.0;
    return tas / a;
}

double CAtmosphere::CasFromTas(double tas, double altitude) const
{
    double p = PressureAtAltitude(altitude);
    double t = TemperatureAtAltitude(altitude);
    double rho = Density(t, p);
    return CasFromImpactPressure(ImpactPressure(tas, p, rho));
}

double CAtmosphere::CasFromMach(double mach, double altitude) const
{
    return CasFromTas(TasFromMach(mach, altitude), altitude);
}

double CAtmosphere::TasFromTotalPressure(double totalPressure, double altitude) const
{
    return TasFromImpactPressure(totalPressure - PressureAtAltitude(altitude), altitude);
}

double CAtmosphere::TasFromImpactPressure(double impactPressure, double altitude) const
{
    double p = PressureAtAltitude(altitude);
    double t = TemperatureAtAltitude(altitude);
    double rho = Density(t, p);
    double a = SpeedOfSound(t);
    return SpeedFromImpactPressure(impactPressure, p, rho, a);
}

double CAtmosphere::SpeedFromTotalPressure(double totalPressure, double altitude) const
{
    double p = PressureAtAltitude(altitude);
    if (totalPressure < p)
        return -1.0;
    double rho = Density(TemperatureAtAltitude(altitude), p);
    if (!(rho > 0.0))
        return -1.0;
    return std::sqrt(2.0 * (totalPressure - p) / rho);
}

double CAtmosphere::SpeedFromDynamicPressure(double dynamicPressure, double altitude) const
{
    if (dynamicPressure < 0.0)
        return -1.0;
    double rho = Density(TemperatureAtAltitude(altitude), PressureAtAltitude(altitude));
    if (!(rho > 0.0))
        return -1.0;
    return std::sqrt(2.0 * dynamicPressure / rho);
}

void CAtmosphere::ComputeAirData(double altitude, double trueAirspeed)
{
    pressureAltitude_ = PressureAltitude(PressureAtAltitude(altitude)) + PressureAltitude(currentSeaLevelPressure_);
    staticPressure_ = PressureAtAltitude(pressureAltitude_);
    staticTemperature_ = TemperatureAtAltitude(pressureAltitude_) - (t0_ - currentSeaLevelTemperature_);
    CompleteAirData(trueAirspeed);
}

void CAtmosphere::ComputeStandard(double altitude, double trueAirspeed)
{
    staticPressure_ = PressureAtAltitude(altitude);
    pressureAltitude_ = PressureAltitude(staticPressure_);
    staticTemperature_ = TemperatureAtAltitude(pressureAltitude_);
    CompleteAirData(trueAirspeed);
}

void CAtmosphere::CompleteAirData(double trueAirspeed)
{
    trueAirspeed_ = trueAirspeed;
    density_ = DensityOfState();
    densityRatio_ = density_ / rho0_;
    speedOfSound_ = SpeedOfSound(staticTemperature_);
    mach_ = speedOfSound_ > 0.0 ? trueAirspeed / speedOfSound_ : 0.0;

    if (mach_ > 1.0)
        impactPressure_ = SupersonicImpactPressure(mach_, staticPressure_);
    else
        impactPressure_ = ImpactPressure(trueAirspeed, staticPressure_, density_);
    totalPressure_ = staticPressure_ + impactPressure_;
    totalTemperature_ = TotalTemperature(staticTemperature_, mach_, 1.0);

    if (mach_ > 1.0)
        calibratedAirspeed_ = SpeedFromImpactPressure(impactPressure_, p0_, rho0_, a0_);
    else
        calibratedAirspeed_ = SubsonicSpeedFromImpactPressure(impactPressure_, p0_, rho0_);

    // An invalid state (density -1) has no equivalent airspeed.
    equivalentAirspeed_ = densityRatio_ > 0.0 ? std::sqrt(densityRatio_) * trueAirspeed : 0.0;
    dynamicPressure_ = 0.5 * rho0_ * equivalentAirspeed_ * equivalentAirspeed_;

    airData_.impactPressure = impactPressure_;
    airData_.staticPressure = staticPressure_;
    airData_.totalPressure = totalPressure_;
    airData_.trueAirspeed = trueAirspeed_;
    airData_.calibratedAirspeed = calibratedAirspeed_;
    airData_.equivalentAirspeed = equivalentAirspeed_;
    airData_.staticAirTemperature = staticTemperature_;
    airData_.totalAirTemperature = totalTemperature_;
    airData_.density = density_;
    airData_.speedOfSound = speedOfSound_;
    airData_.mach = mach_;
    airData_.densityRatio = densityRatio_;
    airData_.dynamicPressure = dynamicPressure_;
    airData_.pressureAltitude = pressureAltitude_;
    airData_.staticAirTemperatureC = staticTemperature_ - 273.15;
}

void CAtmosphere::GetAirData(double altitude, double trueAirspeed, AirDataRecord* out)
{
    UpdateAirData(altitude, trueAirspeed);
    CopyAirData(out);
}

void CAtmosphere::UpdateAirData(double altitude, double trueAirspeed)
{
    ComputeAirData(Limit(-1000.0, altitude, 15000.0), Limit(0.0, trueAirspeed, 700.0));
}

const AirDataRecord& CAtmosphere::UpdateStandard(double altitude, double trueAirspeed)
{
    ComputeStandard(altitude, trueAirspeed);
    return airData_;
}

void CAtmosphere::CopyAirData(AirDataRecord* out) const
{
    if (out)
        *out = airData_;
}

void CAtmosphere::SetSeaLevelConditions(double pressure, double temperature)
{
    currentSeaLevelPressure_ = Limit(95000.0, pressure, 105000.0);
    currentSeaLevelTemperature_ = Limit(233.15, temperature, 313.15);
}

void CAtmosphere::SetStandardSeaLevel(double pressure, double temperature)
{
    p0_ = Limit(95000.0, pressure, 105000.0);
    t0_ = Limit(233.15, temperature, 313.15);
}

void CAtmosphere::ProcessPitotStatic(double staticPressure, double totalPressure, double totalTemperature)
{
    double pressureAltitude = PressureAltitude(staticPressure);
    double q = totalPressure - staticPressure;
    if (q < 0.0)
        q = 0.0;
    double mach = MachFromPressures(staticPressure, q);
    pitotStatic_.calibratedAirspeed = CasFromImpactPressure(q);
    pitotStatic_.trueAirspeed = TasFromImpactPressure(q, pressureAltitude);
    pitotStatic_.staticTemperature = StaticFromTotalTemperature(totalTemperature, mach);
    pitotStatic_.mach = mach;
    pitotStatic_.pressureAltitude = pressureAltitude;
}

void CAtmosphere::GetPitotStaticData(PitotStaticRecord* out) const
{
    if (out)
        *out = pitotStatic_;
}
