// One side's ND record in the GenericSim block (kGsNdRecord + kGsNdRecordSize
// x side), written by the host. Its mode-dependent part belongs to the pages;
// the fields read by the ND unit and the page base are named here. Read them
// by offset with ReadAt on raw.
#pragma once

#include "shm/GenericSimLayout.h"

#include <cstddef>

struct NdRecord {
    static constexpr std::size_t kSize = kGsNdRecordSize;

    static constexpr std::size_t kMode = 8;  // int
    static constexpr std::size_t kUpdateFlag = kRecordUpdateFlag;
    static constexpr std::size_t kFormatShown = kRecordFormatShown;
    static constexpr std::size_t kPowerBits = kRecordPowerBits;
    // The page base's side data: the record from here on.
    static constexpr std::size_t kSideData = 16;
    static constexpr std::size_t kHeading = 24;        // float deg, status at 28
    static constexpr std::size_t kHeadingStatus = 28;  // int
    static constexpr std::size_t kGroundSpeed = 32;    // float m/s, status at +4
    static constexpr std::size_t kTrueAirspeed = 40;   // float m/s, status at +4
    static constexpr std::size_t kSelectedHeading = 48; // float, status at +4
    static constexpr std::size_t kTrack = 56;          // float, status at +4
    static constexpr std::size_t kCourse = 64;         // float, status at +4
    static constexpr std::size_t kWindSpeed = 72;      // float
    static constexpr std::size_t kWindDirection = 76;  // float

    unsigned char raw[kSize];
};
static_assert(sizeof(NdRecord) == NdRecord::kSize);
