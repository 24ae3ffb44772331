/*
 * Draws the first index page and turns the left keys, 6R and the next-page key into page ids. The
 * links sit in nextPageId, filled once on the first frame and indexed by key number, and the
 * base's ProcessKeyEvent looks them up. A/C STATUS is the exception and is resolved in Update.
 */
#include "fmgs/mcdu/pages/Data.h"

#include "foundation/TextFunctions.h"
#include "fmgs/mcdu/pages/McduFixedLines.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 Data.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 DataPage.h $Revision: 1.1 $";

constexpr std::int32_t kEntryKinds[6][2] = {
    {kEntryPageLink, kEntryNone}, {kEntryPageLink, kEntryNone}, {kEntryPageLink, kEntryNone},
    {kEntryPageLink, kEntryNone}, {kEntryPageLink, kEntryNone}, {kEntryPageLink, kEntryPageLink},
};

constexpr int kAcStatusKey = 4;
constexpr int kNextPageKey = 16;

constexpr char kFixedLines[12][kMcduTextSize] = {
    "POSITION", "<", "IRS",     "<", "GPS",                      "<",
    "",         "<", "CLOSEST", "<", "EQUITIME           PRINT", "<                      >",
};

// Row order must follow the links set for keys 1 to 6 in InitialisePage.
constexpr const char* kPrompts[CMcduBasePage::kRows] = {"MONITOR", "IRS", "GPS", "A/C STATUS", "AIRPORTS", "POINT"};

}  // namespace

CDataPage::CDataPage() : CMcduBasePage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

void CDataPage::InitialisePage()
{
    for (auto& target : lskTarget)
        target = nullptr;
    for (auto& id : nextPageId)
        id = 0;
    nextPageId[1] = McduPageId::kPositionMonitor;
    nextPageId[2] = McduPageId::kIrsMonitor;
    nextPageId[3] = McduPageId::kGps;
    // This id is 0, the same as an entry without a link, so Update has to treat key 4 itself.
    nextPageId[4] = McduPageId::kAcStatus;
    nextPageId[5] = McduPageId::kNearestAirport;
    nextPageId[6] = McduPageId::kEquiTimePoint;
    nextPageId[12] = McduPageId::kPrint;
    nextPageId[kNextPageKey] = McduPageId::kDataIndex2;
    pageInitialised = 1;
}

void CDataPage::ShowPageData()
{
    for (int row = 0; row < kRows; ++row)
        SendText(MakeMcduText(kPrompts[row], row, 1, kMcduComputedData));
    // Eight letters from column 15 end at 22, beside the arrow of the fixed line.
    SendText(MakeMcduText("FUNCTION", 5, 15, kMcduComputedData));
}

int CDataPage::Update(int key, const char* scratchpadText, int pageId)
{
    if (pageInitialised == 0)
        InitialisePage();
    mcdu_pages::SendTitle(*this, "DATA INDEX   1/2");
    SendText(1, kMcduTitlePrompt);
    mcdu_pages::SendFixedLines(*this, kFixedLines);
    // Sent after the fixed lines, since the prompts go into the gaps those lines leave.
    ShowPageData();
    UpdateData();
    SetScratchPad(scratchpadText);
    // A/C STATUS has page id 0, which the base's key step takes for no link.
    if (key == kAcStatusKey) {
        const int kind = HandleLineSelectKey(key, lskTarget[key]);
        // The same conditions as for a link apply: without the page-link kind or with the link
        // disabled, the page stays.
        return kind == kEntryPageLink && nextPageEnabled[key] != 0 ? McduPageId::kAcStatus : pageId;
    }
    return ProcessKeyEvent(key, lskTarget, nextPageId, pageId);
}
