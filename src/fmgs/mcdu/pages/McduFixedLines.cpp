/*
 * Sends the title and fixed lines of the menu pages and turns their line select keys into page
 * changes.
 */
#include "fmgs/mcdu/pages/McduFixedLines.h"

#include "fmgs/mcdu/base/CMcduBasePage.h"
#include "foundation/TextFunctions.h"

namespace mcdu_pages {

void SendTitle(CMcduBasePage& page, const char* text)
{
    McduTitleRecord title{};
    SafeStrCopy(title.text, text, sizeof title.text);
    title.colour = kMcduTitlePrompt;
    page.SendText(title);
}

void SendFixedLines(CMcduBasePage& page, const char (&lines)[12][kMcduTextSize])
{
    page.SendTwelveLines(lines, kMcduTitlePrompt);
}

// The caller owns keyReleased and must pass the same variable each frame, as it carries the key
// edge from one frame to the next. The range check also keeps key within nextPage; keys outside it
// leave pageId as the result.
int TakeLinkKey(CMcduBasePage& page, std::uint8_t& keyReleased, int key, const int (&nextPage)[13], int pageId)
{
    int result = pageId;
    // A frame without a key always reaches the handler, which frees its latch.
    if ((keyReleased != 0 || key == 0) && key >= 0 && key < CMcduBasePage::kTargetKeys) {
        const int kind = page.HandleLineSelectKey(key, nullptr);
        if (kind == kEntryPageLink || kind == kEntryReturnLink)
            result = nextPage[key];
    }
    keyReleased = key == 0 ? 1 : 0;
    return result;
}

}  // namespace mcdu_pages
