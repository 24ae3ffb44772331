// The host's SD control block in the GenericSim block: the page number, the
// display-record header and the permanent data of the SD strip. Read fields
// by offset with ReadAt on raw.
#pragma once

#include "shm/GenericSimLayout.h"
#include "shm/SdPermanentData.h"

#include <cstddef>

struct SdControlBlock {
    static constexpr std::size_t kSize = kGsSdControlBlockSize;
    static constexpr std::size_t kPageNumber = 8;     // int
    static constexpr std::size_t kUpdateFlag = kRecordUpdateFlag;
    static constexpr std::size_t kFormatShown = kRecordFormatShown;
    static constexpr std::size_t kPowerBits = kRecordPowerBits;
    static constexpr std::size_t kPermanentData = 16; // SdPermanentData up to the end

    const SdPermanentData* PermanentData() const
    {
        return reinterpret_cast<const SdPermanentData*>(raw + kPermanentData);
    }

    unsigned char raw[kSize];
};
static_assert(sizeof(SdControlBlock) == SdControlBlock::kSize);
static_assert(SdControlBlock::kPermanentData + sizeof(SdPermanentData) == SdControlBlock::kSize);
