// The built-in magnetic-variation grid.
#include "navdb/WorldGrid.h"

#include <gtest/gtest.h>

namespace {

struct FixedRow {
    int quadrant;
    int absLongitude;
    double values[kWorldGridColumns];
};

// Rows the grid has always carried; the generated table must keep them unchanged.
const FixedRow kFixedRows[] = {
    {3, 0, {-5.146, -2.398, -0.820, 0.048, 0.259, -0.315, -1.564, -2.733, -2.751}},
    {3, 10, {-1.931, -0.116, 1.059, 1.910, 2.455, 2.685, 2.836, 3.443, 4.984}},
    {3, 80, {-3.473, -1.660, -0.295, 1.249, 3.541, 7.239, 13.454, 24.825, 45.815}},
    {0, 10, {-9.025, -5.523, -3.621, -2.738, -2.771, -3.937, -6.287, -9.010, -10.515}},
    {1, 20, {-13.548, -19.041, -24.263, -25.573, -21.762, -15.260, -9.919, -7.180, -7.039}},
    {2, 10, {-1.931, -5.277, -11.698, -20.422, -25.492, -26.608, -26.660, -27.528, -31.156}},
};

TEST(WorldGrid, KeepsTheFixedRowsExactly)
{
    for (const FixedRow& row : kFixedRows) {
        for (int column = 0; column < kWorldGridColumns; ++column) {
            SCOPED_TRACE(testing::Message() << "quadrant " << row.quadrant << " |lon| " << row.absLongitude
                                            << " |lat| " << column * 10);
            EXPECT_EQ(kWorldGrid[row.quadrant][row.absLongitude / 10][column].magneticVariation,
                      row.values[column]);
        }
    }
}

TEST(WorldGrid, NeighbouringQuadrantsAgreeOnSharedRowAndColumn)
{
    // Longitude 0 is shared by 3/0 (north) and 2/1 (south); latitude 0 by 3/2 (east) and 0/1 (west).
    for (int column = 0; column < kWorldGridColumns; ++column) {
        EXPECT_EQ(kWorldGrid[3][0][column].magneticVariation, kWorldGrid[0][0][column].magneticVariation);
        EXPECT_EQ(kWorldGrid[2][0][column].magneticVariation, kWorldGrid[1][0][column].magneticVariation);
    }
    for (int row = 0; row < kWorldGridRows; ++row) {
        EXPECT_EQ(kWorldGrid[3][row][0].magneticVariation, kWorldGrid[2][row][0].magneticVariation);
        EXPECT_EQ(kWorldGrid[0][row][0].magneticVariation, kWorldGrid[1][row][0].magneticVariation);
    }
    for (int q = 0; q < kWorldGridQuadrants; ++q) {
        EXPECT_EQ(kWorldGrid[q][0][0].magneticVariation, -5.146);
    }
}

TEST(WorldGrid, EveryPointIsPlausibleAndOfTypeNotAvailable)
{
    for (int q = 0; q < kWorldGridQuadrants; ++q) {
        for (int row = 0; row < kWorldGridRows; ++row) {
            for (int column = 0; column < kWorldGridColumns; ++column) {
                const WorldGridPoint& p = kWorldGrid[q][row][column];
                EXPECT_EQ(p.surfaceType, 10);
                EXPECT_GT(p.magneticVariation, -180.0);
                EXPECT_LT(p.magneticVariation, 180.0);
            }
        }
    }
}

} // namespace
