/*
 * Draws the MCDU menu and leaves the key handling to TakeLinkKey. Two tables decide together where
 * a key leads: kEntryKinds says whether it is a link at all, kNextPage which page it opens. A new
 * prompt therefore needs an entry in both, besides its text in kFixedLines.
 */
#include "fmgs/mcdu/pages/McduMenu.h"

#include "foundation/TextFunctions.h"
#include "fmgs/mcdu/pages/McduFixedLines.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 McduMenu.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 McduMenuPage.h $Revision: 1.1 $";

// One row for each line, left key first, while kNextPage runs down the left side and then the
// right. So 1R is {row 0, column 1} here and index 7 there.
constexpr std::int32_t kEntryKinds[6][2] = {
    {kEntryPageLink, kEntryPageLink}, {kEntryNone, kEntryNone}, {kEntryPageLink, kEntryNone},
    {kEntryNone, kEntryNone},         {kEntryNone, kEntryNone}, {kEntryPageLink, kEntryReturnLink},
};

// The page each key leads to, by key code. 2R names the layout test page but
// its kind leads nowhere.
constexpr int kNextPage[CMcduBasePage::kTargetKeys] = {
    0,
    McduPageId::kAcStatus,  // 1L
    0,
    McduPageId::kCmsMenu,  // 3L
    0,
    0,
    McduPageId::kAtsu,        // 6L
    McduPageId::kNotYetDone,  // 1R IN DEVELOPMENT
    McduPageId::kNoPage8,     // 2R
    0,
    0,
    0,
    McduPageId::kBack,  // 6R
};

// Label and data lines alternate, starting with a label: the text at index 5 is the data line of
// 3L.
constexpr char kFixedLines[12][kMcduTextSize] = {
    "", "<              NAV B/UP>", "", "", "", "<CMS", "", "", "", "", "", "<ATSU            RETURN>",
};

}  // namespace

CMcduMenuPage::CMcduMenuPage() : CMcduBasePage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
    keyReleased = 1;
}

int CMcduMenuPage::Update(int key, const char* scratchpadText, int pageId)
{
    mcdu_pages::SendTitle(*this, "MCDU MENU");
    mcdu_pages::SendFixedLines(*this, kFixedLines);
    // Fills the gap after the "<" of the first data line, sent apart because its colour differs
    // from the fixed lines.
    SendText(MakeMcduText("FMC", 0, 1, kMcduComputedData));
    ShowPageData();
    UpdateData();
    SetScratchPad(scratchpadText);

    return mcdu_pages::TakeLinkKey(*this, keyReleased, key, kNextPage, pageId);
}
