/*
 * Shows a title and twelve fixed lines chosen by the derived page through Look, and turns the
 * RETURN key into page id 1. Every frame redraws the lot before the key is looked at.
 */
#include "fmgs/mcdu/pages/FixedTextPage.h"

#include "foundation/TextFunctions.h"
#include "fmgs/mcdu/pages/McduFixedLines.h"

#include <cstring>

namespace {

constexpr std::int32_t kEntryKinds[6][2] = {
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone},
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryReturnLink},
};

constexpr int kReturnKey = 12;

}  // namespace

// Look is copied, but its title and lines are only pointers, so the texts must outlive the page.
CFixedTextPage::CFixedTextPage(const char* revisionSource, const char* revisionHeader, const Look& look)
    : CMcduBasePage(revisionSource, revisionHeader), look_(look)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

int CFixedTextPage::Update(int key, const char* scratchpadText, int pageId)
{
    McduTitleRecord title{};
    SafeStrCopy(title.text, look_.title, sizeof title.text);
    title.colour = look_.titleColour;
    SendText(title);
    SendTwelveLines(*look_.lines, look_.lineColour);
    ShowPageData();
    UpdateData();
    SetScratchPad(scratchpadText);

    int result = pageId;
    // A held key counts on its first frame only, since the latch is set again by a frame with key
    // 0.
    if ((keyReleased != 0 || key == 0) && key >= 0 && key < kTargetKeys) {
        if (HandleLineSelectKey(key, nullptr) == kEntryReturnLink && key == kReturnKey)
            result = 1;
    }
    keyReleased = key == 0 ? 1 : 0;
    return result;
}
