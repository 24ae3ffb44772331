// One of the two ECAM message blocks in the GenericSim block
// (kGsEcamMessageBlock + kGsEcamMessageBlockSize x n), written by the host
// and handed whole to the E/WD units.
#pragma once

#include "shm/GenericSimLayout.h"

#include <cstddef>

struct EcamMessageBlock {
    static constexpr std::size_t kSize = kGsEcamMessageBlockSize;

    unsigned char raw[kSize];
};
static_assert(sizeof(EcamMessageBlock) == EcamMessageBlock::kSize);
