/*
 * Draws the ident entry line and, once the ident stands as valid, a LAT/LONG heading with one
 * position per match. LookUp passes waypointDataResults to the lookup, and ShowPageData reads the
 * positions back from that same array in the plan record.
 */
#include "fmgs/mcdu/pages/WayPointData.h"

#include "fmgs/mcdu/pages/NavDataLines.h"

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 WayPointData.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 WayPointData.h $Revision: 1.1 $";

const char kFrame[12][kMcduTextSize] = {
    " IDENT                  ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
};

}  // namespace

CWayPointDataPage::CWayPointDataPage() : CNavDataPage(kRevisionSource, kRevisionHeader, "WAYPOINT", kFrame) {}

CWayPointDataPage::~CWayPointDataPage() = default;

void CWayPointDataPage::LookUp()
{
    LookUpNavAids(fmcBlock->waypointDataResults, nullptr);
}

void CWayPointDataPage::ShowPageData()
{
    McduTextField& entry = fmcBlock->waypointIdentEntry;
    nav_data_pages::ShowEntryLine(*this, entry, "@@@@@@@");
    // An entry that is not valid leaves the page with its entry line alone, so old results are not
    // drawn.
    if (entry.valid == 0)
        return;
    SendText(MakeMcduText("LAT/LONG", 1, 5, kMcduTitlePrompt, false, true));
    // Both bounds matter: matchCount limits the loop to filled results and kMatches to the array.
    // Result 0 goes to row 1, below the entry line.
    for (int i = 0; i < matchCount && i < kMatches; ++i) {
        const fmgs::NavDataResult& result = fmcBlock->waypointDataResults[i];
        nav_data_pages::ShowPosition(*this, i + 1, result.latitude, result.longitude);
    }
}
