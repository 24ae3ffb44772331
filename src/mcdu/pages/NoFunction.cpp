/*
 * Draws a fixed notice and waits for the return key: Update sends the whole page each frame, asks
 * HandleLineSelectKey for the key's kind, and returns page 1 for RETURN or else the id it was
 * given.
 */
#include "mcdu/pages/NoFunction.h"

#include "foundation/TextFunctions.h"
#include "mcdu/pages/McduFixedLines.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 NoFunction.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 NoFunctionPage.h $Revision: 1.1 $";

constexpr std::int32_t kEntryKinds[6][2] = {
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone},
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryReturnLink},
};

constexpr char kFixedLines[12][kMcduTextSize] = {
    "", "", " FUNCTION NOT AVAILABLE ", "", "    AT THIS VERSION     ", "", "", "", "", "", "",
    "                 RETURN>",
};

constexpr int kReturnKey = 12;

}  // namespace

CNoFunctionPage::CNoFunctionPage() : CMcduBasePage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
    // Starts as released, so a key in the very first frame already counts.
    keyReleased = 1;
}

int CNoFunctionPage::Update(int key, const char* scratchpadText, int pageId)
{
    McduTitleRecord title{};
    SafeStrCopy(title.text, "NO FUNCTION", sizeof title.text);
    title.colour = kMcduConstraint;
    SendText(title);
    char lines[12][kMcduTextSize];
    mcdu_pages::PadLines(kFixedLines, lines);
    SendTwelveLines(lines, kMcduConstraint);
    ShowPageData();
    UpdateData();
    SetScratchPad(scratchpadText);

    int result = pageId;
    // A held key counts once, because keyReleased is set only by a frame with key 0; the range
    // check keeps keys outside 0 to kTargetKeys - 1 from the base.
    if ((keyReleased != 0 || key == 0) && key >= 0 && key < kTargetKeys) {
        if (HandleLineSelectKey(key, nullptr) == kEntryReturnLink && key == kReturnKey)
            result = 1;
    }
    keyReleased = key == 0 ? 1 : 0;
    return result;
}
