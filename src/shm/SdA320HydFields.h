// The A320 HYD page's layout of the SD data block (page 23). Bytes are
// flags, set when non-zero; the three system records are HydSystemRecords
// (HydSystemRecordFields).
#pragma once

#include <cstddef>

struct SdA320HydFields {
    static constexpr std::size_t kPtuNormal = 0;
    static constexpr std::size_t kPtuFirstDirection = 1;
    static constexpr std::size_t kPtuSecondDirection = 2;
    static constexpr std::size_t kRatAvailable = 3;
    static constexpr std::size_t kRatExtended = 4;
    static constexpr std::size_t kRatFault = 5;
    static constexpr std::size_t kEngine1NumberNormal = 6;
    static constexpr std::size_t kEngine2NumberNormal = 7;
    static constexpr std::size_t kYellowElecRunning = 8;   // not drawn
    static constexpr std::size_t kYellowElecOverheat = 9;
    static constexpr std::size_t kYellowElecNormal = 10;
    static constexpr std::size_t kBlueElecRunning = 11;    // not drawn
    static constexpr std::size_t kBlueElecOverheat = 12;
    static constexpr std::size_t kBlueElecNormal = 13;
    static constexpr std::size_t kSystems = 20;            // GREEN, BLUE, YELLOW, 28 bytes each
    static constexpr std::size_t kSystemCount = 3;
};
