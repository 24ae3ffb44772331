#include "foundation/Table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// 3 x 2, x fastest: rows y = 0 and y = 100.
struct Grid3x2 {
    static constexpr double xData[] = {0, 10, 20};
    static constexpr double yData[] = {0, 100};
    static constexpr double valueData[] = {1, 2, 3, 11, 12, 13};
    TableAxis x{xData, 3};
    TableAxis y{yData, 2};
    TableAxis values{valueData, 6};
};

} // namespace

TEST(Table, VerticalSpeedScale)
{
    const double axisData[] = {0, 500, 1000, 1500, 2000, 3000};
    const double valueData[] = {0, 40, 55, 75, 90, 100};
    TableAxis axis{axisData, 6};
    TableAxis values{valueData, 6};
    Table table(&axis, &values);
    struct Case { double x, expected; };
    const Case cases[] = {
        {750, 47.5}, {-100, 0}, {0, 0}, {500, 40}, {2500, 95}, {3000, 100}, {4000, 100}, {1999.0, 89.97},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.expected, table.Lookup(c.x), 1e-9) << c.x;
}

TEST(Table, SingleBreakpointGivesItsValue)
{
    const double axisData[] = {100};
    const double valueData[] = {7};
    TableAxis axis{axisData, 1};
    TableAxis values{valueData, 1};
    Table table(&axis, &values);
    for (double x : {-1e9, 99.0, 100.0, 101.0, 1e9})
        EXPECT_EQ(7.0, table.Lookup(x)) << x;
    Table table2(&axis, &axis, &values);
    EXPECT_EQ(7.0, table2.Lookup2D(0.0, 500.0));
}

TEST(Table, BilinearWithClampedAxes)
{
    Grid3x2 grid;
    auto& [x, y, values] = grid;
    Table table(&x, &y, &values);
    struct Case { double x, y, expected; };
    const Case cases[] = {
        {-5, 50, 6},      // x below the axis: along the first column only
        {15, 50, 7.5},    // inside both
        {10, 100, 12},    // on breakpoints
        {5, 0, 1.5},
        {25, 200, 13}, {-5, -5, 1}, {25, -5, 3}, {-5, 200, 11}, // corners
        {25, 25, 5.5},    // x above the axis: along the last column
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.expected, table.Lookup2D(c.x, c.y), 1e-9) << c.x << " " << c.y;
    // The 1-D lookup of a 2-D table runs along its first row.
    EXPECT_NEAR(2.5, table.Lookup(15), 1e-9);
}

TEST(Table, EqualBreakpointsGiveFiniteValues)
{
    EXPECT_EQ(0.0, Lfi::Fraction(3.0, 3.0, 3.0));
    EXPECT_EQ(0.0, Lfi::Fraction(5.0, 3.0, 3.0));
    EXPECT_DOUBLE_EQ(0.25, Lfi::Fraction(4.0, 3.0, 7.0));

    const double axisData[] = {0, 10, 10, 20};
    const double valueData[] = {0, 1, 5, 6};
    TableAxis axis{axisData, 4};
    TableAxis values{valueData, 4};
    Table table(&axis, &values);
    struct Case { double x, expected; };
    const Case cases[] = {{5, 0.5}, {10, 1}, {15, 5.5}, {20, 6}, {25, 6}};
    for (const Case& c : cases)
        EXPECT_NEAR(c.expected, table.Lookup(c.x), 1e-9) << c.x;

    const double yData[] = {0, 0};
    TableAxis y{yData, 2};
    const double grid[] = {0, 1, 2, 3, 10, 11, 12, 13};
    TableAxis gridValues{grid, 8};
    Table table2(&axis, &y, &gridValues);
    for (double yv : {-1.0, 0.0, 1.0})
        EXPECT_TRUE(std::isfinite(table2.Lookup2D(5.0, yv))) << yv;

    // A precomputed search on equal breakpoints, as a caller would build it with Fraction.
    Lfi lfi;
    LfiSearchRecord search{Lfi::Fraction(10.0, 10.0, 10.0), 0.0, 2, 0};
    EXPECT_EQ(1.0, lfi.Interpolate1DWithSearch(&values, &search));
}

TEST(Table, EngineSearchState)
{
    Grid3x2 grid;
    auto& [x, y, values] = grid;
    Lfi lfi;
    EXPECT_NEAR(7.5, lfi.Interpolate2D(&x, &values, &y, 15, 50), 1e-9);
    EXPECT_DOUBLE_EQ(0.5, lfi.GetFraction(0));
    EXPECT_DOUBLE_EQ(0.5, lfi.GetFraction(2));
    EXPECT_EQ(1.0, lfi.GetFraction(1));

    LfiSearchRecord search{0.5, 0.5, 2, 1};
    EXPECT_NEAR(7.5, lfi.Interpolate2DWithSearch(&values, &x, &search), 1e-9);
    // An x index past the axis stays in its row.
    LfiSearchRecord beyond{1.0, 0.0, 7, 0};
    EXPECT_NEAR(3.0, lfi.Interpolate2DWithSearch(&values, &x, &beyond), 1e-9);
    LfiSearchRecord negative{0.0, 0.0, -3, -1};
    EXPECT_NEAR(1.0, lfi.Interpolate2DWithSearch(&values, &x, &negative), 1e-9);
    EXPECT_NEAR(1.0, lfi.Interpolate1DWithSearch(&values, &negative), 1e-9);

    EXPECT_EQ(0, Lfi::FindBreakpoint(&x, -1));
    EXPECT_EQ(0, Lfi::FindBreakpoint(&x, 0));
    EXPECT_EQ(2, Lfi::FindBreakpoint(&x, 15));
    EXPECT_EQ(3, Lfi::FindBreakpoint(&x, 21));
}

// Heap copies of the values, so that a read past them is caught by the
// address sanitizer.
TEST(Table, PrecomputedIndexesBeyondTheValuesHoldTheLastValues)
{
    const std::vector<double> line{1, 2, 3, 4};
    const TableAxis lineValues{line.data(), 4};
    Lfi lfi;
    const LfiSearchRecord past{0.5, 0.0, 7, 0};
    EXPECT_DOUBLE_EQ(3.5, lfi.Interpolate1DWithSearch(&lineValues, &past));

    Grid3x2 grid;
    const std::vector<double> cells(std::begin(Grid3x2::valueData), std::end(Grid3x2::valueData));
    const TableAxis gridValues{cells.data(), 6};
    // Row 1 is the last: y index 5 holds it, 12 + (13 - 12) x 0.5 on the y fraction's far side.
    const LfiSearchRecord below{0.5, 1.0, 2, 5};
    EXPECT_DOUBLE_EQ(12.5, lfi.Interpolate2DWithSearch(&gridValues, &grid.x, &below));
    const LfiSearchRecord both{1.0, 1.0, 9, 9};
    EXPECT_DOUBLE_EQ(13.0, lfi.Interpolate2DWithSearch(&gridValues, &grid.x, &both));

    // Values too few for a single row give nothing.
    const TableAxis shortValues{cells.data(), 2};
    EXPECT_EQ(0.0, lfi.Interpolate2DWithSearch(&shortValues, &grid.x, &below));
}

TEST(Table, EmptyOrMissingAxesReadNothing)
{
    // Zero-length heap arrays: any read is caught by the address sanitizer.
    std::unique_ptr<double[]> empty(new double[0]);
    TableAxis axis{empty.get(), 0};
    TableAxis values{empty.get(), 0};
    Table table(&axis, &values);
    EXPECT_EQ(0.0, table.Lookup(1.0));
    Table table2(&axis, &axis, &values);
    EXPECT_EQ(0.0, table2.Lookup2D(1.0, 1.0));

    Table none(nullptr, nullptr);
    EXPECT_EQ(0.0, none.Lookup(1.0));

    // A one-dimensional table asked for two dimensions looks up x alone.
    const double axisData[] = {0, 10};
    const double valueData[] = {0, 100};
    TableAxis a{axisData, 2};
    TableAxis v{valueData, 2};
    Table oneD(&a, &v);
    EXPECT_NEAR(25.0, oneD.Lookup2D(2.5, 999.0), 1e-9);
}
