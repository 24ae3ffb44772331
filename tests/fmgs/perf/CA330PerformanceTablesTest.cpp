// Lookups of both performance-table sets: weight and speed bands, unit conversions and
// the values carried in the tables.
#include "fmgs/perf/CA320PerformanceTables.h"
#include "fmgs/perf/CA330PerformanceTables.h"
#include "fmgs/perf/PerformanceTableData.h"
#include "foundation/CAtmosphere.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kFeet = 0.3048;
// The exact factor would be 1852 / 3600 = 0.514444, while this gives 0.514446. The interpolation
// checks allow only 1e-9, so the tests have to use the rounded one to land on the same point
// between two speed tables.
constexpr double kKnot = 1.0 / 1.94384;  // m/s per knot as the lookups convert
constexpr double kFpm = 0.00508;
// kg/h per engine to kg/s for both.
constexpr double kA330Flow = 2.0 / 3600.0 * 1.05;
// Two engines and 3600 s, without the 1.05 of the A330: 1400 kg/h per engine becomes 0.778 kg/s.
constexpr double kA320Flow = 2.0 / 3600.0;

// One fuel lookup in tonnes, feet and Mach. The loop converts weight and height to kilograms and
// metres and multiplies the expected figure by kA330Flow, since the lookup returns the flow of
// both engines.
struct FuelCase {
    const char* name;
    double tonnes;
    double feet;
    double mach;
    double expectedKgh;  // per engine, before the conversion
};

TEST(A330PerformanceTables, FuelFlowByWeightBand)
{
    CA330PerformanceTables t;
    const double at180 = 2988.0;  // 29000 ft, Mach 0.75
    const double at240 = perf_data::kA330Fuel240[29];  // 39000 ft, Mach 0.85
    // Divided back to kg/h per engine, because their mean serves as an expected value among the
    // cases and is converted again with the rest.
    const double flow200 = t.GetFuelFlow(200000, 29000 * kFeet, 0.75) / kA330Flow;
    const double flow220 = t.GetFuelFlow(220000, 29000 * kFeet, 0.75) / kA330Flow;
    // Weights outside 180 to 240 t take the nearest table, here 120 t as 180 t and 300 t as 240 t.
    // The Mach rows repeat a known cell with a Mach beyond either end, so the result must equal
    // that cell.
    const FuelCase cases[] = {
        {"carried 180 t cell", 180, 29000, 0.75, at180},
        {"below 180 t reads 180 t", 120, 29000, 0.75, at180},
        {"210 t is the mean of 200 and 220 t", 210, 29000, 0.75, 0.5 * (flow200 + flow220)},
        {"240 t cell", 240, 39000, 0.85, at240},
        {"300 t reads 240 t", 300, 39000, 0.85, at240},
        {"Mach 0.9 is read as 0.86, held at the last column", 240, 39000, 0.9, at240},
        {"Mach 0.2 is read as 0.4, held at the first column", 180, 29000, 0.2, at180},
    };
    for (const FuelCase& c : cases)
        EXPECT_NEAR(t.GetFuelFlow(c.tonnes * 1000.0, c.feet * kFeet, c.mach), c.expectedKgh * kA330Flow, 1e-9)
            << c.name;
    // Without a real difference between 200 and 220 t, the mean expected at 210 t would also be
    // met by a lookup that does not interpolate.
    EXPECT_GT(flow220, flow200);
}

TEST(A320PerformanceTables, FuelFlowDoesNotDependOnWeight)
{
    CA320PerformanceTables t;
    const double at60 = t.GetFuelFlow(60000, 20000 * kFeet, 0.65);
    EXPECT_NEAR(at60, 1400 * kA320Flow, 1e-9);
    for (double tonnes : {30.0, 65.0, 72.5, 90.0, 120.0})
        EXPECT_DOUBLE_EQ(t.GetFuelFlow(tonnes * 1000.0, 20000 * kFeet, 0.65), at60) << tonnes;
    EXPECT_NEAR(t.GetFuelFlow(65000, 30000 * kFeet, 0.65), 1200 * kA320Flow, 1e-9);
}

// Builds a lookup record in SI units from feet and knots, filling the fields by position. The
// factor multiplies the rate that comes back, so 1.0 leaves the table value as it is.
PerfDataRecord Record(double feet, double knots, double kg, double factor = 1.0)
{
    return {feet * kFeet, knots * kKnot, kg, factor};
}

TEST(A330PerformanceTables, ClimbAndDescentBySpeedBand)
{
    CA330PerformanceTables t;
    // Carried cells: 200 kt at sea level and 40000 ft.
    EXPECT_NEAR(t.GetClimbData(Record(0, 200, 100000)), 9200 * kFpm, 1e-9);
    EXPECT_NEAR(t.GetClimbData(Record(40000, 200, 250000)), 50 * kFpm, 1e-9);
    EXPECT_NEAR(t.GetDescentData(Record(40000, 200, 80000)), 2000 * kFpm, 1e-9);
    EXPECT_NEAR(t.GetDescentData(Record(0, 200, 40000, 0.5)), 1000 * kFpm * 0.5, 1e-9);

    const double w = 150000, feet = 20000;
    const double c250 = t.GetClimbData(Record(feet, 250, w));
    const double c300 = t.GetClimbData(Record(feet, 300, w));
    // Equal rates at 250 and 300 kt would let the midpoint check at 275 kt pass without
    // interpolation.
    EXPECT_NE(c250, c300);
    EXPECT_NEAR(t.GetClimbData(Record(feet, 275, w)), 0.5 * (c250 + c300), 1e-9);
    // The speed tables run from 200 to 450 kt; a speed beyond either end has to read the end table
    // instead of extrapolating.
    EXPECT_DOUBLE_EQ(t.GetClimbData(Record(feet, 150, w)), t.GetClimbData(Record(feet, 200, w)));
    EXPECT_DOUBLE_EQ(t.GetClimbData(Record(feet, 500, w)), t.GetClimbData(Record(feet, 450, w)));
    const double d400 = t.GetDescentData(Record(feet, 400, w));
    const double d450 = t.GetDescentData(Record(feet, 450, w));
    // The speed lies (437.5 - 400) / 50 = 0.75 of the way up the band. An uneven share also
    // catches swapped weights, which a midpoint would hide.
    EXPECT_NEAR(t.GetDescentData(Record(feet, 437.5, w)), d400 + 0.75 * (d450 - d400), 1e-9);
}

TEST(A320PerformanceTables, ClimbAndDescentBands)
{
    CA320PerformanceTables t;
    const double w = 70000, feet = 25000;
    const double c250 = t.GetClimbData(Record(feet, 250, w));
    const double c350 = t.GetClimbData(Record(feet, 350, w));
    EXPECT_DOUBLE_EQ(t.GetClimbData(Record(feet, 200, w)), c250);  // below 250 kt: 250 kt table
    EXPECT_NEAR(t.GetClimbData(Record(feet, 300, w)), 0.5 * (c250 + c350), 1e-9);

    const double d200 = t.GetDescentData(Record(feet, 200, w));
    const double d250 = t.GetDescentData(Record(feet, 250, w));
    const double d350 = t.GetDescentData(Record(feet, 350, w));
    EXPECT_DOUBLE_EQ(t.GetDescentData(Record(feet, 150, w)), d200);
    // The share has to be taken from the width of the band the speed is in: (225 - 200) / 50 and
    // (300 - 250) / 100 both give 0.5.
    EXPECT_NEAR(t.GetDescentData(Record(feet, 225, w)), 0.5 * (d200 + d250), 1e-9);   // width 50
    EXPECT_NEAR(t.GetDescentData(Record(feet, 300, w)), 0.5 * (d250 + d350), 1e-9);   // width 100
}

// Every ordered comparison with NaN is false, so a limit written as a plain comparison can let it
// pass on to a table index. The results need only be finite; which value comes back is left open.
TEST(PerformanceTables, NonFiniteInputsGiveFiniteResults)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CA330PerformanceTables a330;
    CA320PerformanceTables a320;
    const PerfDataRecord bad{nan, nan, nan, 1.0};
    EXPECT_TRUE(std::isfinite(a330.GetClimbData(bad)));
    EXPECT_TRUE(std::isfinite(a330.GetDescentData(bad)));
    EXPECT_TRUE(std::isfinite(a320.GetClimbData(bad)));
    EXPECT_TRUE(std::isfinite(a330.GetFuelFlow(nan, nan, nan)));
    EXPECT_TRUE(std::isfinite(a320.GetFuelFlow(nan, nan, nan)));
    EXPECT_TRUE(std::isfinite(a330.GetGreenDotSpeed(nan)));
}

// A plain function pointer holds the lookup, so each lambda must be free of captures. It takes one
// number and fixes any other argument inside itself.
struct SpeedCase {
    const char* name;
    double (*lookup)(double);
    double argument;
    double expected;
};

TEST(PerformanceTables, SingleTableLookups)
{
    // Static, because a lambda without captures may name these objects but could not use automatic
    // locals.
    static CA330PerformanceTables a330;
    static CA320PerformanceTables a320;
    // The further speeds of the A320 fix the weight at 60000 and vary the second argument, while
    // the other rows vary the weight or the flap setting. The flag of GetWeightSpeedA320 adds 15:
    // 143 becomes 158.
    const SpeedCase cases[] = {
        {"A330 green dot 150 t", [](double w) { return a330.GetGreenDotSpeed(w); }, 150000, 218},
        {"A330 green dot held above the axis", [](double w) { return a330.GetGreenDotSpeed(w); }, 300000, 225},
        {"A330 green dot 175 t", [](double w) { return a330.GetGreenDotSpeed(w); }, 175000, 219},
        {"A320 green dot 65 t", [](double w) { return a320.GetGreenDotSpeed(w); }, 65000, 195},
        {"A330 ECON climb 40 t", [](double w) { return a330.GetEconClimbCas(w); }, 40000, 318},
        {"A330 weight speed 1", [](double w) { return a330.GetWeightSpeed(w); }, 250000, 180},
        {"A330 weight speed 2", [](double w) { return a330.GetWeightSpeed2(w); }, 90000, 185},
        {"A320 weight speed 1", [](double w) { return a320.GetWeightSpeed(w); }, 90000, 190},
        {"A320 weight speed 2", [](double w) { return a320.GetWeightSpeed2(w); }, 40000, 152},
        {"A320 weight speed + 15", [](double w) { return a320.GetWeightSpeedA320(true, w); }, 60000, 158},
        {"A320 weight speed no flag", [](double w) { return a320.GetWeightSpeedA320(false, w); }, 60000, 143},
        {"flap 0", [](double f) { return a330.GetFlapSpeed(f); }, 0, 170},
        {"flap 24", [](double f) { return a330.GetFlapSpeed(f); }, 24, 125},
        {"flap above 32", [](double f) { return a330.GetFlapSpeed(f); }, 40, 112},
        {"flap below 0", [](double f) { return a320.GetFlapSpeed(f); }, -5, 170},
        {"A330 further speed 1", [](double w) { return a330.GetFurtherSpeed1(w); }, 40000, 220},
        {"A330 further speed 3", [](double w) { return a330.GetFurtherSpeed3(w); }, 250000, 262},
        {"A320 further speed: altitude band", [](double x) { return a320.GetFurtherSpeed1(60000, x); }, 12000, 3000},
        {"A320 further speed: low", [](double x) { return a320.GetFurtherSpeed2(60000, x); }, 5000, 0},
        {"A320 further speed: high", [](double x) { return a320.GetFurtherSpeed3(60000, x); }, 30000, 10000},
    };
    for (const SpeedCase& c : cases)
        EXPECT_NEAR(c.lookup(c.argument), c.expected, 1e-9) << c.name;
}

TEST(PerformanceTables, OptCruiseAndDescentMach)
{
    CA330PerformanceTables a330;
    CA320PerformanceTables a320;
    // OPT by weight and cost index / 10: the carried rows.
    EXPECT_DOUBLE_EQ(a330.GetOptFlightLevel(200000, 0), 280);
    EXPECT_DOUBLE_EQ(a330.GetOptFlightLevel(200000, 100), 360);
    EXPECT_DOUBLE_EQ(a330.GetOptFlightLevel(40000, 100), 390);
    EXPECT_DOUBLE_EQ(a330.GetOptFlightLevel(20000, 0), 290);   // held at the ends
    EXPECT_DOUBLE_EQ(a330.GetOptFlightLevel(300000, 200), 355);
    EXPECT_DOUBLE_EQ(a330.GetCruiseMach(40000, 25000), 0.761);
    EXPECT_DOUBLE_EQ(a330.GetCruiseMach(250000, 40000), 0.802);
    EXPECT_DOUBLE_EQ(a330.GetCruiseMach(250000, 45000), 0.802);  // held at the last level
    EXPECT_DOUBLE_EQ(a330.GetDescentMach(150000, 25000), 0.66);
    EXPECT_DOUBLE_EQ(a330.GetDescentMach(150000, 40000), 0.74);
    EXPECT_DOUBLE_EQ(a320.GetDescentMach(60000, 20000), 0.70);
    EXPECT_DOUBLE_EQ(a320.GetDescentMach(60000, 40000), 0.75);
    // The A320 set carries the A330's OPT and cruise Mach values on its own weight axis.
    EXPECT_DOUBLE_EQ(a320.GetOptFlightLevel(40000, 100), 390);
    EXPECT_DOUBLE_EQ(a320.GetCruiseMach(80000, 40000), 0.823);  // the A330 200 t cell
}

TEST(PerformanceTables, DescentTableReadsItsFirstRowWhateverTheSecondArgument)
{
    CA330PerformanceTables a330;
    // Negative, zero, small and large values must give the same result, so that only the weight
    // moves it: -1.8 at 40 t, -1.9 at 60 t and -3.2 at 250 t.
    for (double second : {-10.0, 0.0, 3.0, 100.0}) {
        EXPECT_DOUBLE_EQ(a330.GetDescentTable(40000, second), -1.8) << second;
        EXPECT_DOUBLE_EQ(a330.GetDescentTable(250000, second), -3.2) << second;
        EXPECT_DOUBLE_EQ(a330.GetDescentTable(60000, second), -1.9) << second;
    }
}

// Fuel per NM where an A330 cruises: least near its long-range Mach, then climbing past
// the drag rise all the way to MMO.
TEST(A330PerformanceTables, FuelPerNauticalMileRisesPastTheDragRise)
{
    CA330PerformanceTables t;
    const CAtmosphere air;
    const struct {
        double tonnes;
        double feet;
    } flights[] = {{180.0, 35000.0}, {180.0, 37000.0}, {200.0, 33000.0},
                   {200.0, 35000.0}, {220.0, 31000.0}, {220.0, 33000.0}};
    for (const auto& [tonnes, feet] : flights) {
        SCOPED_TRACE(testing::Message() << tonnes << " t at FL" << feet / 100.0);
        const double h = feet * kFeet;
        // Flow in kg/s over true airspeed in m/s gives kg per metre, and 1852 m make a nautical
        // mile. At 1.8 kg/s and 240 m/s that is 13.9 kg.
        const auto perNm = [&](double mach) {
            return t.GetFuelFlow(tonnes * 1000.0, h, mach) / air.TasFromMach(mach, h) * 1852.0;
        };
        double least = 1e9, leastMach = 0.0;
        // Twelve points from Mach 0.75 to 0.86. Counting in whole steps keeps rounding errors from
        // adding up and makes the last point certain.
        for (int step = 0; step <= 11; ++step) {
            const double mach = 0.75 + 0.01 * step;
            if (perNm(mach) < least) {
                least = perNm(mach);
                leastMach = mach;
            }
        }
        EXPECT_GE(leastMach, 0.76);
        EXPECT_LE(leastMach, 0.81);
        EXPECT_GT(perNm(0.84), perNm(0.80));
        EXPECT_GT(perNm(0.86), perNm(0.84));
        EXPECT_GT(perNm(0.86), 1.15 * least);
    }
    // What the type burns at 200 t, FL350, M0.80.
    const double h = 35000 * kFeet;
    // A wide bracket on the absolute level, which the comparisons above cannot see: scaling every
    // flow by the same factor would leave them unchanged.
    const double kgPerNm = t.GetFuelFlow(200000, h, 0.80) / CAtmosphere().TasFromMach(0.80, h) * 1852.0;
    EXPECT_GT(kgPerNm, 11.0);
    EXPECT_LT(kgPerNm, 16.0);
}

// The climb of an A330 of 200 t along its schedule (250 kt to FL100, then 300 kt, then
// M0.80): 2,500 to 3,500 ft/min at FL050, falling with every level, about 1,000 at FL300.
TEST(A330PerformanceTables, ClimbRateAt200TonnesIsTheTypesAndFallsWithAltitude)
{
    CA330PerformanceTables t;
    const CAtmosphere air;
    const auto fpm = [&](double feet, double tonnes) {
        const double h = feet * kFeet;
        // Mach 0.80 expressed as calibrated airspeed, which falls with height. Taking the lower of
        // it and 300 kt gives the changeover from constant speed to constant Mach.
        const double machKnots = air.CasFromTas(air.TasFromMach(0.80, h), h) / kKnot;
        // 10000 ft itself already belongs to the faster part. The level checks below step by 2000
        // ft from 7000 ft down and by 4000 ft from 11000 ft up, so no pair straddles the change.
        const double knots = feet < 10000.0 ? 250.0 : std::min(300.0, machKnots);
        return t.GetClimbData(Record(feet, knots, tonnes * 1000.0)) / kFpm;
    };
    EXPECT_GE(fpm(5000, 200), 2500.0);
    EXPECT_LE(fpm(5000, 200), 3500.0);
    EXPECT_GE(fpm(30000, 200), 700.0);
    EXPECT_LE(fpm(30000, 200), 1600.0);
    // Level by level within each part of the schedule (the speed-up at FL100 gains some).
    for (const double feet : {1000.0, 3000.0, 5000.0, 7000.0, 11000.0, 15000.0, 20000.0, 25000.0, 30000.0, 35000.0})
        EXPECT_GT(fpm(feet, 200), fpm(feet + (feet < 9000.0 ? 2000.0 : 4000.0), 200)) << feet;
    // Heavier climbs slower, yet still climbs.
    EXPECT_LT(fpm(5000, 240), fpm(5000, 200));
    // The floor keeps the heavier climb from passing as merely slower with a rate near zero or
    // below.
    EXPECT_GT(fpm(5000, 240), 1500.0);
}

}  // namespace
