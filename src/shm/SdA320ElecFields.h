// The A320-family ELEC page's layout of the SD data block (page 21). A byte
// is set when non-zero. The generator and IDG records are those of the
// ELEC AC page; the battery and TR boxes use the DC page's box record, whose
// code field here is the volts status.
#pragma once

#include "shm/SdDataBlock.h"

#include <cstddef>

struct SdA320ElecFields {
    static constexpr std::size_t kDcContactors = 0; // uint16
    static constexpr std::size_t kAcContactors = 2; // uint16
    static constexpr std::size_t kAc1Powered = 4;
    static constexpr std::size_t kAc2Powered = 5;
    static constexpr std::size_t kDc1Powered = 6;
    static constexpr std::size_t kDc2Powered = 7;
    static constexpr std::size_t kAcEssPowered = 8;
    static constexpr std::size_t kDcEssPowered = 10;
    static constexpr std::size_t kDcBatPowered = 12;
    static constexpr std::size_t kApuGenOnLine = 18;
    static constexpr std::size_t kApuGenShown = 19;
    static constexpr std::size_t kExtPower1 = 20;
    static constexpr std::size_t kExtPower2 = 21;
    static constexpr std::size_t kGalleyShed = 23;
    static constexpr std::size_t kAcEssShed = 27;
    static constexpr std::size_t kLandRecovery = 28;
    static constexpr std::size_t kEmerGenShown = 29;
    static constexpr std::size_t kEmerGenOnLine = 30;
    static constexpr std::size_t kGenerators = 36; // GEN 1, GEN 2, APU GEN records
    static constexpr std::size_t kIdgs = 132;      // IDG 1 and IDG 2 records
    static constexpr std::size_t kBat1Charging = 164;
    static constexpr std::size_t kBat2Charging = 165;
    static constexpr std::size_t kBatteries = 168; // BAT 1, BAT 2 box records
    static constexpr std::size_t kTrs = 200;       // TR 1, TR 2, ESS TR box records
    static constexpr std::size_t kDcEssShed = 248;
};
static_assert(SdA320ElecFields::kGenerators + 3 * ElecGeneratorRecordFields::kSize == SdA320ElecFields::kIdgs);
static_assert(SdA320ElecFields::kIdgs + 2 * IdgRecordFields::kSize == SdA320ElecFields::kBat1Charging);
static_assert(SdA320ElecFields::kTrs + 3 * DcBoxRecordFields::kSize == SdA320ElecFields::kDcEssShed);
