/*
 * Draws the maintenance menu and turns a press of 1L to 4L into the page id of the chosen data
 * page. The whole screen is sent again each frame before the key is looked at, so a key only
 * decides what the next frame shows. The two helpers in cms_pages also serve the pages the menu
 * leads to.
 */
#include "fmgs/mcdu/pages/CmsPage.h"

#include "foundation/TextFunctions.h"
#include "fmgs/mcdu/fpln/McduLineText.h"
#include "fmgs/mcdu/pages/McduFixedLines.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 Atsu.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 CmsPage.h $Revision: 1.1 $";

constexpr std::int32_t kEntryKinds[6][2] = {
    {kEntryPageLink, kEntryNone}, {kEntryPageLink, kEntryNone}, {kEntryPageLink, kEntryNone},
    {kEntryPageLink, kEntryNone}, {kEntryNone, kEntryNone},     {kEntryNone, kEntryNone},
};

// Indexed by key number, so 1L to 4L are entries 1 to 4; the order must match kMenuLines and
// kEntryKinds.
constexpr int kNextPage[CMcduBasePage::kTargetKeys] = {
    0, McduPageId::kCmsFlt, McduPageId::kCmsFmgs, McduPageId::kCmsWaypoint, McduPageId::kCmsMass, 0, 0, 0, 0, 0, 0, 0, 0};

constexpr const char* kMenuLines[CMcduBasePage::kRows] = {
    "<FLT STATE", "<FMGS STATE", "<WAYPOINTS IN FLT PLAN", "<MASS VALUES", "", "",
};

}  // namespace

namespace cms_pages {

void SendBlankLines(CMcduBasePage& page, const char* const (&dataLines)[CMcduBasePage::kRows])
{
    char lines[12][kMcduTextSize] = {};
    for (int row = 0; row < CMcduBasePage::kRows; ++row)
        SafeStrCopy(lines[2 * row + 1], dataLines[row], kMcduTextSize);
    mcdu_pages::SendFixedLines(page, lines);
}

void SendInfoLine(CMcduBasePage& page, int row, const char* label, const char* value, int valueColumn)
{
    page.SendText(mcdu_fpln::LineText(label, row, 0, kMcduEntry, false));
    page.SendText(mcdu_fpln::LineText(value, row, valueColumn, kMcduComputedData, true));
}
}  // namespace cms_pages

CCmsPage::CCmsPage() : CMcduBasePage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
    keyReleased = 1;
}

int CCmsPage::Update(int key, const char* scratchpadText, int pageId)
{
    mcdu_pages::SendTitle(*this, "CMS MENUE");
    cms_pages::SendBlankLines(*this, kMenuLines);
    ShowPageData();
    UpdateData();
    SetScratchPad(scratchpadText);
    return mcdu_pages::TakeLinkKey(*this, keyReleased, key, kNextPage, pageId);
}
