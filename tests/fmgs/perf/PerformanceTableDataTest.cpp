// The generated tables: reproduced by their generator, the carried rows kept, and the
// physics of the model visible in every cell it fills.
#include "fmgs/perf/PerformanceTableData.h"

#include "PerfTableModel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace perf_data;

namespace {

constexpr int kColumns = 6;  // weights
constexpr int kRows = 7;     // altitudes 0..40000 ft

double Cell(const double* table, int row, int column) { return table[row * kColumns + column]; }

TEST(PerformanceTableData, GeneratorReproducesTheCommittedSourceByteForByte)
{
    std::ifstream in(OSTREL_PERF_TABLE_SOURCE, std::ios::binary);
    ASSERT_TRUE(in) << OSTREL_PERF_TABLE_SOURCE;
    std::stringstream committed;
    committed << in.rdbuf();
    std::string report;
    EXPECT_EQ(GeneratePerformanceTableSource(&report), committed.str())
        << "regenerate with build/tools/perf_tables src/fmgs/perf/PerformanceTableData.cpp";
    EXPECT_NE(report.find("OPT flight level"), std::string::npos);
}

TEST(PerformanceTableData, CarriedRowsAreKeptExactly)
{
    struct Row {
        const char* name;
        const double* table;
        int offset;
        std::vector<double> values;
    };
    const Row rows[] = {
        // The heavier sea-level cells are the fitted climb thrust's, the weights the A330 flies.
        {"climb 200 kt sea level light", kA330Climb200, 0, {6000, 4800, 9200}},
        {"climb 200 kt 40000 ft", kA330Climb200, 36, {600, 400, 300, 200, 100, 50}},
        {"descent 200 kt sea level", kA330Descent200, 0, {1000, 1000, 1000, 1000, 1000, 1000}},
        {"descent 200 kt 40000 ft", kA330Descent200, 36, {1800, 2000, 1800, 2200, 2200, 2200}},
        {"fuel 180 t Mach 0.75", kA330Fuel180, 0, {2988, 2627, 2622, 2651, 2692, 2872}},
        {"A320 fuel Mach 0.65", kA320Fuel, 0, {1400, 1300, 1200, 1100, 1100}},
        {"OPT CI 0", kOptTable, 0, {290, 290, 290, 280, 280, 270}},
        {"OPT CI 1000", kOptTable, 24, {390, 385, 370, 365, 360, 355}},
        {"descent table first row", kDescentTable, 0, {-1.8, -2.0, -2.2, -2.4, -2.8, -3.2}},
        {"descent table last row first", kDescentTable, 36, {-1.2}},
        {"descent table last row last", kDescentTable, 41, {-2.5}},
    };
    for (const Row& row : rows)
        for (std::size_t i = 0; i < row.values.size(); ++i)
            EXPECT_EQ(row.table[row.offset + i], row.values[i]) << row.name << " cell " << i;
}

struct RateFamily {
    const char* name;
    std::vector<const double*> tables;  // ascending speed
};

const RateFamily kClimbFamilies[] = {
    {"A330 climb", {kA330Climb200, kA330Climb250, kA330Climb300, kA330Climb350, kA330Climb400, kA330Climb450}},
    {"A320 climb", {kA320Climb250, kA320Climb350, kA320Climb450}},
};

// The one carried cell that breaks its row: 9200 ft/min at 100 t between 4800 and 4800.
bool IsCarriedOutlier(const double* table, int row, int column)
{
    return table == kA330Climb200 && row == 0 && column == 2;
}

TEST(PerformanceTableData, ClimbRateFallsWithWeightAndAltitude)
{
    for (const RateFamily& family : kClimbFamilies)
        for (std::size_t s = 0; s < family.tables.size(); ++s) {
            const double* t = family.tables[s];
            for (int row = 0; row < kRows; ++row)
                for (int column = 0; column < kColumns; ++column) {
                    if (IsCarriedOutlier(t, row, column))
                        continue;
                    EXPECT_GT(Cell(t, row, column), 0.0) << family.name << " " << s;
                    if (column + 1 < kColumns && !IsCarriedOutlier(t, row, column + 1)) {
                        EXPECT_GE(Cell(t, row, column), Cell(t, row, column + 1))
                            << family.name << " table " << s << " row " << row << " column " << column;
                    }
                    if (row + 1 < kRows) {
                        EXPECT_GT(Cell(t, row, column), Cell(t, row + 1, column))
                            << family.name << " table " << s << " row " << row << " column " << column;
                    }
                }
            // Overall the heaviest column climbs far slower than the lightest.
            EXPECT_LT(Cell(t, 1, kColumns - 1), 0.5 * Cell(t, 1, 0)) << family.name << " " << s;
        }
}

TEST(PerformanceTableData, DescentRateRisesWithSpeed)
{
    const RateFamily families[] = {
        {"A330 descent",
         {kA330Descent200, kA330Descent250, kA330Descent300, kA330Descent350, kA330Descent400, kA330Descent450}},
        {"A320 descent", {kA320Descent200, kA320Descent250, kA320Descent350, kA320Descent450}},
    };
    for (const RateFamily& family : families)
        for (std::size_t s = 0; s + 1 < family.tables.size(); ++s)
            for (int row = 0; row < kRows; ++row) {
                // The carried 40000 ft row at 200 kt (up to 2200 ft/min) lies above the model.
                if (family.tables[s] == kA330Descent200 && row == kRows - 1)
                    continue;
                for (int column = 0; column < kColumns; ++column)
                    EXPECT_GT(Cell(family.tables[s + 1], row, column), Cell(family.tables[s], row, column))
                        << family.name << " band " << s << " row " << row << " column " << column;
            }
}

TEST(PerformanceTableData, A330FuelFlowRisesWithWeight)
{
    const double* tables[] = {kA330Fuel180, kA330Fuel200, kA330Fuel220, kA330Fuel240};
    for (int i = 0; i < 30; ++i)
        for (int w = 0; w + 1 < 4; ++w)
            EXPECT_GT(tables[w + 1][i], tables[w][i]) << "cell " << i << " weight band " << w;
}

// Tables by weight across: each row, one cost index or one level, falls or stays as the
// weight grows, as its carried rows do.
TEST(PerformanceTableData, OptimumLevelAndCruiseMachFallWithWeightInEveryRow)
{
    const struct {
        const char* name;
        const double* table;
        int rows;
    } tables[] = {{"OPT", kOptTable, 5}, {"cruise Mach", kCruiseMach, 4}};
    for (const auto& t : tables)
        for (int row = 0; row < t.rows; ++row)
            for (int column = 0; column + 1 < kColumns; ++column)
                EXPECT_GE(Cell(t.table, row, column), Cell(t.table, row, column + 1))
                    << t.name << " row " << row << " column " << column;
}

// The cruise table is the ECON Mach of the highest cost index: MMO (0.86) is a limit the drag rise
// and the margin of M0.01 keep it off, not a value it reaches.
TEST(PerformanceTableData, CruiseMachStaysBelowMmo)
{
    constexpr double kMmo = 0.86;
    for (int i = 0; i < 24; ++i)
        EXPECT_LT(kCruiseMach[i], kMmo) << "cell " << i;
}

TEST(PerformanceTableData, FilledValuesStayInTheirRange)
{
    for (int i = 0; i < 24; ++i) {
        EXPECT_GE(kCruiseMach[i], 0.70) << i;
        EXPECT_LE(kCruiseMach[i], 0.86) << i;
    }
    // OPT climbs with cost index in every weight column, as its carried rows do.
    for (int row = 0; row + 1 < 5; ++row)
        for (int column = 0; column < kColumns; ++column)
            EXPECT_LE(Cell(kOptTable, row, column), Cell(kOptTable, row + 1, column)) << row << " " << column;
    // The descent table lies between its first and last rows.
    for (int row = 1; row + 1 < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            EXPECT_LE(Cell(kDescentTable, row, column), Cell(kDescentTable, row + 1, column));
            EXPECT_GE(Cell(kDescentTable, row, column), Cell(kDescentTable, row - 1, column));
        }
}

}  // namespace
