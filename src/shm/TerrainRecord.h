// One side's terrain fields (shm/NdFmBlock.h, bytes 8..51), written by the
// host: what the terrain picture and the PLAN page read. Read fields by
// offset with ReadAt on raw.
#pragma once

#include <cstddef>

struct TerrainRecord {
    static constexpr std::size_t kSize = 44;

    static constexpr std::size_t kAltitude = 0;            // float m, the aircraft's
    static constexpr std::size_t kReferenceElevation = 8;  // float m
    static constexpr std::size_t kGroundSpeed = 12;        // float m/s (look-ahead boxes)
    static constexpr std::size_t kTest = 17;               // byte: test pattern
    static constexpr std::size_t kWarning = 18;            // byte: terrain warning
    static constexpr std::size_t kCaution = 19;            // byte: terrain caution
    static constexpr std::size_t kPictureOn = 21;          // byte: the map draws the picture
    static constexpr std::size_t kRestart = 22;            // byte: restarts the window sweep
    static constexpr std::size_t kDensity = 28;            // int: 25, 50, else 100
    static constexpr std::size_t kGearFlag = 32;           // byte: selects the band offset

    unsigned char raw[kSize];
};
static_assert(sizeof(TerrainRecord) == TerrainRecord::kSize);
