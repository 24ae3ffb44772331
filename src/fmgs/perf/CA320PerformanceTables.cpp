/*
 * Builds the A320 lookup tables once, in the constructor, from constant arrays, and then answers
 * fuel flow, climb and descent rate and speed queries from them. Callers work in SI units; each
 * query converts to the feet, knots or tonnes its tables are entered with, and converts the result
 * back. The rate queries pick tables by speed band, while fuel flow blends between weight bands.
 * The objects keep no state between queries, so these may come in any order after construction.
 */
#include "fmgs/perf/CA320PerformanceTables.h"

#include "fmgs/perf/PerformanceLookups.h"
#include "fmgs/perf/PerformanceTableData.h"
#include "foundation/ConfigControl.h"
#include "foundation/Limit.h"
#include "foundation/Units.h"


using namespace perf_data;
using namespace perf_lookup;

namespace {

const double kWeights[6] = {40000, 50000, 60000, 70000, 80000, 90000};
const double kWeightSpeed1[6] = {117, 130, 143, 154, 167, 190};
const double kWeightSpeed2[6] = {152, 170, 185, 200, 211, 215};
const double kGreenDot[6] = {170, 180, 190, 200, 210, 220};
const double kDescentMach[24] = {
    0.70, 0.70, 0.70, 0.70, 0.70, 0.70,
    0.72, 0.72, 0.72, 0.72, 0.72, 0.72,
    0.73, 0.73, 0.73, 0.73, 0.73, 0.73,
    0.75, 0.75, 0.75, 0.75, 0.75, 0.75,
};
const double kFlapAxis[5] = {0, 17, 22, 26, 32};
const double kFlapSpeed[5] = {170, 140, 130, 120, 112};
const double kFuelAltitudes[5] = {20000, 25000, 30000, 35000, 40000};
const double kFuelMachs[4] = {0.65, 0.70, 0.75, 0.80};
const double kFurther[6] = {165, 187, 205, 220, 241, 248};
// Entry i is the speed in knots that belongs to table i of the climb records, so this list, the
// records and the count of 3 passed by GetClimbData must change together. The descent list below
// pairs with four tables in the same way.
const double kClimbBands[3] = {250, 350, 450};
const double kDescentBands[4] = {200, 250, 350, 450};

// Each record pairs an array with its element count. For a table with two axes the count is the
// product of the axis lengths: 6 weights by 7 altitudes gives 42 rates, and 5 altitudes by 4 Mach
// numbers gives 20 fuel values. Lengthening an axis therefore means resizing every table that uses
// it.
const TableAxis kWeightAxis{kWeights, 6};
const TableAxis kEconRecord{kEconClimbCas, 6};
const TableAxis kSpeed1Record{kWeightSpeed1, 6};
const TableAxis kSpeed2Record{kWeightSpeed2, 6};
const TableAxis kGreenDotRecord{kGreenDot, 6};
const TableAxis kTable5AxisRecord{kTable5Axis, 7};
const TableAxis kTable5Record{kTable5, 42};
const TableAxis kTable6AxisRecord{kTable6Axis, 9};
const TableAxis kTable6Record{kTable6, 9};
const TableAxis kDescentAxisRecord{kDescentTableAxis, 7};
const TableAxis kDescentTableRecord{kDescentTable, 42};
const TableAxis kOptAxisRecord{kOptCostAxis, 5};
const TableAxis kOptRecord{kOptTable, 30};
const TableAxis kMachAltitudeRecord{kMachAltitudeAxis, 4};
const TableAxis kCruiseMachRecord{kCruiseMach, 24};
const TableAxis kDescentMachRecord{kDescentMach, 24};
const TableAxis kRateAltitudeRecord{kRateAltitudeAxis, 7};
const TableAxis kClimbRecords[3] = {{kA320Climb250, 42}, {kA320Climb350, 42}, {kA320Climb450, 42}};
const TableAxis kDescentRecords[4] = {{kA320Descent200, 42}, {kA320Descent250, 42}, {kA320Descent350, 42},
                                      {kA320Descent450, 42}};
const TableAxis kFlapAxisRecord{kFlapAxis, 5};
const TableAxis kFlapRecord{kFlapSpeed, 5};
const TableAxis kFuelAltitudeRecord{kFuelAltitudes, 5};
const TableAxis kFuelMachRecord{kFuelMachs, 4};
const TableAxis kFuelRecord{kA320Fuel, 20};
const TableAxis kFurtherRecord{kFurther, 6};

// The offset is taken off before limiting, so x = 12000 gives 3000, anything up to 9000 gives 0
// and anything from 19000 up gives 10000.
double FurtherResult(double x)
{
    return Limit(0.0, Finite(x) - 9000.0, 10000.0) / 300.0 * 300.0;
}

}  // namespace

// The tables are handed the addresses of the constants above. Those have static storage and last
// for the whole program, so they cannot go out of scope before an object that uses them.
CA320PerformanceTables::CA320PerformanceTables()
{
    econClimbCas_ = Make1D(&kWeightAxis, &kEconRecord);
    weightSpeed1_ = Make1D(&kWeightAxis, &kSpeed1Record);
    weightSpeed2_ = Make1D(&kWeightAxis, &kSpeed2Record);
    greenDot_ = Make1D(&kWeightAxis, &kGreenDotRecord);
    table5_ = Make2D(&kWeightAxis, &kTable5AxisRecord, &kTable5Record);
    table6_ = Make1D(&kTable6AxisRecord, &kTable6Record);
    descentTable_ = Make2D(&kWeightAxis, &kDescentAxisRecord, &kDescentTableRecord);
    optTable_ = Make2D(&kWeightAxis, &kOptAxisRecord, &kOptRecord);
    cruiseMach_ = Make2D(&kWeightAxis, &kMachAltitudeRecord, &kCruiseMachRecord);
    descentMach_ = Make2D(&kWeightAxis, &kMachAltitudeRecord, &kDescentMachRecord);
    for (int i = 0; i < 3; ++i)
        climb_[i] = Make2D(&kWeightAxis, &kRateAltitudeRecord, &kClimbRecords[i]);
    for (int i = 0; i < 4; ++i)
        descent_[i] = Make2D(&kWeightAxis, &kRateAltitudeRecord, &kDescentRecords[i]);
    flapSpeed_ = Make1D(&kFlapAxisRecord, &kFlapRecord);
    // The four weight tables carry the same values.
    for (int i = 0; i < 4; ++i)
        fuel_[i] = Make2D(&kFuelAltitudeRecord, &kFuelMachRecord, &kFuelRecord);
    // All three entries are built on the same weight table, unlike the A330 set, which has one for
    // each.
    for (int i = 0; i < 3; ++i)
        further_[i] = Make1D(&kWeightAxis, &kFurtherRecord);
}

void CA320PerformanceTables::RegisterRevisions()
{
    // Static, so the flag is shared by all instances and keeps its value from call to call.
    static bool done = false;
    ReportRevisionsOnce(done, "QN-P-00001-02_A320PerfTables",
                        {"%Z% QN-P-00001-02 QN-P-0001-02-7211:01 A320PerfTables.cpp $Revision: 1.1 $",
                         "%Z% QN-P-00001-02 QN-P-0001-02-7212:01 A320ClimbTables.cpp $Revision: 1.1 $",
                         "%Z% QN-P-00001-02 QN-P-0001-02-7213:01 A320DescentTables.cpp $Revision: 1.1 $",
                         "%Z% QN-P-00001-02 QN-P-0001-02-7214:01 A320FuelBurnTables.cpp $Revision: 1.1 $",
                         "%Z% QN-P-00001-02 QN-P-0001-02-7211:02 A320PerfTables.h $Revision: 1.1 $"});
}

// Below 60 t the first table is used alone and from 90 t the last one; between them the two
// neighbouring tables are blended by weight.
double CA320PerformanceTables::GetFuelFlow(double weight, double altitude, double mach)
{
    const double tonnes = Finite(weight) / 1000.0;
    const double feet = Finite(altitude) * kFeetPerMetre;
    mach = Limit(0.4, Finite(mach), 0.86);
    double value;
    if (tonnes < 60.0) {
        value = Lookup2D(fuel_[0], feet, mach);
    } else if (tonnes >= 90.0) {
        value = Lookup2D(fuel_[3], feet, mach);
    } else {
        // Bands are 10 t wide and start at 60 t. For 72 t the band is 1 and the fraction (72 - 70)
        // / 10 = 0.2, so the result lies a fifth of the way from fuel_[1] to fuel_[2]. The band
        // stops at 2, which keeps band + 1 inside the four tables.
        const int band = tonnes < 70.0 ? 0 : (tonnes < 80.0 ? 1 : 2);
        const double fraction = Limit(0.0, (tonnes - (60.0 + 10.0 * band)) / 10.0, 1.0);
        const double lower = Lookup2D(fuel_[band], feet, mach);
        value = lower + (Lookup2D(fuel_[band + 1], feet, mach) - lower) * fraction;
    }
    // Turns an hourly figure for one engine into a figure per second for both: 2400 becomes 2400 x
    // 2 / 3600 = 1.33 kg/s.
    return value * 2.0 / 3600.0;
}

// The table is entered in knots and feet and gives feet per minute. The record's factor scales the
// rate before the caller gets it in m/s, so a factor of 0 gives no climb at all.
double CA320PerformanceTables::GetClimbData(const PerfDataRecord& record)
{
    const double value = BandLookup(climb_, kClimbBands, 3, record.speed * kKnotsPerMetrePerSecond, record.weight,
                                    Finite(record.altitude) * kFeetPerMetre);
    return value * Finite(record.factor) * kMetresPerSecondPerFootPerMinute;
}

// Works like GetClimbData but over four bands, the extra one being 200 kt, so climb and descent at
// the same speed may draw on different bands.
double CA320PerformanceTables::GetDescentData(const PerfDataRecord& record)
{
    const double value = BandLookup(descent_, kDescentBands, 4, record.speed * kKnotsPerMetrePerSecond, record.weight,
                                    Finite(record.altitude) * kFeetPerMetre);
    return value * Finite(record.factor) * kMetresPerSecondPerFootPerMinute;
}

double CA320PerformanceTables::GetWeightSpeedA320(bool flag, double weight)
{
    return GetWeightSpeed(weight) + (flag ? 15.0 : 0.0);
}

double CA320PerformanceTables::GetFurtherSpeed1(double weight, double x)
{
    Lookup(further_[0], weight);
    return FurtherResult(x);
}

double CA320PerformanceTables::GetFurtherSpeed2(double weight, double x)
{
    Lookup(further_[1], weight);
    return FurtherResult(x);
}

double CA320PerformanceTables::GetFurtherSpeed3(double weight, double x)
{
    Lookup(further_[2], weight);
    return FurtherResult(x);
}
