// The text items the base-page lines are built from.
#pragma once

#include "fmgs/base/McduPageRecords.h"

#include <cstdint>

// A text item at a row and column, the text cut to the item's field (a null
// text taken as empty).
McduTextItem MakeMcduTextItem(const char* text, int row, int column, std::uint8_t colour, bool large = true,
                              bool label = false);
