/*
 * Runs the page on which a flight-plan waypoint is revised laterally, and puts what is typed there
 * into the route. Each frame Update steps an open name choice, reads the revised waypoint afresh,
 * redraws, and only then acts on the key. Typed waypoints go into the slot after
 * lateralRevisionSlot, and airwayInsertPending is raised only when the plan is not the secondary
 * one. InsertAirway is not reached from Update: it splits VIA/TO into the ident members,
 * GetAirwaysData turns these into the segment record, and the fixes then enter the route one by
 * one.
 */
#include "fmgs/mcdu/fpln/StandardLatRevPage.h"

#include "fmgs/route/CRouteManager.h"
#include "foundation/Limit.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "fmgs/mcdu/fpln/LatRev.h"
#include "fmgs/mcdu/fpln/McduLineText.h"
#include "shm/GenericSimLayout.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 StandardLatRevPage.cpp $Revision: 1.6 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 StandardLatRevPage.h $Revision: 1.1 $";

constexpr std::int32_t kEntryHandledByPage = 17;

// One pair per screen row, left key then right key. Keys count 1 to 6 down the left side and 7 to
// 12 down the right, so NEW DEST in row 4 is key 10. The table is copied over lskKind as raw bytes
// and must keep its shape.
const std::int32_t kEntryKinds[6][2] = {
    {kEntryNone, kEntryNone},     {kEntryNone, kEntryNone},     {kEntryPageLink, kEntryNone},
    {kEntryNone, kEntryHandledByPage}, {kEntryNone, kEntryPageLink}, {kEntryReturnLink, kEntryNone},
};

// Two entries per screen row, the label line and then the data line: row 5 takes entries 8 and 9,
// which puts AIRWAYS> beside key 11.
const char kFrame[12][kMcduTextSize] = {
    "                        ", "                        ", "         LL XING/INCR/NO", "                        ",
    "               NEXT WPT ", "<HOLD              [  ] ", "               NEW DEST ", "                        ",
    "                        ", "                AIRWAYS>", "                        ", "<RETURN                 ",
};

constexpr int kHoldKey = 3;
constexpr int kAlternateKey = 4;
constexpr int kReturnKey = 6;
constexpr int kXingKey = 8;
constexpr int kNextWaypointKey = 9;
constexpr int kNewDestKey = 10;
constexpr int kAirwaysKey = 11;
constexpr int kPseudoDatabaseRef = 999999;

}  // namespace

CStandardLatRevPage::CStandardLatRevPage()
    : CPlanPage(kRevisionSource, kRevisionHeader),
      airways(std::make_unique<AirwaysManager>()),
      segment(std::make_unique<AirwayRecord>())
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

CStandardLatRevPage::~CStandardLatRevPage() = default;

int CStandardLatRevPage::FplnPage() const
{
    return IsSecondaryPlan() ? McduPageId::kSecFlightPlan : McduPageId::kFlightPlan;
}

// The request carries the address of the page's scratchpad, so SetScratchPad has to run first in
// the frame. side is checked before it indexes ClearSet; outside 0 and 1 the flag goes in as 0.
WaypointEntryRequest CStandardLatRevPage::Request(int kind) const
{
    const bool skip = side >= 0 && side < 2 && fmcBlock->ClearSet[side] != 0;
    return WaypointEntryRequest{kind,          1, static_cast<std::uint8_t>(skip ? 1 : 0), &scratchpad, fmcBlock, route,
                                navAidManager, sharedMemory, side};
}

int CStandardLatRevPage::Update(int key, const char* scratchpadText, int id)
{
    if (fmcBlock == nullptr || route == nullptr)
        return id;
    RoutePageInterface& f = *fmcBlock;

    // DUPLICATE NAMES stands in for the page while a NEXT WPT choice is open.
    wayPointEntry.Update(key);
    if (choosing != 0) {
        if (!wayPointEntry.IsIdle())
            return id;
        choosing = 0;
        // The key that closed the choice may still be down; with keyArmed at 0 it cannot also
        // follow a page link before a frame with key 0 has passed.
        keyArmed = 0;
        if (wayPointEntry.WasInserted()) {
            f.airwayInsertPending = IsSecondaryPlan() ? 0 : 1;
            if (entryWasPbd == 0)
                return FplnPage();
        }
        // Reached when nothing was inserted, and also after a place/bearing/distance, which stays
        // on this page although its waypoint went in.
        return id;
    }

    const bool found = route->GetWayPointData(f.lateralRevisionSlot, revised);
    // A slot without a waypoint gives a blank record, so that ShowScreen does not show the ident
    // and position read in an earlier frame.
    if (!found)
        revised = waypoint{};
    SetScratchPad(scratchpadText);
    ShowScreen();

    const bool secondary = IsSecondaryPlan();
    int result = id;
    // Page links need a frame with key 0 before them, so a key that is held down does not follow a
    // link again.
    if (keyArmed != 0) {
        linkKind = HandleLineSelectKey(key, nullptr);
        switch (key) {
        case kHoldKey: linkPageId = secondary ? McduPageId::kSecHold : McduPageId::kHold; break;
        case kReturnKey: linkPageId = FplnPage(); break;
        case kAirwaysKey: linkPageId = secondary ? McduPageId::kSecAirways : McduPageId::kAirways; break;
        default: linkPageId = 0; break;
        }
        if ((linkKind == kEntryPageLink || linkKind == kEntryReturnLink) && linkPageId != 0)
            result = linkPageId;
    }
    switch (key) {
    case kNextWaypointKey: result = NextWaypointEntry(result); break;
    case kXingKey:
        // One reading per press: xingEntered stays 1 until the key is let go.
        if (xingEntered == 0) {
            xingEntered = 1;
            ReadXingPointEntry(scratchpad.text);
        }
        break;
    // The qualified call picks the base class's version; this class declares a NewDestinationEntry
    // of its own, which would hide it.
    case kNewDestKey:
        // 4R puts the new destination after the TO waypoint, as on LAT REV.
        if (CMcduBasePage::NewDestinationEntry(scratchpad.text)) {
            if (secondary)
                ApplyNewDestination(revised.uniqueId);
            result = FplnPage();
        }
        break;
    case kAlternateKey:
        if (EnableAlternate(f.lateralRevisionSlot))
            result = FplnPage();
        break;
    default: break;
    }
    if (key == 0) {
        // The call above is skipped while keyArmed is 0, so the release is passed on here in every
        // case.
        HandleLineSelectKey(0, nullptr);
        xingEntered = 0;
    }
    keyArmed = key == 0 ? 1 : 0;
    return result;
}

void CStandardLatRevPage::ShowScreen()
{
    const RoutePageInterface& f = *fmcBlock;
    lat_rev::ShowCommon(*this, revised.uniqueId != 0 ? revised.ident : nullptr, kFrame);
    if (revised.uniqueId != 0)
        lat_rev::ShowPosition(*this, revised.latitude, revised.longitude);
    // The inserted airway is set flush right: the nine characters of UL9/KONAN start at
    // kLineColumns - 9. Text that fills the line or exceeds it starts at column 0.
    if (airwayInserted != 0) {
        char text[kMcduTextSize];
        SafeFormat(text, sizeof text, "%s/%s", viaIdent, toIdent);
        const int length = static_cast<int>(std::strlen(text));
        SendText(mcdu_fpln::LineText(text, 1, length < mcdu_fpln::kLineColumns ? mcdu_fpln::kLineColumns - length : 0,
                                     kMcduEntry, true));
    } else {
        SendText(MakeMcduText("[ ]/[ ]", 1, 15, kMcduEntry));
    }
    lat_rev::ShowNewDestination(*this, f);
    ShowLlXingEntry(1);
}

// Picks the handling by the form of the text. The flight-plan page is returned once a waypoint is
// in; the incoming id is kept when the entry is refused, unreadable or waiting for a choice.
int CStandardLatRevPage::NextWaypointEntry(int id)
{
    RoutePageInterface& f = *fmcBlock;
    const int slot = f.lateralRevisionSlot + 1;
    const bool secondary = IsSecondaryPlan();
    switch (GetEntryType(scratchpad.text)) {
    case LatLong: return InsertLatLong(id);
    case PlaceBearingDistance: {
        McduPlaceEntry place{};
        if (!GetPbd(place, scratchpad.text))
            return id;
        entryWasPbd = 1;
        if (wayPointEntry.EnterPlace(slot, Request(WaypointEntryRequest::kPlaceBearingDistance), place)) {
            f.airwayInsertPending = secondary ? 0 : 1;
            return FplnPage();
        }
        break;
    }
    case PlaceName:
    case 5:
        entryWasPbd = 0;
        if (wayPointEntry.Enter(slot, Request(WaypointEntryRequest::kName))) {
            f.airwayInsertPending = secondary ? 0 : 1;
            return FplnPage();
        }
        break;
    case PlaceBearingPlaceBearing: AddMessage("FCN NOT AVAILABLE", 3); return id;
    case PlaceDistance: {
        McduPlaceEntry place{};
        if (GetPd(place, scratchpad.text) && InsertPdWaypoint(slot, place, true))
            return FplnPage();
        return id;
    }
    default: return id;
    }
    // Enter or EnterPlace returned false: either a choice is now open, which Update follows from
    // the next frame on, or there is nothing to wait for. IsIdle tells the two apart.
    choosing = wayPointEntry.IsIdle() ? 0 : 1;
    return id;
}

int CStandardLatRevPage::InsertLatLong(int id)
{
    RoutePageInterface& f = *fmcBlock;
    double latitude = 0.0;
    double longitude = 0.0;
    if (!ReadLatLongEntry(latitude, longitude, scratchpad.text))
        return id;
    const bool secondary = IsSecondaryPlan();
    const int slot = f.lateralRevisionSlot + 1;
    // A revision slot of -1 gives slot 0, which is refused; slot 1 is the lowest the page accepts,
    // and the route may still say no.
    if (slot < 1 || !route->CanInsertAt(slot)) {
        NotAllowed();
        return id;
    }
    // Through the ordinary insertion: a point on the equator or the prime
    // meridian is as good as any other.
    waypoint record{};
    // The point gets a numbered name: number 7 gives LL07.
    SafeFormat(record.ident, sizeof record.ident, "LL%02d", NextEntryNumber(0));
    record.kind = secondary ? STANDARD_WAYPOINT : TEMPORAY_WAYPOINT;
    record.phase = POF_CLIMB;
    record.constraint = NO_CSTR;
    record.latitude = record.baseLatitude = latitude;
    record.longitude = record.baseLongitude = longitude;
    record.databaseRef = kPseudoDatabaseRef;
    record.spare = slot;
    if (route->InsertWayPoint(record, slot) < 0) {
        NotAllowed();
        return id;
    }
    route->UpdateAllWayPoints();
    f.airwayInsertPending = secondary ? 0 : 1;
    return FplnPage();
}

// ---- airway and new destination after the revised waypoint ----

namespace {

// An ident field of ten characters, spaces taken out.
void StoreAirwayIdent(char (&out)[11], const char* text, std::size_t length)
{
    // At most ten characters are copied, so the zeroed eleventh ends the text. The cut comes
    // before the spaces go, so spaces count towards the ten.
    std::memset(out, 0, sizeof out);
    std::memcpy(out, text, length < sizeof out - 1 ? length : sizeof out - 1);
    RemoveSpaces(out);
}

}  // namespace

bool CStandardLatRevPage::GetAirwaysData()
{
    // Zeroed first, so that a failed search leaves no count of an earlier segment behind.
    segmentCount = 0;
    if (sharedMemory == nullptr)
        return false;
    char path[kGsSettingsSlotSize + 1];
    std::memcpy(path, sharedMemory->raw + kGsAirwaysFile, kGsSettingsSlotSize);
    // The slot is copied whole and ended here, since a name that fills it has no terminating zero.
    path[kGsSettingsSlotSize] = 0;
    AirwayQuery query;
    query.path = path;
    query.name = viaIdent;
    query.firstFix = fromIdent;
    query.secondFix = toIdent;
    if (!airways->FindAirwayWithFixes(&query)) {
        LogText(airways->GetErrorText());
        return false;
    }
    segmentCount = airways->GetSegment(segment.get(), true);
    std::memset(segment->name, 0, sizeof segment->name);
    SafeStrCopy(segment->name, airways->GetAirwayName(), sizeof segment->name);
    return segmentCount > 0;
}

bool CStandardLatRevPage::InsertAirway(const char* entry)
{
    if (entry == nullptr || fmcBlock == nullptr || route == nullptr)
        return false;
    // UL9/KONAN has length 9 with the slash at 3, giving three characters for VIA and 9 - 4 = 5
    // for TO. The idents must be stored before GetAirwaysData, which searches with them.
    const std::size_t length = strnlen(entry, kMcduTextSize);
    const char* slash = static_cast<const char*>(std::memchr(entry, '/', length));
    if (slash == nullptr)
        return false;
    StoreAirwayIdent(viaIdent, entry, static_cast<std::size_t>(slash - entry));
    StoreAirwayIdent(toIdent, slash + 1, length - static_cast<std::size_t>(slash + 1 - entry));
    // The waypoint as the plan holds it now; the page's own copy otherwise.
    waypoint current{};
    if (route->GetWayPointData(fmcBlock->lateralRevisionSlot, current))
        revised = current;
    StoreAirwayIdent(fromIdent, revised.ident, strnlen(revised.ident, sizeof revised.ident));
    if (!GetAirwaysData())
        return false;

    RoutePageInterface& f = *fmcBlock;
    const int first = f.lateralRevisionSlot + 1;
    if (first < 1) {
        LogText("Insertion Slot for airways < 1");
        return false;
    }
    // The segment starts at the revised waypoint, which the plan holds
    // already: only the fixes after it go in.
    int slot = first;
    // With the revised waypoint in slot 6 and four fixes in the segment, fixes 1 to 3 go into
    // slots 7 to 9; raising slot each time keeps them in airway order.
    for (int i = 1; i < segmentCount; ++i) {
        const AirwayFix& fix = segment->fixes[i];
        NamedPositionRecord record{};
        SafeStrCopy(record.via, segment->name, sizeof record.via);
        SafeStrCopy(record.ident, fix.ident, sizeof record.ident);
        record.latitude = fix.latitude;
        record.longitude = fix.longitude;
        Log("Inserting into slot %d", slot);
        route->InsertAirportWayPoint(slot, record);
        ++slot;
    }
    route->UpdateAllWayPoints();
    airwayInserted = 1;
    f.airwayInsertPending = IsSecondaryPlan() ? 0 : 1;
    return true;
}

bool CStandardLatRevPage::NewDestinationEntry(const char* ident)
{
    if (fmcBlock == nullptr || route == nullptr)
        return false;
    AirportRecord airport{};
    const int index = LookUpNewDestination(ident, "CStandardLatRevPage", airport);
    if (index < 1)
        return false;
    // Held near the plan so that the slots after it cannot overflow.
    const int revisedSlot = LimitInt(-1, fmcBlock->lateralRevisionSlot, fmgs::kPlanSlots);
    // InsertDiscontinuity runs first, as its result is an argument here. From slot 6 the
    // discontinuity goes into slot 7, from slot -1 into slot 0.
    RecordNewDestination(ident, index, airport, revisedSlot, route->InsertDiscontinuity(revisedSlot + 1, true));
    return true;
}
