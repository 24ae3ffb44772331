// One receiver's data in an ND record (two per mode layout, shm/NdRecord.h):
// what the radio blocks, the bearing pointers and the map's tuned-station
// symbol read. Read fields by offset with ReadAt/ReadTextAt on raw.
#pragma once

#include <cstddef>

struct RadioDataRecord {
    static constexpr std::size_t kSize = 32;

    static constexpr std::size_t kShown = 1;        // byte: block and pointer drawn when non-zero
    static constexpr std::size_t kTag = 2;          // char[2], no terminator needed
    static constexpr std::size_t kTagSize = 2;
    static constexpr std::size_t kIdent = 4;        // char[5], no terminator needed
    static constexpr std::size_t kIdentSize = 5;
    static constexpr std::size_t kDmeDistance = 10; // u16 hundredths of NM, 0 none
    static constexpr std::size_t kKind = 12;        // int: kKindVor, kKindNone, else ADF
    static constexpr std::size_t kBearing = 16;     // float deg to the station
    static constexpr std::size_t kFrequency = 20;   // float
    static constexpr std::size_t kNavaidIndex = 24; // int: the tuned station in the navaid table, < 0 none

    static constexpr int kKindVor = 1;
    // Neither the block nor the pointer is drawn.
    static constexpr int kKindNone = 4;

    unsigned char raw[kSize];
};
static_assert(sizeof(RadioDataRecord) == RadioDataRecord::kSize);
