/*
 * Gives the CMS data pages their common frame: the page blanks the screen, adds its own lines,
 * then calls FinishFrame, which resolves the key and returns the next page id. The one link is 6L,
 * back to the menu.
 */
#include "fmgs/mcdu/pages/CmsSubPage.h"

#include "fmgs/mcdu/pages/McduFixedLines.h"

#include <cstring>

namespace {

constexpr std::int32_t kEntryKinds[6][2] = {
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone},
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryPageLink, kEntryNone},
};

constexpr int kNextPage[CMcduBasePage::kTargetKeys] = {0, 0, 0, 0, 0, 0, McduPageId::kCmsMenu, 0, 0, 0, 0, 0, 0};
constexpr const char* kNoLines[CMcduBasePage::kRows] = {"", "", "", "", "", ""};

}  // namespace

CCmsSubPage::CCmsSubPage(const char* revisionSource, const char* revisionHeader)
    : CMcduBasePage(revisionSource, revisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

void CCmsSubPage::SendBlankScreen()
{
    cms_pages::SendBlankLines(*this, kNoLines);
}

int CCmsSubPage::FinishFrame(int key, const char* scratchpadText, int pageId)
{
    ShowPageData();
    UpdateData();
    SetScratchPad(scratchpadText);
    const int result = mcdu_pages::TakeLinkKey(*this, keyReleased, key, kNextPage, pageId);
    // Written again at the end of each frame, so the page need not remember it; other side numbers
    // must not index the array.
    if (fmcBlock != nullptr && (side == 0 || side == 1))
        fmcBlock->slewActive[side] = 1;
    return result;
}
