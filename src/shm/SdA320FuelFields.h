// The A320-family FUEL page's layout of the SD data block (page 22), shared by
// its A320 and A321 layouts. Pairs are {float value; int status}.
#pragma once

#include <cstddef>

struct SdA320FuelFields {
    static constexpr std::size_t kUnitKg = 0;      // uint8: non-zero kilograms, zero pounds
    static constexpr std::size_t kA321Layout = 1;  // uint8
    static constexpr std::size_t kEngine1Valid = 2;
    static constexpr std::size_t kEngine2Valid = 3;
    static constexpr std::size_t kEngine1LineNormal = 4; // A320 layout
    static constexpr std::size_t kEngine2LineNormal = 5;
    static constexpr std::size_t kApuValve = 8;        // int drawing state 0..5
    static constexpr std::size_t kCrossfeedValve = 12; // int status code
    static constexpr std::size_t kEngine1LpValve = 16; // int drawing state 0..5
    static constexpr std::size_t kEngine2LpValve = 20;
    static constexpr std::size_t kPump = 24;           // int x 6
    static constexpr std::size_t kSeventhPump = 48;    // int; the APU line condition
    static constexpr std::size_t kFuelUsed1 = 52;      // pair
    static constexpr std::size_t kFuelUsed2 = 60;
    static constexpr std::size_t kFuelOnBoard = 76;    // pair
    static constexpr std::size_t kTankQuantity = 84;   // pair x 5: left outer, left inner, centre, right inner, right outer
    static constexpr std::size_t kTankTemperature = 124; // pair x 5; the centre one (140) is not read
    static constexpr std::size_t kPairSize = 8;
    static constexpr std::size_t kFuelFlow = 164;      // pair, A321 layout
    static constexpr std::size_t kLeftTransfer = 172;  // int
    static constexpr std::size_t kRightTransfer = 176; // int
};
