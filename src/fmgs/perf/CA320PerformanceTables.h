// Performance tables of the A320 set-up: the A330 set's shape on the A320 weights, with
// three climb-rate and four descent-rate bands and one fuel-burn set for every weight.
#pragma once

#include "fmgs/perf/CA330PerformanceTables.h"

class CA320PerformanceTables {
public:
    CA320PerformanceTables();
    CA320PerformanceTables(const CA320PerformanceTables&) = delete;
    CA320PerformanceTables& operator=(const CA320PerformanceTables&) = delete;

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
    // Weight speed 1 plus 15 kt when flag is set.
    double GetWeightSpeedA320(bool flag, double weight);
    // Each looks its table up at the weight and answers Limit(0, x - 9000, 10000) / 300 x 300.
    double GetFurtherSpeed1(double weight, double x);
    double GetFurtherSpeed2(double weight, double x);
    double GetFurtherSpeed3(double weight, double x);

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
    std::unique_ptr<Table> climb_[3];
    std::unique_ptr<Table> descent_[4];
    std::unique_ptr<Table> flapSpeed_;
    std::unique_ptr<Table> fuel_[4];
    std::unique_ptr<Table> further_[3];
};
