// The SD page data in the GenericSim block, after the SD control block: one
// layout per page. Read fields by offset with the page's constants.
#pragma once

#include <cstddef>

constexpr std::size_t kGsSdDataBlock = 69592;
constexpr std::size_t kGsSdDataBlockSize = 432; // up to 70023

struct SdDataBlock {
    static constexpr std::size_t kSize = kGsSdDataBlockSize;
    unsigned char raw[kSize];
};
static_assert(sizeof(SdDataBlock) == SdDataBlock::kSize);

// The CAB PRESS layout's fields read by the pressurisation outline; a byte
// is set when non-zero.
struct SdCabPressFields {
    static constexpr std::size_t kMode = 0x20;               // int; 0 manual
    static constexpr std::size_t kInletOpen = 0x2E;
    static constexpr std::size_t kInletLabelNormal = 0x2F;
    static constexpr std::size_t kOutletOpen = 0x31;
    static constexpr std::size_t kOutletLabelNormal = 0x32;
    static constexpr std::size_t kOutletPartlyOpen = 0x33;
    static constexpr std::size_t kVentLabelNormal = 0x34;
    static constexpr std::size_t kGroundCoolingOpen = 0x35;
    static constexpr std::size_t kSafetyValveOpen = 0x36;
    static constexpr std::size_t kSystem1Active = 0x37;
    static constexpr std::size_t kSystem1Fault = 0x38;
    static constexpr std::size_t kSystem2Active = 0x39;
    static constexpr std::size_t kSystem2Fault = 0x3A;
};

// ELEC AC page: the generator and IDG records (shared with the A320 ELEC
// page) and the page's own fields. A byte is set when non-zero.
struct ElecGeneratorRecordFields {
    static constexpr std::size_t kSize = 32;
    static constexpr std::size_t kVoltsNormal = 0;
    static constexpr std::size_t kVolts = 4;          // float, V
    static constexpr std::size_t kLoadNormal = 8;
    static constexpr std::size_t kLoad = 12;          // float, percent
    static constexpr std::size_t kFrequencyNormal = 16;
    static constexpr std::size_t kFrequency = 20;     // float, Hz
    static constexpr std::size_t kGeneratorOff = 28;
    static constexpr std::size_t kTitleNormal = 29;
};

struct IdgRecordFields {
    static constexpr std::size_t kSize = 16;
    static constexpr std::size_t kOutletTemperature = 0; // float, degrees C
    static constexpr std::size_t kTemperatureRise = 4;   // float, degrees C
    static constexpr std::size_t kNumberNormal = 8;
    static constexpr std::size_t kLabelNormal = 9;
    static constexpr std::size_t kLowPressure = 10;
    static constexpr std::size_t kOverTemperature = 11;
    static constexpr std::size_t kDisconnected = 12;
};

struct SdElecAcFields {
    static constexpr std::size_t kContactors = 0; // uint16
    static constexpr std::size_t kAc1Powered = 2;
    static constexpr std::size_t kAc2Powered = 3;
    static constexpr std::size_t kAcEssPowered = 6;
    static constexpr std::size_t kApuGenOnLine = 17;
    static constexpr std::size_t kExtAOnLine = 18;
    static constexpr std::size_t kExtBOnLine = 19;
    static constexpr std::size_t kExtAShown = 20;
    static constexpr std::size_t kExtBShown = 21;
    static constexpr std::size_t kGalleyPartialShed = 23;
    static constexpr std::size_t kCommercialOff = 24;
    static constexpr std::size_t kTrFaultColour = 25;
    static constexpr std::size_t kStatInvOn = 26;
    static constexpr std::size_t kAcEssShed = 27;
    static constexpr std::size_t kLandRecovery = 28;
    static constexpr std::size_t kEmerGenNormal = 29;
    static constexpr std::size_t kGenerators = 32; // GEN 1, GEN 2, APU GEN records
    static constexpr std::size_t kIdgs = 128;      // IDG 1 and IDG 2 records
};
static_assert(SdElecAcFields::kIdgs + 2 * IdgRecordFields::kSize <= kGsSdDataBlockSize);
