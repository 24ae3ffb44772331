/*
 * Looks up a typed ident among the navaids each frame and draws one of its matches. Update draws
 * first and looks up afterwards, so ShowPageData shows results that an earlier LookUp stored in
 * fmcBlock. Keys come last: ProcessKeyEvent gets the entry field through targets, and
 * StepShownMatch moves shownMatch within the matchCount that LookUp keeps. The entry and the
 * results live in fmcBlock, the counters in the page.
 */
#include "mcdu/pages/NavAidData.h"

#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "mcdu/pages/NavDataLines.h"
#include "navdb/WayPointManager.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 NavAidData.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 NavAidData.h $Revision: 1.1 $";

const std::int32_t kEntryKinds[6][2] = {
    {kEntryText, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone},
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone},
};

const char kFrame[12][kMcduTextSize] = {
    " IDENT                  ", "                        ", " CLASS                  ", "                        ",
    "                        ", "                        ", " FREQ                   ", "                        ",
    " ELEV                   ", "                        ", " FIG OF MERIT           ", "                        ",
};

constexpr int kPreviousKey = 15;
constexpr int kNextKey = 16;

}  // namespace

CNavAidDataPage::CNavAidDataPage() : CMcduBasePage(kRevisionSource, kRevisionHeader)
{
    // The size is that of the base's lskKind, so kEntryKinds must be at least as large.
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

CNavAidDataPage::~CNavAidDataPage() = default;

void CNavAidDataPage::InitialisePage()
{
    std::memset(targets, 0, sizeof targets);
    std::memset(nextIds, 0, sizeof nextIds);
    // Slot 1 goes with the kEntryText kind in the first row of kEntryKinds. fmcBlock must be set
    // by now, which Update checks before it calls this.
    targets[1] = &fmcBlock->navaidIdentEntry;
    matchCount = 0;
    pageInitialised = 1;
}

int CNavAidDataPage::Update(int key, const char* scratchpadText, int id)
{
    if (fmcBlock == nullptr)
        return id;
    if (pageInitialised == 0)
        InitialisePage();
    SendText(McduTitleRecord{"NAVAID", kMcduTitlePrompt});
    SendTwelveLines(kFrame, kMcduTitlePrompt);
    ShowPageData();
    UpdateData();
    LookUp();
    SetScratchPad(scratchpadText);
    // A key is processed only when the frame before had key 0, or on the first frame, so holding
    // it down does not repeat the entry.
    if (keyReleased != 0)
        ProcessKeyEvent(key, targets, nextIds, id);
    StepShownMatch(key);
    keyReleased = key == 0 ? 1 : 0;
    return id;
}

void CNavAidDataPage::StepShownMatch(int key)
{
    // Both directions wrap: with 3 matches, previous from 0 gives 2 and next from 2 gives 0.
    if (matchCount > 0 && key == kPreviousKey)
        shownMatch = shownMatch > 0 ? shownMatch - 1 : matchCount - 1;
    else if (matchCount > 0 && key == kNextKey)
        shownMatch = shownMatch < matchCount - 1 ? shownMatch + 1 : 0;
    // A new ident may have fewer matches: an index of 3 left over when only 2 remain falls back to
    // 0.
    if (shownMatch >= matchCount || shownMatch < 0)
        shownMatch = 0;
}

void CNavAidDataPage::LookUp()
{
    McduTextField& entry = fmcBlock->navaidIdentEntry;
    if (entry.valid == 0 || navAidManager == nullptr)
        return;
    char ident[kMcduTextSize + 1] = {};
    nav_data_pages::EntryText(entry, ident);
    if (!navAidManager->SelectIdent(ident)) {
        ShowMessage("NOT IN DATA BASE");
        // Clearing valid ends the lookup, so the message is raised once and not on each frame.
        entry.valid = 0;
        return;
    }
    navAidManager->FindIdent(ident, matchIndexes, kMatches);
    // A negative index ends the list: 12, 40, -1, -1 counts 2, and a full array stops at kMatches.
    matchCount = 0;
    while (matchCount < kMatches && matchIndexes[matchCount] >= 0)
        ++matchCount;
    for (int i = 0; i < matchCount; ++i) {
        NavAidRecord record{};
        if (!navAidManager->GetByIndex(matchIndexes[i], &record))
            continue;
        fmgs::NavDataResult& result = fmcBlock->navaidDataResults[i];
        SafeStrCopy(result.name, record.name, sizeof result.name);
        SafeStrCopy(result.classText, nav_data_pages::ClassText(record.type), sizeof result.classText);
        // The record keeps the frequency as written in the file times 100.
        result.frequency = record.frequency / 100.0;
        // The navaid record keeps its elevation in its spare word.
        result.elevation = record.spareInt;
        result.range = record.range;
        result.latitude = record.latitude;
        result.longitude = record.longitude;
    }
}

void CNavAidDataPage::ShowPageData()
{
    McduTextField& entry = fmcBlock->navaidIdentEntry;
    nav_data_pages::ShowEntryLine(*this, entry, "@@@@");
    if (entry.valid == 0)
        return;
    SendText(MakeMcduText("LAT/LONG", 2, 5, kMcduTitlePrompt, false, true));
    const int shown = shownMatch >= 0 && shownMatch < kMatches ? shownMatch : 0;
    const fmgs::NavDataResult& result = fmcBlock->navaidDataResults[shown];
    char text[kMcduTextSize + 1] = {};
    SafeStrCopy(text, result.classText, sizeof result.classText);
    SendText(MakeMcduText(text, 1, 0, kMcduComputedData));
    nav_data_pages::ShowPosition(*this, 2, result.latitude, result.longitude);
    // A stored 11030 became 110.3 in LookUp and prints here as 110.30.
    SafeFormat(text, sizeof text, "%6.2f", result.frequency);
    SendText(MakeMcduText(text, 3, 0, kMcduComputedData));
    SafeFormat(text, sizeof text, "% 5d", SaturateToInt(result.elevation));
    SendText(MakeMcduText(text, 4, 0, kMcduComputedData));
    SafeFormat(text, sizeof text, "% 4d nm", SaturateToInt(result.range));
    SendText(MakeMcduText(text, 5, 0, kMcduComputedData));
    if (matchCount > 1) {
        // The index starts at 0 and the shown number at 1, so index 1 of 3 matches reads 2/3.
        SafeFormat(text, sizeof text, "%d/%d", shown + 1, matchCount);
        SendTitleItem(MakeMcduText(text, 0, 20, kMcduTitlePrompt));
    }
}

void CNavAidDataPage::UpdateData() {}
