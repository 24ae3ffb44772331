// The fixed lines of a page padded with blanks to the whole line, so that a
// line the page leaves blank also clears what the page before drew there;
// and the title and link key of the menu pages built on such lines.
#pragma once

#include "fmgs/base/McduPageRecords.h"

#include <cstdint>
#include <cstring>

class CMcduBasePage;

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

// The centred title of a page, colour 16.
void SendTitle(CMcduBasePage& page, const char* text);

// The fixed lines padded and sent in colour 16.
void SendFixedLines(CMcduBasePage& page, const char (&lines)[12][kMcduTextSize]);

// The key step of the menu pages: on a key edge the key's kind from the
// base, and the key's page when the kind is a link; else pageId.
int TakeLinkKey(CMcduBasePage& page, std::uint8_t& keyReleased, int key, const int (&nextPage)[13], int pageId);

}  // namespace mcdu_pages
