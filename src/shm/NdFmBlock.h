// One side's flight-management block for the ND in the GenericSim block
// (kGsNdFmBlock + kGsNdFmBlockSize x side), written by the host. Read fields
// by offset with ReadAt on raw.
#pragma once

#include "shm/GenericSimLayout.h"

#include <cstddef>

struct NdFmBlock {
    static constexpr std::size_t kSize = kGsNdFmBlockSize;

    static constexpr std::size_t kTaOnly = 56;             // byte
    static constexpr std::size_t kTime = 120;              // chars: 4 used
    static constexpr std::size_t kOffsideFmControl = 128;  // byte
    static constexpr std::size_t kNavAccuracy = 129;       // byte
    static constexpr std::size_t kGpsPrimaryLost = 130;    // byte

    unsigned char raw[kSize];
};
static_assert(sizeof(NdFmBlock) == NdFmBlock::kSize);
