/*
 * Finds the positions stored under a typed ident and lists them one below the other. Update draws
 * the page, then LookUp refreshes the results in fmcBlock, so a frame shows what an earlier lookup
 * left there. ProcessKeyEvent runs last and gets the entry field through targets. The entry's
 * valid flag steers both halves: while it is 0 nothing is looked up and no positions are drawn.
 */
#include "mcdu/pages/WayPointData.h"

#include "foundation/TextFunctions.h"
#include "mcdu/pages/NavDataLines.h"
#include "navdb/WayPointManager.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 WayPointData.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 WayPointData.h $Revision: 1.1 $";

const std::int32_t kEntryKinds[6][2] = {
    {kEntryText, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone},
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone},
};

const char kFrame[12][kMcduTextSize] = {
    " IDENT                  ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
};

}  // namespace

CWayPointDataPage::CWayPointDataPage() : CMcduBasePage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

CWayPointDataPage::~CWayPointDataPage() = default;

void CWayPointDataPage::InitialisePage()
{
    std::memset(targets, 0, sizeof targets);
    std::memset(nextIds, 0, sizeof nextIds);
    // This slot serves the one key whose kind is kEntryText; its address comes from fmcBlock, so
    // the block must exist before the page is initialised.
    targets[1] = &fmcBlock->waypointIdentEntry;
    pageInitialised = 1;
}

int CWayPointDataPage::Update(int key, const char* scratchpadText, int id)
{
    // The methods called below use fmcBlock without testing it, so this check has to stay ahead of
    // them.
    if (fmcBlock == nullptr)
        return id;
    if (pageInitialised == 0)
        InitialisePage();
    SendText(McduTitleRecord{"WAYPOINT", kMcduTitlePrompt});
    SendTwelveLines(kFrame, kMcduTitlePrompt);
    ShowPageData();
    UpdateData();
    LookUp();
    SetScratchPad(scratchpadText);
    if (keyReleased != 0)
        ProcessKeyEvent(key, targets, nextIds, id);
    // Set again only by a frame without a key, which makes one long press count as one entry.
    keyReleased = key == 0 ? 1 : 0;
    return id;
}

void CWayPointDataPage::LookUp()
{
    McduTextField& entry = fmcBlock->waypointIdentEntry;
    if (entry.valid == 0 || navAidManager == nullptr)
        return;
    char ident[kMcduTextSize + 1] = {};
    nav_data_pages::EntryText(entry, ident);
    if (!navAidManager->SelectIdent(ident)) {
        ShowMessage("NOT IN DATA BASE");
        // Dropping the entry stops the next frame from searching again and repeating the message.
        entry.valid = 0;
        return;
    }
    navAidManager->FindIdent(ident, matchIndexes, kMatches);
    // The count runs up to the first negative index, so 7, 9, 31, -1 gives 3 matches.
    matchCount = 0;
    while (matchCount < kMatches && matchIndexes[matchCount] >= 0)
        ++matchCount;
    for (int i = 0; i < matchCount; ++i) {
        NavAidRecord record{};
        if (!navAidManager->GetByIndex(matchIndexes[i], &record))
            continue;
        fmgs::NavDataResult& result = fmcBlock->waypointDataResults[i];
        SafeStrCopy(result.name, record.name, sizeof result.name);
        SafeStrCopy(result.classText, nav_data_pages::ClassText(record.type), sizeof result.classText);
        result.latitude = record.latitude;
        result.longitude = record.longitude;
    }
}

void CWayPointDataPage::ShowPageData()
{
    McduTextField& entry = fmcBlock->waypointIdentEntry;
    nav_data_pages::ShowEntryLine(*this, entry, "@@@@@@@");
    if (entry.valid == 0)
        return;
    SendText(MakeMcduText("LAT/LONG", 1, 5, kMcduTitlePrompt, false, true));
    for (int i = 0; i < matchCount && i < kMatches; ++i) {
        const fmgs::NavDataResult& result = fmcBlock->waypointDataResults[i];
        nav_data_pages::ShowPosition(*this, i + 1, result.latitude, result.longitude);
    }
}

void CWayPointDataPage::UpdateData() {}
