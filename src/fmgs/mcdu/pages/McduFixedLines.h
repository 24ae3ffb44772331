// The title, fixed lines and link key of the menu pages.
#pragma once

#include "fmgs/mcdu/base/McduPageRecords.h"

#include <cstdint>
#include <cstring>

class CMcduBasePage;

namespace mcdu_pages {

// The usable columns of a line (the 25th holds the terminator).
inline constexpr int kLineColumns = kMcduTextSize - 1;

// The centred title of a page, colour 16.
void SendTitle(CMcduBasePage& page, const char* text);

// The fixed lines sent in colour 16.
void SendFixedLines(CMcduBasePage& page, const char (&lines)[12][kMcduTextSize]);

// The key step of the menu pages: on a key edge the key's kind from the
// base, and the key's page when the kind is a link; else pageId.
int TakeLinkKey(CMcduBasePage& page, std::uint8_t& keyReleased, int key, const int (&nextPage)[13], int pageId);

}  // namespace mcdu_pages
