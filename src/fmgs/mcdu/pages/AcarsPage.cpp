/*
 * Draws a two-page ACARS function menu and turns its line select keys into page ids. Each frame
 * sends the title, the fixed lines and the prompts of the sub-page chosen by firstSubPage, and
 * only then looks at the key, so a page turn shows on the next frame. The REQ and SEND* prompts
 * have no action behind them.
 */
#include "fmgs/mcdu/pages/AcarsPage.h"

#include "foundation/TextFunctions.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 EquiTimePoint.cpp $Revision: 1.2 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 AcarsPage.h $Revision: 1.1 $";

// 6L and 6R are page links; the prompts of rows 0..2 do nothing.
constexpr std::int32_t kEntryKinds[6][2] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {7, 7}};

constexpr char kFixedLines[12][kMcduTextSize] = {
    "", "", "", "", "", "", "", "", "", "",
    "                  PRINT ", "<RETURN        FUNCTION>",
};

constexpr int kReturnKey = 6;
constexpr int kPrintKey = 12;
constexpr int kPreviousPageKey = 15;
constexpr int kNextPageKey = 16;
constexpr int kTitleColumn = 4;

}  // namespace

CAcarsPage::CAcarsPage() : CMcduBasePage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

int CAcarsPage::Update(int key, const char* scratchpadText, int id)
{
    McduTitleRecord title{};
    SafeStrCopy(title.text, firstSubPage != 0 ? "ACARS FUNCTION 1/2" : "ACARS FUNCTION 2/2", sizeof title.text);
    title.colour = kMcduTitlePrompt;
    SendText(kTitleColumn, title);
    SendText(firstSubPage != 0 ? 1 : 0, kMcduTitlePrompt);

    SendTwelveLines(kFixedLines, kMcduTitlePrompt);
    ShowSubPageItems();
    SetScratchPad(scratchpadText);

    int kind = 0;
    int candidate = 0;
    // A line select key counts only if the frame before it had no key. The page turn keys, 15 and
    // 16, lie above this range and are handled below without that condition.
    if (keyReleased != 0 && key >= 0 && key <= kPrintKey) {
        kind = HandleLineSelectKey(key, nullptr);
        candidate = key == kReturnKey ? McduPageId::kDataIndex1 : key == kPrintKey ? McduPageId::kPrint : 0;
    }
    // The first frame of a press clears this, so a key held down follows its link once.
    keyReleased = key == 0 ? 1 : 0;
    // The candidate counts only when the key's kind is a link; otherwise the caller's id goes back
    // unchanged.
    const int result = kind == kEntryPageLink || kind == kEntryReturnLink ? candidate : id;

    // Each key works from one sub-page only, so holding the next-page key goes from 1/2 to 2/2 and
    // then does nothing.
    if (key == kNextPageKey && firstSubPage != 0)
        firstSubPage = 0;
    else if (key == kPreviousPageKey && firstSubPage == 0)
        firstSubPage = 1;
    return result;
}

void CAcarsPage::ShowSubPageItems()
{
    if (firstSubPage != 0) {
        SendText(MakeMcduText("UPLINK", 0, 16, kMcduTitlePrompt, false, true));
        SendText(MakeMcduText("F-PLN RPT", 0, 8, kMcduComputedData, false));
        SendText(MakeMcduText("TO DATA", 1, 8, kMcduComputedData, false));
        SendText(MakeMcduText("WIND DATA", 2, 8, kMcduComputedData, false));
        for (int row = 0; row < 3; ++row)
            SendText(MakeMcduText("REQ", row, 18, kMcduMandatory, true));
        return;
    }
    SendText(MakeMcduText("REPORT", 0, 16, kMcduTitlePrompt, false, true));
    SendText(MakeMcduText("F-PLN RPT", 0, 8, kMcduComputedData, false));
    SendText(MakeMcduText("POSITION RPT", 1, 5, kMcduComputedData, false));
    for (int row = 0; row < 2; ++row)
        SendText(MakeMcduText("SEND*", row, 18, kMcduMandatory, true));
}
