/*
 * Takes a waypoint, a required time and, in PREFLIGHT, a take-off time from the scratchpad and
 * shows them with distance, ETA, speed targets and time error. An RTA is built in two steps in the
 * shared record: WaypointEntry sets active and the id, then RtaTimeEntry sets entered, mode and
 * time and passes them to the waypoint and the performance manager. DeleteRta and CheckRtaWaypoint
 * take it back and request a recalculation. Times are kept as seconds that run on across days and
 * are cut to a time of day only for display. Update draws before it handles the key, so an entry
 * appears on the next frame.
 */
#include "fmgs/mcdu/pages/RtaPage.h"

#include "fmgs/perf/CPerformanceManager.h"
#include "fmgs/route/CRouteManager.h"
#include "fmgs/route/CWayPoint.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "fmgs/mcdu/fpln/FlightPlan.h"

#include <cstdlib>
#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 RtaPage.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 RtaPage.h $Revision: 1.1 $";

constexpr int kPhasePreflight = 1;
constexpr int kPhaseCruise = 4;
// The mode is cast to wpt_alt_constraint when it goes to the waypoint, so these three numbers must
// match that enumeration.
constexpr int kRtaExact = 2;
constexpr int kRtaAtOrBefore = 3;
constexpr int kRtaAtOrAfter = 4;
// The error shown is limited to 59:19, as the crew knows it.
constexpr std::int64_t kLargestShownError = 3559;

const std::int32_t kEntryKinds[6][2] = {
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone},
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryReturnLink},
};

const char kFrame[12][kMcduTextSize] = {
    "                        ",
    "                        ",
    " MANAGED                ",
    "                        ",
    " ACTUAL MODE            ",
    "                        ",
    "                        ",
    "                        ",
    "                        ",
    "                        ",
    "                        ",
    "<RETURN                 ",
};

bool CanCarryRta(int kind)
{
    // The range test relies on the order of the enumeration: a kind inserted between
    // COMPUTED_WAYPOINT and MAPP_FIX_WAYPOINT would be accepted without a change here.
    return kind == SID_WAYPOINT || kind == STAR_WAYPOINT || kind == STANDARD_WAYPOINT || kind == HOLD_FIX_WAYPOINT ||
           kind == XING_WAYPOINT || (kind >= COMPUTED_WAYPOINT && kind <= MAPP_FIX_WAYPOINT) ||
           kind == TEMP_ALTERNATE_WAYPOINT || kind == TEMP_DESTINATION_WAYPOINT;
}

// Floor of a division by a day, also for times before the epoch.
std::int64_t StartOfDay(std::int64_t time)
{
    const std::int64_t day = CRtaPage::kSecondsPerDay;
    // Integer division rounds towards zero, which is too late for negative times: -1 gives 0 here
    // and is then moved back to -86400. 90000 gives 86400.
    std::int64_t start = time / day * day;
    if (start > time)
        start -= day;
    return start;
}

std::int32_t ClampToInt(std::int64_t value)
{
    // The record holds 32-bit times; a value out of range stops at the limit instead of wrapping
    // to the other sign.
    return static_cast<std::int32_t>(value > INT32_MAX ? INT32_MAX : (value < INT32_MIN ? INT32_MIN : value));
}

char SignCharacter(int sign)
{
    return sign > 0 ? '+' : (sign < 0 ? '-' : ' ');
}

}  // namespace

CRtaPage::CRtaPage() : CMcduBasePage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

CRtaPage::~CRtaPage() = default;

void CRtaPage::SetPlanManagers(CRouteManager* routeManagerOfPlan, CPerformanceManager* perfManagerOfPlan)
{
    // The managers are kept as plain pointers and not owned, so they must outlive their use here.
    route = routeManagerOfPlan;
    perf = perfManagerOfPlan;
}

std::int64_t CRtaPage::ChooseRtaDay(std::int64_t eta, int timeOfDay)
{
    // An ETA of 23:50 (85800) with an entry of 00:10 (600) leaves 85200 s on the same day but 1200
    // s on the next, so 87000 is chosen. At exactly twelve hours either way the later day wins.
    const std::int64_t first = StartOfDay(eta) + timeOfDay;
    const std::int64_t second = first + kSecondsPerDay;
    return std::llabs(eta - first) >= std::llabs(eta - second) ? second : first;
}

std::int64_t CRtaPage::ChooseEttDay(std::int64_t now, int timeOfDay)
{
    // With now at 100000, on the second day, an entry of 06:00 (21600) gives 86400 + 21600 =
    // 108000.
    std::int64_t ett = StartOfDay(now) + timeOfDay;
    if (std::llabs(ett - now) >= kSecondsPerDay + 1)
        ett += kSecondsPerDay;
    return ett;
}

int CRtaPage::Update(int key, const char* scratchpadText, int id)
{
    if (fmcBlock == nullptr || route == nullptr || perf == nullptr)
        return id;
    SendText(McduTitleRecord{"RTA", kMcduTitlePrompt});
    SendTwelveLines(kFrame, kMcduTitlePrompt);
    ShowPageData();

    if (key == 1)
        WaypointEntry(scratchpadText);
    else if (key == 7)
        RtaTimeEntry(scratchpadText);
    else if (key == 12)
        EttEntry(scratchpadText);

    const int candidate = key == 6 ? McduPageId::kFlightPlan : id;
    // A key that arrives while an earlier one is still held does not leave the page, so a press
    // carried over from another page has no such effect.
    const int result = keyReleased != 0 ? candidate : id;
    keyReleased = key == 0 ? 1 : 0;
    return result;
}

CWayPoint* CRtaPage::RtaWaypoint()
{
    // Looked up by unique id on each call instead of keeping a pointer or a slot, as the plan can
    // change between frames. The answer can be null and callers test it.
    return route->AcquireWayPoint(fmcBlock->rtaRecord.uniqueId);
}

// Needs fmcBlock to be set. The take-off time and its sign and set words are left alone, so
// deleting an RTA keeps the ETT.
void CRtaPage::ClearRtaRecord()
{
    fmgs::RtaRecord& r = fmcBlock->rtaRecord;
    r.active = 0;
    r.entered = 0;
    r.values[kRtaTime] = 0;
    r.values[kRtaTime2] = 0;
    r.values[kRtaEta] = 0;
    r.uniqueId = -1;
    r.mode = kRtaExact;
}

void CRtaPage::DeleteRta()
{
    if (fmcBlock == nullptr || route == nullptr || perf == nullptr || fmcBlock->rtaRecord.active == 0)
        return;
    // The waypoint must be fetched before the record is cleared, because clearing sets the id to
    // -1.
    if (CWayPoint* w = RtaWaypoint(); w != nullptr)
        w->ClearRta();
    ClearRtaRecord();
    perf->ClearRta();
    perf->RequestRecalc();
}

// Drops a timed request when its waypoint no longer carries an RTA, so that the speeds stop
// following it. A waypoint that is not found leaves the record as it is.
void CRtaPage::CheckRtaWaypoint()
{
    if (fmcBlock == nullptr || route == nullptr || perf == nullptr || fmcBlock->rtaRecord.entered == 0)
        return;
    CWayPoint* w = RtaWaypoint();
    if (w == nullptr || w->HasRta())
        return;
    ClearRtaRecord();
    perf->ClearRta();
    perf->RequestRecalc();
}

void CRtaPage::ApplyRta()
{
    if (fmcBlock == nullptr || perf == nullptr)
        return;
    const fmgs::RtaRecord& r = fmcBlock->rtaRecord;
    // A waypoint without a time, or a time without a waypoint, is not passed on.
    if (r.entered == 0 || r.active == 0)
        return;
    perf->SetRta(r);
    perf->RequestRecalc();
}

void CRtaPage::WaypointEntry(const char* text)
{
    char ident[kMcduTextSize + 1] = {};
    SafeStrCopy(ident, text != nullptr ? text : "", sizeof ident);
    // Both checks come before the old RTA is touched, so a refused entry leaves it in force.
    const int slot = route->FindSlotByName(ident);
    CWayPoint* w = slot >= 0 ? route->GetWayPoint(slot) : nullptr;
    if (w == nullptr) {
        ReportMessage("Waypoint >%s< not in the flight plan ", ident);
        NotAllowed();
        return;
    }
    if (!CanCarryRta(w->GetType())) {
        ReportMessage("Waypoint >%s< of type %s not allowed for RTA", w->GetName(), w->GetTypeText());
        NotAllowed();
        return;
    }
    fmgs::RtaRecord& r = fmcBlock->rtaRecord;
    // Deleting resets active and the id, so it must come before the new values are written. The
    // new waypoint then starts without a time, and entered stays 0 until RtaTimeEntry.
    if (r.active != 0) {
        AddMessage("RTA DELETED", 0);
        DeleteRta();
    }
    SafeStrCopy(r.name, ident, sizeof r.name);
    r.active = 1;
    r.uniqueId = route->GetUniqueIdAtSlot(slot);
}

void CRtaPage::RtaTimeEntry(const char* text)
{
    fmgs::RtaRecord& r = fmcBlock->rtaRecord;
    if (r.active == 0)
        return;
    McduTimeEntry time{};
    if (!GetTime(text, time))
        return;
    // A plus sign means at or after, a minus sign at or before, no sign exactly: +12:30:00 gives
    // mode 4 and 45000 s.
    r.mode = time.sign > 0 ? kRtaAtOrAfter : (time.sign < 0 ? kRtaAtOrBefore : kRtaExact);
    r.entered = 1;
    CWayPoint* w = RtaWaypoint();
    if (w == nullptr)
        return;
    const int timeOfDay = time.hours * 3600 + time.minutes * 60 + time.seconds;
    r.values[kRtaTime] = ClampToInt(ChooseRtaDay(w->GetEta(), timeOfDay));
    // The waypoint needs its own copy, since CheckRtaWaypoint clears the record when the waypoint
    // has none.
    w->SetRta(r.values[kRtaTime], static_cast<wpt_alt_constraint>(r.mode));
    perf->SetRta(r);
    perf->RequestRecalc();
}

void CRtaPage::EttEntry(const char* text)
{
    if (fmcBlock->fmsInputs.phaseOfFlight != kPhasePreflight)
        return;
    McduTimeEntry time{};
    if (!GetTime(text, time))
        return;
    fmgs::RtaRecord& r = fmcBlock->rtaRecord;
    const int timeOfDay = time.hours * 3600 + time.minutes * 60 + time.seconds;
    // Only the record changes here: no waypoint is involved and no recalculation is requested.
    r.takeOffTime = ClampToInt(ChooseEttDay(fmcBlock->fmsInputs.timeOfDay, timeOfDay));
    r.values[kEttSign] = SignCharacter(time.sign);
    r.values[kEttSet] = 1;
}

void CRtaPage::ShowPageData()
{
    fmgs::RtaRecord& r = fmcBlock->rtaRecord;
    char text[kMcduTextSize + 1] = {};
    const bool waypointSet = r.active != 0;
    SendText(MakeMcduText(waypointSet ? "AT       DIST     RTA" : "AT", 0, 1, kMcduTitlePrompt, false, true));
    if (waypointSet) {
        char ident[sizeof r.name + 1] = {};
        std::memcpy(ident, r.name, sizeof r.name);
        SendText(MakeMcduText(ident, 0, 1, kMcduEntry));
    } else {
        SendText(MakeMcduText("[     ]", 0, 1, kMcduEntry));
    }
    // Stays null without an active request, so the distance, ETA and error below are left out.
    CWayPoint* w = waypointSet ? RtaWaypoint() : nullptr;
    if (w != nullptr) {
        const int nm = SaturateToInt(w->GetPlanDistance() * kMetresToNm);
        if (nm >= 0) {
            SafeFormat(text, sizeof text, "% 5d", nm);
            SendText(MakeMcduText(text, 0, 9, kMcduEntry));
        }
    }
    if (r.entered != 0) {
        // The stored time may lie on a later day; 87000 less its day start of 86400 is 600, shown
        // as 00:10:00.
        const int shown = static_cast<int>(r.values[kRtaTime] - StartOfDay(r.values[kRtaTime]));
        const char sign = r.mode == kRtaAtOrAfter ? '+' : (r.mode == kRtaAtOrBefore ? '-' : ' ');
        SafeFormat(text, sizeof text, "%c%02d:%02d:%02d", sign, shown / 3600, shown / 60 % 60, shown % 60);
        SendText(MakeMcduText(text, 0, 15, kMcduComputedData));
    } else if (waypointSet) {
        SendText(MakeMcduText("[     ]*", 0, 16, kMcduEntry));
    }
    ShowManagedTargets();
    if (w != nullptr) {
        SendText(MakeMcduText("ETA", 1, 19, kMcduTitlePrompt, false, true));
        // Written back to the record on each frame. An ETA of 0 counts as not yet known and shows
        // dashes.
        r.values[kRtaEta] = w->GetEta();
        const char* eta = r.values[kRtaEta] == 0 ? "-----" : FormatTimeHh_mm_ss(r.values[kRtaEta]);
        SendText(MakeMcduText(eta, 1, 16, kMcduComputedData, false));
    }
    const bool managed = fmcBlock->fmsInputs.guidanceBytes[kFmsFcuSpeedManagedByte] != 0;
    SendText(MakeMcduText(managed ? "MANAGED" : "SELECTED", 2, 0, kMcduEntry));
    if (w != nullptr)
        ShowRtaError(*w);
    ShowClockOrEtt();
}

void CRtaPage::ShowManagedTargets()
{
    const RoutePageInterface& f = *fmcBlock;
    double speed = 0.0;
    double mach = 0.0;
    // Phases 1, 2, 3 and 7 use the climb targets, 4 cruise, 5 and 6 descent. In other phases both
    // values stay 0 and no speed is sent.
    switch (f.fmsInputs.phaseOfFlight) {
    case 1:
    case 2:
    case 3:
    case 7:
        speed = f.climbCasPage;
        mach = f.climbMachPage;
        break;
    case kPhaseCruise:
        speed = f.managedCruiseSpeed;
        mach = f.cruiseMachPage;
        break;
    case 5:
    case 6:
        speed = f.descentManagedPredictionSpeed;
        mach = f.descentMachPage;
        break;
    default:
        break;
    }
    char text[kMcduTextSize + 1] = {};
    // Speeds are in metres per second here, converted to knots for display; 1 or less counts as no
    // target.
    if (speed > 1.0) {
        SafeFormat(text, sizeof text, "%3d/", SaturateToInt(speed * kKnotsPerMetrePerSecond));
        SendText(MakeMcduText(text, 1, 1, kMcduEntry, false));
    }
    SafeFormat(text, sizeof text, ".%2d", SaturateToInt(mach * 100.0));
    SendText(MakeMcduText(text, 1, 5, kMcduEntry, false));
}

void CRtaPage::ShowRtaError(CWayPoint& w)
{
    // GetRtaError answers true while the RTA is met (or there is none).
    if (!w.HasRta() || w.GetRtaError())
        return;
    SendText(MakeMcduText("RTA ERROR", 2, 15, kMcduTitlePrompt, false, true));
    // Positive when the ETA is before the RTA. An RTA of 36000 with an ETA of 36090 gives -90,
    // shown as -01:30. The cast makes the subtraction 64-bit, so it cannot overflow.
    const std::int64_t error = static_cast<std::int64_t>(w.GetRta()) - w.GetEta();
    std::int64_t magnitude = error < 0 ? -error : error;
    if (magnitude > kLargestShownError)
        magnitude = kLargestShownError;
    char text[kMcduTextSize + 1] = {};
    SafeFormat(text, sizeof text, "%c%s", error < 0 ? '-' : '+', FormatTimeMm_ss(magnitude));
    SendText(MakeMcduText(text, 2, 17, kMcduMandatory, false));
}

void CRtaPage::ShowClockOrEtt()
{
    const RoutePageInterface& f = *fmcBlock;
    const bool preflight = f.fmsInputs.phaseOfFlight == kPhasePreflight;
    SendText(MakeMcduText(preflight ? "ETT" : "UTC", 5, 19, kMcduTitlePrompt, false, true));
    // From phase 2 on the ETT can no longer be entered, and its field shows the running clock
    // instead.
    if (!preflight) {
        SendText(MakeMcduText(FormatTimeHh_mm_ss(f.fmsInputs.timeOfDay), 5, 16, kMcduComputedData));
        return;
    }
    const fmgs::RtaRecord& r = f.rtaRecord;
    if (r.values[kEttSet] == 0) {
        SendText(MakeMcduText("[     ]*", 5, 16, kMcduEntry));
        return;
    }
    const int shown = static_cast<int>(r.takeOffTime - StartOfDay(r.takeOffTime));
    // Only a typed plus or minus is printed; other values become a space, which keeps the digits
    // in the same columns.
    const char sign = r.values[kEttSign] == '+' || r.values[kEttSign] == '-' ? static_cast<char>(r.values[kEttSign]) : ' ';
    char text[kMcduTextSize + 1] = {};
    SafeFormat(text, sizeof text, "%c%02d:%02d:%02d", sign, shown / 3600, shown / 60 % 60, shown % 60);
    SendText(MakeMcduText(text, 5, 15, kMcduConstraint));
}
