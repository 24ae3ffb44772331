// The A320-family DOORS/OXY page's layout of the SD data block (page 25).
#pragma once

#include <cstddef>

struct SdA320DoorsFields {
    static constexpr std::size_t kVerticalSpeed = 0;       // float, m/s
    static constexpr std::size_t kVerticalSpeedStatus = 4; // int; 6: value not drawn
    static constexpr std::size_t kOxygen = 8;              // {float pressure, Pa; int status}
    static constexpr std::size_t kAircraftType = 16;       // int, 10..14
    static constexpr std::size_t kDoorOpen = 20;           // uint8 x 12, by door index
    static constexpr std::size_t kSlideArmed = 32;         // uint8 x 12, by door index
    static constexpr std::size_t kVerticalSpeedHidden = 44;
    static constexpr std::size_t kMarkerShown = 45;
    static constexpr std::size_t kOxygenFlag = 46;
};
