// The host's engine/warning display record in the GenericSim block. Read
// fields by offset with ReadAt on raw. Per-engine fields: engine n (0 left,
// 1 right) lies at the field + n x its stride. A pair is {float value; int
// status}.
#pragma once

#include "shm/GenericSimLayout.h"

#include <cstddef>

struct EwdEngineRecord {
    static constexpr std::size_t kSize = 332;
    static constexpr std::size_t kUpdateFlag = kRecordUpdateFlag;
    static constexpr std::size_t kFormatShown = kRecordFormatShown;
    static constexpr std::size_t kPowerBits = kRecordPowerBits;
    static constexpr std::size_t kEngineType = 16;    // int: 0 EPR with N3, 1 N1, 2 EPR, 4-6 A320 family

    static constexpr std::size_t kPairStride = 8;     // per-engine pairs and marker words
    static constexpr std::size_t kEpr = 20;           // pair
    static constexpr std::size_t kFuelOnBoard = 36;   // pair
    static constexpr std::size_t kN2 = 44;            // pair, %
    static constexpr std::size_t kN3 = 60;            // pair, %
    static constexpr std::size_t kEgt = 76;           // pair, degrees C
    static constexpr std::size_t kFuelFlow1 = 92;     // pair
    static constexpr std::size_t kFuelFlow2 = kFuelFlow1 + kPairStride;
    static constexpr std::size_t kN1 = 108;           // pair, %
    static constexpr std::size_t kMarker = 124;       // float: dial marker value
    static constexpr std::size_t kMarkerStatus = 128; // int: non-zero hides the marker

    static constexpr std::size_t kModeText = 140;     // char[12], NUL-terminated when shorter
    static constexpr std::size_t kModeTextSize = 12;
    static constexpr std::size_t kLimitStatus = 152;  // int: non-zero hides the thrust-limit block

    static constexpr std::size_t kLimitStride = 32;   // per-engine dial limit words
    static constexpr std::size_t kN1Limits = 156;     // 16 bytes
    static constexpr std::size_t kEprLimits = 172;    // 16 bytes
    static constexpr std::size_t kLimitsSize = 16;

    static constexpr std::size_t kA320DialStride = 12;
    static constexpr std::size_t kA320DialFlag = 220;   // byte
    static constexpr std::size_t kA320DialValue1 = 224; // float
    static constexpr std::size_t kA320DialValue2 = 228; // float

    static constexpr std::size_t kThrustLimit = 244;     // float: N1 % or EPR
    static constexpr std::size_t kThrustLimitA320 = 248; // float: the A320-family EPR form
    static constexpr std::size_t kFlapTarget = 256;      // float
    static constexpr std::size_t kSlatTarget = 260;      // float
    static constexpr std::size_t kFlapActual = 264;      // float: 32 is the end of the track
    static constexpr std::size_t kSlatActual = 268;      // float

    static constexpr std::size_t kWordStride = 4;     // per-engine floats below
    static constexpr std::size_t kEgtAmber = 272;     // float, degrees C
    static constexpr std::size_t kEgtRed = 280;       // float, degrees C
    static constexpr std::size_t kN1Offset = 288;     // float
    static constexpr std::size_t kEprOffset = 296;    // float

    // byte, 312: the flap lever position code (flap/slat configuration), also read on its own.
    static constexpr std::size_t kFlapPosition = kGsFlapLeverCode - kGsEwdRecord;
    static constexpr std::size_t kAvail = 313;           // byte per engine
    // byte, 315: bit 0 flaps amber, 1 slats amber, 2 flap relief, 3 slats locked,
    // 4 flaps locked, 5 alpha lock.
    static constexpr std::size_t kFlapStateBits = 315;
    static constexpr std::size_t kFlapTargetsHidden = 316; // byte
    static constexpr std::size_t kAlphaFloor = 317;      // byte
    static constexpr std::size_t kFlexTemperature = 320; // float, degrees C
    static constexpr std::size_t kFlexShown = 324;       // byte
    static constexpr std::size_t kN1Mode = 325;          // byte: EPR engines running in N1 mode
    static constexpr std::size_t kFuelUnits = 326;       // byte: non-zero pounds
    static constexpr std::size_t kReverserInTransit = 327; // byte per engine
    static constexpr std::size_t kReverserDeployed = 329;  // byte per engine
    static constexpr std::size_t kIdle = 331;            // byte

    unsigned char raw[kSize];
};
static_assert(sizeof(EwdEngineRecord) == EwdEngineRecord::kSize);
static_assert(EwdEngineRecord::kFlapPosition == 312);
static_assert(EwdEngineRecord::kModeText + EwdEngineRecord::kModeTextSize == EwdEngineRecord::kLimitStatus);
static_assert(EwdEngineRecord::kIdle < EwdEngineRecord::kSize);
