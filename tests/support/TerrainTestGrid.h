// Synthetic terrain for the trainer block's coarse grid and fine table, laid
// out as the host lays them: longitude grows with the grid row and latitude
// falls with the column, the aircraft at point (75, 75); the fine table
// centred on the same point, each entry's sub-points a third of a cell apart.
#pragma once

#include "foundation/BlockAccess.h"
#include "foundation/GeoFunctions.h"
#include "shm/SharedBlocks.h"
#include "shm/TerrainGrid.h"

#include <cmath>
#include <functional>
#include <memory>

namespace terrain_test {

// Degrees between grid points both ways: about 2.4 NM of latitude.
constexpr double kStep = 0.04;
constexpr int kCentre = 75;

// The elevation, metres, at a fractional grid position.
using Elevation = std::function<int(double row, double column)>;

// Rolling ground of 500 to 900 m; a ridge of up to 2,700 m running east
// and west 17 NM north of the aircraft; a valley falling to 0 m along a
// diagonal south-east of it; a lake (0) to the north-west and a patch
// without data (-1) to the north-east, all within the fine table.
inline int RidgeAndValley(double row, double column)
{
    if (std::hypot(row - 71.0, column - 73.0) < 2.0) {
        return 0;
    }
    if (std::hypot(row - 79.0, column - 70.0) < 1.8) {
        return -1;
    }
    const double ridge = 2000.0 * std::exp(-std::pow((column - 68.0) / 3.0, 2.0));
    const double valley = 700.0 * std::exp(-std::pow((row - column - 4.0) / 3.0, 2.0));
    const double rolling = 200.0 * std::sin(row / 5.0) * std::cos(column / 7.0);
    return static_cast<int>(700.0 + rolling + ridge - (column > 70.0 ? valley : 0.0));
}

struct Grid {
    Grid() : block(std::make_unique<unsigned char[]>(kTrnShmBlockSize)) {}

    unsigned char* Raw() { return block.get(); }

    // Positions round the centre, elevations from the function; the fine
    // table with the given version.
    void Fill(GeoPosition centre, const Elevation& elevation, int fineVersion = 1)
    {
        for (int r = 0; r < kTsTerrainGridRows; ++r) {
            for (int c = 0; c < kTsTerrainGridColumns; ++c) {
                const std::size_t at = TerrainGridPoint(r, c);
                WriteAt<int>(Raw(), at + TerrainPoint::kValue, elevation(r, c));
                WriteAt<double>(Raw(), at + TerrainPoint::kLongitude, centre.longitude + (r - kCentre) * kStep);
                WriteAt<double>(Raw(), at + TerrainPoint::kLatitude, centre.latitude - (c - kCentre) * kStep);
            }
        }
        for (int r = 0; r < kTsFineTableRows; ++r) {
            for (int c = 0; c < kTsFineTableColumns; ++c) {
                for (int a = 0; a < FineTerrainEntry::kSplit; ++a) {
                    for (int b = 0; b < FineTerrainEntry::kSplit; ++b) {
                        const double row = kCentre - 8 + r + (a + 0.5) / 3.0;
                        const double column = kCentre - 8 + c + (b + 0.5) / 3.0;
                        WriteAt<int>(Raw(), FineTableEntry(r, c) + FineTerrainEntry::SubPoint(a, b) + TerrainPoint::kValue,
                                     elevation(row, column));
                    }
                }
            }
        }
        WriteAt<int>(Raw(), kTsFineCentreRow, kCentre);
        WriteAt<int>(Raw(), kTsFineCentreColumn, kCentre);
        WriteAt<int>(Raw(), kTsFineTableVersion, fineVersion);
    }

    std::unique_ptr<unsigned char[]> block;
};

} // namespace terrain_test
