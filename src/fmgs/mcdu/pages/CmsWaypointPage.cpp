/*
 * Shows one flight-plan waypoint, chosen by slot, as ten label-and-value lines of which five fit
 * on the screen. Update first moves the line window and the slot, then looks up the waypoint, and
 * only then draws. ShowWaypoint takes its data from the members filled by that lookup, so it may
 * run only when the lookup succeeded.
 */
#include "fmgs/mcdu/pages/McduFixedLines.h"
#include "fmgs/mcdu/pages/CmsWaypointPage.h"

#include "fmgs/route/CRouteManager.h"
#include "fmgs/route/CWayPoint.h"
#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "fmgs/mcdu/fpln/McduLineText.h"
#include "fmgs/mcdu/pages/SensorRecords.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 CmsWaypointPage.cpp $Revision: 1.2 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 CmsWaypointPage.h $Revision: 1.1 $";

constexpr int kValueColumn = 10;
constexpr int kPointColumn = 5;
constexpr int kIdentColumn = 14;
constexpr int kPlanDisplaySide = 0;

// "lat lon" of a turn point, cut to the line.
void FormatPoint(char (&text)[kMcduTextSize], const WaypointLonLat& point)
{
    sensor_pages::FormatPosition(text, sizeof text, point.latitude, point.longitude);
}

}  // namespace

CCmsWaypointPage::CCmsWaypointPage() : CCmsSubPage(kRevisionSource, kRevisionHeader) {}

void CCmsWaypointPage::SetPlanManagers(CRouteManager* routeOfPlan, CPerformanceManager*)
{
    route = routeOfPlan;
}

// Codes 2 to 10 have a text; 0, 1 and other values read CSTR UNKNOWN.
const char* CCmsWaypointPage::ConstraintText(int constraint)
{
    switch (constraint) {
    case 2: return "ABOVE ALT";
    case 3: return "AT ALT";
    case 4: return "BELOW ALT";
    case 5: return "NO CSTR";
    case 6: return "CSTR UNABLE";
    case 7: return "CSTR IGNORE";
    case 8: return "SPD + ALT";
    case 9: return "SPD AT ALT";
    case 10: return "SPD - ALT";
    default: return "CSTR UNKNOWN";
    }
}

// Code 6 has no text of its own and reads UNKNOWN.
const char* CCmsWaypointPage::PhaseText(int phase)
{
    switch (phase) {
    case 0: return "T/O";
    case 1: return "RNWY";
    case 2: return "CLIMB";
    case 3: return "CRZ";
    case 4: return "DESCENT";
    case 5: return "APPRCH";
    case 7: return "C LEVEL";
    case 8: return "D LEVEL";
    default: return "UNKNOWN";
    }
}

int CCmsWaypointPage::Update(int key, const char* scratchpadText, int pageId)
{
    // Coming from another page starts again at slot 0; the line window keeps its position.
    if (GetPreviousPage() != pageId)
        shownSlot = 0;
    lines.Step(key, kMaxFirstLine);
    const int n = route != nullptr ? route->GetWayPointCount() : 0;
    if (key == 16)
        ++shownSlot;
    else if (key == 15)
        --shownSlot;
    // Without a route n is 0, which holds the slot at 0.
    shownSlot = LimitInt(0, shownSlot, n);

    // Cleared each frame, so a pointer from an earlier frame is not used after the plan has
    // changed.
    valid = 0;
    point = nullptr;
    if (route != nullptr && route->GetWayPointData(shownSlot, record)) {
        estimatedAltitude = route->GetEstAltById(record.uniqueId);
        valid = 1;
        point = route->AcquireWayPoint(record.uniqueId);
        // The record alone is not enough: ShowWaypoint dereferences point without a test.
        if (point == nullptr)
            valid = 0;
    }

    mcdu_pages::SendTitle(*this, "WYPT :: ");
    SendText(1, kMcduTitlePrompt);
    SendBlankScreen();
    if (valid != 0)
        ShowWaypoint();
    return FinishFrame(key, scratchpadText, pageId);
}

void CCmsWaypointPage::ShowWaypoint()
{
    // The extra byte stays zero and ends an ident that fills all kIdentSize characters.
    char ident[waypoint::kIdentSize + 1] = {};
    std::memcpy(ident, record.ident, waypoint::kIdentSize);
    // The ident follows "WYPT :" and stops short of the page arrow.
    McduTextItem title = MakeMcduText(ident, 0, kIdentColumn, kMcduComputedData);
    // 23 - 14 = 9 characters at most, columns 14 to 22.
    title.text[23 - kIdentColumn] = 0;
    SendTitleItem(title);
    // The slot is asked of the waypoint itself, not taken from shownSlot.
    route->SetPlanCentreSlot(point->GetSlotId(), kPlanDisplaySide);

    char values[10][kMcduTextSize] = {};
    // Altitudes are held in metres: 3048 m reads 10000.
    SafeFormat(values[0], kMcduTextSize, "%7.0f", record.targetAltitude * kFeetPerMetre);
    SafeFormat(values[1], kMcduTextSize, "%7.0f", estimatedAltitude * kFeetPerMetre);
    SafeStrCopy(values[2], ConstraintText(static_cast<int>(record.constraint)), kMcduTextSize);
    SafeStrCopy(values[3], PhaseText(static_cast<int>(record.phase)), kMcduTextSize);
    SafeFormat(values[4], kMcduTextSize, "%5.0f", point->GetEfob() / 1000.0);
    FormatPoint(values[5], record.curveStart);
    FormatPoint(values[6], record.curveCentre);
    FormatPoint(values[7], record.curveEnd);
    SafeFormat(values[8], kMcduTextSize, "%8.0f", record.curveRadius);
    SafeFormat(values[9], kMcduTextSize, "%8.2f", record.course);
    static constexpr const char* kLabels[10] = {"TGT ALT:", "EST ALT:", "CSTR :", "PHASE :", "FOB :",
                                                "ST:",      "CTR:",     "NXT:",   "RAD:",    "CRS:"};
    for (int line = 0; line < 10; ++line) {
        const int row = lines.RowOf(line);
        if (row >= 0 && row < kRows)
            cms_pages::SendInfoLine(*this, row, kLabels[line], values[line], line < 5 ? kValueColumn : kPointColumn);
    }
}
