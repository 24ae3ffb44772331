/*
 * Draws seven sub-pages of part numbers and steps through them by key. Update draws the current
 * sub-page first and looks at the key last, so a step appears on the next frame. Sub-page 0 has
 * only a heading, while sub-pages 1 to 6 pair a name from kElements with a number from
 * partNumbers. The plan's route manager must be set before the first Update, because its database
 * ident is fetched only then.
 */
#include "fmgs/mcdu/pages/StatusPage.h"

#include "fmgs/route/CRouteManager.h"
#include "foundation/TextFunctions.h"
#include "fmgs/mcdu/pages/McduFixedLines.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 StatusPage.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 RtaPage.h $Revision: 1.1 $";

constexpr std::int32_t kEntryKinds[6][2] = {
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone},
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryReturnLink},
};

constexpr char kFixedLines[12][kMcduTextSize] = {"", "", "", "", "", "", "", "", "", "<A/C STATUS", "", ""};

// Indexed by the sub-page itself, so the empty first text stands for sub-page 0, which names no
// element.
constexpr const char* kElements[CStatusPage::kSubPages] = {
    "", "FMS SOFTWARE", "NAV DATA BASE", "FM AIRLINE CONFIG", "FM OPTIONS CONFIG", "PERF DATA BASE", "FLT TEST DB",
};

constexpr int kAcStatusKey = 5;
constexpr int kPreviousKey = 6;
constexpr int kNextKey = 12;
// Slots are one below their sub-page: slot 1 belongs to sub-page 2, "NAV DATA BASE".
constexpr int kNavDataBaseSlot = 1;

}  // namespace

CStatusPage::CStatusPage() : CMcduBasePage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
    keyReleased = 1;
    ResetSubPage();
}

void CStatusPage::SetPlanManagers(CRouteManager* routeOfPlan, CPerformanceManager*)
{
    route = routeOfPlan;
}

void CStatusPage::ShowSubPage()
{
    if (subPage == 0) {
        SendText(MakeMcduText("FMS 1 UPDATE", 0, 0, kMcduTitlePrompt, false, true));
        return;
    }
    if (subPage < 1 || subPage >= kSubPages)
        return;
    SendText(MakeMcduText(" ELEMENT", 0, 0, kMcduTitlePrompt, false, true));
    SendText(MakeMcduText(" FMS 1 P/N", 1, 0, kMcduTitlePrompt, false, true));
    SendText(MakeMcduText(" FMS 2 P/N", 2, 0, kMcduTitlePrompt, false, true));
    SendText(MakeMcduText(kElements[subPage], 0, 0, kMcduTitlePrompt));
    // The range check above keeps this index within 0 to 5. Both FMS lines show the same number.
    const char* number = partNumbers[subPage - 1];
    SendText(MakeMcduText(number, 1, 0, kMcduComputedData));
    SendText(MakeMcduText(number, 2, 0, kMcduComputedData));
}

int CStatusPage::Update(int key, const char* scratchpadText, int pageId)
{
    mcdu_pages::SendTitle(*this, "P/N XLOAD");
    char count[kMcduTextSize];
    if (subPage >= 0 && subPage < kSubPages)
        SafeFormat(count, sizeof count, "%d/%d", subPage + 1, kSubPages);
    else
        SafeStrCopy(count, "---", sizeof count);
    SendTitleItem(MakeMcduText(count, 0, 19, kMcduTitlePrompt, false));

    mcdu_pages::SendFixedLines(*this, kFixedLines);
    ShowPageData();
    if (subPage > 0)
        SendText(MakeMcduText("<PREV PAGE", 5, 0, kMcduTitlePrompt));
    if (subPage < kSubPages - 1)
        SendText(MakeMcduText("NEXT PAGE>", 5, 14, kMcduTitlePrompt));
    ShowSubPage();
    // Runs once. The flag is set even without a route manager, and the built-in text then stays
    // for the life of the page.
    if (initialised == 0) {
        if (route != nullptr)
            SafeStrCopy(partNumbers[kNavDataBaseSlot], route->GetNavDataBaseIdent(), sizeof partNumbers[0]);
        initialised = 1;
    }
    UpdateData();
    SetScratchPad(scratchpadText);

    int result = pageId;
    if (key == kAcStatusKey && keyReleased != 0)
        result = McduPageId::kAcStatus;
    else if (key == kPreviousKey)
        subPage = subPage - 1 < 0 ? 0 : subPage - 1;
    else if (key == kNextKey)
        subPage = subPage + 1 > kSubPages - 1 ? kSubPages - 1 : subPage + 1;
    // Key 0 means no key is pressed, which arms the return key again; a key still held from
    // another page therefore cannot trigger it twice.
    keyReleased = key == 0 ? 1 : 0;
    return result;
}
