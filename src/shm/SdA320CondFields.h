// The A320 COND page's layout of the SD data block (page 24). Bytes are
// flags, set when non-zero; temperatures in degrees Celsius.
#pragma once

#include <cstddef>

struct SdA320CondFields {
    static constexpr std::size_t kHotAirValve = 4;          // int code; 3 is the normal position
    static constexpr std::size_t kModeText = 8;             // char up to 22, zero-terminated
    static constexpr std::size_t kModeTextSize = 15;
    static constexpr std::size_t kFan1Normal = 23;
    static constexpr std::size_t kFan2Normal = 24;
    static constexpr std::size_t kZoneTemperatures = 28;    // float x 3: cockpit, forward, aft cabin
    static constexpr std::size_t kDuctTemperature = 40;     // float per zone, stride 8
    static constexpr std::size_t kDuctStride = 8;
    static constexpr std::size_t kTrimValve = 64;           // float per zone, 0-100, stride 4
    static constexpr std::size_t kTrimStride = 4;
    static constexpr std::size_t kCelsius = 76;             // set: Celsius, clear: Fahrenheit
    static constexpr std::size_t kForwardCargoShown = 77;
    static constexpr std::size_t kAftCargoShown = 78;
    static constexpr std::size_t kAftDuctValve = 80;        // int code
    static constexpr std::size_t kForwardCargo = 84;        // cargo record
    static constexpr std::size_t kAftCargo = 108;           // cargo record
    // In a cargo record.
    static constexpr std::size_t kCargoDuctTemperature = 0;        // float
    static constexpr std::size_t kCargoTrimValve = 4;              // float
    static constexpr std::size_t kCargoTemperature = 8;            // float
    static constexpr std::size_t kCargoLowerValve = 12;            // int valve status code
    static constexpr std::size_t kCargoUpperValve = 16;            // int valve status code
    static constexpr std::size_t kCargoDuctTemperatureAbnormal = 20;
};
