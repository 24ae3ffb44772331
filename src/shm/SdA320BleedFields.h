// The A320-family BLEED page's layout of the SD data block (page 29).
// Pressures in pascals, temperatures in degrees Celsius; valve fields are
// int status codes, flags are bytes set when non-zero. The engine bleed
// records are SdEngineBleedRecord, the pack records PackValues.
#pragma once

#include "shm/SdDataBlock.h"

#include <cstddef>

struct SdA320BleedFields {
    static constexpr std::size_t kSide1DuctPressure = 4;  // float
    static constexpr std::size_t kSide2DuctPressure = 16; // float
    static constexpr std::size_t kEngine1HpValve = 184;
    static constexpr std::size_t kEngine1BleedValve = 188;
    static constexpr std::size_t kEngine2HpValve = 208;
    static constexpr std::size_t kEngine2BleedValve = 212;
    static constexpr std::size_t kApuValve = 232;
    static constexpr std::size_t kCrossBleedValve = 236; // 10: fault
    static constexpr std::size_t kRamAirValve = 240;     // 1..10
    static constexpr std::size_t kApuShown = 244;
    static constexpr std::size_t kGroundConnected = 245;
    static constexpr std::size_t kGroundShown = 246;
    static constexpr std::size_t kEngine1Normal = 249;
    static constexpr std::size_t kEngine2Normal = 250;
    static constexpr std::size_t kAntiIce1Shown = 251;
    static constexpr std::size_t kAntiIce2Shown = 252;
    static constexpr std::size_t kPack1 = 256;        // 16-byte pack record
    static constexpr std::size_t kPack2 = 272;
    static constexpr std::size_t kPackFlow = 4;       // float in the pack record
    static constexpr std::size_t kEngine1Bleed = 288; // 12-byte engine bleed record
    static constexpr std::size_t kEngine2Bleed = 300;
    static constexpr std::size_t kPack1Valve = 312;   // 1 open, 2 closed, other fault
    static constexpr std::size_t kPack2Valve = 316;
    static constexpr std::size_t kOutletPressure = 324; // float
};
static_assert(SdA320BleedFields::kEngine1Bleed + sizeof(SdEngineBleedRecord) == SdA320BleedFields::kEngine2Bleed);
static_assert(SdA320BleedFields::kOutletPressure + sizeof(float) <= kGsSdDataBlockSize);
