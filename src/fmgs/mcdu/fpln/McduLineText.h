// Text items cut to the room left on their screen line, so that a long
// ident or a wide number never makes the line refuse the whole text.
#pragma once

#include "fmgs/mcdu/base/McduPageRecords.h"

#include <cstdint>

namespace mcdu_fpln {

// The usable columns of a data or label line (the 25th holds the terminator).
inline constexpr int kLineColumns = 24;

// A text item at a column, cut to the columns left on the line.
McduTextItem LineText(const char* text, int row, int column, std::uint8_t colour, bool largeFont,
                      bool labelLine = false);

}  // namespace mcdu_fpln
