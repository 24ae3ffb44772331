// Performance tables of the A320 set-up: the A330 set's shape on the A320 weights, with
// three climb-rate and four descent-rate bands and one fuel-burn set for every weight.
#pragma once

#include "fmgs/perf/CA330PerformanceTables.h"

class CA320PerformanceTables : public PerformanceTableSet<3, 4> {
public:
    CA320PerformanceTables();

    static void RegisterRevisions();

    // kg/s for both engines; weight kg, altitude m.
    double GetFuelFlow(double weight, double altitude, double mach);
    // Vertical speeds in m/s.
    double GetClimbData(const PerfDataRecord& record);
    double GetDescentData(const PerfDataRecord& record);

    // Weight speed 1 plus 15 kt when flag is set.
    double GetWeightSpeedA320(bool flag, double weight);
    // Each looks its table up at the weight and answers Limit(0, x - 9000, 10000) / 300 x 300.
    double GetFurtherSpeed1(double weight, double x);
    double GetFurtherSpeed2(double weight, double x);
    double GetFurtherSpeed3(double weight, double x);
};
