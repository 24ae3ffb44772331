// The terrain area of the trainer block, written by the host: a coarse
// 150 x 150 grid of terrain points and a fine 17 x 17 table around the
// aircraft, each fine entry splitting one coarse cell three ways each way.
// Read fields by offset with ReadAt.
#pragma once

#include "shm/SharedBlocks.h"

#include <cstddef>

// One terrain point.
struct TerrainPoint {
    static constexpr std::size_t kSize = 24;

    static constexpr std::size_t kValue = 4;      // int m: -1 no data, 0 a class of its own
    static constexpr std::size_t kLatitude = 8;   // double deg
    static constexpr std::size_t kLongitude = 16; // double deg

    static constexpr int kNoData = -1;

    unsigned char raw[kSize];
};
static_assert(sizeof(TerrainPoint) == TerrainPoint::kSize);

// One fine-table entry: sub-point (a, b), a and b 0..2, at
// a x kSubRowStride + b x TerrainPoint::kSize; only the values are read.
struct FineTerrainEntry {
    static constexpr std::size_t kSize = 216;
    static constexpr int kSplit = 3;
    static constexpr std::size_t kSubRowStride = kSplit * TerrainPoint::kSize;

    static constexpr std::size_t SubPoint(int a, int b)
    {
        return static_cast<std::size_t>(a) * kSubRowStride + static_cast<std::size_t>(b) * TerrainPoint::kSize;
    }

    unsigned char raw[kSize];
};
static_assert(sizeof(FineTerrainEntry) == FineTerrainEntry::kSize);

// Coarse grid: point (r, c) at kTsTerrainGrid + r x kTsTerrainGridRowStride + c x TerrainPoint::kSize.
constexpr std::size_t kTsTerrainGrid = 90088;
constexpr int kTsTerrainGridRows = 150;
constexpr int kTsTerrainGridColumns = 150;
constexpr std::size_t kTsTerrainGridRowStride = kTsTerrainGridColumns * TerrainPoint::kSize;
constexpr std::size_t kTsTerrainGridSize = kTsTerrainGridRows * kTsTerrainGridRowStride;
// 24 bytes before the fine table, not read; copied with it.
constexpr std::size_t kTsFineTableLead = 630088;
constexpr std::size_t kTsFineTableLeadSize = 24;
// Fine table: entry (r, c) at kTsFineTable + r x kTsFineTableRowStride + c x FineTerrainEntry::kSize;
// it covers coarse cells (centre row - 8 + r, centre column - 8 + c).
constexpr std::size_t kTsFineTable = 630112;
constexpr int kTsFineTableRows = 17;
constexpr int kTsFineTableColumns = 17;
constexpr std::size_t kTsFineTableRowStride = kTsFineTableColumns * FineTerrainEntry::kSize;
constexpr std::size_t kTsFineTableSize = kTsFineTableRows * kTsFineTableRowStride;
constexpr std::size_t kTsFineTableVersion = 692540;      // int: changes with every new fine table
constexpr std::size_t kTsFineCentreRow = 692616;         // int: coarse row of the centre entry
constexpr std::size_t kTsFineCentreColumn = 692620;      // int: coarse column of the centre entry

constexpr std::size_t TerrainGridPoint(int row, int column)
{
    return kTsTerrainGrid + static_cast<std::size_t>(row) * kTsTerrainGridRowStride +
           static_cast<std::size_t>(column) * TerrainPoint::kSize;
}

constexpr std::size_t FineTableEntry(int row, int column)
{
    return kTsFineTable + static_cast<std::size_t>(row) * kTsFineTableRowStride +
           static_cast<std::size_t>(column) * FineTerrainEntry::kSize;
}

static_assert(kTsTerrainGridRowStride == 3600 && kTsTerrainGridSize == 540000);
static_assert(kTsTerrainGrid + kTsTerrainGridSize == kTsFineTableLead);
static_assert(kTsFineTableLead + kTsFineTableLeadSize == kTsFineTable);
static_assert(kTsFineTableRowStride == 3672 && kTsFineTableSize == 62424);
static_assert(kTsFineTable + kTsFineTableSize <= kTsFineTableVersion);
static_assert(kTsFineCentreColumn + 4 <= kTrnShmBlockSize);
