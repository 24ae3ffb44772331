/*
 * Formats the entry line, class and position for the navigation data pages.
 */
#include "fmgs/mcdu/pages/NavDataLines.h"

#include "foundation/TextFunctions.h"

#include <cstring>

namespace nav_data_pages {

void EntryText(const McduTextField& field, char (&text)[kMcduTextSize + 1])
{
    std::memset(text, 0, sizeof text);
    // At most kMcduTextSize bytes go into a buffer one longer and already zeroed, so the text is
    // terminated even when the field is full.
    std::memcpy(text, field.text, sizeof field.text < kMcduTextSize ? sizeof field.text : kMcduTextSize);
}

void ShowEntryLine(CMcduBasePage& page, McduTextField& field, const char* boxes)
{
    char text[kMcduTextSize + 1] = {};
    EntryText(field, text);
    // Clearing valid before the line is sent makes the boxes appear in this same frame, and
    // changed tells readers of the field that the entry went.
    if (field.valid != 0 && text[0] == 0) {
        field.changed = 1;
        field.valid = 0;
    }
    page.SendText(MakeMcduText(field.valid != 0 ? text : boxes, 0, 0, kMcduComputedData));
}

const char* ClassText(int type)
{
    switch (type) {
    case 1:
        return "NDB";
    case 2:
        return "ILS";
    case 3:
        return "VOR";
    case 8:
        return "RNW";
    case 20:
        return "FIX";
    // An unlisted type still gives a text, so callers can copy the result without a null check.
    default:
        return "?";
    }
}

void ShowPosition(CMcduBasePage& page, int row, double latitude, double longitude)
{
    char text[10] = {};
    page.SendText(MakeMcduText(FormatLatLonDM(text, latitude, 0), row, 0, kMcduComputedData));
    page.SendText(MakeMcduText("/", row, 8, kMcduTitlePrompt));
    page.SendText(MakeMcduText(FormatLatLonDM(text, longitude, 1), row, 9, kMcduComputedData));
}

}  // namespace nav_data_pages
