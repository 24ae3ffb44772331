/*
 * Runs the frame of the navigation data pages, which differ in title, fixed lines, entry field and
 * lookup. The ident typed on 1L goes straight into the field returned by Entry, and LookUp
 * searches for it again each frame. Keys come after the lookup, so a new ident is first looked up
 * in the following frame.
 */
#include "fmgs/mcdu/pages/NavDataPage.h"

#include "foundation/TextFunctions.h"
#include "fmgs/mcdu/pages/McduFixedLines.h"
#include "fmgs/mcdu/pages/NavDataLines.h"
#include "navdb/WayPointManager.h"

#include <cstring>

namespace {

const std::int32_t kEntryKinds[6][2] = {
    {kEntryText, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone},
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone},
};

}  // namespace

CNavDataPage::CNavDataPage(const char* revisionSource, const char* revisionHeader, const char* title,
                           const char (&frame)[12][kMcduTextSize])
    : CMcduBasePage(revisionSource, revisionHeader), title(title), frame(frame)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

void CNavDataPage::InitialisePage()
{
    std::memset(lskTarget, 0, sizeof lskTarget);
    std::memset(nextPageId, 0, sizeof nextPageId);
    // Set here and not in the constructor: Entry is virtual and may reach into fmcBlock, which
    // Update has checked by now.
    lskTarget[1] = &Entry();
    pageInitialised = 1;
}

int CNavDataPage::Update(int key, const char* scratchpadText, int id)
{
    if (fmcBlock == nullptr)
        return id;
    if (pageInitialised == 0)
        InitialisePage();
    mcdu_pages::SendTitle(*this, title);
    SendTwelveLines(frame, kMcduTitlePrompt);
    ShowPageData();
    UpdateData();
    LookUp();
    SetScratchPad(scratchpadText);
    if (keyReleased != 0)
        ProcessKeyEvent(key, lskTarget, nextPageId, id);
    AfterKeys(key);
    keyReleased = key == 0 ? 1 : 0;
    // The result of ProcessKeyEvent is dropped: no line select key leaves this page.
    return id;
}

// Stores up to kNavAidMatches matches in results and their number in matchCount. The optional
// extra adds the fields that only one page needs.
void CNavDataPage::LookUpNavAids(fmgs::NavDataResult (&results)[kNavAidMatches], ExtraFields extra)
{
    McduTextField& entry = Entry();
    if (entry.valid == 0 || navAidManager == nullptr)
        return;
    char ident[kMcduTextSize + 1] = {};
    nav_data_pages::EntryText(entry, ident);
    if (!navAidManager->SelectIdent(ident)) {
        ShowMessage("NOT IN DATA BASE");
        // Dropping the entry brings the boxes back and stops the lookup, so the message is not
        // repeated every frame.
        entry.valid = 0;
        return;
    }
    navAidManager->FindIdent(ident, matchIndexes, kNavAidMatches);
    matchCount = 0;
    // The first negative index ends the list: 812, 1490, -1 gives a count of 2. A full array ends
    // at kNavAidMatches.
    while (matchCount < kNavAidMatches && matchIndexes[matchCount] >= 0)
        ++matchCount;
    for (int i = 0; i < matchCount; ++i) {
        NavAidRecord record{};
        if (!navAidManager->GetByIndex(matchIndexes[i], &record))
            continue;
        fmgs::NavDataResult& result = results[i];
        SafeStrCopy(result.name, record.name, sizeof result.name);
        SafeStrCopy(result.classText, nav_data_pages::ClassText(record.type), sizeof result.classText);
        result.latitude = record.latitude;
        result.longitude = record.longitude;
        if (extra != nullptr)
            extra(record, result);
    }
}
