// The host's engine/warning display record in the GenericSim block. Read
// fields by offset with ReadAt on raw; the engine items read the rest.
#pragma once

#include "shm/GenericSimLayout.h"

#include <cstddef>

struct EwdEngineRecord {
    static constexpr std::size_t kSize = 332;
    static constexpr std::size_t kUpdateFlag = kRecordUpdateFlag;
    static constexpr std::size_t kFormatShown = kRecordFormatShown;
    static constexpr std::size_t kPowerBits = kRecordPowerBits;
    static constexpr std::size_t kEngineType = 16;    // int: 4 draws the two-engine fuel flow
    static constexpr std::size_t kFuelOnBoard = 36;   // float, status int at 40
    static constexpr std::size_t kFuelFlow1 = 92;     // float, status int at 96
    static constexpr std::size_t kFuelFlow2 = 100;    // float, status int at 104
    static constexpr std::size_t kFlapWords = 256;    // four 4-byte words 256..271
    // byte, 312: the flap lever position code, also read on its own.
    static constexpr std::size_t kFlapPosition = kGsFlapLeverCode - kGsEwdRecord;
    static constexpr std::size_t kFlapByte315 = 315;  // byte
    static constexpr std::size_t kFlapByte316 = 316;  // byte
    static constexpr std::size_t kFuelUnits = 326;    // byte

    unsigned char raw[kSize];
};
static_assert(sizeof(EwdEngineRecord) == EwdEngineRecord::kSize);
static_assert(EwdEngineRecord::kFlapPosition == 312);
