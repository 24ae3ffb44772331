/*
 * Draws up to six rows of flight-plan lines on the MCDU, each row showing the route slot its owner
 * gave it. ShowPlan and ShowPlanRows copy the slots, then ShowRow reads each waypoint, FillLine
 * puts its data in the shared line record, and the column and label methods write from that
 * record. Rows must be drawn from top to bottom, because the estimated altitude, and in ShowPlan
 * the target speed, of one row decide whether the next can show a ditto. Initialise must have set
 * the route before a call draws a line. Text goes out through Put, apart from the title, which
 * ShowFromLine sends itself, and the EFOB and speed/altitude columns left to inherited methods.
 */
#include "fmgs/mcdu/fpln/ShowFlightPlan.h"

#include "fmgs/route/CRouteManager.h"
#include "fmgs/route/CWayPoint.h"
#include "foundation/GeoFunctions.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "fmgs/mcdu/fpln/McduLineText.h"
#include "shm/GenericSimLayout.h"

#include <cmath>
#include <cctype>
#include <cstring>

namespace {

// A via text that gives the course its own waypoint starts: "c090" of a
// radial, "C137^" of a runway or intercept course, "DIRECT" of a turn point.
bool IsCourseText(const char (&via)[sizeof waypoint::airway])
{
    // The field may be full with no terminator, so its length is bounded by the array size.
    const std::size_t length = strnlen(via, sizeof via);
    if (length == 6 && std::memcmp(via, "DIRECT", 6) == 0)
        return true;
    // The length test comes first, so that the three digits are only looked at when the text
    // reaches that far.
    if (length < 4 || !std::isdigit(static_cast<unsigned char>(via[1])) ||
        !std::isdigit(static_cast<unsigned char>(via[2])) || !std::isdigit(static_cast<unsigned char>(via[3])))
        return false;
    // An airway may be called C123: the runway's course carries its degree glyph.
    return (via[0] == 'c' && length == 4) || (via[0] == 'C' && length == 5 && via[4] == '^');
}

const char* const kInitialise = "CMcduBasePage::Initialise";
// A five-character text such as "EXIT*" written here fills columns 19 to 23.
constexpr int kAltitudeColumn = 19;

// A whole number of a value clamped to a range; a value that is not a
// number gives the low end.
int ClampedInt(double value, int low, int high)
{
    // Written as a negated comparison because every comparison with NaN is false: NaN ends here
    // and never reaches the cast, where it would be undefined behaviour.
    if (!(value >= low))
        return low;
    if (value >= high)
        return high;
    // The cast cuts the fraction off, so callers that want rounding add 0.5 first: 249.98 gives
    // 249, and 250.48 gives 250.
    return static_cast<int>(value);
}

// The hold of a missed approach, MAPP_HOLD_WAYPOINT, does not count here; IsMissedApproachKind
// covers it.
bool IsHoldLine(int kind)
{
    return kind == HOLD_WAYPOINT || kind == DATABASE_HOLD_WYPT;
}

// These kinds stand for the end of a route or runway, so the speed, course and distance texts are
// left out for them.
bool IsEndMarker(int kind)
{
    return kind == END_OF_ROUTE_WAYPOINT || kind == END_RWY_WAYPOINT || kind == END_OF_ALTN_RTE_WPT;
}

bool IsMissedApproachKind(int kind)
{
    return kind == MAPP_WAYPOINT || kind == MAPP_HOLD_WAYPOINT || kind == MAPP_FIX_WAYPOINT;
}

}  // namespace

CShowFlightPlan::CShowFlightPlan() = default;
CShowFlightPlan::~CShowFlightPlan() = default;

// Returns false with an error set for a null link, before anything is changed. The route and the
// shared blocks are only pointed to, so they must outlive this object.
bool CShowFlightPlan::Initialise(const ShowFlightPlanLinks& links)
{
    if (links.shm == nullptr) {
        SetError(kInitialise, "Shared Memory is NULL");
        return false;
    }
    if (links.fmc == nullptr) {
        SetError(kInitialise, "FMC Shared pointer NULL");
        return false;
    }
    if (links.route == nullptr) {
        SetError(kInitialise, "Route Manager ptr is NULL");
        return false;
    }
    if (!CMcduBasePage::Initialise(links.shm, links.side, links.fmc))
        return false;
    // The link is rebuilt only when the route changes. routeManager points into the optional, so
    // it has to be set again after each emplace, which destroys the link it pointed to before.
    if (route != links.route) {
        route = links.route;
        routeLink.emplace(*route);
        routeManager = &*routeLink;
    }
    return true;
}

// ---- layouts ----

void CShowFlightPlan::ShowHeader()
{
    Put(efobWindMode == 0 ? "         TIME   SPD/ALT" : "         EFOB   WIND   ", 0, 0, kMcduTitlePrompt, false, true);
}

bool CShowFlightPlan::ShownOnDirTo() const
{
    // The side is checked first because it indexes pageIdOfSide, which is read only for sides 0
    // and 1.
    return fmcBlock != nullptr && (side == 0 || side == 1) && fmcBlock->pageIdOfSide[side] == McduPageId::kDirTo;
}

// Row 0 has its own rule: it sets the centre of the plan and the first-row link, while rows 1 to 4
// go through ShowRow. Nothing is drawn or stored without a route and an FMC block.
void CShowFlightPlan::ShowPlan(const RowSlots& slots, int efobWind)
{
    if (route == nullptr || fmcBlock == nullptr)
        return;
    // The slots are kept as a member because ShowAirwayLabel looks up the slot of its row again
    // later.
    std::memcpy(rowSlots, slots, sizeof rowSlots);
    efobWindMode = efobWind;
    firstRowLink = 0;
    if (showHeader != 0)
        ShowHeader();

    // Cleared on every call, so that the first line cannot show a ditto of a value left from the
    // last frame.
    previousEstAltitude = 0.0;
    previousTargetSpeed = 0.0;
    fmcBlock->fplnTopSlot = rowSlots[0];
    waypoint record{};
    // With the FROM waypoint on top both previous values stay 0, so row 1 shows its speed in full:
    // a speed ditto needs a previous speed above 0.
    if (rowSlots[0] == 0) {
        if (route->GetWayPointData(0, record) && !ShownOnDirTo()) {
            ShowFromLine(0);
            firstRowLink = 1;
        }
        route->SetPlanCentreSlot(0, side);
    } else if (route->GetWayPointData(rowSlots[0], record)) {
        firstRowLink = 1;
        route->SetPlanCentreSlot(record.slotId, side);
        // While this side shows DIR TO the row is not written, but its link, plan centre and
        // previous values are still set, so row 1 is compared with the waypoint above it as usual.
        if (!ShownOnDirTo())
            ShowRow(0, rowSlots[0] == 1, record);
        previousEstAltitude = route->GetEstAltById(record.uniqueId);
        previousTargetSpeed = record.targetSpeed;
    } else {
        route->SetPlanCentreSlot(-1, side);
    }
    // A row with no waypoint returns false and leaves the previous values alone, so the next
    // filled row is compared with the last one that was shown. Slot 1 gets the TO layout here only
    // on row 1.
    for (int row = 1; row <= 4; ++row) {
        if (ShowRow(row, row == 1 && rowSlots[row] == 1, record)) {
            previousEstAltitude = route->GetEstAltById(record.uniqueId);
            previousTargetSpeed = record.targetSpeed;
        }
    }
}

void CShowFlightPlan::ShowPlanRows(const RowSlots& slots, int efobWind, int first, int last)
{
    // Set ahead of the checks below, so the weight unit follows the simulator option even on a
    // call that draws no row; option 0 selects pounds.
    if (sharedMemory != nullptr)
        SetWeightUnitFactor(sharedMemory->raw[kGsUnitsOption] == 0 ? kPoundsPerKilogram : 1.0);
    if (route == nullptr || fmcBlock == nullptr)
        return;
    std::memcpy(rowSlots, slots, sizeof rowSlots);
    efobWindMode = efobWind;
    firstRowLink = 0;
    // Needs 0 <= first <= last <= 5. A refused range has already replaced the slots and cleared
    // the first-row link, so the owner's 1L link is off.
    if (first > kRows - 1 || last < first || last > kRows - 1 || first < 0)
        return;
    if (showHeader != 0)
        ShowHeader();

    static const char kBlank[] = "                        ";
    for (int row = 0; row < first; ++row) {
        Put(kBlank, row, 0, kMcduTitlePrompt, false, true);
        Put(kBlank, row, 0, kMcduTitlePrompt, false);
        Put(kBlank, row + 1, 0, kMcduTitlePrompt, false, true);
    }
    previousEstAltitude = 0.0;
    // Nothing in this layout sets the previous speed again, so its lines never show a speed ditto;
    // the altitude is still carried from row to row by the loop below.
    previousTargetSpeed = 0.0;
    ShowFirstRow(first);
    int next = first + 1;
    // When the layout starts at row 0, row 1 follows the first-row rule too. It runs second, so
    // the plan centre it sets replaces the one from row 0.
    if (first == 0 && last >= 1) {
        ShowFirstRow(1);
        next = 2;
    }
    waypoint record{};
    for (int row = next; row <= last; ++row) {
        // Rows 0 and 1 get their TO layout in ShowFirstRow; of the rows drawn in this loop only
        // row 2 can have it.
        const bool toLine = row == 2 && rowSlots[row] == 1;
        if (ShowRow(row, toLine, record))
            previousEstAltitude = route->GetEstAltById(record.uniqueId);
    }
}

void CShowFlightPlan::ShowFirstRow(int row)
{
    // The top slot is that of row 0 even when drawing starts further down.
    fmcBlock->fplnTopSlot = rowSlots[0];
    const int slot = rowSlots[row];
    waypoint record{};
    // The FROM waypoint does not enable the first-row link in this layout, unlike in ShowPlan;
    // only a later slot does.
    if (slot == 0) {
        if (route->GetWayPointData(0, record)) {
            ShowFromLine(row);
            route->SetPlanCentreSlot(record.slotId, side);
        }
        return;
    }
    if (route->GetWayPointData(slot, record)) {
        firstRowLink = 1;
        route->SetPlanCentreSlot(record.slotId, side);
        ShowRow(row, slot == 1, record);
    } else {
        route->SetPlanCentreSlot(-1, side);
    }
}

// Fills the caller's record, from which the caller takes the previous altitude and speed once this
// returns true.
bool CShowFlightPlan::ShowRow(int row, bool toLine, waypoint& record)
{
    const int slot = rowSlots[row];
    // A negative slot marks a row with nothing on it.
    if (slot < 0 || !route->GetWayPointData(slot, record))
        return false;
    if (slot == 0) {
        ShowFromLine(row);
        return true;
    }
    // The waypoint object may be null. The column methods test for that and fall back on the
    // record, on zeros or on writing nothing.
    const CWayPoint* object = route->GetWayPoint(slot);
    FillLine(row, record, object);
    if (toLine)
        ShowToLine(record, object);
    else
        ShowOrdinaryLine(record, object);
    return true;
}

// ---- lines ----

void CShowFlightPlan::FillLine(int row, const waypoint& record, const CWayPoint* object)
{
    // The line's ident has one byte more than the route's field, so an ident that fills the field
    // still gets its terminator.
    SafeStrCopy(line.ident, record.ident, static_cast<int>(sizeof record.ident) + 1);
    line.eta = record.eta;
    line.dataRow = row;
    // The leg data stands on the label line under the waypoint: data row 2 uses label row 3. For
    // data row 5 this gives 6, which is off the screen, and LabelRowFree refuses it.
    line.labelRow = row + 1;
    line.altitudeColumn = kAltitudeColumn;
    line.dittoAltitude = previousEstAltitude;
    line.legDistanceNm = record.legDistance * kMetresToNm;
    line.ctlLegKind = object != nullptr ? object->GetCtlLegKind() : 0;
    line.rtaUniqueId = record.rtaMark != 0 ? record.uniqueId : -1;
}

// Reads slot 0 itself and does not go through FillLine: only the ident and the two row numbers of
// the line record are set, which is what ShowAirwayLabel needs.
void CShowFlightPlan::ShowFromLine(int row)
{
    waypoint record{};
    if (!route->GetWayPointData(0, record))
        return;
    SafeStrCopy(line.ident, record.ident, static_cast<int>(sizeof record.ident) + 1);
    line.dataRow = row;
    line.labelRow = row + 1;
    const std::uint8_t colour = ColourOf(kMcduComputedData);
    // The ident goes to the title line only while no temporary plan, new destination or offset is
    // pending.
    const bool titleFree = !route->IsTemporaryPlan() && fmcBlock->newDestinationPending == 0 &&
                           fmcBlock->offsetPending == 0;
    if (titleFree && showHeader != 0) {
        McduTextItem title = mcdu_fpln::LineText(line.ident, 0, 9, colour, true);
        SendTitleItem(title);
    }
    Put(line.ident, row, 0, colour, true);
    // In phase 1 the time is the waypoint's ETA, or dashes when that is 0, with an airway label
    // below. In the other phases it is the stored time of the last sequencing, without a label.
    if (fmcBlock->fmsInputs.phaseOfFlight == 1) {
        char time[6] = "-----";
        if (record.eta != 0)
            FormatTimeHh_mm(time, record.eta);
        Put(time, row, 8, colour, true);
        lineColour = colour;
        ShowAirwayLabel();
    } else {
        char text[sizeof fmcBlock->lastSequencedTime + 1];
        SafeStrCopy(text, fmcBlock->lastSequencedTime, static_cast<int>(sizeof text));
        Put(text, row, 8, colour, true);
    }
}

// The order of the tests is the priority: the secondary plan overrides everything, and a temporary
// waypoint in slot 1 keeps the temporary colour for its ident, although the columns that test
// IsToLine use the TO colour.
void CShowFlightPlan::SetLineColour(const waypoint& record)
{
    const int kind = record.kind;
    if (secondaryPlan != 0)
        lineColour = kMcduTitlePrompt;
    else if (IsTemporaryWaypoint(record))
        lineColour = kMcduMandatory;
    else if (IsMissedApproachKind(kind))
        lineColour = kMcduEntry;
    else if (record.slotId == 1)
        lineColour = kMcduTitlePrompt;
    else
        lineColour = kMcduComputedData;
}

// Markers, alternate waypoints and missed approach waypoints have short layouts of their own;
// every other kind gets the standard line. FillLine must have run for this row.
void CShowFlightPlan::ShowOrdinaryLine(const waypoint& record, const CWayPoint* object)
{
    const int row = line.dataRow;
    char text[kMcduTextSize];
    switch (static_cast<int>(record.kind)) {
    case DISC_WAYPOINT:
        Put("---F-PLN DISCONTINUITY--", row, 0, kMcduTitlePrompt, true);
        return;
    case END_OF_ROUTE_WAYPOINT:
        Put("---- END OF F-PLN ----", row, 0, kMcduTitlePrompt, true);
        return;
    case END_OF_ALTN_RTE_WPT:
        Put("-- END OF ALTN F-PLN --", row, 0, kMcduTitlePrompt, true);
        return;
    case ALTERNATE_WAYPOINT:
    case ALTERNATE_ROUTE_WAYPOINT:
    case ALTN_ORIGIN_WAYPOINT:
        if (record.kind != ALTN_ORIGIN_WAYPOINT)
            lineColour = kMcduEntry;
        Put(line.ident, row, 0, kMcduEntry, true);
        ShowDistanceLabel(record);
        return;
    case MAPP_WAYPOINT:
        SetLineColour(record);
        // Control leg kind 9 adds a closing brace to the ident, as in ShowStandardLine, and only
        // then is the airway label shown.
        if (line.ctlLegKind == 9) {
            SafeFormat(text, sizeof text, "%s}", line.ident);
            Put(text, row, 0, kMcduEntry, true);
            ShowAirwayLabel();
        } else {
            Put(line.ident, row, 0, kMcduEntry, true);
        }
        if (efobWindMode == 0) {
            Put("----", row, 8, kMcduTitlePrompt, false);
            Put("--- / ", row, 14, kMcduTitlePrompt, false);
            ShowAltitudeColumn(record, object);
        }
        return;
    case MAPP_HOLD_WAYPOINT:
        SetLineColour(record);
        SafeFormat(text, sizeof text, "%s %c", line.ident, record.geometry.hold.turnLetter);
        Put(text, row, 0, kMcduEntry, true);
        ShowAirwayLabel();
        Put(" SPD", row, 8, kMcduTitlePrompt, false);
        return;
    case MAPP_FIX_WAYPOINT:
        SetLineColour(record);
        Put(line.ident, row, 0, kMcduEntry, true);
        Put("HOLD", row, 8, kMcduTitlePrompt, false);
        return;
    default:
        ShowStandardLine(record, object, false);
        return;
    }
}

void CShowFlightPlan::ShowToLine(const waypoint& record, const CWayPoint* object)
{
    if (record.kind == DISC_WAYPOINT) {
        Put("---F-PLN DISCONTINUITY--", line.dataRow, 0, kMcduTitlePrompt, true);
        return;
    }
    // Lets LabelRowFree accept label row 5 for this line. It has to be cleared afterwards, or the
    // next ordinary line on row 4 would write there as well.
    writingToLine = 1;
    ShowStandardLine(record, object, true);
    writingToLine = 0;
}

void CShowFlightPlan::ShowStandardLine(const waypoint& record, const CWayPoint* object, bool toLine)
{
    const int row = line.dataRow;
    const int kind = record.kind;
    SetLineColour(record);
    char text[kMcduTextSize];
    if (!toLine && IsHoldLine(kind)) {
        // A zero letter becomes a blank, as a NUL formatted by %c would end up inside the text.
        const char turn = record.geometry.hold.turnLetter != 0 ? record.geometry.hold.turnLetter : ' ';
        SafeFormat(text, sizeof text, "%s %c", line.ident, turn);
    } else if (line.ctlLegKind == 9) {
        SafeFormat(text, sizeof text, "%s}", line.ident);
    } else {
        SafeFormat(text, sizeof text, "%s", line.ident);
    }
    Put(text, row, 0, lineColour, true);
    // Column 7 lies just before the time, and ShowTimeColumn may write its RTA mark or sign there
    // afterwards.
    if (record.overfly != 0 && kind != V2_WAYPOINT && line.ctlLegKind != 9)
        Put(";", row, 7, kMcduTitlePrompt, true);

    if (efobWindMode != 0) {
        ShowEfobWindColumns(record, object);
    } else {
        ShowTimeColumn(record, object);
        ShowSpeedColumn(record, object);
        ShowAltitudeColumn(record, object);
    }
    ShowLegLabels(record, object);
}

// ---- columns ----

void CShowFlightPlan::ShowTimeColumn(const waypoint& record, const CWayPoint* object)
{
    const int row = line.dataRow;
    const int kind = record.kind;
    // The TO line's columns use the title prompt colour whatever SetLineColour chose for its
    // ident.
    const std::uint8_t colour = IsToLine(record) ? ColourOf(kMcduTitlePrompt) : lineColour;
    if (IsHoldLine(kind)) {
        Put(" SPD", row, 8, colour, false);
        return;
    }
    // Reached only from the TO line, since ShowOrdinaryLine handles the missed approach kinds
    // itself.
    if (IsMissedApproachKind(kind)) {
        Put("----", row, 8, colour, false);
        return;
    }
    char time[6] = "-----";
    // Without a usable RTA the ETA is shown, and an ETA of 0 means there is none, so the dashes
    // stay.
    if (record.rtaMark == 0 || object == nullptr || !object->HasRta()) {
        if (record.eta != 0)
            FormatTimeHh_mm(time, record.eta);
        Put(time, row, 8, colour, false);
        return;
    }
    FormatTimeHh_mm(time, object->GetRtaTime());
    if (record.altitudeEntered == 0) {
        Put(time, row, 8, colour, false);
        Put("*", row, 7, object->GetRtaError() ? kMcduConstraint : kMcduMandatory, true);
        return;
    }
    const int rtaKind = object->GetRtaCstrType();
    // The text starts one column early, at 7, so that the time behind the sign, or behind the
    // blank, still begins in column 8.
    const char sign = rtaKind == BELOW_ALT ? '+' : rtaKind == AT_ALT ? '-' : ' ';
    char text[kMcduTextSize];
    SafeFormat(text, sizeof text, "%c%s", sign, time);
    Put(text, row, 7, kMcduConstraint, false);
}

// The text is chosen in steps, each replacing the one before: ditto, dashes or predicted speed
// first, then the speed limit of an acceleration or deceleration point, and last a speed
// constraint.
void CShowFlightPlan::ShowSpeedColumn(const waypoint& record, const CWayPoint* object)
{
    const int kind = record.kind;
    if (IsEndMarker(kind) || object == nullptr)
        return;
    std::uint8_t colour = IsToLine(record) ? ColourOf(kMcduTitlePrompt) : lineColour;
    bool font = record.procedureMark != 0;
    if (record.altitudeEntered != 0) {
        colour = kMcduConstraint;
        font = true;
    }
    char text[kMcduTextSize];
    const double speed = record.targetSpeed;
    // Both values are stored target speeds, so an exact comparison is enough. A previous speed of
    // 0 means none is known and never gives a ditto.
    if (speed == previousTargetSpeed && previousTargetSpeed > 0.0) {
        SafeStrCopy(text, " \" /", sizeof text);
    } else if (speed == 0.0) {
        SafeStrCopy(text, "---/", sizeof text);
    } else {
        SafeFormat(text, sizeof text, "%.3s/", FormatSpeedMach(object->GetPredSpeed(), object->GetEstAlt()));
    }
    if (kind == CLB_ACCELL_WAYPOINT)
        SafeFormat(text, sizeof text, "%3d/", ClampedInt(fmcBlock->climbSpeedLimit * kKnotsPerMetrePerSecond, 0, 999));
    else if (kind == DES_DECCEL_WAYPOINT)
        SafeFormat(text, sizeof text, "%3d/",
                   ClampedInt(fmcBlock->descentSpeedLimit * kKnotsPerMetrePerSecond, 0, 999));
    const int constraint = record.constraint;
    // Relies on the speed constraint kinds standing next to each other in the enumeration, from
    // SPD_ABOVE_ALT to SPD_CSTR.
    const bool speedConstraint = constraint >= SPD_ABOVE_ALT && constraint <= SPD_CSTR;
    if (speedConstraint) {
        const double limit = object->GetSpdCstr();
        // Above 1.0 the limit is in metres per second, otherwise it is a Mach number. 128.6 m/s is
        // 249.98 knots, which rounds to "250/"; Mach 0.78 gives "0.780", whose five characters end
        // just before the altitude column.
        if (limit > 1.0)
            SafeFormat(text, sizeof text, "%3d/", ClampedInt(limit * kKnotsPerMetrePerSecond + 0.5, 0, 999));
        else
            SafeFormat(text, sizeof text, "%0.3f", limit);
    }
    Put(text, line.dataRow, 14, colour, font);
    if (speedConstraint)
        Put("*", line.dataRow, 13, kMcduConstraint, false);
}

void CShowFlightPlan::ShowAltitudeColumn(const waypoint& record, const CWayPoint* object)
{
    const int kind = record.kind;
    // A hold has no altitude here. Hold states 1 and 2 offer EXIT, state 3 offers HOLD, and in any
    // other state, or without an object, the column is left unwritten.
    if (IsHoldLine(kind)) {
        const std::uint8_t colour = secondaryPlan != 0 ? kMcduTitlePrompt : kMcduMandatory;
        const int state = object != nullptr ? object->GetHoldState() : 0;
        if (state == 1 || state == 2)
            Put("EXIT*", line.dataRow, kAltitudeColumn, colour, true);
        else if (state == 3)
            Put("HOLD*", line.dataRow, kAltitudeColumn, colour, true);
        return;
    }
    // The altitude is normally compared with the row above; a speed limit point is compared with
    // the altitude of its limit instead.
    double ditto = previousEstAltitude;
    if (kind == CLB_ACCELL_WAYPOINT)
        ditto = fmcBlock->climbSpeedLimitAltitude;
    else if (kind == DES_DECCEL_WAYPOINT)
        ditto = fmcBlock->descentSpeedLimitAltitude;
    line.dittoAltitude = ditto;
    ShowSpdAltColumn(McduFplnLine{line.dataRow, line.altitudeColumn, ditto}, record);
    // The glide slope goes on the label line below, so a slope of 3.0 shows as "-3.0^". On the
    // last row there is no such line and it is left out.
    if (kind == ILS_INCPT_WAYPOINT && line.labelRow < kRows) {
        char text[kMcduTextSize];
        SafeFormat(text, sizeof text, "-%3.1f%c", fmcBlock->approachSlope, '^');
        Put(text, line.labelRow, kAltitudeColumn, ColourOf(kMcduComputedData), false, true);
    }
}

void CShowFlightPlan::ShowEfobWindColumns(const waypoint& record, const CWayPoint* object)
{
    ShowWaypointEfob(line.dataRow, 11, false, record);
    const std::uint8_t colour = IsToLine(record) ? ColourOf(kMcduTitlePrompt) : lineColour;
    char text[kMcduTextSize];
    if (IsTemporaryWaypoint(record)) {
        SafeStrCopy(text, "---/---", sizeof text);
    } else {
        const double direction = object != nullptr ? object->GetWindDir() : 0.0;
        const double speed = object != nullptr ? object->GetWindSpeed() : 0.0;
        // The stored direction is turned by 180 degrees for display, and the speed goes from
        // metres per second to whole knots: 90 degrees and 10 m/s show as "270^/019".
        SafeFormat(text, sizeof text, "%03d%c/%03d", ClampedInt(ReciprocalBearing(direction), 0, 359), '^',
                   ClampedInt(speed * kKnotsPerMetrePerSecond + 0.5, 0, 500));
    }
    Put(text, line.dataRow, 16, colour, false);
}

// ---- leg labels ----

bool CShowFlightPlan::LabelRowFree() const
{
    // On the F-PLN page row 5 is the page's own: a line on row 4 leaves its
    // label line alone, the TO line excepted.
    if (line.labelRow >= kRows)
        return false;
    // The header flag stands for the F-PLN page here. With it on, an ordinary line on row 3 may
    // use label row 4, but one on row 4 may not use label row 5; with it off, both may.
    return writingToLine != 0 || !(line.labelRow == kRows - 1 && showHeader != 0);
}

void CShowFlightPlan::ShowLegLabels(const waypoint& record, const CWayPoint* object)
{
    if (!LabelRowFree())
        return;
    const int kind = record.kind;
    if (!IsEndMarker(kind)) {
        const std::uint8_t colour = IsToLine(record) ? ColourOf(kMcduTitlePrompt) : lineColour;
        const double course = object != nullptr ? object->GetCourse() : record.course;
        const double magVar = object != nullptr ? object->GetMagVar() : 0.0;
        // Magnetic course is true course less variation, brought back into the circle: 5 degrees
        // with a variation of 10 gives -5, shown as 355. Without an object the record's course is
        // used with no variation.
        const int magnetic = ClampedInt(Normalise360(course - magVar), 0, 360);
        char text[kMcduTextSize];
        if (kind == TEMP_DECCEL_WAYPOINT || kind == DECCEL_WAYPOINT)
            SafeStrCopy(text, "HOLD", sizeof text);
        else if (kind == SID_WAYPOINT || kind == STAR_WAYPOINT)
            SafeFormat(text, sizeof text, "CRS%03d", magnetic);
        else if (IsHoldLine(kind))
            SafeFormat(text, sizeof text, "CRS%03d",
                       ClampedInt(static_cast<double>(record.geometry.hold.inboundCourse), 0, 360));
        else
            SafeFormat(text, sizeof text, "TRK%03d", magnetic);
        Put(text, line.labelRow, 8, colour, false, true);
    }
    ShowDistanceLabel(record);
    ShowAirwayLabel();
}

void CShowFlightPlan::ShowDistanceLabel(const waypoint& record)
{
    const int kind = record.kind;
    // The row is tested again because ShowOrdinaryLine calls this directly for alternate
    // waypoints, without passing through ShowLegLabels.
    if (!LabelRowFree() || IsEndMarker(kind) || IsHoldLine(kind) || kind == TEMP_HOLD_WAYPOINT)
        return;
    const std::uint8_t colour = IsToLine(record) ? ColourOf(kMcduTitlePrompt) : lineColour;
    const int miles = ClampedInt(line.legDistanceNm, 0, 99999);
    char text[kMcduTextSize];
    // Whole miles are cut, not rounded, so a leg of 0.8 NM shows as dashes.
    if (miles == 0)
        SafeStrCopy(text, "----", sizeof text);
    else
        SafeFormat(text, sizeof text, "%-5d", miles);
    Put(text, line.labelRow, 15, colour, false, true);
}

void CShowFlightPlan::ShowAirwayLabel()
{
    if (!LabelRowFree())
        return;
    // The row indexes rowSlots, so it is checked before the slot is read.
    if (line.dataRow < 0 || line.dataRow >= kRows || rowSlots[line.dataRow] < 0)
        return;
    // The label row under a waypoint describes the leg it starts. A course
    // text names the leg its own waypoint starts; an airway or procedure
    // names the leg that reached its waypoint, so the next one's is shown.
    const int slot = rowSlots[line.dataRow];
    waypoint own{};
    waypoint next{};
    const waypoint* source = nullptr;
    // With "UL9" on slot 4 the name appears under slot 3. With "c090" on slot 4 it appears under
    // slot 4 itself, and slot 3 gets a label only if its own text is a course.
    if (route->GetWayPointData(slot, own) && IsCourseText(own.airway))
        source = &own;
    else if (route->GetWayPointData(slot + 1, next) && !IsCourseText(next.airway))
        source = &next;
    if (source == nullptr)
        return;
    const std::size_t length = strnlen(source->airway, sizeof source->airway);
    // An empty name shows nothing, and a field without a terminator is skipped instead of being
    // shown cut short.
    if (length == 0 || length >= sizeof source->airway)
        return;
    char text[sizeof source->airway];
    SafeStrCopy(text, source->airway, static_cast<int>(sizeof text));
    // The colour follows the waypoint the name came from, which may be temporary when the one on
    // this row is not.
    Put(text, line.labelRow, 0, IsTemporaryWaypoint(*source) ? kMcduMandatory : kMcduTitlePrompt, false, true);
}

// ---- output ----

std::uint8_t CShowFlightPlan::ColourOf(std::uint8_t colour) const
{
    // The secondary plan is drawn in a single colour, whatever the caller asked for.
    return secondaryPlan != 0 ? static_cast<std::uint8_t>(kMcduTitlePrompt) : colour;
}

void CShowFlightPlan::Put(const char* text, int row, int column, std::uint8_t colour, bool font, bool label)
{
    // A row off the screen is dropped without an error.
    if (row < 0 || row >= kRows)
        return;
    SendText(mcdu_fpln::LineText(text, row, column, colour, font, label));
}
