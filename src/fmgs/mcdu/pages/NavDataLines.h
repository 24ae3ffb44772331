// What the WAYPOINT, NAVAID and RUNWAY data pages share: the entry line of
// 1L, the class text of a navaid type and the position text.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"

namespace nav_data_pages {

// Shows the entry on row 0, or the boxes; a standing entry with no text is
// taken back (marked changed, not valid).
void ShowEntryLine(CMcduBasePage& page, McduTextField& field, const char* boxes);

// "NDB", "ILS", "VOR", "RNW", "FIX" or "?".
const char* ClassText(int type);

// Latitude at column 0, "/" at column 8 and longitude at column 9 of a data row.
void ShowPosition(CMcduBasePage& page, int row, double latitude, double longitude);

// The entry text, bounded and terminated.
void EntryText(const McduTextField& field, char (&text)[kMcduTextSize + 1]);

}  // namespace nav_data_pages
