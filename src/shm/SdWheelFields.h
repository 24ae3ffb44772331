// The WHEEL page's layout of the SD data block.
#pragma once

#include <cstddef>

struct SdWheelFields {
    static constexpr std::size_t kWheel = 0; // 20-byte wheel records, main wheels 1..8
    static constexpr std::size_t kWheelSize = 20;
    // Inside a wheel record: two pairs and a flag word.
    static constexpr std::size_t kBrakeTemperature = 0; // pair, degrees C
    static constexpr std::size_t kTyrePressure = 8;     // pair, Pa
    static constexpr std::size_t kWheelFlags = 16;      // uint32: bits 8-15 brake hot, 16-23 released
    static constexpr int kMainWheels = 8;
    static constexpr std::size_t kNoseWheelLeft = 160; // pressure fields only
    static constexpr std::size_t kNoseWheelRight = 180;
    static constexpr std::size_t kGearState = 200; // int x 6; 0 green, 1 and 3 red
    static constexpr int kGearStates = 6;
    static constexpr std::size_t kSpoilerExtended = 224; // uint8, + kSpoilerStride x i
    static constexpr std::size_t kSpoilerValid = 225;
    static constexpr std::size_t kSpoilerStride = 2;
    static constexpr std::size_t kAutoBrakeMode = 248; // int; 0 LO, 1 MED, 2 MAX, 3 fault
    static constexpr std::size_t kAutoBrakeArmed = 252;
    static constexpr std::size_t kNormBrake = 253;
    static constexpr std::size_t kNoseWheelSteering = 254;
    static constexpr std::size_t kGearControl = 256;
    static constexpr std::size_t kAntiSkid = 257;
    static constexpr std::size_t kNormBrakeFault = 258;
};
