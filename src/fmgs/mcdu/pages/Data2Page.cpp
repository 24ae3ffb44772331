/*
 * Draws the second index page and maps its eight line keys and the previous-page key to page ids.
 * The links are filled into nextPageId on the first frame, and ProcessKeyEvent picks from them;
 * the page handles no key itself.
 */
#include "fmgs/mcdu/pages/Data2Page.h"

#include "foundation/TextFunctions.h"
#include "fmgs/mcdu/pages/McduFixedLines.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 Data2Page.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 Data2Page.h $Revision: 1.1 $";

constexpr std::int32_t kEntryKinds[6][2] = {
    {kEntryPageLink, kEntryPageLink}, {kEntryPageLink, kEntryPageLink}, {kEntryPageLink, kEntryPageLink},
    {kEntryPageLink, kEntryPageLink}, {kEntryNone, kEntryNone},         {kEntryNone, kEntryNone},
};

constexpr int kPreviousPageKey = 15;

// Each prompt line is 24 characters wide with its arrows at columns 0 and 23, the places
// ShowPageData writes to.
constexpr char kFixedLines[12][kMcduTextSize] = {
    "                  STORED", "<WAYPOINTS    WAYPOINTS>", "                  STORED", "<NAVAIDS        NAVAIDS>",
    "                  STORED", "<RUNWAYS        RUNWAYS>", "                  STORED", "<ROUTES          ROUTES>",
    "",                         "",                         "",                         "",
};

}  // namespace

CData2Page::CData2Page() : CMcduBasePage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

void CData2Page::InitialisePage()
{
    for (auto& target : lskTarget)
        target = nullptr;
    for (auto& id : nextPageId)
        id = 0;
    nextPageId[1] = McduPageId::kWayPointData;
    nextPageId[2] = McduPageId::kNavAidData;
    nextPageId[3] = McduPageId::kRunwayData;
    nextPageId[4] = McduPageId::kRouteData;
    // Keys 7 to 10 are 1R to 4R. They need an id other than 0, which the base's key step takes for
    // no link.
    for (int key = 7; key <= 10; ++key)
        nextPageId[key] = McduPageId::kNoFunction;
    // Key 15 goes back to the first index page, which leads here with key 16.
    nextPageId[kPreviousPageKey] = McduPageId::kDataIndex1;
    pageInitialised = 1;
}

// Must run after the fixed lines: it sends their arrows again in kMcduTitlePrompt, over the ones
// that came with the text. Four rows, as the last two have no prompts.
void CData2Page::ShowPageData()
{
    for (int row = 0; row < 4; ++row) {
        SendText(MakeMcduText("<", row, 0, kMcduTitlePrompt));
        SendText(MakeMcduText(">", row, 23, kMcduTitlePrompt));
    }
}

int CData2Page::Update(int key, const char* scratchpadText, int pageId)
{
    if (pageInitialised == 0)
        InitialisePage();
    mcdu_pages::SendTitle(*this, "DATA INDEX 2/2");
    SendText(0, kMcduTitlePrompt);
    SendTwelveLinesTwoColours(kFixedLines, kMcduTitlePrompt, kMcduComputedData);
    ShowPageData();
    UpdateData();
    SetScratchPad(scratchpadText);
    return ProcessKeyEvent(key, lskTarget, nextPageId, pageId);
}
