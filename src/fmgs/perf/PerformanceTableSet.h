// The tables every aircraft's performance set is made of, and the lookups that read
// them the same way on every set; the sets differ only in how many climb-rate and
// descent-rate speed bands they carry.
#pragma once

#include "fmgs/perf/PerformanceLookups.h"
#include "foundation/Limit.h"
#include "foundation/Table.h"

#include <memory>

template <int ClimbBands, int DescentBands>
class PerformanceTableSet {
public:
    PerformanceTableSet(const PerformanceTableSet&) = delete;
    PerformanceTableSet& operator=(const PerformanceTableSet&) = delete;

    // Knots by weight (kg).
    double GetEconClimbCas(double weight) { return perf_lookup::Lookup(econClimbCas_, weight); }
    double GetWeightSpeed(double weight) { return perf_lookup::Lookup(weightSpeed1_, weight); }
    double GetWeightSpeed2(double weight) { return perf_lookup::Lookup(weightSpeed2_, weight); }
    double GetGreenDotSpeed(double weight) { return perf_lookup::Lookup(greenDot_, weight); }
    double GetFlapSpeed(double flap)
    {
        return perf_lookup::Lookup(flapSpeed_, Limit(0.0, perf_lookup::Finite(flap), 32.0));
    }

    // Flight level by weight (kg) and cost index / 10.
    double GetOptFlightLevel(double weight, double costIndexTenths)
    {
        return perf_lookup::Lookup2D(optTable_, weight, costIndexTenths);
    }
    // Mach by weight (kg) and altitude (ft).
    double GetCruiseMach(double weight, double altitudeFeet)
    {
        return perf_lookup::Lookup2D(cruiseMach_, weight, altitudeFeet);
    }
    double GetDescentMach(double weight, double altitudeFeet)
    {
        return perf_lookup::Lookup2D(descentMach_, weight, altitudeFeet);
    }
    double GetDescentTable(double weight, double second)
    {
        return perf_lookup::Lookup2D(descentTable_, weight, second);
    }

protected:
    PerformanceTableSet() = default;
    ~PerformanceTableSet() = default;

    std::unique_ptr<Table> econClimbCas_;
    std::unique_ptr<Table> weightSpeed1_;
    std::unique_ptr<Table> weightSpeed2_;
    std::unique_ptr<Table> greenDot_;
    std::unique_ptr<Table> table5_;
    std::unique_ptr<Table> table6_;
    std::unique_ptr<Table> descentTable_;
    std::unique_ptr<Table> optTable_;
    std::unique_ptr<Table> cruiseMach_;
    std::unique_ptr<Table> descentMach_;
    std::unique_ptr<Table> climb_[ClimbBands];
    std::unique_ptr<Table> descent_[DescentBands];
    std::unique_ptr<Table> flapSpeed_;
    std::unique_ptr<Table> fuel_[4];
    std::unique_ptr<Table> further_[3];
};
