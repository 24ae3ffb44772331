/*
 * Draws and edits the hold at the waypoint under lateral revision. On the first frame the page is
 * shown, Update has FindHold reuse the waypoint's hold or insert one; if that fails, the page
 * stays undrawn. Every frame then fetches the hold pointer anew, sends the screen and only
 * afterwards passes the key on, so an entry shows on the next frame. The entry methods write
 * straight to the hold object, while ERASE and INSERT settle what becomes of a temporary one and
 * leave for the flight plan.
 */
#include "fmgs/mcdu/fpln/HoldPage.h"

#include "fmgs/perf/CPerformanceManager.h"
#include "fmgs/perf/PerformanceLookups.h"
#include "fmgs/route/CRouteManager.h"
#include "foundation/GeoFunctions.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "fmgs/mcdu/fpln/FlightPlan.h"
#include "shm/McduScreenBlock.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 HoldPage.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 HoldPage.h $Revision: 1.1 $";

constexpr double kPposHoldDistance = 15000.0;  // m ahead of the aircraft
constexpr int kSelectedTrackMode = 5;
constexpr double kShownExitFuel = 1000.0;  // kg
constexpr double kShortestLeg = 30.0;      // s
constexpr double kLongestLeg = 600.0;      // s

const std::int32_t kEntryKinds[6][2] = {
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone},
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryPageLink, kEntryNone},
};

const char kFrame[12][kMcduTextSize] = {
    "INB CRS                 ", "                        ", "TURN                    ", "                        ",
    "TIME/DIST               ", "                        ", "                        ", "       LAST  EXIT       ",
    "       UTC   FUEL       ", "                        ", "                        ", "                        ",
};

// The kinds that are the hold themselves.
bool IsHoldItself(int kind)
{
    // HOLD_FIX_WAYPOINT is left out here although IsExistingHoldKind accepts it: AcquireHold
    // reaches its hold through the hold number, as a separate waypoint.
    return kind == HOLD_WAYPOINT || kind == TEMP_HOLD_WAYPOINT || kind == DATABASE_HOLD_WYPT ||
           kind == MAPP_HOLD_WAYPOINT;
}

// The kinds whose hold the page edits as it stands.
bool IsExistingHoldKind(int kind)
{
    // The middle test is a range over the enum, so a kind added between its two ends would count
    // as an existing hold without any change here.
    return kind == HOLD_WAYPOINT || (kind >= TEMP_HOLD_WAYPOINT && kind <= HOLD_FIX_WAYPOINT) ||
           kind == MAPP_HOLD_WAYPOINT;
}

}  // namespace

CHoldPage::CHoldPage() : CPlanPage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

CHoldPage::~CHoldPage() = default;

int CHoldPage::Update(int key, const char* scratchpadText, int id)
{
    if (fmcBlock == nullptr || route == nullptr)
        return id;
    // Coming from another page runs FindHold once, since it may insert a waypoint. Clearing
    // keyReleased means the key that opened the page must come up before ERASE or INSERT can act.
    if (GetPreviousPage() != id) {
        pageValid = FindHold() ? 1 : 0;
        keyReleased = 0;
    }
    // Last frame's pointer is dropped before the early return, so the public entry methods find
    // null rather than a stale hold.
    hold = nullptr;
    if (pageValid == 0)
        return id;

    SetScratchPad(scratchpadText);
    AcquireHold();
    ShowTitle();
    SendTwelveLines(kFrame, kMcduTitlePrompt);
    ReadHoldValues();
    ShowHoldValues();
    if (temporaryHold != 0)
        SendText(MakeMcduText("<-ERASE          INSERT*", 5, 0, kMcduMandatory));
    else
        ShowReturnPrompt();

    DoEntryKeys(key);
    int result = id;
    if (keyReleased != 0)
        result = DoEraseInsertKey(key, id);
    keyReleased = key == 0 ? 1 : 0;
    return result;
}

bool CHoldPage::FindHold()
{
    RoutePageInterface& f = *fmcBlock;
    hold = nullptr;
    if (!route->GetWayPointData(f.lateralRevisionSlot, revised))
        return false;
    // InsertPposHold replaces revised with the new waypoint, so the kind and id used below are no
    // longer those of FROM.
    if (route->IsFromWayPoint(revised.uniqueId) && !InsertPposHold())
        return false;

    const int kind = revised.kind;
    if (IsExistingHoldKind(kind)) {
        temporaryHold = 0;
    } else if (kind == MAPP_WAYPOINT) {
        route->InsertHoldWayPoint(revised.uniqueId, false, "HOLD");
    } else {
        // A waypoint that has its hold already keeps it: coming back to the
        // page must not put a second hold into the plan.
        CWayPoint* at = route->AcquireWayPoint(revised.uniqueId);
        // The hold number is the Unique Id of the linked hold; zero or less means there is none.
        CWayPoint* existing = at != nullptr && at->GetHoldNumber() > 0 ? route->AcquireWayPoint(at->GetHoldNumber())
                                                                       : nullptr;
        if (existing != nullptr && existing->IsHoldType()) {
            temporaryHold = existing->GetType() == TEMP_HOLD_WAYPOINT && !IsSecondaryPlan() ? 1 : 0;
        } else {
            temporaryHold = IsSecondaryPlan() ? 0 : 1;
            route->InsertHoldWayPoint(revised.uniqueId);
        }
    }
    if (perf != nullptr)
        perf->ComputeHoldExitTime();
    return true;
}

// Makes a waypoint 15 km ahead of the aircraft, puts it into the plan at slot 1 and moves the
// lateral revision to it. On track 090, for instance, the fix lies 15000 m east of the present
// position.
bool CHoldPage::InsertPposHold()
{
    RoutePageInterface& f = *fmcBlock;
    const FmsInputRecord& in = f.fmsInputs;
    // Mode 5 uses the present course; any other mode uses inputValue72, brought from a signed
    // angle to 0 to 360, so -90 becomes 270.
    const double track = in.lateralMode == kSelectedTrackMode ? Normalise360(perf_lookup::Finite(f.presentCourseDeg))
                                                              : Angle180To360(perf_lookup::Finite(in.inputValue72));
    const GeoPosition aircraft{perf_lookup::Finite(in.presentLongitude), perf_lookup::Finite(in.presentLatitude)};
    GeoPosition fix{};
    // A negative track or an unresolved point stops here, before anything has been inserted into
    // the plan.
    if (track < 0.0 || !PositionFromBearingDistance(&aircraft, track, kPposHoldDistance, &fix))
        return false;
    const double altitude = perf_lookup::Finite(in.altitude);
    const double speed = perf_lookup::Finite(in.airspeed);

    waypoint record{};
    SafeStrCopy(record.ident, "PPOS", sizeof record.ident);
    SafeStrCopy(record.airway, "HOLD", sizeof record.airway);
    record.databaseRef = 999999;
    record.kind = TEMP_PPOS_WAYPOINT;
    record.phase = static_cast<waypoint_pof>(6);
    record.constraint = NO_CSTR;
    record.latitude = record.baseLatitude = fix.latitude;
    record.longitude = record.baseLongitude = fix.longitude;
    record.targetAltitude = altitude;
    record.targetSpeed = speed;
    const int id = route->InsertThisWayPoint(record, 1);
    CWayPoint* w = id > 0 ? route->AcquireWayPoint(id) : nullptr;
    if (w == nullptr)
        return false;
    w->SetCourse(track * kDegToRad);
    w->SetTgtVtas(speed);
    w->SetTgtAlt(altitude);
    const WaypointLonLat at{aircraft.longitude, aircraft.latitude};
    // Start, end and centre all coincide at the aircraft and the turn distance is zero, so the leg
    // has no turn and runs its 15000 m straight to the fix.
    w->SetCurveStart(at);
    w->SetCurveEnd(at);
    w->SetCurveCentre(at);
    w->SetRouteDistance(kPposHoldDistance);
    w->ClearTurnCurve();
    w->SetTurnDistance(0.0);
    w->LatchCourse();
    f.lateralRevisionSlot = 1;
    return route->GetWayPointData(1, revised);
}

// Gets the hold object by way of the record read on page entry: the waypoint itself when it is a
// hold, otherwise the one its hold number names. If neither is found the pointer stays null, and
// the page shows dashes and ignores entries.
void CHoldPage::AcquireHold()
{
    hold = nullptr;
    CWayPoint* at = route->AcquireWayPoint(revised.uniqueId);
    if (at == nullptr)
        return;
    if (IsHoldItself(revised.kind))
        hold = at;
    else if (at->GetHoldNumber() > 0)
        hold = route->AcquireWayPoint(at->GetHoldNumber());
}

void CHoldPage::ShowTitle()
{
    McduTitleRecord title{};
    title.colour = kMcduTitlePrompt | kMcduAttrLargeFont;
    if (revised.kind == DATABASE_HOLD_WYPT) {
        SafeStrCopy(title.text, "DATABASE HOLD AT", sizeof title.text);
        SendText(1, title);
    } else if (revised.kind == HOLD_FIX_WAYPOINT) {
        SafeStrCopy(title.text, "HOLD AT", sizeof title.text);
        SendText(title);
    } else {
        SafeStrCopy(title.text, "COMPUTED HOLD AT", sizeof title.text);
        SendText(1, title);
    }
    // Columns 18 to 23 are all the title line has left.
    char name[7];
    SafeStrCopy(name, hold != nullptr ? hold->GetHoldName() : revised.ident, sizeof name);
    SendTitleItem(MakeMcduText(name, 0, 18, kMcduComputedData));
}

// Loads the members ShowHoldValues prints from, so it must run before it in the frame. With no
// hold it sends the dashes itself and leaves the members as they were.
void CHoldPage::ReadHoldValues()
{
    if (hold == nullptr) {
        SendText(MakeMcduText("---", 0, 0, kMcduEntry));
        SendText(MakeMcduText("R", 1, 0, kMcduEntry));
        SendText(MakeMcduText("---/---", 2, 5, kMcduEntry));
        SendText(MakeMcduText("----  ----", 4, 7, kMcduEntry));
        return;
    }
    magVar = perf_lookup::Finite(hold->GetMagVar());
    trueInboundCourse = hold->GetHoldInboundCourse();
    // The hold stores a true course and the page shows a magnetic one: 5 true with a variation of
    // 10 gives -5, normalised to 355.
    magneticInboundCourse = Normalise360(trueInboundCourse - magVar);
    legTime = perf_lookup::Finite(hold->GetHoldLegTime());
    legDistance = perf_lookup::Finite(hold->GetHoldLegDistance());
    SafeStrCopy(turnText, hold->GetHoldTurnText(), sizeof turnText);
    if (hold->IsHoldModified()) {
        SendText(MakeMcduText("REVERT TO", 1, 15, kMcduTitlePrompt, false, true));
        char text[kMcduTextSize];
        SafeFormat(text, sizeof text, "%s%c", revised.kind == DATABASE_HOLD_WYPT ? "DATABASE" : "COMPUTED", '}');
        SendText(MakeMcduText(text, 1, 15, kMcduComputedData));
    }
}

void CHoldPage::ShowHoldValues()
{
    if (hold == nullptr)
        return;
    const RoutePageInterface& f = *fmcBlock;
    char text[kMcduTextSize];
    SafeFormat(text, sizeof text, "%d", static_cast<int>(magneticInboundCourse + 0.5));
    SendText(MakeMcduText(text, 0, 0, kMcduEntry));
    SendText(MakeMcduText(turnText, 1, 0, kMcduEntry));
    // Cut at the leg length's column: the values are bounded by the hold's limits anyway.
    SafeFormat(text, 5, "%3.1f/", legTime / 60.0);
    // Four characters fill columns 1 to 4 and the distance starts at 5: a 90 s leg shows as 1.5/
    // while 600 s shows as 10.0 with the slash cut off.
    SendText(MakeMcduText(text, 2, 1, kMcduEntry));
    SafeFormat(text, 8, "%3.1f", legDistance * kMetresToNm);
    SendText(MakeMcduText(text, 2, 5, kMcduComputedData, false));

    const double exitFuel = perf_lookup::Finite(f.holdFuelRemaining);
    // Time and fuel appear together or not at all. Above 1000 kg the fuel is shown in tonnes, 5400
    // kg as 5.4; at 1000 or less both fields get dashes.
    if (exitFuel > kShownExitFuel) {
        FormatTimeHh_mm(text, f.holdExitTime);
        SendText(MakeMcduText(text, 4, 7, kMcduComputedData));
        SafeFormat(text, 8, "%3.1f", exitFuel / 1000.0);
        SendText(MakeMcduText(text, 4, 13, kMcduComputedData));
    } else {
        SendText(MakeMcduText("----", 4, 7, kMcduComputedData));
        SendText(MakeMcduText("----", 4, 13, kMcduComputedData));
    }
}

void CHoldPage::DoEntryKeys(int key)
{
    if (hold == nullptr)
        return;
    switch (key) {
    case 1: ModifyInbndCrs(scratchpad.text); break;
    case 2: ModifyDirection(scratchpad.text); break;
    case 3: ModifyTime(scratchpad.text); break;
    case 8: hold->RestoreHold(); break;
    default: break;
    }
}

// Key 6 is ERASE and key 12 INSERT while the hold is temporary; otherwise either key simply
// returns to the flight plan page.
int CHoldPage::DoEraseInsertKey(int key, int id)
{
    if (key != 6 && key != 12)
        return id;
    if (temporaryHold != 0) {
        if (key == 6)
            route->EraseTemporaryHold();
        else
            route->MakeTemporaryHoldPermanent();
        temporaryHold = 0;
    }
    return IsSecondaryPlan() ? McduPageId::kSecFlightPlan : McduPageId::kFlightPlan;
}

void CHoldPage::ModifyInbndCrs(const char* text)
{
    if (hold == nullptr || text == nullptr)
        return;
    int course = 0;
    // An entry such as -90 is turned away here, because the upper limit below would let a negative
    // course through.
    if (text[0] == '-' && IsAllDigits(text + 1) && text[1] != 0) {
        FormatError();
        return;
    }
    if (!ReadInteger(text, course))
        return;
    if (course > 360) {
        FormatError();
        return;
    }
    const double variation = perf_lookup::Finite(terrain.GetMagVar(hold->GetLatitude(), hold->GetLongitude()));
    // The entry is magnetic and the hold keeps a true course, so the variation at the hold is
    // added: 090 with a variation of 3.6, taken as 4, is stored as 94.
    hold->SetHoldInboundCourse(course + static_cast<int>(variation + 0.5));
    if (hold->GetActiveHoldState() != 0) {
        route->InitialiseHoldPatern(hold);
        Log("CHoldPage::ModifyInbndCrs->with new course of %d", course);
    }
}

void CHoldPage::ModifyDirection(const char* text)
{
    if (hold == nullptr || text == nullptr)
        return;
    if (std::strlen(text) != 1 || (text[0] != 'L' && text[0] != 'R')) {
        FormatError();
        if (std::strlen(text) != 1)
            return;
    } else {
        hold->SetHoldTurnDirection(text[0] == 'L');
    }
    if (hold->IsHoldEntered()) {
        route->InitialiseHoldPatern(hold);
        Log("CHoldPage::ModifyDirection->with new direction of %s", text);
    }
}

void CHoldPage::ModifyTime(const char* text)
{
    if (hold == nullptr || text == nullptr)
        return;
    double minutes = 0.0;
    if (!ReadDecimal(text, minutes))
        return;
    // The entry is in minutes and the hold keeps seconds. Both limits are themselves allowed, so
    // 0.5 to 10.0 minutes pass and 1.5 is stored as 90.
    const double seconds = minutes * 60.0;
    if (seconds < kShortestLeg) {
        AddMessage("TOO SHORT A HOLD", 0);
        return;
    }
    if (seconds > kLongestLeg) {
        AddMessage("TOO LONG A HOLD", 0);
        return;
    }
    hold->SetHoldLegTime(seconds);
    if (hold->IsHoldEntered()) {
        route->InitialiseHoldPatern(hold);
        Log("CHoldPage::ModifyTime->with new time of %d", static_cast<int>(seconds));
    }
}
