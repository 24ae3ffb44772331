/*
 * Builds a text item from a value-initialised record, so fields not assigned start out defined,
 * and stores both flags as 1 or 0.
 */
#include "fmgs/base/McduText.h"

#include "foundation/TextFunctions.h"

McduTextItem MakeMcduTextItem(const char* text, int row, int column, std::uint8_t colour, bool large, bool label)
{
    McduTextItem item{};
    SafeStrCopy(item.text, text != nullptr ? text : "", kMcduTextSize);
    item.row = row;
    item.column = column;
    item.colour = colour;
    item.largeFont = large ? 1 : 0;
    item.labelLine = label ? 1 : 0;
    return item;
}
