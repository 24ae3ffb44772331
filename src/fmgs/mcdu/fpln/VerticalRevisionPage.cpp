/*
 * Draws and runs the page on which the crew revise one waypoint of a plan. On entry Update turns
 * the revision slot into a unique id, then fetches that waypoint afresh each frame, handles the
 * key, draws the lines and picks the next page. Constraint entries go straight to the route
 * manager. A typed speed limit is held in the page until a second key sends it to the plan record
 * as the climb or the descent limit. Constant-Mach entries fill the cms fields of the plan record,
 * after which the performance manager is asked to apply them. The waypoint's flight phase decides
 * which fields are drawn and which wind page is linked.
 */
#include "fmgs/mcdu/fpln/VerticalRevisionPage.h"

#include "fmgs/perf/CPerformanceManager.h"
#include "fmgs/route/CRouteManager.h"
#include "fmgs/route/CWayPoint.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "shm/McduScreenBlock.h"

#include <cstring>

namespace {

const char* const kRevisionSource =
    "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 VerticalRevisionPage.cpp $Revision: 1.5 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 CVerticalRevisionPage.h $Revision: 1.1 $";

// Entry kinds of the line-select keys, rows 1..6, left then right.
constexpr std::int32_t kEntryKinds[6][2] = {{0, 0}, {0, 7}, {0, 0}, {0, 0}, {7, 7}, {7, 7}};

// Both link tables follow the order of LinkIndex and must hold kLinkCount entries, because Update
// copies one of them whole into linkIds.
constexpr std::int32_t kActiveLinks[] = {McduPageId::kClimbWind,  McduPageId::kCruiseWind, McduPageId::kDescentWind,
                                          McduPageId::kFlightPlan, McduPageId::kStepAlts,   McduPageId::kRta};
constexpr std::int32_t kSecondaryLinks[] = {McduPageId::kSecClimbWind,  McduPageId::kSecCruiseWind,
                                             McduPageId::kSecDescentWind, McduPageId::kSecFlightPlan,
                                             McduPageId::kSecStepAlts,    McduPageId::kRta};

// A constant Mach must lie strictly between these.
constexpr double kMinCruiseMach = 0.6;
constexpr double kMaxCruiseMach = 0.86;
constexpr int kIdentChars = 9;

const char* const kWaypointReason = "Waypoint %s is either not in the flight plan or is not a cruise segment waypoint";

// The fixed lines: label row 0, the RTA prompt and the WIND / STEP ALTS prompts.
constexpr char kFixedLines[12][kMcduTextSize] = {
    " EFOB=      EXTRA=      ", "                        ",
    "                        ", "                    RTA>",
    "                        ", "                        ",
    "                        ", "                        ",
    "                        ", "<WIND         STEP ALTS>",
    "                        ", "                        ",
};

// POF_CLIMB_LEVEL is left out on purpose of this test: ShowPageData gives such a waypoint the
// constant-Mach fields of cruise, while NextPage adds it back to reach the climb wind page.
bool IsClimbPhase(int phase)
{
    return phase == POF_TAKEOFF || phase == POF_RUNWAY || phase == POF_CLIMB;
}

// Unlike the level climb phase, POF_DESCENT_LEVEL counts as descent, so it gets the descent limit,
// both constraint fields and the descent wind page.
bool IsDescentPhase(int phase)
{
    return phase == POF_DESCENT || phase == POF_APPROACH || phase == POF_DESCENT_LEVEL;
}

bool IsRunwayOfPlan(int kind)
{
    return kind == RUNWAY_WAYPOINT || kind == END_RWY_WAYPOINT;
}

// The range test needs the enumerators from SPD_ABOVE_ALT to SPD_CSTR to stay contiguous; a kind
// added between them would count as a speed constraint.
bool HasSpeedConstraint(int constraint)
{
    return constraint >= SPD_ABOVE_ALT && constraint <= SPD_CSTR;
}

// The three combined speed and altitude kinds pass this test as well as the speed test, so such a
// waypoint shows both fields. SPD_CSTR alone falls to the default.
bool HasAltitudeConstraint(int constraint)
{
    switch (constraint) {
    case ABOVE_ALT:
    case AT_ALT:
    case BELOW_ALT:
    case CSTR_UNABLE:
    case CSTR_IGNORE:
    case SPD_ABOVE_ALT:
    case SPD_AT_ALT:
    case SPD_BELOW_ALT:
        return true;
    default:
        return false;
    }
}

// A scratchpad record of a text, as the base's readers take it.
ScratchpadEntry EntryOf(const char* text)
{
    // A null text becomes an empty one, which leaves hasText at 0, so the readers get a valid
    // record either way.
    ScratchpadEntry entry{};
    SafeStrCopy(entry.text, text != nullptr ? text : "", kMcduTextSize);
    entry.hasText = entry.text[0] != 0 ? 1 : 0;
    return entry;
}

// The ident of a plan record, which need not be terminated in its field.
void IdentOf(char (&out)[waypoint::kIdentSize + 1], const char* ident)
{
    // The output is one byte longer than the field, and that byte stays zero, so an ident that
    // fills its whole field still ends.
    std::memset(out, 0, sizeof out);
    std::memcpy(out, ident, waypoint::kIdentSize);
}

}  // namespace

CVerticalRevisionPage::CVerticalRevisionPage() : CPlanPage(kRevisionSource, kRevisionHeader)
{
    keyReleased = 1;
    // The copy reads sizeof lskKind bytes, so kEntryKinds must keep the same shape as lskKind.
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

int CVerticalRevisionPage::Update(int key, const char* scratchpadText, int pageId)
{
    if (fmcBlock == nullptr || route == nullptr || perf == nullptr)
        return pageId;
    RoutePageInterface& f = *fmcBlock;

    // This runs on the first frame after another page. A limit typed on an earlier visit is
    // dropped, and the slot is read only here: from then on the waypoint is followed by its unique
    // id, because its slot can change while the page is up.
    if (GetPreviousPage() != pageId) {
        const std::int32_t* links = IsSecondaryPlan() ? kSecondaryLinks : kActiveLinks;
        std::memcpy(linkIds, links, sizeof linkIds);
        speedLimitPending = 0;
        promptsShown = 0;
        waypoint record{};
        revisedUniqueId = route->GetWayPointData(f.revisionSlot, record) ? record.uniqueId : -1;
    }
    // With no such waypoint in the plan the frame ends before any key is handled or line drawn.
    if (revisedUniqueId < 0 || !route->AcquireWayPoint(revised, revisedUniqueId))
        return pageId;

    // Keys come before drawing, so a speed limit typed in this frame is shown in the same frame.
    // The record in revised was fetched before the key, so a changed constraint kind shows from
    // the next fetch.
    HandleKey(key, scratchpadText);

    McduTitleRecord title{};
    SafeStrCopy(title.text, "VERT REV AT", sizeof title.text);
    title.colour = kMcduTitlePrompt;
    SendText(title);
    SendTwelveLines(kFixedLines, kMcduTitlePrompt);

    ShowPageData();
    UpdateData();
    SetScratchPad(scratchpadText);

    int next = pageId;
    // A link key acts only on the first frame of a press: a held key finds keyReleased at 0 until
    // a frame with key 0 has passed. Keys 6 and 12 have already sent a pending limit in HandleKey
    // by the time they lead away.
    if (keyReleased != 0)
        next = NextPage(key, pageId);
    keyReleased = key == 0 ? 1 : 0;

    if (side == 0 || side == 1)
        f.slewActive[side] = 1;
    return next;
}

// The wind page follows the phase of the revised waypoint, not that of the aircraft. A phase that
// matches none of the tests keeps the page.
int CVerticalRevisionPage::NextPage(int key, int pageId) const
{
    switch (key) {
    case 5: {
        const int phase = revised.phase;
        if (IsClimbPhase(phase) || phase == POF_CLIMB_LEVEL)
            return linkIds[kClimbWind];
        if (phase == POF_CRUISE)
            return linkIds[kCruiseWind];
        if (IsDescentPhase(phase))
            return linkIds[kDescentWind];
        return pageId;
    }
    case 6:
    case 12: return linkIds[kFlightPlan];
    case 8: return linkIds[kRta];
    case 11: return linkIds[kStepAlts];
    default: return pageId;
    }
}

// ---- Keys ----

bool CVerticalRevisionPage::IsClearOfSide() const
{
    // The side is tested first because it indexes ClearSet, which has an entry per side. Both the
    // flag and the CLR text must be present before an entry counts as a deletion.
    return (side == 0 || side == 1) && fmcBlock->ClearSet[side] != 0 && IsClrInScratchPad();
}

// Keys 1 to 6 are the left column and 7 to 12 the right, so key 4 belongs to screen row 3 and key
// 10 to the same row on the right.
void CVerticalRevisionPage::HandleKey(int key, const char* text)
{
    switch (key) {
    case 2: EnterSpeedLimit(text); break;
    case 6: SendSpeedLimit(true); break;
    case 12: SendSpeedLimit(false); break;
    case 3: EnterSpeedConstraint(); break;
    case 9: EnterAltitudeConstraint(); break;
    case 4: EnterMachAndStart(text); break;
    case 10: EnterEndWaypoint(text); break;
    default: break;
    }
}

void CVerticalRevisionPage::EnterSpeedLimit(const char* text)
{
    // The values are read into locals first, so a refused entry leaves an earlier pending limit as
    // it was.
    ScratchpadEntry entry = EntryOf(text);
    double speed = 0.0;
    McduConstraintEntry altitude{&entry, 0.0, 0, 0};
    if (!ReadSpeedAltPair(entry, speed, altitude))
        return;
    // Kept until the crew sends it as the climb or the descent limit.
    speedLimitPending = 1;
    pendingSpeed = speed;
    pendingAltitude = altitude.altitude;
}

// Nothing is sent until ShowPageData has drawn the *CLB and DES* prompts; before that, keys 6 and
// 12 are plain links. The request flag goes up after both values are stored, and dropping
// speedLimitPending keeps a second press from repeating the request.
void CVerticalRevisionPage::SendSpeedLimit(bool climb)
{
    if (speedLimitPending == 0 || promptsShown == 0)
        return;
    RoutePageInterface& f = *fmcBlock;
    if (climb) {
        f.climbSpeedLimitEntry = pendingSpeed;
        f.climbSpeedLimitAltitudeEntry = pendingAltitude;
        f.climbSpeedLimitEntryPending = 1;
    } else {
        f.descentSpeedLimitEntry = pendingSpeed;
        f.descentSpeedLimitAltitudeEntry = pendingAltitude;
        f.descentSpeedLimitEntryPending = 1;
    }
    speedLimitPending = 0;
}

// The slot is looked up from the unique id at each entry, since a stored slot could point at
// another waypoint after a plan change. The deletion is tested before the text is read, as CLR is
// no speed.
void CVerticalRevisionPage::EnterSpeedConstraint()
{
    const int slot = route->GetSlotOfUniqueId(revisedUniqueId);
    if (IsClearOfSide()) {
        route->ClearSpdConstraint(slot);
        ClearScratchPadOfSide();
        return;
    }
    double speed = 0.0;
    if (scratchpad.hasText != 0 && ReadSpeedOrMachEntry(scratchpad, speed))
        route->UpdateTgtSpd(slot, speed);
}

void CVerticalRevisionPage::EnterAltitudeConstraint()
{
    const int slot = route->GetSlotOfUniqueId(revisedUniqueId);
    if (IsClearOfSide()) {
        route->ClearAltConstraint(slot);
        ClearScratchPadOfSide();
        return;
    }
    if (scratchpad.hasText == 0)
        return;
    // The altitude reader takes the altitude part of a SPD/ALT entry.
    char text[kMcduTextSize + 1] = "/";
    // A typed 5000 is read as /5000, and the buffer has one place more than the scratchpad text to
    // make room for the slash.
    SafeStrCopy(text + 1, scratchpad.text, kMcduTextSize);
    ScratchpadEntry entry = EntryOf(text);
    McduConstraintEntry altitude{&entry, 0.0, 0, 0};
    if (GetAltitudeEntry(altitude))
        route->SetTgtAltConstraint(slot, altitude.altitude, altitude.plus != 0, altitude.minus != 0);
}

// Deletion works in any phase, but a new entry needs a cruise waypoint. ClearCms takes the segment
// out of the route, so that path returns without asking the performance manager to apply anything.
void CVerticalRevisionPage::EnterMachAndStart(const char* text)
{
    RoutePageInterface& f = *fmcBlock;
    if (IsClearOfSide()) {
        f.cmsMachEntered = 0;
        f.cmsFromEntered = 0;
        f.cmsToEntered = 0;
        f.cmsSpareFlag = 0;
        route->ClearCms();
        ClearScratchPadOfSide();
        return;
    }
    if (revised.phase != POF_CRUISE)
        return;
    // The first entry must carry a Mach; once a Mach or a start is held, either may be changed
    // alone. The apply call below also follows a refused entry and then works from the fields as
    // they stand.
    if (f.cmsMachEntered == 0 && f.cmsFromEntered == 0)
        ReadMachAndStart(text);
    else
        ReadMachOrStart(text);
    perf->ApplyConstantMachSegment();
}

void CVerticalRevisionPage::EnterEndWaypoint(const char* text)
{
    if (revised.phase != POF_CRUISE)
        return;
    RoutePageInterface& f = *fmcBlock;
    char name[kIdentChars + 1] = {};
    SafeStrCopy(name, text != nullptr ? text : "", sizeof name);
    if (route->IsCruiseWayPoint(name)) {
        // The whole field is zeroed first, so no letters of a longer earlier ident remain behind
        // the new one.
        std::memset(f.cmsToIdent, 0, sizeof f.cmsToIdent);
        SafeStrCopy(f.cmsToIdent, name, sizeof f.cmsToIdent);
        f.cmsToEntered = 1;
    } else {
        RefuseWaypoint(name);
    }
    perf->ApplyConstantMachSegment();
}

bool CVerticalRevisionPage::IsMachInRange(double mach)
{
    if (mach > kMinCruiseMach && mach < kMaxCruiseMach)
        return true;
    ReportMessage("Mach entry out of range. should be %f to %f", kMinCruiseMach, kMaxCruiseMach);
    AddMessage("ENTRY OUT OF RANGE", 0);
    return false;
}

void CVerticalRevisionPage::RefuseWaypoint(const char* name)
{
    ReportMessage(kWaypointReason, name);
    NotAllowed();
}

// The check comes before the field is touched, so a refused name leaves the earlier start waypoint
// and its flag in place.
bool CVerticalRevisionPage::TakeStartWaypoint(const char* name)
{
    if (!route->IsCruiseWayPoint(name)) {
        RefuseWaypoint(name);
        return false;
    }
    RoutePageInterface& f = *fmcBlock;
    std::memset(f.cmsFromIdent, 0, sizeof f.cmsFromIdent);
    SafeStrCopy(f.cmsFromIdent, name, sizeof f.cmsFromIdent);
    f.cmsFromEntered = 1;
    return true;
}

// Field 0 is the Mach and field 1 the optional start: .78/ABC gives 0.78 and ABC. The Mach is
// stored only after the waypoint is accepted, so a refused name leaves both unset.
void CVerticalRevisionPage::ReadMachAndStart(const char* text)
{
    RoutePageInterface& f = *fmcBlock;
    double mach = 0.0;
    if (text == nullptr || text[0] == 0 || !ReadFloatField(text, mach, 0)) {
        SendFmcMessage("Expected a Mach entry .NN or .NN/WAYPOINT");
        FormatError();
        return;
    }
    if (!IsMachInRange(mach))
        return;
    char name[kIdentChars + 1] = {};
    if (ReadTextField(text, name, sizeof name, 1) && name[0] != 0 && !TakeStartWaypoint(name))
        return;
    f.cmsMach = mach;
    f.cmsMachEntered = 1;
    if (f.cmsFromEntered == 0) {
        // A Mach alone starts the segment at the revised waypoint.
        char ident[waypoint::kIdentSize + 1];
        IdentOf(ident, revised.ident);
        std::memset(f.cmsFromIdent, 0, sizeof f.cmsFromIdent);
        SafeStrCopy(f.cmsFromIdent, ident, sizeof f.cmsFromIdent);
        f.cmsFromEntered = 1;
    }
}

// A leading point marks a Mach. With .80 only the Mach changes, ABC or /ABC changes only the
// start, and .80/ABC changes both. The Mach is stored before the name is checked, so it stays even
// when the waypoint is refused.
void CVerticalRevisionPage::ReadMachOrStart(const char* text)
{
    RoutePageInterface& f = *fmcBlock;
    const char* entry = text != nullptr ? text : "";
    const bool machFirst = entry[0] == '.';
    if (machFirst) {
        double mach = 0.0;
        ReadFloatField(entry, mach, 0);
        if (!IsMachInRange(mach))
            return;
        f.cmsMach = mach;
        f.cmsMachEntered = 1;
    }
    const bool oneSlash = HasOneSlash(entry);
    if (machFirst && !oneSlash)
        return;
    char name[kIdentChars + 1] = {};
    ReadTextField(entry, name, sizeof name, oneSlash ? 1 : 0);
    TakeStartWaypoint(name);
}

// ---- Lines ----

void CVerticalRevisionPage::Write(const char* text, int row, int column, std::uint8_t colour, bool font,
                                  bool labelLine)
{
    // Cut to what the line holds from the column: its last column ends the line.
    McduTextItem item = MakeMcduText(text, row, column, colour, font, labelLine);
    const int room = kMcduScreenColumns - 1 - column;
    // The bounds keep the terminator inside item.text; a column beyond the line gives a negative
    // room and the text is sent uncut.
    if (room >= 0 && room < kMcduTextSize)
        item.text[room] = 0;
    SendText(item);
}

void CVerticalRevisionPage::ShowPageData()
{
    if (fmcBlock == nullptr || route == nullptr)
        return;
    const RoutePageInterface& f = *fmcBlock;
    const bool sec = IsSecondaryPlan();

    char ident[waypoint::kIdentSize + 1];
    IdentOf(ident, revised.ident);
    McduTextItem identItem = MakeMcduText(ident, 0, 16, sec ? kMcduTitlePrompt : kMcduComputedData, true);
    identItem.text[kMcduScreenColumns - 16] = 0;
    SendTitleItem(identItem);

    ShowWaypointEfob(0, 6, true, revised);
    // The extra fuel the performance manager computed, in thousands of the
    // display unit, in the six columns after "EXTRA=".
    char extra[7] = "----";
    // EXTRA stays dashed until the destination has a positive fuel prediction. With a unit factor
    // of 1, an extra fuel of 2340 prints as 2.3. FiniteOrZero keeps an infinite or undefined value
    // from being printed as a word.
    if (f.destinationEfob > 0.0)
        SafeFormat(extra, sizeof extra, "%.1f", FiniteOrZero(f.extraFuel.fuel / 1000.0 * GetWeightUnitFactor()));
    Write(extra, 0, 18, kMcduComputedData, false, true);

    // Without predictions only the top line is drawn, and the speed limit prompts are not offered
    // either.
    if (f.predictionsUnavailable != 0)
        return;
    const int kind = revised.kind;
    const int phase = revised.phase;
    // A runway gets the climb speed limit alone, whatever its phase, and the return skips the
    // constraint fields.
    if (IsRunwayOfPlan(kind)) {
        ShowSpeedLimit(true);
        return;
    }
    if (IsClimbPhase(phase) || IsDescentPhase(phase)) {
        ShowSpeedLimit(IsClimbPhase(phase));
        ShowSpeedConstraint();
        ShowAltitudeConstraint();
    } else if (phase == POF_CRUISE || phase == POF_CLIMB_LEVEL) {
        ShowConstantMach();
    }
    // The prompts stand beside keys 6 and 12 in place of the return prompt. Setting promptsShown
    // here is what allows SendSpeedLimit to act.
    if (speedLimitPending != 0) {
        Write("*CLB", 5, 0, kMcduMandatory, true);
        Write("DES*", 5, 20, kMcduMandatory, true);
        promptsShown = 1;
    } else {
        ShowReturnPrompt();
    }
}

void CVerticalRevisionPage::ShowSpeedLimit(bool climb)
{
    const RoutePageInterface& f = *fmcBlock;
    Write(climb ? "CLB SPD LIM" : "DSC SPD LIM", 1, 1, kMcduEntry, false, true);
    double speed = climb ? f.climbSpeedLimit : f.descentSpeedLimit;
    double altitude = climb ? f.climbSpeedLimitAltitude : f.descentSpeedLimitAltitude;
    // A pending limit covers the plan's own, so the crew can check what they typed before sending
    // it.
    if (speedLimitPending != 0) {
        speed = pendingSpeed;
        altitude = pendingAltitude;
    }
    const int knots = SaturateToInt(speed * kKnotsPerMetrePerSecond + 0.5);
    // Adding 5 before the division rounds to the nearest ten feet: 9996 gives 1000.1, then 1000,
    // and prints 10000.
    const int feet = SaturateToInt((altitude * kFeetPerMetre + 5.0) / 10.0) * 10;
    char text[kMcduTextSize];
    SafeFormat(text, sizeof text, "%d/%d", knots, feet);
    Write(text, 1, 0, kMcduComputedData, true);
}

void CVerticalRevisionPage::ShowSpeedConstraint()
{
    Write("SPD CSTR", 2, 1, kMcduEntry, false, true);
    if (!HasSpeedConstraint(revised.constraint)) {
        Write("*[  ]", 2, 0, kMcduEntry, true);
        return;
    }
    char text[kMcduTextSize];
    // The plan object keeps the constraint the crew or the database set.
    const CWayPoint* object = route->AcquireWayPoint(revisedUniqueId);
    const double speed = object != nullptr ? object->GetSpdCstr() : revised.targetSpeed;
    // One field holds either unit: a value above 1.0 is a speed in m/s, so 128.6 prints 250, and
    // anything else is a Mach, so 0.78 prints .78.
    if (speed > 1.0)
        SafeFormat(text, sizeof text, "%03d", SaturateToInt(speed * kKnotsPerMetrePerSecond + 0.5));
    else
        SafeFormat(text, sizeof text, ".%2d", SaturateToInt(speed * 100.0));
    Write(text, 2, 0, kMcduConstraint, true);
}

void CVerticalRevisionPage::ShowAltitudeConstraint()
{
    Write("ALT CSTR", 2, 15, kMcduEntry, false, true);
    if (!HasAltitudeConstraint(revised.constraint)) {
        Write("*[  ]", 2, 18, kMcduEntry, true);
        return;
    }
    const double feet = revised.targetAltitude * kFeetPerMetre;
    char text[kMcduTextSize];
    // Both altitudes are compared in metres. With a transition altitude of 1524 m, a target of
    // 10668 m prints FL350 and one of 1219.2 m prints 4000 in feet.
    if (revised.targetAltitude > fmcBlock->originTransitionAltitude)
        SafeFormat(text, sizeof text, "FL%03d", SaturateToInt((feet + 0.5) / 100.0));
    else
        SafeFormat(text, sizeof text, "% 5d", SaturateToInt(feet + 0.5));
    Write(text, 2, 18, kMcduConstraint, true);

    Write("ALT ERROR", 3, 15, kMcduEntry, false, true);
    const CWayPoint* object = route->AcquireWayPoint(revisedUniqueId);
    // The error is reached only when an altitude constraint exists, and stays blank when the plan
    // has no object for the waypoint.
    if (object != nullptr)
        SafeFormat(text, sizeof text, "%d", SaturateToInt(object->GetCstrMissedBy() * kFeetPerMetre));
    else
        SafeStrCopy(text, " ", sizeof text);
    Write(text, 3, 18, kMcduComputedData, true);
}

void CVerticalRevisionPage::ShowConstantMach()
{
    const RoutePageInterface& f = *fmcBlock;
    Write("MACH/START WPT", 3, 0, kMcduTitlePrompt, false, true);
    char text[kMcduTextSize];
    if (f.cmsMachEntered != 0) {
        SafeFormat(text, sizeof text, "%4.3f", f.cmsMach);
        Write(text, 3, 0, kMcduComputedData, true);
    } else {
        char ident[waypoint::kIdentSize + 1];
        IdentOf(ident, revised.ident);
        // The ident after the brackets is the default start: ReadMachAndStart uses this waypoint
        // when the crew type a Mach alone.
        SafeFormat(text, sizeof text, "*[  ]/%s", ident);
        Write(text, 3, 0, kMcduEntry, false);
    }
    if (f.cmsFromEntered != 0) {
        char start[sizeof f.cmsFromIdent + 1] = {};
        // The route's name for the start wins over the typed one. The typed field may lack a
        // terminator, so it is copied raw into a zeroed buffer one byte longer.
        const char* name = route->GetCmsStartName();
        if (name != nullptr && name[0] != 0)
            SafeStrCopy(start, name, sizeof start);
        else
            std::memcpy(start, f.cmsFromIdent, sizeof f.cmsFromIdent);
        SafeFormat(text, sizeof text, "/%s", start);
        Write(text, 3, 4, kMcduComputedData, true);
    }
    // The end waypoint appears only once a Mach is held; until it is entered, the mandatory boxes
    // ask for it.
    if (f.cmsMachEntered != 0 && f.cmsToEntered != 0) {
        Write("END WPT", 3, 16, kMcduTitlePrompt, false, true);
        const char* name = route->GetCmsEndName();
        Write(name != nullptr ? name : "", 3, 16, kMcduComputedData, true);
    } else if (f.cmsMachEntered != 0) {
        Write("END WPT", 3, 16, kMcduTitlePrompt, false, true);
        Write("@@@@@@@", 3, 16, kMcduMandatory, false);
    }
}
