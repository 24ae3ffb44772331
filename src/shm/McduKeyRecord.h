// Byte layout of one MCDU side's key record in the GenericSim block, written
// by the host: the keys held down now and the crew's scratchpad text.
// Offsets are from the start of the record; multi-byte values little-endian.
#pragma once

#include <cstddef>

// Record of side 0; side 1 follows one stride later. The aircraft fit picks the set.
constexpr std::size_t kGsMcduKeysFits7To9 = 75524;
constexpr std::size_t kGsMcduKeysFits10To13 = 127688;
constexpr std::size_t kMcduKeyRecordStride = 88;

// The record of side 0 or 1 under an aircraft fit: the second set for the
// A320 fits 10..13, else the first.
constexpr std::size_t McduKeyRecordOffset(int fit, int side)
{
    return (fit >= 10 && fit <= 13 ? kGsMcduKeysFits10To13 : kGsMcduKeysFits7To9) +
           kMcduKeyRecordStride * (side == 1 ? 1u : 0u);
}

// Inside a record.
constexpr std::size_t kMcduKeyClrA = 0;             // uint8
constexpr std::size_t kMcduKeyClrB = 1;             // uint8
constexpr std::size_t kMcduKeyClearScratchpad = 2;  // uint8: empty the screen's scratchpad while set
constexpr std::size_t kMcduKeyCode = 4;             // int32: 0 none, 1..6 left, 7..12 right, 13..16 page keys
constexpr std::size_t kMcduKeyModeKey = 8;          // int32: 0 none, 1..11
constexpr std::size_t kMcduKeyScratchpadText = 12;  // char[25]
constexpr std::size_t kMcduKeyScratchpadTextSize = 25;
constexpr std::size_t kMcduKeySaveFolder = 37;      // char[51]: where this side saves flight plans
constexpr std::size_t kMcduKeySaveFolderSize = 51;

static_assert(kGsMcduKeysFits7To9 + kMcduKeyRecordStride == 75612);
static_assert(kGsMcduKeysFits10To13 + kMcduKeyRecordStride == 127776);
static_assert(kMcduKeyScratchpadText + kMcduKeyScratchpadTextSize <= kMcduKeyRecordStride);
static_assert(kMcduKeySaveFolder + kMcduKeySaveFolderSize == kMcduKeyRecordStride);
