/*
 * Draws the ATSU data link menu, whose only active prompts are 5R and 6R, and hands the key to a
 * shared helper that picks the next page from the tables below. The whole page is sent before the
 * key is looked at.
 */
#include "fmgs/mcdu/pages/Atsu.h"

#include "foundation/TextFunctions.h"
#include "fmgs/mcdu/pages/McduFixedLines.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 Atsu.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 AtsuPage.h $Revision: 1.1 $";

// The right column of rows 4 and 5 belongs to keys 11 and 12, so these links must match the last
// two entries of kNextPage.
constexpr std::int32_t kEntryKinds[6][2] = {
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone},
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryPageLink}, {kEntryNone, kEntryPageLink},
};

// The page each key leads to, by key code.
constexpr int kNextPage[CMcduBasePage::kTargetKeys] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, McduPageId::kFltPlanSave,
                                                       McduPageId::kComm};

constexpr char kFixedLines[12][kMcduTextSize] = {
    "", "", "", "", "", "", "", "", "", "          SAVE FLT PLAN>", "", "                   COMM>",
};

}  // namespace

CAtsuPage::CAtsuPage() : CMcduBasePage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
    keyReleased = 1;
}

int CAtsuPage::Update(int key, const char* scratchpadText, int pageId)
{
    mcdu_pages::SendTitle(*this, "ATSU DATA LINK");
    mcdu_pages::SendFixedLines(*this, kFixedLines);
    ShowPageData();
    UpdateData();
    SetScratchPad(scratchpadText);

    return mcdu_pages::TakeLinkKey(*this, keyReleased, key, kNextPage, pageId);
}
