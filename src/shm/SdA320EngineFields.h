// The A320 ENGINE page's layout of the SD data block (page 30). Pairs are
// {float value; int status}; n = 0 engine 1, 1 engine 2.
#pragma once

#include <cstddef>

struct SdA320EngineFields {
    static constexpr std::size_t kStartPressure = 0;     // pair x 2, Pa
    static constexpr std::size_t kFuelUsed = 16;         // pair x 2
    static constexpr std::size_t kPairStride = 8;
    static constexpr std::size_t kEngineGroup = 32;      // per-engine group of pairs, stride 24
    static constexpr std::size_t kEngineStride = 24;
    static constexpr std::size_t kOilQuantity = 0;       // in an engine group
    static constexpr std::size_t kOilPressure = 8;       // in an engine group
    static constexpr std::size_t kOilTemperature = 16;   // in an engine group, deg C
    static constexpr std::size_t kVibrationGroup = 80;   // N1 at +0, N2 at +8, stride 24
    static constexpr std::size_t kN1Vibration = 0;       // in a vibration group
    static constexpr std::size_t kN2Vibration = 8;       // in a vibration group
    static constexpr std::size_t kNacelleTemperature = 128; // pair x 2
    static constexpr std::size_t kStartValveOpen = 144;  // byte x 2
    static constexpr std::size_t kStarting = 146;        // byte x 2; either shows the start view
    static constexpr std::size_t kIgniters = 148;        // byte x 2: 1 A, 2 B, 4 A and B
    static constexpr std::size_t kOilFilterClog = 150;   // byte x 2
    static constexpr std::size_t kFuelFilterClog = 152;  // byte x 2
    static constexpr std::size_t kPounds = 154;          // byte; non-zero: LBS, else KG
};
