#include "fmgs/perf/GreenDot.h"

#include "fmgs/perf/PerformanceLookups.h"
#include "foundation/ConfigControl.h"
#include "foundation/Limit.h"

#include <cmath>

namespace {

constexpr double kMaxSpeed = 500.0;  // m/s
constexpr double kMaxMach = 2.0;

double Coefficient(int configuration)
{
    switch (configuration) {
    case 9:
        return 0.2763;
    case 11:
    case 12:
    case 13:
    case 14:
        return 0.4714;
    default:  // 6, and the configurations the manager never passes
        return 0.0;
    }
}

// What reaches the host is finite and inside the speed range.
double Clamp(double v, double maximum)
{
    return std::isfinite(v) ? Limit(0.0, v, maximum) : 0.0;
}

}  // namespace

using perf_lookup::FiniteOr;

GreenDot::GreenDot() : atmosphere_(0) {}

void GreenDot::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, "QN-P-00001-02_GreenDot",
                        {"%Z% QN-P-00001-02 QN-P-0001-02-7220:02 GreenDot.h $Revision: 1.1 $",
                         "%Z% QN-P-00001-02 QN-P-0001-02-7220:01 GreenDot.cpp $Revision: 1.1 $"});
}

double GreenDot::Compute(const GreenDotInput& input)
{
    input_ = input;
    const double altitude = FiniteOr(input.altitude, 0.0);
    const double weight = std::fmax(FiniteOr(input.weight, 0.0), 0.0);
    const double pressure = atmosphere_.PressureAtAltitude(altitude);
    double density = atmosphere_.Density(FiniteOr(input.temperature, -273.15) + 273.15, pressure);
    // A host temperature at or below absolute zero gives no density: take the ISA one.
    if (!(density > 0.0))
        density = atmosphere_.Density(atmosphere_.TemperatureAtAltitude(altitude), pressure);
    weightTerm_ = density > 0.0 ? std::sqrt(weight / density) * Coefficient(input.configuration) : 0.0;
    altitudeTerm_ = Limit(0.0, altitude - 6500.0, 8000.0) / 330.0 * 0.45;
    const double s = FiniteOr(input.lowerSpeed, 0.0) + 2.0;
    const double lower = atmosphere_.TasFromCas(Limit(s, s, kMaxSpeed), altitude);
    tas_ = Clamp(Limit(lower, weightTerm_ + altitudeTerm_, kMaxSpeed), kMaxSpeed);
    cas_ = Clamp(atmosphere_.CasFromTas(tas_, altitude), kMaxSpeed);
    mach_ = Clamp(atmosphere_.MachFromTas(tas_, altitude), kMaxMach);
    result_ = cas_;
    return cas_;
}

void GreenDot::GetSpeeds(GreenDotSpeeds* destination) const
{
    if (destination == nullptr)
        return;
    destination->cas = static_cast<float>(cas_);
    destination->tas = static_cast<float>(tas_);
    destination->mach = static_cast<float>(mach_);
}

void GreenDot::GetDebugRecord(GreenDotDebugRecord* destination)
{
    const double altitude = FiniteOr(input_.altitude, 0.0);
    // A zero term is 0 kt, not the conversion's -1 failure answer.
    debug_.weightTermCas = weightTerm_ > 0.0 ? atmosphere_.CasFromTas(weightTerm_, altitude) : 0.0;
    debug_.altitudeTermCas = altitudeTerm_ > 0.0 ? atmosphere_.CasFromTas(altitudeTerm_, altitude) : 0.0;
    debug_.lowerSpeed = input_.lowerSpeed;
    debug_.weight = input_.weight;
    debug_.altitude = input_.altitude;
    debug_.result = result_;
    if (destination != nullptr)
        *destination = debug_;
}
