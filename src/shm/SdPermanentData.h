#pragma once

#include <cstddef>

// The host's permanent-data record (inside the SD control block). Fields are
// read by offset through ReadAt: the host lays them out by offset.
struct SdPermanentData {
    static constexpr std::size_t kSat = 0;            // float, unit displayed
    static constexpr std::size_t kSatStatus = 4;      // int
    static constexpr std::size_t kTat = 8;            // float
    static constexpr std::size_t kTatStatus = 12;     // int
    static constexpr std::size_t kGrossWeight = 16;   // float, kg
    static constexpr std::size_t kGrossWeightStatus = 20;
    static constexpr std::size_t kCg = 24;            // float, unit displayed
    static constexpr std::size_t kCgStatus = 28;
    static constexpr std::size_t kHours = 32;         // byte
    static constexpr std::size_t kMinutes = 33;       // byte
    static constexpr std::size_t kSize = 40;

    unsigned char raw[kSize];
};
static_assert(sizeof(SdPermanentData) == SdPermanentData::kSize);
