/*
 * Shows one navaid out of the matches for the typed ident. The base page's Update draws first,
 * then looks up, then handles keys, so ShowPageData reads results that an earlier frame stored in
 * the shared fmcBlock. LookUp fills them and sets matchCount, and AfterKeys moves shownMatch
 * within that count.
 */
#include "fmgs/mcdu/pages/NavAidData.h"

#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "fmgs/mcdu/pages/NavDataLines.h"
#include "navdb/CNavAidManager.h"

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 NavAidData.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 NavAidData.h $Revision: 1.1 $";

const char kFrame[12][kMcduTextSize] = {
    " IDENT                  ", "                        ", " CLASS                  ", "                        ",
    "                        ", "                        ", " FREQ                   ", "                        ",
    " ELEV                   ", "                        ", " FIG OF MERIT           ", "                        ",
};

constexpr int kPreviousKey = 15;
constexpr int kNextKey = 16;

}  // namespace

CNavAidDataPage::CNavAidDataPage() : CNavDataPage(kRevisionSource, kRevisionHeader, "NAVAID", kFrame) {}

CNavAidDataPage::~CNavAidDataPage() = default;

void CNavAidDataPage::InitialisePage()
{
    CNavDataPage::InitialisePage();
    matchCount = 0;
}

void CNavAidDataPage::AfterKeys(int key)
{
    // Both keys wrap round: with three matches, previous goes from 0 to 2 and next from 2 to 0.
    if (matchCount > 0 && key == kPreviousKey)
        shownMatch = shownMatch > 0 ? shownMatch - 1 : matchCount - 1;
    else if (matchCount > 0 && key == kNextKey)
        shownMatch = shownMatch < matchCount - 1 ? shownMatch + 1 : 0;
    // A new ident may have fewer matches than the last one, so an index past the end returns to
    // the first match.
    if (shownMatch >= matchCount || shownMatch < 0)
        shownMatch = 0;
}

void CNavAidDataPage::LookUp()
{
    // The shared lookup fills name, class and position; these fields are added for each match.
    LookUpNavAids(fmcBlock->navaidDataResults, [](const NavAidRecord& record, fmgs::NavDataResult& result) {
        // The record keeps the frequency as written in the file times 100.
        result.frequency = record.frequency / 100.0;
        // The navaid record keeps its elevation in its spare word.
        result.elevation = record.spareInt;
        result.range = record.range;
    });
}

void CNavAidDataPage::ShowPageData()
{
    McduTextField& entry = fmcBlock->navaidIdentEntry;
    nav_data_pages::ShowEntryLine(*this, entry, "@@@@");
    // Tested after ShowEntryLine, which may just have taken back an empty entry. Without a valid
    // entry only the boxes are shown.
    if (entry.valid == 0)
        return;
    SendText(MakeMcduText("LAT/LONG", 2, 5, kMcduTitlePrompt, false, true));
    // Bounds the index by the size of the results array, not by matchCount.
    const int shown = shownMatch >= 0 && shownMatch < kMatches ? shownMatch : 0;
    const fmgs::NavDataResult& result = fmcBlock->navaidDataResults[shown];
    char text[kMcduTextSize + 1] = {};
    SafeStrCopy(text, result.classText, sizeof result.classText);
    SendText(MakeMcduText(text, 1, 0, kMcduComputedData));
    nav_data_pages::ShowPosition(*this, 2, result.latitude, result.longitude);
    // Two decimals undo the scaling in LookUp: 11030 in the record becomes 110.3 and shows as
    // "110.30".
    SafeFormat(text, sizeof text, "%6.2f", result.frequency);
    SendText(MakeMcduText(text, 3, 0, kMcduComputedData));
    SafeFormat(text, sizeof text, "% 5d", SaturateToInt(result.elevation));
    SendText(MakeMcduText(text, 4, 0, kMcduComputedData));
    // The range goes on the line labelled FIG OF MERIT; 130 shows as " 130 nm".
    SafeFormat(text, sizeof text, "% 4d nm", SaturateToInt(result.range));
    SendText(MakeMcduText(text, 5, 0, kMcduComputedData));
    // The position in the list counts from 1, so index 1 of 3 matches reads "2/3". A single match
    // shows no count.
    if (matchCount > 1) {
        SafeFormat(text, sizeof text, "%d/%d", shown + 1, matchCount);
        SendTitleItem(MakeMcduText(text, 0, 20, kMcduTitlePrompt));
    }
}
