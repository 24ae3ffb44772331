// The A320 CRUISE page's layout of the SD data block (page 28). Pairs are
// {float value; int status}. The landing elevation, delta-P and cabin V/S
// indication are read by the A330 CRUISE page's steps in its own layout.
#pragma once

#include <cstddef>

struct SdA320CruiseFields {
    static constexpr std::size_t kFuelUsed1 = 4;          // pair
    static constexpr std::size_t kFuelUsed2 = 12;         // pair
    static constexpr std::size_t kOil1 = 20;              // pair
    static constexpr std::size_t kOil2 = 44;              // pair
    static constexpr std::size_t kVibrationGroup = 68;    // N1 at +0, N2 at +8, engine stride 24
    static constexpr std::size_t kCockpitTemperature = 116;  // float, deg C
    static constexpr std::size_t kForwardTemperature = 120;  // float, deg C
    static constexpr std::size_t kAftTemperature = 128;      // float, deg C
    static constexpr std::size_t kCabinAltitude = 148;    // pair, m
    static constexpr std::size_t kCabinVs = 156;          // pair, m/s
    static constexpr std::size_t kStatus = 4;             // of a pair
    static constexpr int kValueNotDrawn = 6;              // a cabin status that hides the value
};
