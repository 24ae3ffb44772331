#include "foundation/CGas.h"

#include "foundation/ConfigControl.h"

#include <cmath>

CGas::CGas(int /*flag*/)
{
    RegisterRevisions();
    SetDerivedGasValues();
}

CGas::CGas(double gamma, double gasConstant)
    : gamma_(gamma), gasConstant_(gasConstant)
{
    RegisterRevisions();
    SetDerivedGasValues();
}

void CGas::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, "Gas Class ", {"%Z% CGas QN2010:002 CGas.cpp $Revision: 1.1 $",
                                             "%Z% GasDensity QN2010:003 CGas.cpp $Revision: 1.1 $",
                                             "%Z% GasPressure QN2010:004 CGas.cpp $Revision: 1.1 $",
                                             "%Z% GasSpeed QN2010:005 CGas.cpp $Revision: 1.1 $",
                                             "%Z% CGas QN2010:006 CGas.h $Revision: 1.1 $",
                                             "%Z% GasState QN2010:007 CGas.h $Revision: 1.1 $",
                                             "%Z% GasConstants QN2010:008 CGas.h $Revision: 1.1 $"});
}

void CGas::SetDerivedGasValues()
{
    gammaR_ = gamma_ * gasConstant_;
    gm1Over2g_ = (gamma_ - 1.0) / (2.0 * gamma_);
    gOverGm1_ = gamma_ / (gamma_ - 1.0);
}

double CGas::SpeedOfSound(double temperature) const
{
    if (temperature <= 0.0)
        return -1.0;
    return std::sqrt(temperature * gammaR_);
}

// Each argument is checked on its own: two negative inputs must not pass as a valid product.
double CGas::Density(double temperature, double pressure) const
{
    if (!(temperature > 0.0) || !(pressure > 0.0))
        return -1.0;
    return pressure / (temperature * gasConstant_);
}

double CGas::PressureFromDensity(double density, double temperature) const
{
    if (!(density > 0.0) || !(temperature > 0.0))
        return -1.0;
    return density * gasConstant_ * temperature;
}

double CGas::DensityOfState() const
{
    return Density(staticTemperature_, staticPressure_);
}

double CGas::ImpactPressure(double speed, double pressure, double density) const
{
    // A negative pressure or density would raise a negative base to a fractional power.
    if (pressure < 0.0 || density < 0.0)
        return -1.0;
    double base = 1.0 + gm1Over2g_ * speed * speed * density / (pressure + 1e-10);
    return pressure * (std::pow(base, gOverGm1_) - 1.0);
}

double CGas::GasSpeed() const
{
    return mach_ * speedOfSound_;
}
