/*
 * Shows a fixed notice in place of a page: Update redraws it each frame, passes the key to
 * HandleLineSelectKey, and answers with page 1 when RETURN is pressed or else with the id it was
 * given.
 */
#include "mcdu/pages/NotYetDone.h"

#include "foundation/TextFunctions.h"
#include "mcdu/pages/McduFixedLines.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 NotYetDone.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 NotYetDonePage.h $Revision: 1.1 $";

constexpr std::int32_t kEntryKinds[6][2] = {
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone},
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryReturnLink},
};

// The texts as the crew has always seen them, spelling included.
constexpr char kFixedLines[12][kMcduTextSize] = {
    "", "", "  SORRY PAGE IS UNDER   ", "", "      DEVLEOPMENT       ", "", "", "",
    "WHATCH THIS SPACE THOUGH", "", "", "                 RETURN>",
};

constexpr int kReturnKey = 12;

}  // namespace

CNotYetDonePage::CNotYetDonePage() : CMcduBasePage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
    keyReleased = 1;
}

int CNotYetDonePage::Update(int key, const char* scratchpadText, int pageId)
{
    McduTitleRecord title{};
    SafeStrCopy(title.text, "IN DEVELOPMENT", sizeof title.text);
    title.colour = kMcduAlert;
    SendText(title);
    char lines[12][kMcduTextSize];
    // The short literals are padded to full width first, so that the empty rows also overwrite old
    // text.
    mcdu_pages::PadLines(kFixedLines, lines);
    SendTwelveLines(lines, kMcduTemporary);
    ShowPageData();
    UpdateData();
    SetScratchPad(scratchpadText);

    int result = pageId;
    // After a frame with key 12 the next one with key 12 is ignored until a frame with key 0 comes
    // between; keys below 0 or from kTargetKeys up are not passed on.
    if ((keyReleased != 0 || key == 0) && key >= 0 && key < kTargetKeys) {
        if (HandleLineSelectKey(key, nullptr) == kEntryReturnLink && key == kReturnKey)
            result = 1;
    }
    keyReleased = key == 0 ? 1 : 0;
    return result;
}
