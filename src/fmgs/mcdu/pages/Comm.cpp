/*
 * Draws the communication menu and returns the page id for the next frame. The fixed lines lay
 * down labels and arrows, and ShowPageData then writes the prompt words between them. Only 6R is a
 * link; with other keys the page id handed in comes back unchanged.
 */
#include "fmgs/mcdu/pages/Comm.h"

#include "foundation/TextFunctions.h"
#include "fmgs/mcdu/pages/McduFixedLines.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 Comm.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 CommPage.h $Revision: 1.1 $";

constexpr std::int32_t kEntryKinds[6][2] = {
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone},
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryPageLink},
};

constexpr int kCommMenuKey = 12;

constexpr char kFixedLines[12][kMcduTextSize] = {
    "COMM                COMM", "<                      >", "                 COMPANY", "                       >",
    "VHF 3",                    "<",                        "",                         "                       >",
    "",                         "",                         "RETURN TO",                "<",
};

struct Prompt {
    const char* text;
    int row;
    int column;
};
// Right-hand prompts end at column 22, next to the arrow in column 23: STATUS starts at 17 and has
// six letters, MAINTENANCE starts at 12 and has eleven.
constexpr Prompt kPrompts[] = {
    {"INIT", 0, 1},         {"STATUS", 0, 17}, {"CALL", 1, 19},     {"CONTROL", 2, 1},
    {"MAINTENANCE", 3, 12}, {"ATSU DLK", 5, 1},
};

}  // namespace

CCommPage::CCommPage() : CMcduBasePage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
    keyReleased = 1;
}

void CCommPage::ShowPageData()
{
    for (const Prompt& p : kPrompts)
        SendText(MakeMcduText(p.text, p.row, p.column, kMcduComputedData));
}

int CCommPage::Update(int key, const char* scratchpadText, int pageId)
{
    mcdu_pages::SendTitle(*this, "COMM MENU");
    mcdu_pages::SendFixedLines(*this, kFixedLines);
    ShowPageData();
    UpdateData();
    SetScratchPad(scratchpadText);

    int result = pageId;
    // A press counts once: after a frame with a key down, keyReleased is 0 and the held key is
    // ignored. The range test comes before the lookup.
    if ((keyReleased != 0 || key == 0) && key >= 0 && key < kTargetKeys) {
        const int kind = HandleLineSelectKey(key, nullptr);
        if ((kind == kEntryPageLink || kind == kEntryReturnLink) && key == kCommMenuKey)
            result = McduPageId::kComm;
    }
    // Set after the test above, which needs the state of the frame before.
    keyReleased = key == 0 ? 1 : 0;
    return result;
}
