// The fixed lines of a page padded with blanks to the whole line, so that a
// line the page leaves blank also clears what the page before drew there.
#pragma once

#include "fmgs/base/McduPageRecords.h"

#include <cstring>

namespace mcdu_pages {

// The usable columns of a line (the 25th holds the terminator).
inline constexpr int kLineColumns = kMcduTextSize - 1;

inline void PadLines(const char (&lines)[12][kMcduTextSize], char (&out)[12][kMcduTextSize])
{
    for (int i = 0; i < 12; ++i) {
        std::memset(out[i], ' ', kLineColumns);
        out[i][kLineColumns] = 0;
        const std::size_t n = strnlen(lines[i], kLineColumns);
        std::memcpy(out[i], lines[i], n);
    }
}

}  // namespace mcdu_pages
