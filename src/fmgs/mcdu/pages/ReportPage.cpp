/*
 * Draws the position report from two sources: the values fmcBlock keeps of the last sequenced
 * waypoint, and the records the route manager gives for the next two waypoints and the top of
 * descent. In each call Update sends the title and the fixed lines, lets ShowPageData add the
 * values, and only then passes the key to the base class. Without fmcBlock nothing is drawn;
 * without a route manager the overflown waypoint and the destination still are.
 */
#include "fmgs/mcdu/pages/ReportPage.h"

#include "fmgs/route/CRouteManager.h"
#include "foundation/GeoFunctions.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 ReportPage.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 ReportPage.h $Revision: 1.1 $";

constexpr std::int32_t kEntryKinds[6][2] = {};

// The ninth line is empty because the T/D label belongs there only in cruise; ShowTopOfDescent
// sends it together with its values.
constexpr char kFixedLines[12][kMcduTextSize] = {
    " OVHD        UTC   ALT  ", "",
    "  TO", "",
    "  NEXT", "",
    "  SAT    WIND       FOB ", "           /",
    "", "",
    "DEST  UTC   DIST   EFOB ", "",
};

constexpr int kCruisePhase = 4;
constexpr int kSpdAltColumn = 19;
constexpr int kFobColumn = 20;
constexpr int kLastColumn = 23;  // the last column a text may use

}  // namespace

CReportPage::CReportPage() : CMcduBasePage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

void CReportPage::SetPlanManagers(CRouteManager* routeManagerOfPlan, CPerformanceManager*)
{
    route = routeManagerOfPlan;
}

void CReportPage::InitialisePage()
{
    // With targets and page links zeroed, no line key has a field to fill or a page to open.
    std::memset(lskTarget, 0, sizeof lskTarget);
    std::memset(nextPageId, 0, sizeof nextPageId);
    pageInitialised = 1;
}

int CReportPage::Update(int key, const char* scratchpadText, int id)
{
    if (fmcBlock == nullptr)
        return id;
    if (pageInitialised == 0)
        InitialisePage();

    McduTitleRecord title{};
    const fmgs::TextEntryRecord& flight = fmcBlock->flightNumberEntry;
    if (flight.valid != 0)
        SafeStrCopy(title.text, flight.text, static_cast<int>(sizeof flight.text));
    else
        SafeStrCopy(title.text, "----", sizeof title.text);
    title.colour = kMcduTitlePrompt;
    SendText(title);
    SendTwelveLines(kFixedLines, kMcduTitlePrompt);
    ShowPageData();
    SetScratchPad(scratchpadText);

    int result = id;
    // A held key is passed on once; until it is released the page returns its own id.
    if (keyReleased != 0)
        result = ProcessKeyEvent(key, lskTarget, nextPageId, id);
    keyReleased = key == 0 ? 1 : 0;
    return result;
}

void CReportPage::ShowPageData()
{
    if (fmcBlock == nullptr)
        return;
    ShowDestTimeDistEfob();
    // Before the first waypoint is sequenced there is nothing to report, and the row stays blank.
    if (fmcBlock->sequencedCount != 0)
        ShowOverhead();
    if (route == nullptr)
        return;
    ShowSlot(1, 1);
    ShowSlot(2, 2);
    if (fmcBlock->fmsInputs.phaseOfFlight == kCruisePhase)
        ShowTopOfDescent();
}

// A data item in the computed colour, large font, cut to size characters.
void CReportPage::Item(const char* text, int size, int row, int column)
{
    char cut[kMcduTextSize] = {};
    // The copy size counts the terminator, so size + 1 keeps size characters; the smaller limit
    // holds it within the buffer.
    SafeStrCopy(cut, text, size + 1 < kMcduTextSize ? size + 1 : kMcduTextSize);
    SendText(MakeMcduText(cut, row, column, kMcduComputedData, true));
}

void CReportPage::ShowOverhead()
{
    const RoutePageInterface& f = *fmcBlock;
    char text[32] = {};
    SafeStrCopy(text, f.lastSequencedRecord.ident, static_cast<int>(sizeof f.lastSequencedRecord.ident) + 1);
    Item(text, 9, 0, 0);
    SafeStrCopy(text, f.lastSequencedTime, static_cast<int>(sizeof f.lastSequencedTime) + 1);
    Item(text, 9, 0, 12);
    // The altitude is kept in metres: 10668 m is shown as 35000 ft.
    SafeFormat(text, sizeof text, "% 5.0f", f.lastSequencedAltitudeActual * kFeetPerMetre);
    Item(text, 6, 0, 17);
    SafeFormat(text, sizeof text, "%+4.0f", f.lastSequencedTemperature);
    Item(text, 4, 3, 0);
    // The stored direction is turned to its reciprocal before it is shown under WIND. Three digits
    // from column 8 leave column 11 to the slash of the fixed line.
    SafeFormat(text, sizeof text, "%3d", SaturateToInt(ReciprocalBearing(f.lastSequencedValueB)));
    Item(text, 3, 3, 8);
    SafeFormat(text, sizeof text, "%3d", SaturateToInt(f.lastSequencedValueC * kKnotsPerMetrePerSecond));
    Item(text, 3, 3, 12);
    // From 10 t on, " %4.1f" at column 20 would run into the last column,
    // which the screen keeps free, and nothing would show: the value ends at
    // column 23 instead, from column 20 as long as it fits there.
    SafeFormat(text, sizeof text, "%4.1f", f.lastSequencedFob / 1000.0);
    const int length = static_cast<int>(std::strlen(text));
    // 12500 gives "12.5", four characters from column 20 to 23. 105000 gives "105.0", five
    // characters, so it starts at 24 - 5 = 19.
    Item(text, 6, 3, length <= 4 ? kFobColumn : kLastColumn + 1 - length);
}

void CReportPage::ShowSlot(int slot, int row)
{
    waypoint record{};
    // A slot that cannot be read leaves its row blank under the fixed label.
    if (!route->GetWayPointData(slot, record))
        return;
    // Neither the marker after the last waypoint nor a discontinuity is a
    // waypoint the aircraft will report at.
    if (record.kind == ROUTE_END_WAYPOINT || record.kind == ALTERNATE_END_WAYPOINT ||
        record.kind == DISCONTINUITY_WAYPOINT)
        return;
    char text[16] = {};
    SafeStrCopy(text, record.ident, waypoint::kIdentSize + 1);
    Item(text, 9, row, 0);
    SafeStrCopy(text, record.etaText, waypoint::kEtaTextSize + 1);
    Item(text, 9, row, 12);
    ShowSpdAltColumn(McduFplnLine{row, kSpdAltColumn, 0.0}, record);
}

void CReportPage::ShowTopOfDescent()
{
    waypoint record{};
    if (!route->GetTopOfDescentData(record))
        return;
    char text[32] = {};
    SafeFormat(text, sizeof text, "%s    UTC  DIST", "T/D");
    // Sent as a label line, so it shares row 4 with the values below without covering them.
    SendText(MakeMcduText(text, 4, 0, kMcduEntry, false, true));
    SafeFormat(text, sizeof text, "FL%3d", record.levelOrFeet);
    Item(text, 5, 4, 0);
    SafeStrCopy(text, record.etaText, waypoint::kEtaTextSize + 1);
    Item(text, 9, 4, 6);
    // The distance comes in metres: 185200 is shown as 100 NM.
    SafeFormat(text, sizeof text, "%5.0f", route->GetDistanceToTopOfDescent() * kMetresToNm);
    Item(text, 5, 4, 11);
}
