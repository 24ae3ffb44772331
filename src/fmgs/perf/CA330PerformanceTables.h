// Performance tables of the A330 set-up: speeds by weight, climb and descent rates by speed
// band, cruise fuel burn by weight band, OPT flight level and cruise and descent Mach.
#pragma once

#include "foundation/Table.h"

#include <memory>

// Input of the climb and descent rate lookups.
struct PerfDataRecord {
    double altitude;  // m
    double speed;     // m/s
    double weight;    // kg
    double factor;    // scales the table's rate
};

class CA330PerformanceTables {
public:
    CA330PerformanceTables();
    CA330PerformanceTables(const CA330PerformanceTables&) = delete;
    CA330PerformanceTables& operator=(const CA330PerformanceTables&) = delete;

    static void RegisterRevisions();

    // kg/s for both engines; weight kg, altitude m.
    double GetFuelFlow(double weight, double altitude, double mach);
    // Vertical speeds in m/s.
    double GetClimbData(const PerfDataRecord& record);
    double GetDescentData(const PerfDataRecord& record);

    // Knots by weight (kg).
    double GetEconClimbCas(double weight);
    double GetWeightSpeed(double weight);
    double GetWeightSpeed2(double weight);
    double GetGreenDotSpeed(double weight);
    double GetFlapSpeed(double flap);
    double GetFurtherSpeed1(double weight);
    double GetFurtherSpeed2(double weight);
    double GetFurtherSpeed3(double weight);

    // Flight level by weight (kg) and cost index / 10.
    double GetOptFlightLevel(double weight, double costIndexTenths);
    // Mach by weight (kg) and altitude (ft).
    double GetCruiseMach(double weight, double altitudeFeet);
    double GetDescentMach(double weight, double altitudeFeet);
    double GetDescentTable(double weight, double second);

private:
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
    std::unique_ptr<Table> climb_[6];
    std::unique_ptr<Table> descent_[6];
    std::unique_ptr<Table> flapSpeed_;
    std::unique_ptr<Table> fuel_[4];
    std::unique_ptr<Table> further_[3];
};
