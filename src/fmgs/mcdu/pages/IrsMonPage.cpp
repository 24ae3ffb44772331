/*
 * Draws a fixed menu of three IRSs each frame and turns 1L to 3L into a choice of one. The choice
 * travels through irsIndex in the shared fmcBlock, where the IRS data page reads it, while the
 * page change itself comes from ProcessKeyEvent. Without fmcBlock nothing is drawn and the given
 * id comes back unchanged.
 */
#include "fmgs/mcdu/pages/IrsMonPage.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 IrsMonPage.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 IrsMonPage.h $Revision: 1.1 $";

const std::int32_t kEntryKinds[6][2] = {
    {kEntryPageLink, kEntryNone}, {kEntryPageLink, kEntryNone}, {kEntryPageLink, kEntryNone},
    {kEntryNone, kEntryNone},     {kEntryNone, kEntryNone},     {kEntryNone, kEntryNone},
};

const char kFrame[12][kMcduTextSize] = {
    "                        ", "< IRS 1                 ", "                        ", "< IRS 2                 ",
    "                        ", "< IRS 3                 ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
};

}  // namespace

CIrsMonPage::CIrsMonPage() : CMcduBasePage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

CIrsMonPage::~CIrsMonPage() = default;

void CIrsMonPage::InitialisePage()
{
    std::memset(lskTarget, 0, sizeof lskTarget);
    std::memset(nextPageId, 0, sizeof nextPageId);
    for (int key = 1; key <= 3; ++key)
        nextPageId[key] = McduPageId::kIrsData;
    pageInitialised = 1;
}

int CIrsMonPage::Update(int key, const char* scratchpadText, int id)
{
    if (fmcBlock == nullptr)
        return id;
    if (pageInitialised == 0)
        InitialisePage();
    SendText(McduTitleRecord{"IRS MONITOR", kMcduTitlePrompt});
    SendTwelveLines(kFrame, kMcduTitlePrompt);
    SetScratchPad(scratchpadText);
    int result = id;
    if (keyReleased != 0)
        result = ProcessKeyEvent(key, lskTarget, nextPageId, id);
    // Keys 1 to 3 are 1L to 3L and the shared index counts from 0, so 2L stores 1. A held key only
    // stores the same value again.
    if (key >= 1 && key <= 3)
        fmcBlock->irsIndex = key - 1;
    // A frame with key 0 must come between two presses, so a held key is processed once.
    keyReleased = key == 0 ? 1 : 0;
    return result;
}
