/*
 * Shows and edits the planned altitude steps of the cruise, which live in the shared
 * fmcBlock->stepEntries and not in the page. Update draws first and handles the key last, so an
 * entry appears on the next frame. Left keys give a position, with or without a level, and right
 * keys a level only; both check the text completely before they change the table, then hand the
 * row to the performance manager, which places the step waypoint. stepRowOpen lets rows be filled
 * from the top down, and each level is judged against the row before it, or the cruise altitude
 * for the first row.
 */
#include "fmgs/mcdu/fpln/StepAltsPage.h"

#include "fmgs/perf/CPerformanceManager.h"
#include "fmgs/route/CRouteManager.h"
#include "fmgs/route/CWayPoint.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "shm/McduScreenBlock.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 StepAltsPage.cpp $Revision: 1.11 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 CStepAltsPage.h $Revision: 1.2 $";

// Entry kinds of the line-select keys, rows 1..6, left then right: 6L returns.
constexpr std::int32_t kEntryKinds[6][2] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {8, 0}};

// The page's flags of a step entry.
enum StepFlag { kPositionEntered, kAltitudeEntered, kDistanceEntered, kTimeShown, kDistanceShown };
// The page's texts inside a step entry: the ident, then the FL text.
constexpr int kIdentOffset = 0;
constexpr int kLevelTextOffset = CStepAltsPage::kIdentSize;
// SetText writes at these offsets without a check of its own, so both texts together have to fit
// into stepData.
static_assert(kLevelTextOffset + CStepAltsPage::kLevelTextSize <= static_cast<int>(sizeof(fmgs::StepEntry::stepData)));

// Two steps must differ by more than 999 ft.
constexpr double kMinStepChange = 999.0 * kMetresPerFoot;
// Compared with whole nautical miles in ShowRow: below this the row reads STEP NOW.
constexpr double kStepNowDistance = 20.0;    // NM
constexpr double kTodMargin = 50.0 * kMetresPerNm;
// Selects the number series for the PDnn names of steps placed at a distance from a waypoint.
constexpr int kPlaceDistanceNames = 4;

constexpr char kFixedLines[12][kMcduTextSize] = {
    "STEP AT DIST/TIME    ALT", "                        ",
    "                        ", "                        ",
    "                        ", "                        ",
    "                        ", "                        ",
    "              FUEL  TIME", "                        ",
    "                        ", "<RETURN                 ",
};

std::uint8_t& Flag(fmgs::StepEntry& entry, StepFlag flag)
{
    return entry.pageFlags[flag];
}

bool FlagSet(const fmgs::StepEntry& entry, StepFlag flag)
{
    return entry.pageFlags[flag] != 0;
}

// Zeroes the whole field before copying; a null text leaves it empty.
void SetText(fmgs::StepEntry& entry, int offset, int size, const char* text)
{
    char* field = reinterpret_cast<char*>(entry.stepData) + offset;
    std::memset(field, 0, static_cast<std::size_t>(size));
    SafeStrCopy(field, text != nullptr ? text : "", size);
}

}  // namespace

CStepAltsPage::CStepAltsPage() : CPlanPage(kRevisionSource, kRevisionHeader)
{
    keyReleased = 1;
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

// ---- The step table as the page keeps it ----

const char* CStepAltsPage::Ident(const fmgs::StepEntry& entry, char (&out)[kIdentSize + 1])
{
    // out is one longer than the field, so an ident that fills the field is still followed by a
    // zero.
    std::memset(out, 0, sizeof out);
    std::memcpy(out, entry.stepData + kIdentOffset, kIdentSize);
    return out;
}

const char* CStepAltsPage::LevelText(const fmgs::StepEntry& entry, char (&out)[kLevelTextSize + 1])
{
    std::memset(out, 0, sizeof out);
    std::memcpy(out, entry.stepData + kLevelTextOffset, kLevelTextSize);
    return out;
}

bool CStepAltsPage::HasPosition(const fmgs::StepEntry& entry)
{
    return FlagSet(entry, kPositionEntered);
}

bool CStepAltsPage::HasAltitude(const fmgs::StepEntry& entry)
{
    return FlagSet(entry, kAltitudeEntered);
}

// ---- Frame ----

void CStepAltsPage::Reset()
{
    // Only the first row starts open; the others open as the rows above them are filled. The steps
    // themselves are left in the table.
    if (fmcBlock != nullptr) {
        fmcBlock->stepRowOpen[0] = 1;
        for (int row = 1; row < kSteps; ++row)
            fmcBlock->stepRowOpen[row] = 0;
    }
    // At 1, with no result and none pending, ShowOptimumStep writes NO OPTIMAL and not dashes.
    optimumCounter = 1;
    insertState = 0;
}

int CStepAltsPage::Update(int key, const char* scratchpadText, int pageId)
{
    if (fmcBlock == nullptr || route == nullptr || perf == nullptr)
        return pageId;
    RoutePageInterface& f = *fmcBlock;
    // In feet, unlike the step altitudes, which are in metres: flight level 390 gives 39000.
    f.maxStepAltitude = f.recMaxFlightLevel * 100.0;

    McduTitleRecord title{};
    SafeStrCopy(title.text, " STEP ALTS ", sizeof title.text);
    title.colour = kMcduTitlePrompt;
    SendText(0, title);
    SendTitleItem(MakeMcduText("FROM ", 0, 11, IsSecondaryPlan() ? kMcduTitlePrompt : kMcduComputedData, false));
    if (f.cruiseAltitudeEntered != 0) {
        char level[6] = {};
        // Five characters are copied and the sixth stays zero, which ends the text.
        std::memcpy(level, f.cruiseAltitudeText, 5);
        SendTitleItem(MakeMcduText(level, 0, 17, kMcduTitlePrompt, true));
    }
    SendTwelveLines(kFixedLines, kMcduTitlePrompt);

    ShowPageData();
    UpdateData();
    // The entry methods read this copy and not the caller's pointer; null becomes an empty entry.
    SafeStrCopy(scratchText, scratchpadText != nullptr ? scratchpadText : "", sizeof scratchText);
    SetScratchPad(scratchText);

    int next = pageId;
    // A key-0 frame always reaches the key handler, which frees its latch there.
    if (keyReleased != 0 || key == 0) {
        const int kind = HandleLineSelectKey(key, nullptr);
        if (kind == kEntryReturnLink && key == 6)
            next = McduPageId::kBack;
    }
    // Set again only by a frame with key 0, so a held key reaches HandleLineSelectKey once.
    keyReleased = key == 0 ? 1 : 0;

    if (side == 0 || side == 1)
        f.slewActive[side] = 0;
    HandleKey(key);
    return next;
}

void CStepAltsPage::HandleKey(int key)
{
    // Keys from 1 up are the left side and from 7 up the right, so keys 2 and 8 both mean row 1,
    // the second step. With CLR in the scratchpad a left key deletes the step. Key 12 counts only
    // while the insert prompt is shown.
    if (key >= 1 && key <= kSteps) {
        const int row = key - 1;
        if ((side == 0 || side == 1) && fmcBlock->ClearSet[side] != 0 && IsClrInScratchPad())
            ClearStep(row);
        else
            DoPosEntry(row);
    } else if (key >= 7 && key < 7 + kSteps) {
        DoFlightLevelEntry(key - 7);
    } else if (key == 12 && insertState == 1) {
        insertState = 2;
    }
}

// ---- Deleting ----

void CStepAltsPage::ClearStep(int row)
{
    if (!HasPosition(fmcBlock->stepEntries[row]))
        return;
    // The manager has to undo the step while it is still in this row; DeleteStepEntry then moves
    // the next step into its place.
    perf->ClearStepToCruise(row);
    DeleteStepEntry(row);
}

// Closes the gap by moving the later steps up one row. Deleting row 1 brings the step of row 2
// into row 1 and that of row 3 into row 2, and the last row ends up empty.
void CStepAltsPage::DeleteStepEntry(int row)
{
    RoutePageInterface& f = *fmcBlock;
    fmgs::StepEntry* steps = f.stepEntries;
    steps[row] = fmgs::StepEntry{};
    if (row == kSteps - 1) {
        f.stepRowOpen[row] = 1;
        return;
    }
    // Runs upwards, so that each step is copied before its own row is overwritten.
    for (int r = row; r < kSteps - 1; ++r) {
        steps[r] = steps[r + 1];
        // The waypoints of the moved step take the altitude and index of its new row.
        perf->CopyStepAltitude(r, r + 1);
    }
    steps[kSteps - 1] = fmgs::StepEntry{};
    f.stepRowOpen[0] = 1;
    // A row is open when the one above holds a position or an altitude: with steps left in rows 0
    // and 1, rows 0 to 2 are open and later ones closed.
    for (int r = 1; r < kSteps; ++r)
        f.stepRowOpen[r] = HasPosition(steps[r - 1]) || HasAltitude(steps[r - 1]) ? 1 : 0;
}

// Compares the table with the route. A step whose waypoint has gone from the route is undone in
// the manager, deleted and reported; one whose waypoint has become the FROM waypoint is only taken
// out of the table, without a message.
void CStepAltsPage::CheckSteps()
{
    if (fmcBlock == nullptr || route == nullptr || perf == nullptr)
        return;
    for (int row = 0; row < kSteps; ++row) {
        // An id of 0 or less means that no step waypoint has been placed for the row yet.
        const int id = fmcBlock->stepEntries[row].uniqueId;
        if (id <= 0)
            continue;
        const CWayPoint* step = route->AcquireWayPoint(id);
        if (step == nullptr) {
            perf->ClearStepToCruise(row);
            DeleteStepEntry(row);
            ShowMessage("STEP DELETED");
        } else if (step->IsFromWayPoint()) {
            DeleteStepEntry(row);
        }
    }
}

// Strictly more than 50 NM, which is 92600 m; without a route the answer is false.
bool CStepAltsPage::IsBeyond50NmFromTod() const
{
    return route != nullptr && route->GetDistanceToTopOfDescent() > kTodMargin;
}

// ---- Entries ----

void CStepAltsPage::DoPosEntry(int row)
{
    LogText("CStepAltsPage::DoPosEntry---------------> Start Position Entry <--------------");
    // A closed row takes no entry, which keeps the steps in order from the top.
    if (fmcBlock->stepRowOpen[row] == 0)
        return;
    DoPositionEntry(row);
    LogText("CStepAltsPage::DoPosEntry---------------> End Position Entry <--------------");
}

// The altitude comes in metres and is turned into feet for the comparison. With a maximum of 39000
// ft, flight level 400, 12192 m, is refused with a message.
bool CStepAltsPage::IsAboveMaximum(const char* text, double altitude)
{
    const double maximum = fmcBlock->maxStepAltitude;
    if (altitude * kFeetPerMetre <= maximum)
        return false;
    ShowMessage("STEP ABOVE MAX FL");
    ReportMessage("Flt Lvl entered >%s< above MAX FL %f", text, maximum);
    return true;
}

// Reads and checks all fields first and writes the entry only when they have passed, so that a
// refused text leaves the row as it was. After that the manager moves or places the step.
void CStepAltsPage::DoPositionEntry(int row)
{
    if (scratchText[0] == 0)
        return;
    fmgs::StepEntry& entry = fmcBlock->stepEntries[row];
    // At most three fields: WAYPOINT, WAYPOINT/FL or /+NNN, WAYPOINT/+NNN/FL.
    const int slashes = static_cast<int>(std::count(scratchText, scratchText + std::strlen(scratchText), '/'));
    // KONAN gives one field, KONAN/350 two and KONAN/+20/350 three; further slashes do not raise
    // the count.
    const int count = slashes < 2 ? slashes + 1 : 3;
    char fields[3][kMcduTextSize] = {};
    for (int n = 0; n < count; ++n)
        ReadTextField(scratchText, fields[n], kMcduTextSize, n);
    // A complete step changes either its position, by a waypoint alone, or its level, by the right
    // key, but not both in one entry.
    const bool existing = HasPosition(entry) && HasAltitude(entry);

    const char* place = fields[0];
    const char* distanceText = nullptr;
    const char* levelText = nullptr;
    if (count == 1) {
        // A waypoint alone brings no level, so the row must already have one, from an earlier step
        // or from the right key of the first row.
        if (!HasAltitude(entry)) {
            SendFmcMessage("expected WAYPOINT/FLVL or Flt Lvl Not yet entered for this step");
            return;
        }
    } else {
        if (existing) {
            SendFmcMessage("Can only change the position and Alt seperately for existing step");
            return;
        }
        if (count == 2) {
            // The sign decides: +20 is a distance from the waypoint, 350 a level.
            if (fields[1][0] == '-' || fields[1][0] == '+')
                distanceText = fields[1];
            else
                levelText = fields[1];
        } else {
            distanceText = fields[1];
            levelText = fields[2];
        }
    }

    // Tested on the waypoint's name even when a distance follows, since the distance is measured
    // from it.
    if (!route->IsCruiseWayPoint(place)) {
        ReportMessage("Waypoint >%s< not part of the cruise flight plan (yet)", place);
        return;
    }
    double altitude = 0.0;
    bool descent = false;
    // A waypoint with only a distance skips these checks and leaves the level of the row
    // untouched.
    if (levelText != nullptr) {
        if (!GetFlightLevel(levelText, altitude))
            return;
        if (!CheckStepAltitude(row, altitude, descent)) {
            ReportMessage("Flt Lvl entered >%s< not alowed for current step alt", scratchText);
            NotAllowed();
            return;
        }
        if (IsAboveMaximum(scratchText, altitude))
            return;
    }
    int distance = 0;
    if (distanceText != nullptr && !ReadSignedInteger(distanceText, distance))
        return;

    char ident[kIdentSize] = {};
    // A step at a distance gets a numbered name, number 3 giving PD03; otherwise it takes the
    // waypoint's own name. referenceUniqueId points to the named waypoint in both cases.
    if (distanceText != nullptr)
        SafeFormat(ident, sizeof ident, "PD%02d", NextEntryNumber(kPlaceDistanceNames));
    else
        SafeStrCopy(ident, place, sizeof ident);
    SetText(entry, kIdentOffset, kIdentSize, ident);
    entry.referenceUniqueId = route->FindUniqueIdByName(place);
    Flag(entry, kPositionEntered) = 1;
    Flag(entry, kDistanceShown) = 1;
    Flag(entry, kTimeShown) = 1;
    if (levelText != nullptr) {
        char text[kLevelTextSize];
        FormatFlightLevel(text, sizeof text, altitude);
        SetText(entry, kLevelTextOffset, kLevelTextSize, text);
        entry.altitude = altitude;
        entry.descent = descent ? 1 : 0;
        Flag(entry, kAltitudeEntered) = 1;
    }
    if (distanceText != nullptr) {
        // Kept in metres with its sign: +20 becomes 37040, -20 becomes -37040.
        entry.distance = distance * kMetresPerNm;
        Flag(entry, kDistanceEntered) = 1;
    }

    if (count == 1) {
        // The step moves to the new place.
        perf->MoveStep(row);
    } else {
        // The manager names the step waypoint it placed; none means refused.
        const std::int32_t previous = entry.uniqueId;
        // Cleared so that a positive id after EnterStep can only be one the manager has just
        // written.
        entry.uniqueId = 0;
        perf->EnterStep(row);
        if (entry.uniqueId <= 0) {
            // On a refusal the old id returns and the position is taken back, but a level entered
            // with it stays, so a waypoint alone is enough for the next try.
            entry.uniqueId = previous;
            Flag(entry, kPositionEntered) = 0;
            Flag(entry, kDistanceShown) = 0;
            Flag(entry, kTimeShown) = 0;
            SetText(entry, kIdentOffset, kIdentSize, "");
            ShowMessage("NO STEP AT THIS POS");
            return;
        }
    }
    perf->UpdateSteps();
    perf->RequestRecalc();
    // The step is in, so the row below opens; the last row has none below it.
    if (row < kSteps - 1)
        fmcBlock->stepRowOpen[row + 1] = 1;
}

// Sets or changes the level of a row. The first row may get its level before it has a position,
// and the level then waits for a waypoint from the left key; later rows need their position first.
void CStepAltsPage::DoFlightLevelEntry(int row)
{
    RoutePageInterface& f = *fmcBlock;
    if (row > 0 && f.stepRowOpen[row] == 0)
        return;
    fmgs::StepEntry& entry = f.stepEntries[row];
    if (row > 0 && !HasPosition(entry)) {
        SendFmcMessage("Flt Lvl entry only allowed for Line 1 or a change to an existing entry");
        return;
    }
    double altitude = 0.0;
    if (!GetFlightLevel(scratchText, altitude)) {
        SendFmcMessage("Left LSK for Place & Flvl, Right LSK for Flight Level only");
        return;
    }
    bool descent = false;
    if (!CheckStepAltitude(row, altitude, descent)) {
        ReportMessage("Flt Lvl entered >%s< not allowed for current step alt", scratchText);
        NotAllowed();
        return;
    }
    if (IsAboveMaximum(scratchText, altitude))
        return;
    char text[kLevelTextSize];
    FormatFlightLevel(text, sizeof text, altitude);
    SetText(entry, kLevelTextOffset, kLevelTextSize, text);
    entry.altitude = altitude;
    entry.descent = descent ? 1 : 0;
    Flag(entry, kAltitudeEntered) = 1;
    // The first row may still lack a position, and then there is no step to apply again. For later
    // rows the check above has made sure of one.
    if (row == 0) {
        perf->UpdateSteps();
        if (HasPosition(entry))
            perf->ReapplyStep(row);
    } else {
        perf->ReapplyStep(row);
    }
}

// Accepts a level that differs enough from the one flown before the step, and sets descent only
// when it does. From flight level 350, 360 passes, as 304.8 m is more than the 304.5 m of 999 ft,
// while 355 with 152.4 m fails. After a step down to 330, 320 passes and 340 does not.
bool CStepAltsPage::CheckStepAltitude(int row, double altitude, bool& descent)
{
    const RoutePageInterface& f = *fmcBlock;
    // Without a cruise altitude there is nothing to compare the first step with, so every level is
    // refused.
    if (f.cruiseAltitudeEntered == 0)
        return false;
    const double reference = row > 0 ? f.stepEntries[row - 1].altitude : f.cruiseAltitude;
    const bool afterDescent = row > 0 && f.stepEntries[row - 1].descent != 0;
    // After a step down only a further step down is allowed.
    const bool accepted = afterDescent ? altitude < reference - kMinStepChange
                                       : std::fabs(altitude - reference) > kMinStepChange;
    if (!accepted) {
        ReportMessage("Flt Lvl entered >%s< not alowed for current step alt %f", scratchText, reference);
        return false;
    }
    descent = altitude < reference;
    return true;
}

// ---- Lines ----

void CStepAltsPage::Write(const char* text, int row, int column, std::uint8_t colour, bool font, bool labelLine)
{
    // Cut to what the line holds from the column: its last column ends the line.
    McduTextItem item = MakeMcduText(text, row, column, colour, font, labelLine);
    // The room left after the column, less one place. The bounds keep the cut inside item.text; a
    // shorter text already ends before it.
    const int room = kMcduScreenColumns - 1 - column;
    if (room >= 0 && room < kMcduTextSize)
        item.text[room] = 0;
    SendText(item);
}

void CStepAltsPage::ShowPageData()
{
    if (fmcBlock == nullptr || route == nullptr)
        return;
    RoutePageInterface& f = *fmcBlock;
    for (int row = 0; row < kSteps; ++row)
        ShowRow(row);

    if (f.optimumPointPending != 0) {
        Write("TO OPT PT", 4, 0, kMcduTitlePrompt, false, true);
        Write("NOT YET DONE", 4, 0, kMcduComputedData, false);
    }
    ShowOptimumStep();

    if (insertState == 1) {
        ShowReturnAndInsert();
    } else if (insertState == 2) {
        Write("UPDATE*", 5, 16, kMcduEntry, true);
    }
    // Moves on after the drawing, so the insert prompt first appears on the next frame. From 1,
    // key 12 leads to 2 and the UPDATE* prompt; Reset goes back to 0.
    if (insertState == 0 && f.optimumPointPending != 0)
        insertState = 1;

    // The lowest row with a level gives the final altitude. With no level in the table the earlier
    // value stays.
    for (int row = kSteps - 1; row >= 0; --row) {
        if (HasAltitude(f.stepEntries[row])) {
            f.finalStepAltitude = f.stepEntries[row].altitude;
            break;
        }
    }
}

void CStepAltsPage::ShowRow(int row)
{
    const RoutePageInterface& f = *fmcBlock;
    const fmgs::StepEntry& entry = f.stepEntries[row];
    const bool open = f.stepRowOpen[row] != 0;

    if (HasPosition(entry)) {
        char ident[kIdentSize + 1];
        Write(Ident(entry, ident), row, 0, kMcduEntry, true);
    } else if (open) {
        Write("[     ]", row, 0, kMcduEntry, true);
    }

    // Distance and time are those of the named waypoint, found by referenceUniqueId, and not those
    // of the step waypoint in uniqueId.
    const CWayPoint* place = entry.referenceUniqueId > 0 ? route->AcquireWayPoint(entry.referenceUniqueId) : nullptr;
    bool stepNow = false;
    char text[kMcduTextSize];
    if (FlagSet(entry, kDistanceShown) && HasAltitude(entry)) {
        const double distance = place != nullptr ? place->GetPlanDistance() : 0.0;
        const int nm = SaturateToInt(distance * kMetresToNm);
        // 19 NM reads STEP NOW, 20 NM shows the number. STEP NOW runs from column 7 to 14, over
        // the places of the slash and the time, so these are left out below. The number takes
        // columns 7 to 11, just short of the slash.
        stepNow = nm < kStepNowDistance;
        if (stepNow)
            SafeStrCopy(text, "STEP NOW", sizeof text);
        else
            SafeFormat(text, sizeof text, "% 5d", nm);
        Write(text, row, 7, kMcduComputedData, false);
    } else if (row == 0) {
        Write("----", row, 7, kMcduComputedData, true);
    }

    if (!stepNow) {
        if (FlagSet(entry, kTimeShown)) {
            // An eta of 0 counts as not known and is shown as dashes.
            const int eta = place != nullptr ? place->GetEta() : 0;
            if (eta != 0) {
                char time[6];
                FormatTimeHh_mm(time, eta);
                Write(time, row, 13, kMcduComputedData, false);
            } else {
                Write("----", row, 13, kMcduComputedData, false);
            }
        } else if (row == 0) {
            Write("----", row, 13, kMcduComputedData, true);
        }
        if (row == 0 || FlagSet(entry, kDistanceShown))
            Write("/", row, 12, kMcduComputedData, true);
    }

    if (HasAltitude(entry)) {
        char level[kLevelTextSize + 1];
        Write(LevelText(entry, level), row, 19, kMcduEntry, true);
    } else if (open) {
        // The first row shows its brackets in the ALT column, where the right key takes a level
        // alone. Later rows show them after the position brackets, because there the level is
        // typed with the waypoint on the left key.
        if (row == 0)
            Write("[   ]", row, 19, kMcduEntry, true);
        else
            Write("/[   ]", row, 8, kMcduEntry, true);
    }
}

void CStepAltsPage::ShowOptimumStep()
{
    const RoutePageInterface& f = *fmcBlock;
    char text[kMcduTextSize];
    // A valid result is shown even while a new point is pending; dashes stand only for a result
    // still to come.
    if (f.optimumStepValid != 0)
        SafeFormat(text, sizeof text, "%4.1f  %d", f.optimumStepFuel, f.optimumStepTime);
    else if (f.optimumPointPending != 0 || optimumCounter < 1)
        SafeStrCopy(text, "---.-  ----", sizeof text);
    else
        SafeStrCopy(text, "NO OPTIMAL", sizeof text);
    Write(text, 4, 14, kMcduComputedData, false);
}
