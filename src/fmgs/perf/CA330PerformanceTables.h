// Performance tables of the A330 set-up: speeds by weight, climb and descent rates by speed
// band, cruise fuel burn by weight band, OPT flight level and cruise and descent Mach.
#pragma once

#include "fmgs/perf/PerformanceTableSet.h"

// Input of the climb and descent rate lookups.
struct PerfDataRecord {
    double altitude;  // m
    double speed;     // m/s
    double weight;    // kg
    double factor;    // scales the table's rate
};

class CA330PerformanceTables : public PerformanceTableSet<6, 6> {
public:
    CA330PerformanceTables();

    static void RegisterRevisions();

    // kg/s for both engines; weight kg, altitude m.
    double GetFuelFlow(double weight, double altitude, double mach);
    // Vertical speeds in m/s.
    double GetClimbData(const PerfDataRecord& record);
    double GetDescentData(const PerfDataRecord& record);

    // Knots by weight (kg).
    double GetFurtherSpeed1(double weight);
    double GetFurtherSpeed2(double weight);
    double GetFurtherSpeed3(double weight);
};
