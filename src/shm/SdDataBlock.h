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
