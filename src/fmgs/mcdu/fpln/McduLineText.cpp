/*
 * Builds a screen text item and ends its text at the line's last column: from column 18, six
 * characters remain.
 */
#include "fmgs/mcdu/fpln/McduLineText.h"

namespace mcdu_fpln {

McduTextItem LineText(const char* text, int row, int column, std::uint8_t colour, bool largeFont, bool labelLine)
{
    McduTextItem item = MakeMcduText(text, row, column, colour, largeFont, labelLine);
    const int room = kLineColumns - column;
    if (room >= 0 && room < kMcduTextSize)
        item.text[room] = 0;
    return item;
}

}  // namespace mcdu_fpln
