// One side's flight-management block for the ND in the GenericSim block
// (kGsNdFmBlock + kGsNdFmBlockSize x side), written by the host: the
// terrain fields, the TCAS feed, the clock text and the message flags. Read
// fields by offset with ReadAt on raw.
#pragma once

#include "shm/GenericSimLayout.h"
#include "shm/TcasFeed.h"
#include "shm/TerrainRecord.h"

#include <cstddef>

struct NdFmBlock {
    static constexpr std::size_t kSize = kGsNdFmBlockSize;

    static constexpr std::size_t kTerrain = 8;             // TerrainRecord
    static constexpr std::size_t kTcasFeed = 52;           // TcasFeed
    static constexpr std::size_t kTaOnly = kTcasFeed + TcasFeed::kTaOnly;  // byte
    static constexpr std::size_t kTime = 120;              // char[6]: 4 used, "HHMM"
    static constexpr std::size_t kTimeSize = 6;
    static constexpr std::size_t kOffsideFmControl = 128;  // byte
    static constexpr std::size_t kNavAccuracy = 129;       // byte
    static constexpr std::size_t kGpsPrimaryLost = 130;    // byte
    static constexpr std::size_t kCrossTrackForm = 131;    // byte: 0 allows the RNAV form
    static constexpr std::size_t kMapValid = 137;          // byte: 0 "MAP NOT AVAIL"
    static constexpr std::size_t kTrueReference = 138;     // byte: "TRU", true-reference colours

    // Bytes 120..138, which the HSI base keeps for the pages.
    static constexpr std::size_t kMessageArea = kTime;
    static constexpr std::size_t kMessageAreaSize = kTrueReference + 1 - kMessageArea;

    const TerrainRecord* Terrain() const { return reinterpret_cast<const TerrainRecord*>(raw + kTerrain); }
    const TcasFeed* Tcas() const { return reinterpret_cast<const TcasFeed*>(raw + kTcasFeed); }

    unsigned char raw[kSize];
};
static_assert(sizeof(NdFmBlock) == NdFmBlock::kSize);
static_assert(NdFmBlock::kTerrain + TerrainRecord::kSize == NdFmBlock::kTcasFeed);
static_assert(NdFmBlock::kTcasFeed + TcasFeed::kSize == NdFmBlock::kTime);
static_assert(kGsTcasIntruderStream == kGsNdFmBlock + NdFmBlock::kTcasFeed);
