/*
 * Keeps the climb, cruise, descent and history winds of a plan and runs the pages that show and
 * edit them. A typed wind goes from ParseWindEntry through InsertWind into a set held in the plan
 * record, and FormatWindLine draws it from there on the next pass. Each set has a separate count
 * that the drawing relies on, so code that changes a set must also bring its count up to date. The
 * derived pages draw first, then handle edits, and finish with TakeKeyLinks, which updates the key
 * latch. A cruise wind is also spread over the waypoints up to the top of descent.
 */
#include "fmgs/mcdu/pages/Wind.h"

#include "fmgs/perf/CPerformanceManager.h"
#include "fmgs/route/CRouteManager.h"
#include "fmgs/route/CWayPoint.h"
#include "foundation/GeoFunctions.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

#include <cstdlib>
#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 Wind.cpp $Revision: 1.9 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 Wind.h $Revision: 1.4 $";

constexpr int kPhasePreflight = 1;
constexpr int kPhaseTakeOff = 2;
constexpr int kPhaseCruise = 4;
constexpr int kPhaseDone = 8;

constexpr int kEntryCopyChars = 24;
constexpr int kMinimumEntryLength = 8;
constexpr int kWindTokens = 3;
constexpr double kMaxWindSpeed = 200.0;  // kt
constexpr double kMaxDirection = 360.0;  // deg
// Upper limit of ReadSpeed only; typed DIR/SPD/ALT entries are held to kMaxWindSpeed instead.
constexpr double kMaxReadSpeed = 700.0;
// Where an empty record sorts: above any altitude a wind can have.
constexpr double kEmptyRecordAltitude = 100000.0;  // m
// A waypoint's own wind goes into the cruise set only when it blows.
constexpr double kMinWaypointWind = 2.0;  // m/s

constexpr const char* kEntryOutOfRange = "ENTRY OUT OF RANGE";
constexpr const char* kOutOfRange = "OUT OF RANGE";
constexpr const char* kFormatError = "FORMAT ERROR";
constexpr const char* kWindFormat = "Wind Entry expected to be NNN/NNN/FLNNN or NNN/NNN/NNNNN";
constexpr const char* kWindFormatDirSpdAlt =
    "Wind Entry expected to be NNN/NNN/FLNNN or NNN/NNN/NNNNN, that is DIR/SPD/ALT";
constexpr const char* kWindSpeedRange =
    "Wind Entry expected to be NNN/NNN/FLNNN or NNN/NNN/NNNNN, (0<Spd<200 knts)";
constexpr const char* kWindSetFull = "Wind list is full: five winds at most, clear one first";
constexpr const char* kSatFirstEntry = "First entry must be nn/FLnnn eg -45/FL350";
constexpr const char* kSatLaterEntry = "First entry must be nn/FLnnn eg -45/FL350, thereafter /FL340 etc";
constexpr const char* kEmptyBrackets = "[ ] /[ ]/[ ]";
constexpr const char* kEmptyRecordText = "  ";

constexpr int kSatMinimum = -99;  // deg C
constexpr int kSatMaximum = 0;
// Sizes include the terminator, so "-100" still fits whole and can be refused as out of range.
constexpr int kSatPartSize = 5;   // 4 characters
constexpr int kSatAltPartSize = 10;  // 9 characters
constexpr int kSatAltTextChars = 6;
// The title ident starts here and must end on the line.
constexpr int kTitleIdentColumn = 16;
constexpr int kTitleIdentChars = 9;

// Label lines (even) and data lines (odd) of each page, 24 characters.
constexpr char kBlankLines[12][kMcduTextSize] = {
    "                        ", "                        ",
    "                        ", "                        ",
    "                        ", "                        ",
    "                        ", "                        ",
    "                        ", "                        ",
    "                        ", "                        ",
};
constexpr char kClimbLines[12][kMcduTextSize] = {
    " TRU  WIND/ALT          ", "                        ",
    "                    WIND", "                 REQUEST",
    "                        ", "                        ",
    "                        ", "                        ",
    "                    NEXT", "                  PHASE>",
    "                        ", "                        ",
};
constexpr char kDescentLines[12][kMcduTextSize] = {
    " TRU  WIND/ALT          ", "                        ",
    "                    WIND", "                 REQUEST",
    "                        ", "                        ",
    "                    PREV", "                  PHASE>",
    "                        ", "                        ",
    "                        ", "                        ",
};
constexpr char kCruiseLines[12][kMcduTextSize] = {
    " T.WIND/ALT             ", "                        ",
    "                    WIND", "                 REQUEST",
    "                        ", "                        ",
    "                    PREV", "                  PHASE>",
    " SAT / ALT          NEXT", "                  PHASE>",
    "                        ", "<RETURN                 ",
};
constexpr char kHistoryLines[12][kMcduTextSize] = {
    "                        ", "                        ",
    "                        ", "                        ",
    "                        ", "                        ",
    "                        ", "                        ",
    "                        ", "                        ",
    "                        ", "<CLIMB WIND      INSERT*",
};

// Entry kinds, rows 1..6, left then right.
constexpr std::int32_t kWindKinds[6][2] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 8}};
constexpr std::int32_t kClimbKinds[6][2] = {{0, 7}, {0, 0}, {0, 0}, {0, 0}, {0, 7}, {0, 8}};
constexpr std::int32_t kDescentKinds[6][2] = {{0, 7}, {0, 0}, {0, 0}, {0, 7}, {0, 0}, {0, 8}};
constexpr std::int32_t kCruiseKinds[6][2] = {{0, 0}, {0, 0}, {0, 0}, {0, 7}, {0, 7}, {8, 0}};
constexpr std::int32_t kHistoryKinds[6][2] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {8, 8}};

// Keys count 1 to 6 down the left side and 7 to 12 down the right, with 0 for no key; 4R is
// therefore 6 + 4 = 10.
constexpr int kKey1R = 7;
constexpr int kKey4R = 10;
constexpr int kKey5R = 11;
constexpr int kKey6L = 6;
constexpr int kKey6R = 12;

fmgs::WindEntry EmptyRecord()
{
    // Value initialisation clears entered, which is what makes the record empty. Only two blanks
    // are copied, and the rest of the text stays zero.
    fmgs::WindEntry record{};
    std::memcpy(record.text, kEmptyRecordText, 2);
    return record;
}

bool Holds(const fmgs::WindEntry& record)
{
    return record.entered != 0;
}

// The record's altitude text, which may fill all its characters.
void RecordText(char (&out)[CWindPage::kTextSize + 1], const fmgs::WindEntry& record)
{
    // The stored text need not end in a terminator, so it must pass through here before it is used
    // as a C string.
    std::memcpy(out, record.text, CWindPage::kTextSize);
    out[CWindPage::kTextSize] = '\0';
}

// The default history winds: 230/20 at FL050, 235/28 at FL150, 235/33 at FL250.
fmgs::WindEntry DefaultHistoryWind(double direction, double speed, double altitude, const char* text)
{
    // The direction is stored as given, without the reciprocal that InsertWind applies, so callers
    // pass 50 for a wind shown as 230.
    fmgs::WindEntry record{};
    record.direction = direction;
    record.speed = speed;
    record.altitude = altitude;
    SafeStrCopy(record.text, text, CWindPage::kTextSize);
    record.entered = 1;
    // InsertWind sets this flag to 1; these winds keep 0, so FormatWindLine draws them in the
    // other font until they are replaced.
    record.predicted = 0;
    return record;
}

}  // namespace

// ---- CWindPage ----

CWindPage::CWindPage() : CMcduBasePage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kWindKinds, sizeof lskKind);
}

void CWindPage::SetPlanManagers(CRouteManager* routeManagerOfPlan, CPerformanceManager* perfManagerOfPlan)
{
    route = routeManagerOfPlan;
    perf = perfManagerOfPlan;
}

fmgs::WindSet* CWindPage::WindSetOf(int set) const
{
    // The plan record may be absent, and callers take null as the sign to do nothing.
    if (fmcBlock == nullptr)
        return nullptr;
    switch (set) {
    case kClimbSet:
    case kCruiseSet:
    // The three flight sets share windTable and are indexed by their set number, so kClimbSet,
    // kCruiseSet and kDescentSet must stay 0, 1 and 2. The history set lives in a field of its
    // own.
    case kDescentSet: return &fmcBlock->windTable[set];
    case kHistorySet: return &fmcBlock->historyWinds;
    default: return nullptr;
    }
}

std::int32_t* CWindPage::WindCountOf(int set) const
{
    if (fmcBlock == nullptr)
        return nullptr;
    // Must accept the same set numbers as WindSetOf, because callers use the two results as a
    // pair.
    switch (set) {
    case kClimbSet: return &fmcBlock->climbWindSetting;
    case kCruiseSet: return &fmcBlock->cruiseWindSetting;
    case kDescentSet: return &fmcBlock->descentWindSetting;
    case kHistorySet: return &fmcBlock->historyWindCount;
    default: return nullptr;
    }
}

int CWindPage::CountWinds(const fmgs::WindSet& set)
{
    // Looks at all the records rather than stopping at the first empty one, so a gap in the set
    // does not change the result.
    int count = 0;
    for (const fmgs::WindEntry& record : set.entries)
        if (Holds(record))
            ++count;
    return count;
}

int CWindPage::Phase() const
{
    // Without a plan record the phase reads 0, which neither the climb nor the descent page treats
    // as locked.
    return fmcBlock != nullptr ? fmcBlock->fmsInputs.phaseOfFlight : 0;
}

void CWindPage::DisableLink(int key)
{
    // A key outside the table is ignored rather than written past nextPageEnabled.
    if (key >= 0 && key < kKeys)
        nextPageEnabled[key] = 0;
}

void CWindPage::EnableLink(int key)
{
    if (key >= 0 && key < kKeys)
        nextPageEnabled[key] = 1;
}

void CWindPage::ShowTitleAndLines(const char* title, const char (&lines)[12][kMcduTextSize])
{
    // Pages call this before ShowPageData, which adds its variable texts to the fixed lines.
    McduTitleRecord record{};
    SafeStrCopy(record.text, title, sizeof record.text);
    record.colour = kMcduTitlePrompt;
    SendText(record);
    SendTwelveLines(lines, kMcduTitlePrompt);
}

int CWindPage::TakeKeyLinks(int key, const char* scratchpadText, int pageId)
{
    // The copy outlives the call because SplitEntry reads it later; a null scratchpad becomes an
    // empty one.
    SafeStrCopy(lastScratchpad, scratchpadText != nullptr ? scratchpadText : "", sizeof lastScratchpad);
    SetScratchPad(lastScratchpad);
    int next = pageId;
    // A key-0 frame always reaches the key handler, which frees its latch there.
    if (keyReleased != 0 || key == 0)
        next = ProcessKeyEvent(key, lskTarget, nextPageId, pageId);
    // The latch makes a held key act once. With key 11 down for three frames, the first is
    // processed and clears the latch, the next two are skipped, and a frame with key 0 sets it
    // again.
    keyReleased = key == 0 ? 1 : 0;
    return next;
}

int CWindPage::Update(int key, const char* scratchpadText, int pageId)
{
    if (fmcBlock == nullptr)
        return pageId;
    ShowTitleAndLines("HISTORY WIND", kBlankLines);
    SafeStrCopy(lastScratchpad, scratchpadText != nullptr ? scratchpadText : "", sizeof lastScratchpad);
    SetScratchPad(lastScratchpad);
    int next = pageId;
    if (keyReleased != 0 || key == 0) {
        // This page has no target table, so the kind returned for the key is tested here and 6R
        // alone leads away from the page.
        const int kind = HandleLineSelectKey(key, nullptr);
        if (kind == kEntryReturnLink && key == kKey6R)
            next = McduPageId::kBack;
    }
    keyReleased = key == 0 ? 1 : 0;
    return next;
}

void CWindPage::RefuseEntry(const char* reason)
{
    // The caller's detailed reason goes out as an FMC message, while the message added here is the
    // same short text for each refusal.
    SendFmcMessage(reason);
    AddMessage(kEntryOutOfRange, 0);
}

// Checks run from cheap to specific: length, characters, number of parts, direction, speed,
// altitude. The set is touched only after all have passed. "230/20/FL150" becomes direction 230,
// speed 20 kt and altitude text "/FL150".
void CWindPage::ParseWindEntry(int set, int key, const char* text)
{
    // CLR belongs to DeleteWindLine, which the pages call with the same key and text just before
    // this; without this test it would be refused as a malformed wind.
    if (text == nullptr || text[0] == '\0' || MatchStrings(text, "CLR"))
        return;
    // The cruise page uses 5L for its SAT entry, so key 5 must not be read as a wind there.
    if (!((key >= 1 && key <= 4) || (key == 5 && set != kCruiseSet)))
        return;
    if (WindSetOf(set) == nullptr)
        return;

    char entry[kEntryCopyChars + 1] = {};
    SafeStrCopy(entry, text, sizeof entry);
    char reason[512];

    if (static_cast<int>(std::strlen(entry)) < kMinimumEntryLength) {
        RefuseEntry(kWindFormat);
        return;
    }
    // strspn gives the index of the first character outside the list. If all are allowed, that is
    // the terminator and the test passes.
    if (entry[std::strspn(entry, "/FL0123456789")] != '\0') {
        RefuseEntry(kWindFormatDirSpdAlt);
        return;
    }
    char split[kEntryCopyChars + 1];
    // The tokeniser gets its own copy, so the messages below can still quote the whole entry.
    SafeStrCopy(split, entry, sizeof split);
    // Tokenise fills one slot past its limit: a fourth part is seen, not
    // written past the array.
    char* tokens[kWindTokens + 2] = {};
    if (Tokenise(split, "/", tokens, kWindTokens + 1) != kWindTokens) {
        RefuseEntry(kWindFormatDirSpdAlt);
        return;
    }
    // Direction and speed are digits only: "FL" is no number, not a zero.
    const double direction = IsAllDigits(tokens[0]) ? std::strtod(tokens[0], nullptr) : -1.0;
    if (direction > kMaxDirection || direction < 0.0) {
        SafeFormat(reason, sizeof reason, "scratch pad entry was  %s %s", entry, kWindFormatDirSpdAlt);
        RefuseEntry(reason);
        return;
    }
    // Works as for the direction: -1 stands for no number, and 0 and 200 themselves are accepted.
    const double knots = IsAllDigits(tokens[1]) ? std::strtod(tokens[1], nullptr) : -1.0;
    if (knots > kMaxWindSpeed || knots < 0.0) {
        SafeFormat(reason, sizeof reason, "scratch pad entry was  %s %s", entry, kWindSpeedRange);
        RefuseEntry(reason);
        return;
    }
    ScratchpadEntry altitudeText{};
    // The altitude part lost its slash in the split and gets it back here, the form in which
    // GetAltitudeEntry is given it: "FL150" becomes "/FL150".
    SafeFormat(altitudeText.text, sizeof altitudeText.text, "/%s", tokens[2]);
    altitudeText.hasText = 1;
    McduConstraintEntry altitude{&altitudeText, 0.0, 0, 0};
    if (!GetAltitudeEntry(altitude)) {
        SafeFormat(reason, sizeof reason, "scratch pad entry was  %s %s", entry, kWindFormatDirSpdAlt);
        RefuseEntry(reason);
        return;
    }
    // Typed knots become m/s here, the unit of the records: 20 kt is stored as about 10.29.
    if (!InsertWind(set, direction, knots * kMetresPerSecondPerKnot, altitude.altitude))
        RefuseEntry(kWindSetFull);
}

// Finds the place by altitude, shifts the higher winds down one record and writes the new wind
// there. With winds at 1524, 4572 and 7620 m, a wind at 6096 m gets position 2, and the one at
// 7620 m moves to position 3.
bool CWindPage::InsertWind(int set, double direction, double speed, double altitude)
{
    fmgs::WindSet* winds = WindSetOf(set);
    std::int32_t* count = WindCountOf(set);
    if (winds == nullptr || count == nullptr)
        return false;
    fmgs::WindEntry* records = winds->entries;
    // A sixth wind has no place: the set keeps its five.
    if (CountWinds(*winds) >= kWindsPerSet)
        return false;

    int position = 0;
    // The comparison is strict, so a wind at an altitude already present is placed before the
    // older one and does not replace it. An empty record compares as 100000 m, which stops the
    // search there.
    while (position < kWindsPerSet &&
           (Holds(records[position]) ? records[position].altitude : kEmptyRecordAltitude) < altitude)
        ++position;
    if (position >= kWindsPerSet)
        return false;
    // Move the winds from the position down to the first empty record.
    int empty = position;
    while (empty < kWindsPerSet && Holds(records[empty]))
        ++empty;
    if (empty >= kWindsPerSet)
        return false;
    // Runs from the bottom up so that each record is copied before it is overwritten.
    for (int i = empty; i > position; --i)
        records[i] = records[i - 1];

    fmgs::WindEntry& record = records[position];
    record = fmgs::WindEntry{};
    // The stored direction is the opposite of the typed one, and FormatWindLine turns it back: 230
    // is kept as 50 and shown as 230.
    record.direction = ReciprocalBearing(direction);
    record.speed = speed;
    record.altitude = altitude;
    // The buffer has one more character than the record and starts as zeros, so the fixed-size
    // copy below reads only set bytes.
    char text[kTextSize + 1] = {};
    FormatAltitudeOrFl(text, sizeof text, altitude);
    std::memcpy(record.text, text, kTextSize);
    record.entered = 1;
    record.predicted = 1;

    *count = CountWinds(*winds);
    // Counts successful insertions only; refused entries return before this point, and deleting a
    // wind does not lower it.
    ++fmcBlock->windEntryCounter;
    // Spreading needs a route and the waypoint that the cruise page noted in this same pass.
    // Without them the wind still stands in its set.
    if (set == kCruiseSet && route != nullptr && waypointUniqueId >= 0) {
        // A waypoint that left the plan takes no wind.
        const int slot = route->FindSlotOfUniqueId(waypointUniqueId);
        if (slot >= 0)
            PropagateCruiseWind(slot);
    }
    return true;
}

// Removes a wind by closing the gap, which keeps the altitude order. CLR on 2L of the winds A, B,
// C leaves A, C and an empty record.
void CWindPage::DeleteWindLine(int set, int key, const char* text)
{
    fmgs::WindSet* winds = WindSetOf(set);
    std::int32_t* count = WindCountOf(set);
    if (winds == nullptr || count == nullptr || (side != 0 && side != 1))
        return;
    // The text CLR alone is not enough: the clear flag of the current side must be set too. Keys 0
    // and 6 do not stand for a wind line.
    if (fmcBlock->ClearSet[side] == 0 || key == 0 || key == 6 || text == nullptr || !MatchStrings(text, "CLR"))
        return;
    if (key >= 1 && key <= 4) {
        // The winds below move up a line; the fifth one stays in the set.
        for (int i = key - 1; i < kWindsPerSet - 1; ++i)
            winds->entries[i] = winds->entries[i + 1];
        // The shift leaves the last record doubled, so it must be emptied or the same wind would
        // stand twice in a full set.
        winds->entries[kWindsPerSet - 1] = EmptyRecord();
    }
    *count = CountWinds(*winds);
}

void CWindPage::ClearWindSet(int set)
{
    fmgs::WindSet* winds = WindSetOf(set);
    std::int32_t* count = WindCountOf(set);
    if (winds == nullptr || count == nullptr)
        return;
    // All records are emptied together with the count; a count left behind would make
    // FormatWindLine draw rows of empty brackets.
    for (fmgs::WindEntry& record : winds->entries)
        record = EmptyRecord();
    *count = 0;
}

void CWindPage::FormatWindLine(int line, int set, std::uint8_t colour)
{
    const fmgs::WindSet* winds = WindSetOf(set);
    const std::int32_t* count = WindCountOf(set);
    // A full set shows its five winds and no empty line below them.
    if (winds == nullptr || count == nullptr || line < 0 || line >= kWindsPerSet || *count < line)
        return;
    const fmgs::WindEntry& record = winds->entries[line];
    if (!Holds(record)) {
        SendText(MakeMcduText(kEmptyBrackets, line, 0, kMcduEntry, true));
        return;
    }
    char altitudeText[kTextSize + 1];
    RecordText(altitudeText, record);
    char text[kMcduTextSize];
    // Undoes the storage form: direction 50 at 10.29 m/s with text FL150 is shown as
    // 230^/020/FL150.
    SafeFormat(text, sizeof text, "%03d%c/%03d/%s", SaturateToInt(ReciprocalBearing(record.direction)), '^',
               TruncateShown(record.speed * kKnotsPerMetrePerSecond), altitudeText);
    SendText(MakeMcduText(text, line, 0, colour, record.predicted != 0));
}

// Has the performance manager work out the wind at the starting waypoint, then gives that one wind
// to the cruise waypoints from there up to, but not including, the top of descent.
void CWindPage::PropagateCruiseWind(int slot)
{
    if (route == nullptr || perf == nullptr)
        return;
    waypoint topOfDescent{};
    // Without a top of descent there is no end to the stretch, so no waypoint is changed.
    if (!route->GetTopOfDescentData(topOfDescent))
        return;
    CWayPoint* first = route->GetWayPoint(slot);
    if (first == nullptr || first->GetPhase() != POF_CRUISE)
        return;
    // Must come before the two reads below, which take the recalculated wind from the waypoint.
    perf->RecalculateWaypointWind(first);
    const double speed = first->GetWindSpeed();
    const double direction = first->GetWindDir();
    const int end = route->FindSlotOfUniqueId(topOfDescent.uniqueId);
    // If the top of descent lies at or before the starting slot, the loop does not run. Waypoints
    // of other phases within the stretch keep their own wind.
    for (int s = slot; s < end; ++s) {
        CWayPoint* w = route->GetWayPoint(s);
        if (w != nullptr && w->GetPhase() == POF_CRUISE)
            w->SetWind(speed, direction);
    }
}

void CWindPage::FillCruiseWindFromWaypoint(int slot)
{
    fmgs::WindSet* winds = WindSetOf(kCruiseSet);
    std::int32_t* count = WindCountOf(kCruiseSet);
    if (route == nullptr || winds == nullptr || count == nullptr)
        return;
    CWayPoint* w = route->GetWayPoint(slot);
    // Written as a negated comparison, so a wind speed that is not a number is refused as well.
    if (w == nullptr || w->GetPhase() != POF_CRUISE || !(w->GetWindSpeed() > kMinWaypointWind))
        return;
    // Overwrites the first record instead of inserting, so repeated calls do not fill the set with
    // copies.
    fmgs::WindEntry& record = winds->entries[0];
    record = fmgs::WindEntry{};
    // Taken over without a reciprocal, unlike a typed wind, so the waypoint's direction must
    // already be in the stored form.
    record.direction = w->GetWindDir();
    record.speed = w->GetWindSpeed();
    record.altitude = w->GetTgtAlt();
    char text[kTextSize + 1] = {};
    FormatAltitudeOrFl(text, sizeof text, record.altitude);
    std::memcpy(record.text, text, kTextSize);
    record.entered = 1;
    record.predicted = 1;
    *count = CountWinds(*winds);
}

// Works on the text kept by the last Update, not on a live scratchpad. "250/30" gives "250" and
// "30"; "/30" gives an empty first part; in "230/20/FL150" the second part is "20/FL150".
bool CWindPage::SplitEntry(char (&first)[kMcduTextSize], char (&second)[kMcduTextSize]) const
{
    first[0] = '\0';
    second[0] = '\0';
    const char* slash = std::strchr(lastScratchpad, '/');
    if (lastScratchpad[0] == '\0' || slash == nullptr)
        return false;
    const int length = static_cast<int>(slash - lastScratchpad);
    // The part before the slash is always shorter than lastScratchpad, which has the same size as
    // first, so the terminator fits too.
    std::memcpy(first, lastScratchpad, static_cast<std::size_t>(length));
    first[length] = '\0';
    SafeStrCopy(second, slash + 1, kMcduTextSize);
    return true;
}

double CWindPage::ReadDirection(const char* text)
{
    // Empty text must give -1 and not 0, because 0 is a valid direction.
    if (text == nullptr || text[0] == '\0')
        return -1.0;
    const double value = std::strtod(text, nullptr);
    return value >= 0.0 && value <= kMaxDirection ? value : -1.0;
}

double CWindPage::ReadSpeed(const char* text)
{
    if (text == nullptr || text[0] == '\0')
        return -1.0;
    const double value = std::strtod(text, nullptr);
    // The value comes back in the unit it was typed in; no conversion to m/s happens here.
    return value >= 0.0 && value <= kMaxReadSpeed ? value : -1.0;
}

void CWindPage::ShowClimbWind(int line, bool locked)
{
    // The lock changes only the colour here; the refusal of edits is in the page's Update.
    FormatWindLine(line, kClimbSet, locked ? kMcduComputedData : kMcduEntry);
}

void CWindPage::ShowCruiseWind(int line)
{
    FormatWindLine(line, kCruiseSet, kMcduEntry);
}

void CWindPage::ShowDescentWind(int line, bool locked)
{
    FormatWindLine(line, kDescentSet, locked ? kMcduComputedData : kMcduEntry);
}

void CWindPage::ShowHistoryWind(int line)
{
    FormatWindLine(line, kHistorySet, kMcduEntry);
}

// ---- CLIMB WIND ----

CWindClimbPage::CWindClimbPage()
{
    // Runs after the base constructor and so replaces the WIND page's kinds, which that one has
    // just copied in.
    std::memcpy(lskKind, kClimbKinds, sizeof lskKind);
}

void CWindClimbPage::InitialisePage()
{
    pageInitialised = 1;
    for (void*& target : lskTarget)
        target = nullptr;
    for (std::int32_t& id : nextPageId)
        id = 0;
    // PlanPageId picks the secondary plan's page where this instance serves that plan, so the
    // links do not cross from one plan to the other.
    nextPageId[kKey1R] = PlanPageId(McduPageId::kWindHistory, McduPageId::kSecClimbWind);
    nextPageId[kKey5R] = PlanPageId(McduPageId::kCruiseWind, McduPageId::kSecCruiseWind);
}

void CWindClimbPage::ShowPageData()
{
    // The history link is offered only on the active plan before take-off; Update has switched it
    // off just before, so it does not linger into later phases.
    if (!IsSecondaryPlan() && Phase() == kPhasePreflight) {
        EnableLink(kKey1R);
        SendText(MakeMcduText("HSITORY", 0, 17, kMcduTitlePrompt, false, true));
        SendText(MakeMcduText("WIND", 0, 19, kMcduComputedData, true));
        SendText(MakeMcduText(">", 0, 23, kMcduTitlePrompt, true));
    }
    for (int line = 0; line < kWindsPerSet; ++line)
        ShowClimbWind(line, locked != 0);
}

int CWindClimbPage::Update(int key, const char* scratchpadText, int pageId)
{
    if (fmcBlock == nullptr)
        return pageId;
    if (pageInitialised == 0)
        InitialisePage();
    // Has to precede ShowPageData, which may enable the same key again for this frame.
    DisableLink(kKey1R);
    ShowTitleAndLines(IsSecondaryPlan() ? "SEC CLIMB WIND" : "CLIMB WIND", kClimbLines);
    ShowPageData();
    // Climb winds are frozen once the climb has begun.
    const int phase = Phase();
    // Phases 0, 1, 2 and 8 leave the winds open; a negative phase, 3 to 7 and anything above 8
    // lock them. The lines were drawn above, so their colour follows a change of lock one frame
    // later.
    locked = phase < 0 || (phase > kPhaseTakeOff && phase != kPhaseDone) ? 1 : 0;
    if (locked == 0) {
        // CLR is handled before the entry parser, which ignores that text. While locked, neither
        // runs, but the page links below still work.
        DeleteWindLine(kClimbSet, key, scratchpadText);
        ParseWindEntry(kClimbSet, key, scratchpadText);
    }
    return TakeKeyLinks(key, scratchpadText, pageId);
}

// ---- DESCENT WIND ----

CWindDescentPage::CWindDescentPage()
{
    std::memcpy(lskKind, kDescentKinds, sizeof lskKind);
}

void CWindDescentPage::InitialisePage()
{
    pageInitialised = 1;
    for (void*& target : lskTarget)
        target = nullptr;
    for (std::int32_t& id : nextPageId)
        id = 0;
    nextPageId[kKey4R] = PlanPageId(McduPageId::kCruiseWind, McduPageId::kSecCruiseWind);
}

void CWindDescentPage::ShowPageData()
{
    for (int line = 0; line < kWindsPerSet; ++line)
        ShowDescentWind(line, locked != 0);
}

int CWindDescentPage::Update(int key, const char* scratchpadText, int pageId)
{
    if (fmcBlock == nullptr)
        return pageId;
    if (pageInitialised == 0)
        InitialisePage();
    DisableLink(kKey1R);
    ShowTitleAndLines(IsSecondaryPlan() ? "SEC DESCENT WIND" : "DESCENT WIND", kDescentLines);
    ShowPageData();
    const int phase = Phase();
    // The way back to the cruise winds exists in phases 0 to 4 only. The link is set on each pass,
    // so it closes as soon as the phase moves on.
    if (phase >= 0 && phase <= kPhaseCruise) {
        SendText(MakeMcduText("PREV", 3, 19, kMcduTitlePrompt, false, true));
        SendText(MakeMcduText("PHASE>", 3, 18, kMcduTitlePrompt, true));
        EnableLink(kKey4R);
    } else {
        DisableLink(kKey4R);
    }
    // Descent winds are frozen once the descent has begun.
    locked = phase < 0 || (phase > kPhaseCruise && phase != kPhaseDone) ? 1 : 0;
    if (locked == 0) {
        DeleteWindLine(kDescentSet, key, scratchpadText);
        ParseWindEntry(kDescentSet, key, scratchpadText);
    }
    return TakeKeyLinks(key, scratchpadText, pageId);
}

// ---- CRUISE WIND ----

CWindCruisePage::CWindCruisePage()
{
    std::memcpy(lskKind, kCruiseKinds, sizeof lskKind);
}

void CWindCruisePage::InitialisePage()
{
    pageInitialised = 1;
    for (void*& target : lskTarget)
        target = nullptr;
    for (std::int32_t& id : nextPageId)
        id = 0;
    nextPageId[kKey6L] = McduPageId::kBack;
    nextPageId[kKey4R] = PlanPageId(McduPageId::kClimbWind, McduPageId::kSecClimbWind);
    nextPageId[kKey5R] = PlanPageId(McduPageId::kDescentWind, McduPageId::kSecDescentWind);
}

void CWindCruisePage::ShowPageData()
{
    for (int line = 0; line < kWindsPerSet - 1; ++line)
        ShowCruiseWind(line);
    // Nothing is shown until both parts have been accepted once, so a half-finished first entry
    // stays hidden.
    if (satEntered != 0) {
        char text[kMcduTextSize];
        SafeFormat(text, sizeof text, "%d/%s", sat, satAltitudeText);
        SendText(MakeMcduText(text, 4, 1, kMcduComputedData, true));
    }
}

int CWindCruisePage::Update(int key, const char* scratchpadText, int pageId)
{
    if (fmcBlock == nullptr)
        return pageId;
    if (pageInitialised == 0)
        InitialisePage();
    DisableLink(kKey1R);

    McduTitleRecord title{};
    SafeStrCopy(title.text, " CRUISE WIND AT         ", sizeof title.text);
    title.colour = kMcduTitlePrompt;
    SendText(title);
    waypoint record{};
    // The waypoint is read anew on each pass. Its unique id must be set before ParseWindEntry
    // below, because InsertWind uses it to decide where the new wind spreads.
    if (route != nullptr && route->GetWayPointData(fmcBlock->revisionSlot, record)) {
        waypointUniqueId = record.uniqueId;
        char ident[kTitleIdentChars + 1] = {};
        SafeStrCopy(ident, record.ident, sizeof ident);
        SendTitleItem(MakeMcduText(ident, 0, kTitleIdentColumn,
                                   IsSecondaryPlan() ? kMcduTitlePrompt : kMcduComputedData, true));
    } else {
        // Dropping the old id keeps a new wind from spreading from a waypoint the page no longer
        // shows.
        waypointUniqueId = -1;
    }
    SendTwelveLines(kCruiseLines, kMcduTitlePrompt);
    ShowPageData();

    DeleteWindLine(kCruiseSet, key, scratchpadText);
    ParseWindEntry(kCruiseSet, key, scratchpadText);
    // The wind parser ignores key 5 for the cruise set, so this entry has the key to itself.
    if (key == 5)
        UpdateSatAlt(scratchpadText);
    return TakeKeyLinks(key, scratchpadText, pageId);
}

void CWindCruisePage::SatFormatError(const char* text, const char* reason)
{
    SendFmcMessage(reason);
    Log("CWindCruisePage::UpdateSatAlt->Format Error %s", text);
    AddMessage(kFormatError, 0);
}

bool CWindCruisePage::CheckSatRange(const char* text)
{
    // A signed whole number only: "CLR" or letters are no temperature.
    const char* digits = text + ((text[0] == '-' || text[0] == '+') ? 1 : 0);
    if (digits[0] == '\0' || !IsAllDigits(digits)) {
        SatFormatError(text, kSatLaterEntry);
        return false;
    }
    const int value = std::atoi(text);
    // Both limits are accepted values. "-45" passes, while "+5" is well formed but above the limit
    // of 0.
    if (value < kSatMinimum || value > kSatMaximum) {
        SendFmcMessage(value < kSatMinimum ? "SAT below limit of -99" : "SAT above limit of 0");
        Log("CWindCruisePage::UpdateSatAlt->Range Error %s", text);
        AddMessage(kOutOfRange, 0);
        return false;
    }
    sat = value;
    return true;
}

// GetFlightLevel serves only as the test here; the page keeps the text as typed and does not use
// the altitude value.
bool CWindCruisePage::CheckSatAltFormat(const char* text)
{
    double altitude = 0.0;
    if (!GetFlightLevel(text, altitude)) {
        SatFormatError(text, kSatLaterEntry);
        return false;
    }
    SafeStrCopy(satAltitudeText, text, kSatAltTextChars + 1);
    return true;
}

// The first entry must carry both parts, such as "-45/FL350". After that, text with a leading
// slash changes only the altitude, and other text only the temperature.
void CWindCruisePage::UpdateSatAlt(const char* text)
{
    if (text == nullptr || text[0] == '\0')
        return;
    char satPart[kSatPartSize] = {};
    char altPart[kSatAltPartSize] = {};
    ReadTwoFields(text, satPart, sizeof satPart, altPart, sizeof altPart);
    const bool altitudeOnly = StartsWithSlash(text);
    if (satEntered == 0) {
        if (altitudeOnly) {
            SatFormatError(text, kSatFirstEntry);
            return;
        }
        // The temperature may be stored even when the altitude is then refused, but satEntered
        // stays 0, so the pair is not displayed.
        if (!CheckSatRange(satPart) || !CheckSatAltFormat(altPart))
            return;
        // The code goes on below after a first entry; the temperature is checked once more and
        // stored with the same value.
        satEntered = 1;
    }
    if (altitudeOnly)
        CheckSatAltFormat(altPart);
    else
        CheckSatRange(satPart);
}

// ---- HISTORY WIND ----

CWindHistoryPage::CWindHistoryPage()
{
    std::memcpy(lskKind, kHistoryKinds, sizeof lskKind);
    for (fmgs::WindEntry& record : winds.entries)
        record = EmptyRecord();
    // Direction, speed and altitude are in the stored units: 50 is the reciprocal of 230, and 1524
    // m is 5000 ft, or FL050.
    winds.entries[0] = DefaultHistoryWind(50.0, 20.0 * kMetresPerSecondPerKnot, 1524.0, "FL050");
    winds.entries[1] = DefaultHistoryWind(55.0, 28.0 * kMetresPerSecondPerKnot, 4572.0, "FL150");
    winds.entries[2] = DefaultHistoryWind(55.0, 33.0 * kMetresPerSecondPerKnot, 7620.0, "FL250");
    // The count-based display shows the three winds and no empty line.
    windCount = 2;
}

void CWindHistoryPage::InitialisePage()
{
    pageInitialised = 1;
    for (void*& target : lskTarget)
        target = nullptr;
    for (std::int32_t& id : nextPageId)
        id = 0;
    // Both bottom keys lead to the climb page; the difference is that Update copies the winds
    // first when 6R is pressed.
    nextPageId[kKey6L] = McduPageId::kClimbWind;
    nextPageId[kKey6R] = McduPageId::kClimbWind;
}

void CWindHistoryPage::StoreHistoryWinds()
{
    if (fmcBlock == nullptr)
        return;
    // The drawing reads the plan record, not the page's own members, so winds changed here become
    // visible only through this copy.
    fmcBlock->historyWinds = winds;
    fmcBlock->historyWindCount = windCount;
    stored = 1;
}

void CWindHistoryPage::CaptureWinds()
{
    if (fmcBlock == nullptr)
        return;
    // The page's own copy is replaced too, so a first Update that comes later stores these winds
    // and not the defaults.
    winds = fmcBlock->windTable[kDescentSet];
    windCount = fmcBlock->descentWindSetting;
    StoreHistoryWinds();
}

void CWindHistoryPage::ShowPageData()
{
    for (int line = 0; line < kWindsPerSet; ++line)
        ShowHistoryWind(line);
}

int CWindHistoryPage::Update(int key, const char* scratchpadText, int pageId)
{
    if (fmcBlock == nullptr)
        return pageId;
    if (pageInitialised == 0) {
        // On the first pass this puts the page's winds into the plan record before ShowPageData
        // draws from there.
        StoreHistoryWinds();
        InitialisePage();
    }
    ShowTitleAndLines("HISTORY WIND", kHistoryLines);
    ShowPageData();
    // Must stand before TakeKeyLinks, which clears the latch for a pressed key. Tested afterwards,
    // the condition would not hold and INSERT would copy nothing.
    if (key == kKey6R && keyReleased != 0) {
        // The whole climb set is replaced, not merged, and its count goes with it so that the
        // climb page shows the same lines.
        fmcBlock->windTable[kClimbSet] = winds;
        fmcBlock->climbWindSetting = windCount;
    }
    return TakeKeyLinks(key, scratchpadText, pageId);
}
