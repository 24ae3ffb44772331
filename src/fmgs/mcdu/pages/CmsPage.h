// CMS MENUE: the maintenance menu of MCDU MENU, leading to the flight data,
// route, waypoint and mass pages. Also the pieces those pages share: the
// map of scrolled info lines to rows and their key step.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"

#include <cstdint>

namespace cms_pages {

inline constexpr int kShownLines = 5;

// Which row shows each info line: the five lines from the first shown take
// rows 0..4, every other line none (-1).
template <int Lines>
class ScrollMap {
public:
    ScrollMap() { Rebuild(); }

    // Key 14 moves the lines up by one, key 13 back; the first line stays within 0..maxFirst.
    void Step(int key, int maxFirst)
    {
        if (key == 14)
            ++first;
        else if (key == 13)
            --first;
        first = first < 0 ? 0 : first > maxFirst ? maxFirst : first;
        Rebuild();
    }
    // The row of a line, -1 when it is not shown.
    int RowOf(int line) const { return line >= 0 && line < Lines ? rows[line] : -1; }
    int First() const { return first; }

private:
    void Rebuild()
    {
        for (int& row : rows)
            row = -1;
        for (int k = 0; k < kShownLines; ++k)
            if (first + k < Lines)
                rows[first + k] = k;
    }

    std::int32_t first = 0;
    std::int32_t rows[Lines] = {};
};

// A blank screen of twelve lines with the given data lines, colour 16.
void SendBlankLines(CMcduBasePage& page, const char* const (&dataLines)[CMcduBasePage::kRows]);

// An info line on a data row: the label at column 0 (colour 20), the value
// at valueColumn (colour 4, large font), each cut to the room on the line.
void SendInfoLine(CMcduBasePage& page, int row, const char* label, const char* value, int valueColumn);

}  // namespace cms_pages

class CCmsPage : public CMcduBasePage {
public:
    CCmsPage();

    // One frame; returns the page id to show next.
    int Update(int key, const char* scratchpadText, int pageId);

private:
    std::uint8_t keyReleased = 1;
};
