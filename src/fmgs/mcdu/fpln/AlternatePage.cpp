/*
 * Runs the page on which an alternate airport is looked up, measured from the destination, chosen
 * and put into the flight plan. Update redraws the page each frame, inserts a changed alternate by
 * itself and passes line keys to the OTHER ALTN row. The working data are in the shared fmcBlock:
 * alternate records, the fields of the chosen alternate, and alternateState, which is 1 with no
 * alternate, 2 with one inserted and 3 while a selection awaits ERASE or INSERT. Choosing comes
 * before inserting, because the route is built from the chosen fields. Most helpers use fmcBlock
 * unchecked and rely on Update having tested it.
 */
#include "fmgs/mcdu/fpln/AlternatePage.h"

#include "fmgs/route/CRouteManager.h"
#include "foundation/GeoFunctions.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "shm/GenericSimLayout.h"
#include "shm/McduScreenBlock.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <tuple>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 AlternatePage.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 AlternatePage.h $Revision: 1.1 $";

using fmgs::AltnRecord;

// Width of an ident field without a terminator. Text buffers are declared one longer, so that a
// full five-character ident still ends in a zero.
constexpr int kIdentSize = 5;
// Pages that the RETURN key may lead back to. Coming from some other page leaves the earlier
// return page in force.
const int kReturnPages[] = {McduPageId::kInitA, McduPageId::kDestinationLatRev, McduPageId::kSecInitA,
                            McduPageId::kSecDestinationLatRev};

// The constructor copies sizeof lskKind bytes out of this table, so its shape must stay that of
// lskKind.
const std::int32_t kEntryKinds[6][2] = {
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone},
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone},
};

const char kBlankLines[12][kMcduTextSize] = {
    "                        ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
};

// An ident field of five characters, terminated or not.
void IdentText(char (&out)[kIdentSize + 1], const char* field)
{
    // Clearing the whole buffer first supplies the terminator; the bounded length keeps the read
    // inside a field that has none.
    std::memset(out, 0, sizeof out);
    std::memcpy(out, field, strnlen(field, kIdentSize));
}

// Fills the field with zeros after a short ident and drops characters beyond the fifth. A
// five-character ident leaves no terminator, so such a field is read back through IdentText.
void SetIdent(char* field, const char* text)
{
    std::memset(field, 0, kIdentSize);
    std::memcpy(field, text, strnlen(text, kIdentSize));
}

}  // namespace

CAlternatePage::CAlternatePage() : CPlanPage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

CAlternatePage::~CAlternatePage() = default;

// A manager supplied from outside takes precedence over the page's own one, so callers can use the
// result without a null test.
CAirportManager* CAlternatePage::Airports()
{
    return airportManager != nullptr ? airportManager : &ownAirportManager;
}

int CAlternatePage::Update(int key, const char* scratchpadText, int id, int previousId)
{
    if (fmcBlock == nullptr)
        return id;
    RoutePageInterface& f = *fmcBlock;
    // The page is remembered only in the frame where previousId names one of the return pages;
    // returnPage holds it for later frames.
    for (int page : kReturnPages)
        if (previousId == page)
            returnPage = page;
    // alternateText0 serves as a flag in the shared block: zero means the alternate data have not
    // been set up yet, so this runs once until something zeroes it again.
    if (f.alternateText0 == 0) {
        ReInitialiset();
        f.alternateText0 = 1;
    }
    // All five bytes are compared, padding included. RefreshAlternate copies one ident over the
    // other, which ends the difference, and clearing autoInsertDone lets the new alternate be
    // inserted once.
    if (std::memcmp(f.altnIdent, f.alternateRestoredIdent, kIdentSize) != 0) {
        RefreshAlternate();
        autoInsertDone = 0;
    }

    char dest[kIdentSize + 1];
    char altn[kIdentSize + 1];
    IdentText(dest, f.alternateIdent);
    IdentText(altn, f.altnIdent);
    McduTitleRecord title{};
    SafeFormat(title.text, sizeof title.text, "%s/%s", dest, altn);
    title.colour = kMcduEntry | kMcduAttrLargeFont;
    SendText(title);
    SendTwelveLines(kBlankLines, kMcduTitlePrompt);
    SetScratchPad(scratchpadText);

    // Left keys are numbered row + 1 and right keys row + 7, so key 6 is the <RETURN prompt in row
    // 5. The key also reaches DoOtherAltnKey below, which ignores it because its row is 2 or 3.
    const int next = key == 6 ? returnPage : id;
    if (key == 0) {
        SendText(MakeMcduText("NONE", 0, 0, kMcduComputedData));
        SendText(MakeMcduText("<RETURN", 5, 0, kMcduTitlePrompt));
        // Done before ShowOtherAltn, so that an alternate inserted now is already drawn in this
        // frame.
        if (autoInsertDone == 0)
            AutoInsertAlternate();
        ShowOtherAltn();
    } else {
        DoOtherAltnKey(key);
    }
    keyReleased = key == 0 ? 1 : 0;
    return next;
}

// Puts the page in the state without an alternate. If no destination can be read, the ident
// already in alternateIdent stays, whereas RefreshAlternate blanks it.
void CAlternatePage::ReInitialiset()
{
    if (fmcBlock == nullptr)
        return;
    RoutePageInterface& f = *fmcBlock;
    f.alternateState = 1;
    returnShown = 1;
    noAltnSelectable = 0;
    otherAltnEntered = 0;
    destination = waypoint{};
    if (routeManager != nullptr && routeManager->GetDestinationData(destination))
        SetIdent(f.alternateIdent, destination.ident);
    else
        LogText("CAlternatePage::ReInitialiset->No Destination available ");
}

void CAlternatePage::RefreshAlternate()
{
    RoutePageInterface& f = *fmcBlock;
    // GetTrack and GetDistance measure from this copy, so it has to be renewed before a new
    // alternate is entered.
    destination = waypoint{};
    if (routeManager != nullptr && routeManager->GetDestinationData(destination))
        SetIdent(f.alternateIdent, destination.ident);
    else
        std::memset(f.alternateIdent, 0, sizeof f.alternateIdent);
    std::memcpy(f.alternateRestoredIdent, f.altnIdent, kIdentSize);
}

void CAlternatePage::AutoInsertAlternate()
{
    RoutePageInterface& f = *fmcBlock;
    // Set before the lookup, so that an ident which names no airport is tried once and not again
    // every frame.
    autoInsertDone = 1;
    // Only an alternate that names an airport is inserted; anything else
    // leaves the plan and the scratchpad alone.
    char ident[kIdentSize + 1];
    IdentText(ident, f.alternateRestoredIdent);
    AirportRecord airport{};
    const int index = std::strlen(ident) == 4 ? Airports()->FindContaining(ident) : 0;
    if (index <= 0 || !Airports()->GetAirport(index, &airport))
        return;
    // The key is worked out from the current row because OtherAltnEntry rejects a key that does
    // not belong to it.
    OtherAltnEntry(OtherAltnRow() + 1, ident);
    if (f.alternateRecords[kOtherAltn].airportIndex <= 0)
        return;
    // ChooseEntry must come first: PerformInsert has the route built from the chosen fields, not
    // from the record.
    ChooseEntry(kOtherAltn);
    PerformInsert();
}

// The chosen record: the one the route manager builds the ALTERNATE waypoint from.
void CAlternatePage::ChooseEntry(int n)
{
    RoutePageInterface& f = *fmcBlock;
    const AltnRecord& entry = f.alternateRecords[n];
    // The index n is not checked here; callers pass kOtherAltn or an index they have already
    // tested.
    std::memset(f.alternateWaypointIdent, 0, sizeof f.alternateWaypointIdent);
    std::memcpy(f.alternateWaypointIdent, entry.ident, strnlen(entry.ident, kIdentSize));
    f.alternateReferenceIndex = entry.airportIndex;
    f.alternateLatitude = entry.latitude;
    f.alternateLongitude = entry.longitude;
    f.alternateElevation = entry.elevation;
    f.chosenAltnRecord = static_cast<std::int16_t>(n);
}

// The OTHER ALTN row: an airport on its left key, a distance on its right
// key. An entry taken leaves the scratchpad empty.
void CAlternatePage::DoOtherAltnKey(int key)
{
    const AltnRecord& other = fmcBlock->alternateRecords[kOtherAltn];
    // The entry methods return nothing, so a change in one of these three values is the sign that
    // an entry was taken. The reference above sees the record as it is after the call.
    const auto before = std::make_tuple(other.airportIndex, other.distance, other.extraFuel);
    // With the row at 2, key 3 takes the airport and key 9 the distance; with the row at 3 they
    // are keys 4 and 10.
    const int row = OtherAltnRow();
    if (key == row + 1)
        OtherAltnEntry(key, scratchpad.text);
    else if (key == row + 7)
        CheckOtherAltnDist(key, scratchpad.text);
    else
        return;
    if (std::make_tuple(other.airportIndex, other.distance, other.extraFuel) != before)
        ClearScratchPadOfSide();
}

// Two to five alternates push the row down to 3; other counts, or no shared block, give row 2.
// Drawing and key tests both use this method, so they stay in step.
int CAlternatePage::OtherAltnRow() const
{
    const int count = fmcBlock != nullptr ? fmcBlock->alternateCount : 0;
    return count >= 2 && count <= 5 ? 3 : 2;
}

int CAlternatePage::NoAltnRow() const
{
    return OtherAltnRow() + 1;
}

// Takes a four-letter airport ident into the OTHER ALTN record and computes its track, distance
// and fuel. An empty scratchpad instead selects the airport already in the record; text of another
// length is ignored without a message.
void CAlternatePage::OtherAltnEntry(int key, const char* text)
{
    if (key != OtherAltnRow() + 1 || text == nullptr)
        return;
    RoutePageInterface& f = *fmcBlock;
    const std::size_t length = strnlen(text, kMcduTextSize);
    if (length == 0) {
        SetTmpSelected(kOtherAltn);
        return;
    }
    if (length != 4)
        return;
    char ident[kIdentSize + 1] = {};
    std::memcpy(ident, text, 4);
    const int index = Airports()->FindContaining(ident);
    if (index <= 0) {
        NotInDataBase(ident);
        return;
    }
    AirportRecord airport{};
    if (!Airports()->GetAirport(index, &airport)) {
        ShowMessage("DATA BASE ERROR");
        return;
    }
    AltnRecord& entry = f.alternateRecords[kOtherAltn];
    // The record is cleared only after both lookups succeed, so a failed entry leaves the previous
    // airport in place.
    entry = AltnRecord{};
    entry.airportIndex = index;
    std::memcpy(entry.ident, airport.ident, strnlen(airport.ident, kIdentSize));
    entry.latitude = airport.latitude;
    entry.longitude = airport.longitude;
    entry.elevation = airport.elevation;
    entry.selectable = 1;
    // The index and position must be in the record by now, and GetExtra comes last because it
    // multiplies the distance just stored.
    GetTrack(kOtherAltn);
    GetDistance(kOtherAltn);
    GetExtra(kOtherAltn);
    otherAltnEntered = 1;
}

// Shared check for the computing methods: the index must be within the records and the record must
// name an airport that can be read. The caller's name only goes into the log line.
bool CAlternatePage::ReadEntryAirport(int n, const char* caller, AirportRecord& airport)
{
    if (n < 0 || n >= kEntries) {
        Log("CAlternatePage::%s->BadIndex %d", caller, n);
        return false;
    }
    const int index = fmcBlock->alternateRecords[n].airportIndex;
    if (index <= 0 || !Airports()->GetAirport(index, &airport)) {
        Log("CAlternatePage::%s->Cant Find Airport for index %d", caller, index);
        return false;
    }
    return true;
}

void CAlternatePage::GetTrack(int n)
{
    AirportRecord airport{};
    if (!ReadEntryAirport(n, "GetTrack", airport))
        return;
    // GeoPosition is filled with longitude first, then latitude.
    const GeoPosition from{destination.longitude, destination.latitude};
    const GeoPosition to{airport.longitude, airport.latitude};
    const double track = Normalise360(DepartureCourse(&from, &to) * kRadToDeg);
    // The fraction is cut off, not rounded: 359.9 is stored as 359. A result that is not finite
    // becomes 0, since converting it to an integer is undefined in C++.
    fmcBlock->alternateRecords[n].track = static_cast<std::int16_t>(std::isfinite(track) ? track : 0.0);
}

void CAlternatePage::GetDistance(int n)
{
    AirportRecord airport{};
    if (!ReadEntryAirport(n, "GetDistance", airport))
        return;
    const GeoPosition from{destination.longitude, destination.latitude};
    const GeoPosition to{airport.longitude, airport.latitude};
    const double nm = GreatCircleDistanceMetres(&to, &from) * kMetresToNm;
    // Half the earth is below 10800 NM: the short always holds it.
    fmcBlock->alternateRecords[n].distance = static_cast<std::int16_t>(std::isfinite(nm) ? nm : 0.0);
}

void CAlternatePage::GetExtra(int n)
{
    if (n < 0 || n >= kEntries) {
        Log("CAlternatePage::GetExtra->BadIndex %d", n);
        return;
    }
    AltnRecord& entry = fmcBlock->alternateRecords[n];
    // Fuel follows from the distance alone, so this has to run again whenever the distance
    // changes, computed or typed.
    entry.extraFuel = entry.distance * kExtraFuelPerNm;
}

// Replaces the computed distance with the pilot's and recomputes the fuel; the track stays. It
// needs an airport in the record, and entering an airport again overwrites the typed distance.
void CAlternatePage::CheckOtherAltnDist(int key, const char* text)
{
    RoutePageInterface& f = *fmcBlock;
    if (f.alternateRecords[kOtherAltn].airportIndex <= 0 || key != OtherAltnRow() + 7 || text == nullptr)
        return;
    // A single character is refused, so "5" is not accepted as a distance.
    if (strnlen(text, kMcduTextSize) <= 1) {
        Log("CAlternatePage::CheckOtherAltnDist->Too small a distance %s", text);
        return;
    }
    int distance = 0;
    // The distance field is a short: a longer one is not understood either.
    if (!ReadInteger(text, distance) || distance < 0 || distance > std::numeric_limits<std::int16_t>::max()) {
        Log("CAlternatePage::CheckOtherAltnDist->Did not understand Pilot entry of %s", text);
        return;
    }
    f.alternateRecords[kOtherAltn].distance = static_cast<std::int16_t>(distance);
    GetExtra(kOtherAltn);
}

// The record in use loses its mark and the others gain one; ShowEntryLine draws the arrow from it.
void CAlternatePage::SetSelectableMarks(int n)
{
    for (int i = 0; i < kEntries; ++i)
        fmcBlock->alternateRecords[i].selectable = i != n ? 1 : 0;
}

// Makes record n the tentative choice, state 3, after saving the present choice for PerformErrase.
// The saving must precede ChooseEntry, which overwrites the chosen fields and chosenAltnRecord.
void CAlternatePage::SetTmpSelected(int n)
{
    if (n < 0 || n >= kEntries) {
        Log("CAlternatePage::SetTmpSelected->BadIndex %d", n);
        return;
    }
    RoutePageInterface& f = *fmcBlock;
    if (f.alternateRecords[n].airportIndex <= 0) {
        Log("CAlternatePage::SetTmpSelected->No Altnt Airport for this Index %d", n);
        return;
    }
    f.alternateSelection = f.alternateIndexRestored;
    // The chosen record is kept as it stood, to be restored by ERASE.
    const int chosen = f.chosenAltnRecord;
    if (chosen >= 0 && chosen < kEntries)
        f.savedAltnRecord = f.alternateRecords[chosen];
    // The slot may meanwhile hold a newly typed airport, so ident, index and position are taken
    // from the chosen fields, which still describe the old choice.
    std::memset(f.savedAltnRecord.ident, 0, sizeof f.savedAltnRecord.ident);
    std::memcpy(f.savedAltnRecord.ident, f.alternateWaypointIdent, strnlen(f.alternateWaypointIdent, kIdentSize));
    f.savedAltnRecord.airportIndex = f.alternateReferenceIndex;
    f.savedAltnRecord.latitude = f.alternateLatitude;
    f.savedAltnRecord.longitude = f.alternateLongitude;
    f.savedAltnRecord.elevation = f.alternateElevation;
    savedEntryNumber = f.chosenAltnRecord;
    f.alternateIndexRestored = static_cast<std::int16_t>(n);
    SetIdent(f.alternateRestoredIdent, f.alternateRecords[n].ident);
    SetSelectableMarks(n);
    f.alternateState = 3;
    ChooseEntry(n);
}

void CAlternatePage::PerformErrase()
{
    RoutePageInterface& f = *fmcBlock;
    const int n = savedEntryNumber;
    if (n < 0 || n >= kEntries) {
        Log("CAlternatePage::PerformErrase->BadIndex %d", n);
        return;
    }
    // OtherAltnEntry overwrites this slot, so its saved copy is put back; for another slot the
    // record is left as it is.
    if (n == kOtherAltn)
        f.alternateRecords[kOtherAltn] = f.savedAltnRecord;
    std::memset(f.alternateWaypointIdent, 0, sizeof f.alternateWaypointIdent);
    std::memcpy(f.alternateWaypointIdent, f.savedAltnRecord.ident, strnlen(f.savedAltnRecord.ident, kIdentSize));
    f.alternateReferenceIndex = f.savedAltnRecord.airportIndex;
    f.alternateLatitude = f.savedAltnRecord.latitude;
    f.alternateLongitude = f.savedAltnRecord.longitude;
    f.alternateElevation = f.savedAltnRecord.elevation;
    f.chosenAltnRecord = static_cast<std::int16_t>(n);
    f.alternateIndexRestored = static_cast<std::int16_t>(n);
    SetIdent(f.alternateRestoredIdent, f.alternateRecords[n].ident);
    SetSelectableMarks(n);
    // Going back to a record with an airport gives state 2. An empty one means there was no
    // alternate before, so the ident reads NONE and the state is 1.
    if (f.alternateRecords[n].airportIndex > 0) {
        f.alternateState = 2;
    } else {
        f.alternateRecords[n].selectable = 1;
        SetIdent(f.alternateRestoredIdent, "NONE");
        f.alternateState = 1;
    }
}

void CAlternatePage::PerformInsert()
{
    const std::string stars(74, '+');
    LogText(stars.c_str());
    LogText("CAlternatePage::PerformInsert->Starting Addition of the Selected Alternate");
    LogText(stars.c_str());
    RoutePageInterface& f = *fmcBlock;
    if (route != nullptr) {
        // The old alternate route goes first, then origin, waypoint and end are added in route
        // order; the end needs the slot that adding the waypoint returns.
        route->DeleteAlternateRoute();
        route->InsertAlternateOrigin();
        const int slot = route->AddAlnernateWayPoint();
        route->AddAltnEndOf(slot);
    }
    f.alternateAvailable = 1;
    f.alternateState = 2;
    f.alternateIndexRestored = 0;
    AltnRecord& first = f.alternateRecords[0];
    // Record 0 keeps only the ident and airport index; its other fields return to their defaults.
    first = AltnRecord{};
    std::memcpy(first.ident, f.alternateRestoredIdent, kIdentSize);
    first.airportIndex = f.altnAirportIndex;
}

void CAlternatePage::SelectNoAltn(int key)
{
    // Works only after ShowNoAltn has drawn the line with its arrow, which sets noAltnSelectable.
    // With OTHER ALTN in row 2 this is key 4.
    if (key != NoAltnRow() + 1 || noAltnSelectable == 0)
        return;
    RoutePageInterface& f = *fmcBlock;
    f.alternateState = 1;
    if (route != nullptr)
        route->DeleteAlternateRoute();
    for (AltnRecord& entry : f.alternateRecords)
        entry = AltnRecord{};
}

bool CAlternatePage::LoadAlternateRoute()
{
    RoutePageInterface& f = *fmcBlock;
    // Raised for the length of the load and lowered at the end. There is no early return between,
    // and a new one would leave the flag set.
    SetSideScratchFlag(side, 1);
    // One byte longer than the slot, so the path is terminated even when it fills the slot;
    // without shared memory it stays empty.
    char folder[kGsSettingsSlotSize + 1] = {};
    if (sharedMemory != nullptr)
        std::memcpy(folder, sharedMemory->raw + kGsCompanyRoutesPath, kGsSettingsSlotSize);
    char name[fmgs::kEntryTextSize + 1] = {};
    std::memcpy(name, f.altnRouteEntry.text, strnlen(f.altnRouteEntry.text, fmgs::kEntryTextSize));
    companyRoute.SetDirectory(folder);
    const char* title = PairRouteTitle(name);
    char message[kMcduTextSize];
    bool loaded = false;
    if (title == nullptr || title[0] == 0) {
        SafeFormat(message, sizeof message, "%s NOT FOUND", name);
        ShowMessage(message);
        Log("CAlternatePage::LoadAlternateRoute->%s not found in %s", name, folder);
    } else {
        const std::string path = (std::filesystem::path(folder) / (std::string(title) + ".Flp")).string();
        if (!planFile.ReadFlightPlan(path.c_str(), route)) {
            SafeFormat(message, sizeof message, "%s NOT READ", name);
            ShowMessage(message);
            Log("CAlternatePage::LoadAlternateRoute->could not read %s", path.c_str());
        } else if (route != nullptr) {
            // The file is first read into planFile and only then inserted as the alternate part,
            // after which the waypoints are updated. The result is true only when this was done.
            planFile.InsertAlternateRoute(route);
            route->UpdateAllWayPoints();
            loaded = true;
        }
    }
    SetSideScratchFlag(side, 0);
    return loaded;
}

// Returns the file title of the first listed route whose name matches, or null. The pointer is to
// the member pairRouteTitle, which the next search overwrites.
const char* CAlternatePage::PairRouteTitle(const char* name)
{
    // Route names repeat from one city pair to the next: the alternate route
    // is the one ALTN RTE SEL listed for the destination and OTHER ALTN.
    const RoutePageInterface& f = *fmcBlock;
    char from[kIdentSize + 1];
    char to[kIdentSize + 1];
    // The alternate route starts at the destination, so that ident is the "from" of the pair.
    IdentText(from, f.alternateIdent);
    IdentText(to, f.alternateRecords[kOtherAltn].ident);
    const int count = companyRoute.ListForCityPair(CityPairRequest{from, to, 0, nullptr});
    for (int n = 0; n < count; ++n) {
        char listed[sizeof CompanyRouteEntry::name + 1] = {};
        if (companyRoute.GetEntry(n, listed, pairRouteTitle) && MatchStrings(listed, name))
            return pairRouteTitle;
    }
    return nullptr;
}

void CAlternatePage::ShowTitle()
{
    RoutePageInterface& f = *fmcBlock;
    McduTitleRecord title{};
    SafeStrCopy(title.text, "ALTERNATES", sizeof title.text);
    title.colour = kMcduTitlePrompt | kMcduAttrLargeFont;
    SendText(2, title);
    if (f.fromToEntry.valid != 0) {
        char dest[kIdentSize + 1];
        IdentText(dest, f.alternateIdent);
        SendTitleItem(MakeMcduText("FOR", 0, 13, kMcduTitlePrompt, false));
        SendTitleItem(MakeMcduText(dest, 0, 17, kMcduComputedData));
    }
}

// States 1 and 2 offer RETURN; state 3 replaces it with the erase and insert prompts, as a
// selection is pending.
void CAlternatePage::ShowPrompts()
{
    const int state = fmcBlock->alternateState;
    if (state == 1 || state == 2) {
        SendText(MakeMcduText("<RETURN", 5, 0, kMcduTitlePrompt));
        returnShown = 1;
    } else if (state == 3) {
        ShowEraseInsert();
    }
}

void CAlternatePage::ShowOtherAltn()
{
    const int row = OtherAltnRow();
    SendText(MakeMcduText("OTHER ALTN", row, 8, kMcduTitlePrompt, false, true));
    if (fmcBlock->alternateRecords[kOtherAltn].airportIndex > 0)
        ShowEntryLine(kOtherAltn, row);
    else
        SendText(MakeMcduText("[   ]", row, 0, kMcduEntry));
}

void CAlternatePage::ShowEntryLine(int n, int row)
{
    if (n < 0 || n >= kEntries || row < 0 || row >= kRows)
        return;
    const AltnRecord& entry = fmcBlock->alternateRecords[n];
    char ident[kIdentSize + 1];
    IdentText(ident, entry.ident);
    char text[32];
    // Two spaces stand in for the arrow, so the ident keeps its column whether or not the record
    // is selectable.
    SafeFormat(text, sizeof text, entry.selectable != 0 ? "<-%s" : "  %s", ident);
    SendText(MakeMcduText(text, row, 0, kMcduComputedData));
    SafeFormat(text, sizeof text, "%03d%c", static_cast<int>(entry.track), '^');
    SendText(MakeMcduText(text, row, 8, kMcduComputedData));
    // Thousands of the display's weight unit, as every other weight.
    const bool pounds = sharedMemory != nullptr && sharedMemory->raw[kGsUnitsOption] == 0;
    const double factor = pounds ? kPoundsPerKilogram : 1.0;
    const double shown = std::isfinite(entry.extraFuel) ? entry.extraFuel / 1000.0 * factor : 0.0;
    SafeFormat(text, sizeof text, "%4.1f", shown);
    SendText(MakeMcduText(text, row, 12, kMcduComputedData));
    SafeFormat(text, sizeof text, "%03d", static_cast<int>(entry.distance));
    // The digits end where the unit starts, the unit at the right edge: any
    // short distance keeps both on the line.
    constexpr int kNmColumn = 22;
    // A distance of 87 becomes "087" and starts in column 19; 12345 starts in column 17.
    const int column = kNmColumn - static_cast<int>(std::strlen(text));
    SendText(MakeMcduText(text, row, column, kMcduComputedData));
    SendText(MakeMcduText("NM", row, kNmColumn, kMcduComputedData, false));
}

// Drawing this line also updates state: in state 1 it writes NONE as the ident, marks no alternate
// available and disables the key; otherwise it enables the key for SelectNoAltn.
void CAlternatePage::ShowNoAltn()
{
    RoutePageInterface& f = *fmcBlock;
    const int row = NoAltnRow();
    if (f.alternateState == 1) {
        SetIdent(f.alternateRestoredIdent, "NONE");
        SendText(MakeMcduText(" NO ALTN", row, 0, kMcduComputedData));
        noAltnSelectable = 0;
        f.alternateAvailable = 0;
    } else {
        SendText(MakeMcduText("<-NO ALTN", row, 0, kMcduComputedData));
        noAltnSelectable = 1;
    }
}

void CAlternatePage::ShowActiveAltn()
{
    RoutePageInterface& f = *fmcBlock;
    char ident[kIdentSize + 1];
    IdentText(ident, f.alternateRestoredIdent);
    // The temporary colour marks a selection that has not been inserted yet.
    SendText(MakeMcduText(ident, 0, 0, f.alternateState == 3 ? kMcduTemporary : kMcduComputedData));
}
