// One of the two ECAM message blocks in the GenericSim block
// (kGsEcamMessageBlock + kGsEcamMessageBlockSize x n), written by the host
// and handed whole to the E/WD units: block 0 is the left column, block 1
// the right one. Only block 0's indication bytes are read.
#pragma once

#include "shm/GenericSimLayout.h"

#include <cstddef>

struct EcamMessageBlock {
    static constexpr std::size_t kSize = kGsEcamMessageBlockSize;
    static constexpr std::size_t kOverflowArrow = 8; // byte: the green overflow arrow
    static constexpr std::size_t kSts = 9;           // byte: "STS", unless the arrow is shown
    static constexpr std::size_t kAdv = 10;          // byte: "ADV", with GenericSim kGsSecondSimFlag
    static constexpr std::size_t kLines = 12;        // kLineCount line records
    static constexpr std::size_t kLineCount = 8;
    static constexpr std::size_t kLineSize = 32;

    // Inside one line record (the ECAM text line's record).
    static constexpr std::size_t kLineText = 0;      // char[kLineTextSize]; first byte 0: an empty line
    static constexpr std::size_t kLineTextSize = 24;
    static constexpr std::size_t kLineFlags = 24;    // byte
    static constexpr std::size_t kLineColour = 28;   // int, the colour code

    static constexpr std::size_t Line(std::size_t i) { return kLines + kLineSize * i; }

    unsigned char raw[kSize];
};
static_assert(sizeof(EcamMessageBlock) == EcamMessageBlock::kSize);
static_assert(EcamMessageBlock::Line(EcamMessageBlock::kLineCount) == EcamMessageBlock::kSize);
