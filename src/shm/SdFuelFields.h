// The FUEL page's layout of the SD data block. Value records are
// {float value; int status}; quantities in kilograms.
#pragma once

#include <cstddef>

struct SdFuelFields {
    static constexpr std::size_t kEngine1Label = 0; // uint8; non-zero white, zero amber
    static constexpr std::size_t kEngine2Label = 1;
    static constexpr std::size_t kLeftValveOpen = 2;  // uint8
    static constexpr std::size_t kRightValveOpen = 3; // uint8
    static constexpr std::size_t kApuFeed = 4;        // uint8
    static constexpr std::size_t kLowerValveClosing = 5; // uint8
    static constexpr std::size_t kCrossfeedCode = 8;  // int; 3 open, 4 closed, 8..10 fault
    static constexpr std::size_t kPumpStatus = 12;    // int x 11, only slots 0-2 and 6-10 read
    static constexpr std::size_t kFuelUsed1 = 56;     // value records
    static constexpr std::size_t kFuelUsed2 = 64;
    static constexpr std::size_t kFuelUsed3 = 72;
    static constexpr std::size_t kFuelOnBoard = 80;
    static constexpr std::size_t kTankValue = 88;     // value records x 8
    static constexpr std::size_t kRecordSize = 8;
    static constexpr std::size_t kSecondaryValue = 152; // float x 3, 8 bytes apart
    static constexpr std::size_t kLeftArrowCode = 176;  // int
    static constexpr std::size_t kRightArrowCode = 180;
    static constexpr std::size_t kTransferCodeA = 184;
    static constexpr std::size_t kTransferCodeB = 188;
    static constexpr std::size_t kCentreArrowsCode = 192;
    static constexpr std::size_t kLeftJettison = 196; // uint8
    static constexpr std::size_t kLeftJettisonFault = 197;
    static constexpr std::size_t kRightJettison = 198;
    static constexpr std::size_t kRightJettisonFault = 199;
};
