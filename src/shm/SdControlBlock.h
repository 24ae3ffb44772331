// The host's SD control block in the GenericSim block: the page number, the
// display-record header and the permanent data of the SD strip. Read fields
// by offset with ReadAt on raw.
#pragma once

#include "shm/SdPermanentData.h"

#include <cstddef>

struct SdControlBlock {
    static constexpr std::size_t kSize = 56;
    static constexpr std::size_t kPageNumber = 8;     // int
    static constexpr std::size_t kUpdateFlag = 12;    // byte
    static constexpr std::size_t kFormatShown = 13;   // byte, written by the display manager
    static constexpr std::size_t kPowerBits = 14;     // byte, bit n powers display unit n
    static constexpr std::size_t kPermanentData = 16; // SdPermanentData up to the end

    const SdPermanentData* PermanentData() const
    {
        return reinterpret_cast<const SdPermanentData*>(raw + kPermanentData);
    }

    unsigned char raw[kSize];
};
static_assert(sizeof(SdControlBlock) == SdControlBlock::kSize);
static_assert(SdControlBlock::kPermanentData + sizeof(SdPermanentData) == SdControlBlock::kSize);
