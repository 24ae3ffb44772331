// Byte layout of one MCDU side's screen block in the GenericSim block. The
// host draws the screens from it; the flight-management library writes the
// characters and attributes. Offsets are from the start of the side's block;
// multi-byte values little-endian.
#pragma once

#include <cstddef>

constexpr std::size_t kMcduScreenBlockSize = 700;
constexpr int kMcduScreenSides = 2;   // side 2 (centre) has no block
constexpr int kMcduScreenRows = 6;    // rows 0..5, each a label line above a data line
constexpr int kMcduScreenColumns = 25;
constexpr std::size_t kMcduLineSize = 2 * kMcduScreenColumns;  // (character, attribute) pairs

constexpr std::size_t kGsMcduScreens = 71240;      // side 0; side 1 one block later
constexpr std::size_t kGsMcduScreenCopy = 123592;  // both blocks, copied each unfrozen frame

// Inside a side's block.
constexpr std::size_t kMcduReserved = 0;            // 8 bytes, never written
constexpr std::size_t kMcduScreenWords = 8;         // int32 x 2
constexpr int kMcduScreenWordCount = 2;
constexpr std::size_t kMcduTitleLine = 16;          // 25 pairs
constexpr std::size_t kMcduDataLines = 66;          // row r at 66 + 50 r
constexpr std::size_t kMcduScrollArrows = 368;      // uint8
constexpr std::size_t kMcduPower = 369;             // uint8
constexpr std::size_t kMcduBusy = 370;              // uint8
constexpr std::size_t kMcduScratchpadText = 371;    // char[25]
constexpr std::size_t kMcduScratchpadTextSize = 25;
constexpr std::size_t kMcduMessageColour = 396;     // int32
constexpr std::size_t kMcduLabelLines = 400;        // row r at 400 + 50 r

// Attribute byte: colour code (bits 2..4) | large font | title character.
constexpr unsigned char kMcduAttrLargeFont = 2;
constexpr unsigned char kMcduAttrTitle = 1;

constexpr std::size_t McduScreenOffset(int side)
{
    return kGsMcduScreens + kMcduScreenBlockSize * static_cast<std::size_t>(side);
}

constexpr std::size_t McduDataLineOffset(int row)
{
    return kMcduDataLines + kMcduLineSize * static_cast<std::size_t>(row);
}

constexpr std::size_t McduLabelLineOffset(int row)
{
    return kMcduLabelLines + kMcduLineSize * static_cast<std::size_t>(row);
}

static_assert(McduDataLineOffset(kMcduScreenRows) == 366);
static_assert(McduLabelLineOffset(kMcduScreenRows) == kMcduScreenBlockSize);
static_assert(McduScreenOffset(kMcduScreenSides) == 72640);
