/*
 * Builds the A330 lookup tables in the constructor and answers fuel flow, climb and descent rate
 * and speed queries from them. It follows the same pattern as the A320 set, with its own weight
 * grid, six speed bands for both climb and descent, and a separate fuel table for each weight
 * band. Queries take SI units and convert at the edges, except that the further speeds come
 * straight from their tables in knots. Nothing is stored between queries.
 */
#include "fmgs/perf/CA330PerformanceTables.h"

#include "fmgs/perf/PerformanceLookups.h"
#include "fmgs/perf/PerformanceTableData.h"
#include "foundation/ConfigControl.h"
#include "foundation/Limit.h"
#include "foundation/Units.h"


using namespace perf_data;
using namespace perf_lookup;

namespace {

// The grid is uneven, with steps of 40 t, 20 t and then 50 t, so a position in it cannot be worked
// out by dividing the weight by a fixed step.
const double kWeights[6] = {40000, 80000, 100000, 150000, 200000, 250000};
const double kWeightSpeed1[6] = {140, 150, 155, 160, 165, 180};
const double kWeightSpeed2[6] = {170, 180, 190, 200, 205, 210};
const double kGreenDot[6] = {210, 212, 215, 218, 220, 225};
const double kDescentMach[24] = {
    0.66, 0.66, 0.66, 0.66, 0.66, 0.66,
    0.69, 0.69, 0.69, 0.69, 0.69, 0.69,
    0.71, 0.71, 0.71, 0.71, 0.71, 0.71,
    0.74, 0.74, 0.74, 0.74, 0.74, 0.74,
};
const double kFlapAxis[5] = {0, 17, 22, 26, 32};
const double kFlapSpeed[5] = {170, 140, 130, 120, 112};
const double kFuelAltitudes[6] = {29000, 31000, 33000, 35000, 37000, 39000};
const double kFuelMachs[5] = {0.75, 0.79, 0.81, 0.83, 0.85};
const double kFurther1[6] = {220, 224, 227, 231, 234, 238};
const double kFurther2[6] = {230, 232, 235, 237, 240, 242};
const double kFurther3[6] = {235, 240, 246, 251, 257, 262};
// Climb and descent share this one list of speeds in knots. Changing an entry moves the band of
// both the climb and the descent table at that index.
const double kRateBands[6] = {200, 250, 300, 350, 400, 450};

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
// The order must follow kRateBands, from 200 to 450, because a table is tied to its speed by index
// alone.
const TableAxis kClimbRecords[6] = {{kA330Climb200, 42}, {kA330Climb250, 42}, {kA330Climb300, 42},
                                    {kA330Climb350, 42}, {kA330Climb400, 42}, {kA330Climb450, 42}};
const TableAxis kDescentRecords[6] = {{kA330Descent200, 42}, {kA330Descent250, 42}, {kA330Descent300, 42},
                                      {kA330Descent350, 42}, {kA330Descent400, 42}, {kA330Descent450, 42}};
const TableAxis kFlapAxisRecord{kFlapAxis, 5};
const TableAxis kFlapRecord{kFlapSpeed, 5};
const TableAxis kFuelAltitudeRecord{kFuelAltitudes, 6};
const TableAxis kFuelMachRecord{kFuelMachs, 5};
// The four tables stand for 180, 200, 220 and 240 t, the same weights that are written out as band
// limits in GetFuelFlow. Each holds 6 altitudes by 5 Mach numbers, 30 values.
const TableAxis kFuelRecords[4] = {{kA330Fuel180, 30}, {kA330Fuel200, 30}, {kA330Fuel220, 30}, {kA330Fuel240, 30}};
const TableAxis kFurtherRecords[3] = {{kFurther1, 6}, {kFurther2, 6}, {kFurther3, 6}};

}  // namespace

// Every weight-based table shares the one kWeightAxis, so a change to that grid shifts the meaning
// of all of them, including the shared arrays that the A320 set reads against its own weights.
CA330PerformanceTables::CA330PerformanceTables()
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
    for (int i = 0; i < 6; ++i)
        climb_[i] = Make2D(&kWeightAxis, &kRateAltitudeRecord, &kClimbRecords[i]);
    for (int i = 0; i < 6; ++i)
        descent_[i] = Make2D(&kWeightAxis, &kRateAltitudeRecord, &kDescentRecords[i]);
    flapSpeed_ = Make1D(&kFlapAxisRecord, &kFlapRecord);
    // Unlike the A320 set, each weight band gets its own fuel values here, so the blend in
    // GetFuelFlow changes the result with weight.
    for (int i = 0; i < 4; ++i)
        fuel_[i] = Make2D(&kFuelAltitudeRecord, &kFuelMachRecord, &kFuelRecords[i]);
    for (int i = 0; i < 3; ++i)
        further_[i] = Make1D(&kWeightAxis, &kFurtherRecords[i]);
}

void CA330PerformanceTables::RegisterRevisions()
{
    // One flag for the class, not one for each object, and separate from the flag of the A320 set.
    static bool done = false;
    ReportRevisionsOnce(done, "QN-P-00001-02_A330PerfTables",
                        {"%Z% QN-P-00001-02 QN-P-0001-02-7201:01 A330PerfTables.cpp $Revision: 1.1 $",
                         "%Z% QN-P-00001-02 QN-P-0001-02-7202:01 A330ClimbTables.cpp $Revision: 1.1 $",
                         "%Z% QN-P-00001-02 QN-P-0001-02-7203:01 A330DescentTables.cpp $Revision: 1.1 $",
                         "%Z% QN-P-00001-02 QN-P-0001-02-7204:01 A330FuelBurnTables.cpp $Revision: 1.1 $",
                         "%Z% QN-P-00001-02 QN-P-0001-02-7201:02 A330PerfTables.h $Revision: 1.1 $"});
}

// Picks one table at the ends of the weight range and blends two in between. There is no jump at
// 240 t: just below it the blend has almost reached fuel_[3], which is used alone from there on.
double CA330PerformanceTables::GetFuelFlow(double weight, double altitude, double mach)
{
    const double tonnes = Finite(weight) / 1000.0;
    const double feet = Finite(altitude) * kFeetPerMetre;
    // These limits are wider than the Mach axis, which runs from 0.75 to 0.85, so Lookup2D still
    // gets values beyond both ends of its table.
    mach = Limit(0.4, Finite(mach), 0.86);
    double value;
    if (tonnes < 180.0) {
        value = Lookup2D(fuel_[0], feet, mach);
    } else if (tonnes >= 240.0) {
        value = Lookup2D(fuel_[3], feet, mach);
    } else {
        // Bands are 20 t wide and start at 180 t. For 210 t the band is 1 and the fraction (210 -
        // 200) / 20 = 0.5, halfway between the 200 t and 220 t tables.
        const int band = tonnes < 200.0 ? 0 : (tonnes < 220.0 ? 1 : 2);
        const double fraction = Limit(0.0, (tonnes - (180.0 + 20.0 * band)) / 20.0, 1.0);
        const double lower = Lookup2D(fuel_[band], feet, mach);
        value = lower + (Lookup2D(fuel_[band + 1], feet, mach) - lower) * fraction;
    }
    // Doubles for two engines, turns hours into seconds and adds 5 percent, which the A320 set
    // does not do: 3000 becomes 3000 x 2 / 3600 x 1.05 = 1.75 kg/s.
    return value * 2.0 / 3600.0 * 1.05;
}

// The speed selects among six bands, then weight and altitude enter the tables. The result is feet
// per minute, scaled by the record's factor and returned in m/s.
double CA330PerformanceTables::GetClimbData(const PerfDataRecord& record)
{
    const double value = BandLookup(climb_, kRateBands, 6, record.speed * kKnotsPerMetrePerSecond, record.weight,
                                    Finite(record.altitude) * kFeetPerMetre);
    return value * Finite(record.factor) * kMetresPerSecondPerFootPerMinute;
}

// Differs from GetClimbData only in the tables it reads. The descent solver calls it with a factor
// of 1, which leaves the table's rate as it is.
double CA330PerformanceTables::GetDescentData(const PerfDataRecord& record)
{
    const double value = BandLookup(descent_, kRateBands, 6, record.speed * kKnotsPerMetrePerSecond, record.weight,
                                    Finite(record.altitude) * kFeetPerMetre);
    return value * Finite(record.factor) * kMetresPerSecondPerFootPerMinute;
}

// The weight is the only input here; the A320 versions of these three take a second argument that
// decides their result.
double CA330PerformanceTables::GetFurtherSpeed1(double weight) { return Lookup(further_[0], weight); }
double CA330PerformanceTables::GetFurtherSpeed2(double weight) { return Lookup(further_[1], weight); }
double CA330PerformanceTables::GetFurtherSpeed3(double weight) { return Lookup(further_[2], weight); }
