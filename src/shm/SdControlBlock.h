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

// The host's page numbers (int at kPageNumber); another number shows no page.
enum SdPageNumber : int {
    kSdPageEngine = 6,
    kSdPageBleed = 7,
    kSdPageCabPress = 8,
    kSdPageElecAc = 9,
    kSdPageElecDc = 10,
    kSdPageHyd = 11,
    kSdPageCb = 12,
    kSdPageApu = 13,
    kSdPageCond = 14,
    kSdPageDoor = 15,
    kSdPageWheel = 16,
    kSdPageFltCtl = 17,
    kSdPageFuel = 18,
    kSdPageStatus = 19,
    kSdPageCruise = 20,
    kSdPageA320Elec = 21,
    kSdPageA320Fuel = 22,
    kSdPageA320Hyd = 23,
    kSdPageA320Cond = 24,
    kSdPageA320DoorsOxy = 25,
    kSdPageA320Wheel = 26,
    kSdPageA320FltCtl = 27,
    kSdPageA320Cruise = 28,
    kSdPageA320Bleed = 29,
    kSdPageA320Engine = 30,
    kSdPageA320CabPress = 31,
};
static_assert(SdControlBlock::kPermanentData + sizeof(SdPermanentData) == SdControlBlock::kSize);
