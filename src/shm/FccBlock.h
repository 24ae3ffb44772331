// GenericSim fields of the A330 flight control computers: the host's surface
// and flap positions they read back, and the per-side record they write.
#pragma once

#include "shm/GenericSimLayout.h"

#include <cstddef>

constexpr std::size_t kGsSensorFreeze = 2129;          // byte (host): sensors are not read while set
constexpr std::size_t kGsFccDiscreteInhibit = 2448;    // byte (host): the discrete word sends only bit 2, as 0
constexpr std::size_t kGsFccSpeedCorrection = 30184;   // double (host): speed-correction input, 0..1
constexpr std::size_t kGsElevatorPosition = 32000;     // double, deg (host)
constexpr std::size_t kGsAileronPosition = 32008;      // double, deg (host)
constexpr std::size_t kGsRudderPosition = 32016;       // double, deg (host)
constexpr std::size_t kGsSurfaceSpeedIncrementA = 32024;  // double (host)
constexpr std::size_t kGsSurfaceSpeedIncrementB = 32032;  // double (host)
// The stabiliser position is kGsStabiliserTrim.
constexpr std::size_t kGsLeftFlapPosition = 32064;     // double, deg (host)
constexpr std::size_t kGsRightFlapPosition = 32072;    // double, deg (host)
constexpr std::size_t kGsTrimInhibitA = 37720;         // byte (host): with B, no trim status
constexpr std::size_t kGsTrimInhibitB = 37721;         // byte (host)
constexpr std::size_t kGsFccStallSpeed = 75896;        // double, m/s: stall speed of the active law

// One computer's record, at kGsFccSideRecord + side x size (sides 0..2).
constexpr std::size_t kGsFccSideRecord = 31304;
constexpr int kGsFccSideCount = 3;

struct FccSideRecord {
    static constexpr std::size_t kSize = 232;

    static constexpr std::size_t kPitchCommand = 0;  // double, after the law fade
    static constexpr std::size_t kRollCommand = 8;   // double
    static constexpr std::size_t kYawCommand = 16;   // double
    static constexpr std::size_t kTrimRate = 24;     // double: stabiliser trim command
    static constexpr std::size_t kTrimStatus = 32;   // byte
    static constexpr std::size_t kPitchLawValues = 64;  // fourteen doubles
    static constexpr int kPitchLawValueCount = 14;
    static constexpr std::size_t kRollLawValues = 176;  // six doubles
    static constexpr int kRollLawValueCount = 6;
    static constexpr std::size_t kAttitudeValid = 224;  // byte

    unsigned char raw[kSize];
};
static_assert(FccSideRecord::kPitchLawValues + 8 * FccSideRecord::kPitchLawValueCount == FccSideRecord::kRollLawValues);
static_assert(FccSideRecord::kRollLawValues + 8 * FccSideRecord::kRollLawValueCount == FccSideRecord::kAttitudeValid);
static_assert(kGsFccSideRecord + kGsFccSideCount * FccSideRecord::kSize <= kGsElevatorPosition);
