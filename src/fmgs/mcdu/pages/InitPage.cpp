/*
 * Draws the first INIT page and takes the company route, city pair, alternate, flight number, cost
 * index, cruise level and tropopause, with the plan record as the state shared with other pages.
 * Update draws first and then handles the key, so most of what a key changes shows in the next
 * frame. ProcessKeyEvent stores the plain entries through lskTarget; the switch after it does the
 * work that follows from them. A company route is loaded by a state machine in DoCompanyRoute, run
 * from ShowPageData, one step a frame. A city pair without a company route is built into the route
 * directly by BuildRouteFromCityPair.
 */
#include "fmgs/mcdu/pages/InitPage.h"

#include "fmgs/route/CRouteManager.h"
#include "foundation/BlockAccess.h"
#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"
#include "shm/FmsInputBlock.h"
#include "shm/GenericSimLayout.h"
#include "shm/McduScreenBlock.h"

#include <cstring>
#include <filesystem>
#include <string>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 InitPage.cpp $Revision: 1.12 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 McduManagement.h $Revision: 1.2 $";

// Entry kinds of the line-select keys, rows 1..6, left then right.
constexpr std::int32_t kEntryKinds[6][2] = {
    {kEntryText, kEntryCityPair},  {kEntryText, kEntryText},  {kEntryText, kEntrySelect},
    {kEntryPageKey, kEntryPageKey2}, {kEntryCostIndex, kEntryPageLink}, {kEntryNone, kEntryNone},
};

constexpr int kAlignIrsKey = 9;
constexpr int kNextPageKey = 16;
constexpr int kCityPairKey = 7;
// 36089 ft is 11 km, the tropopause of the standard atmosphere.
constexpr int kDefaultTropopause = 36089;  // ft
constexpr int kPreflight = 1;
constexpr int kCoRouteNameSize = 12;
constexpr int kCityPartSize = 6;  // up to 5 characters

// The alignment-in-progress byte of each IRS record of the host's FMS input block.
constexpr std::size_t kIrsAligning[] = {
    kGsFmsInputBlock + offsetof(FmsInputRecord, sensorRecord0) + offsetof(FmsIrsRecord, aligning),
    kGsFmsInputBlock + offsetof(FmsInputRecord, sensorRecord1) + offsetof(FmsIrsRecord, aligning),
    kGsFmsInputBlock + offsetof(FmsInputRecord, sensorRecord2) + offsetof(FmsIrsRecord, aligning),
};

// Label and data lines in turn. Fields are written over them by row 0 to 5 and column, so moving a
// label here means moving its field in ShowPageData; WIND> belongs to the page link of key 11.
constexpr char kFixedLines[12][kMcduTextSize] = {
    "CO ROUTE         FROM/TO", "                    /   ",
    "ALTN ROUTE          ALTN", "                        ",
    "FLT NBR                 ", "                        ",
    "LAT                 LONG", "                        ",
    "COST INDEX              ", "                   WIND>",
    "CRZ FL/TEMP        TROPO", "                        ",
};

// A text of a plan-record field, which need not be terminated in its field.
template <std::size_t N>
void Terminated(char (&out)[N + 1], const char (&field)[N])
{
    // A field filled to its last byte has no terminator, and strlen or strcmp on it would run into
    // the next field. The copy is one byte longer and zeroed first, and the template makes the
    // compiler check that the two sizes fit.
    std::memset(out, 0, N + 1);
    std::memcpy(out, field, N);
}

bool IsFlightPhaseFrozen(int phase)
{
    // TAKEOFF to GO AROUND.
    return phase >= 2 && phase <= 7;
}

}  // namespace

CInitPage::CInitPage() : CMcduBasePage(kRevisionSource, kRevisionHeader)
{
    // The table goes row by row, left then right, while lskTarget is indexed by key, 1 to 6 on the
    // left and 7 to 12 on the right. Key 7 thus has its kind in kEntryKinds[0][1]. A change to one
    // needs the matching change to the other.
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
    pageInitialised = 0;
    alignIrsOffered = 0;
    keyReleased = 1;
    flightPlanPage = nullptr;
}

CInitPage::~CInitPage() = default;

void CInitPage::SetRouteManager(CRouteManager* routeManagerOfPlan)
{
    // May be null: the methods here test route before they use it.
    route = routeManagerOfPlan;
}

// ---- Set-up and reset ----

void CInitPage::InitialisePage()
{
    // Without a plan record pageInitialised stays 0, so a later frame tries again.
    if (fmcBlock == nullptr)
        return;
    RoutePageInterface& f = *fmcBlock;
    for (auto& target : lskTarget)
        target = nullptr;
    for (auto& id : nextPageId)
        id = 0;
    // These targets point into the plan record and hold only as long as it stays in place.
    lskTarget[1] = &f.companyRouteEntry;
    lskTarget[2] = &f.altnRouteEntry;
    lskTarget[3] = &f.flightNumberEntry;
    lskTarget[4] = &f.initLatitude;
    // The cost index goes through a member field, because the plan record keeps its value and its
    // entered flag apart. Update copies both in and out around ProcessKeyEvent.
    lskTarget[5] = &costIndexField;
    lskTarget[7] = &f.fromToEntry;
    lskTarget[8] = &f.initAEntry2R;
    lskTarget[9] = &f.alignIrsRequest;
    lskTarget[10] = &f.initLongitude;
    nextPageId[11] = McduPageId::kClimbWind;
    nextPageId[kNextPageKey] = IsSecondaryPlan() ? McduPageId::kSecInitB : McduPageId::kInitB;
    ResetPageData();
    pageInitialised = 1;
}

// Runs at set-up and again when the city pair changes. It clears what belongs to one flight but
// not the pair, the company route or the flight number.
void CInitPage::ResetPageData()
{
    if (fmcBlock != nullptr) {
        RoutePageInterface& f = *fmcBlock;
        f.tropopauseEntry.value = kDefaultTropopause;
        f.tropopauseEntry.valid = 1;
        // With changed at 0 the default tropopause is valid but drawn in the other font than a
        // crew entry.
        f.tropopauseEntry.changed = 0;
        f.cruiseTemperatureEntry.value = 0;
        f.cruiseTemperatureEntry.valid = 0;
        f.cruiseTemperatureEntry.changed = 0;
        f.alignIrsRequest = 0;
        f.irsAlignedFlag = 0;
    }
    alignIrsOffered = 0;
    slewOnLatitude = 0;
    coRouteHidden = 0;
    // An empty last level makes CheckCruiseLevelChange treat the next level as new and set its
    // temperature again.
    lastCruiseLevel[0] = 0;
}

// ---- Frame ----

int CInitPage::Update(int key, const char* scratchpadText, int pageId)
{
    if (fmcBlock == nullptr)
        return pageId;
    RoutePageInterface& f = *fmcBlock;
    const bool sec = IsSecondaryPlan();
    const char* text = scratchpadText != nullptr ? scratchpadText : "";

    // With a pair entered and no company route, DoCompanyRoute returns at once: the field stays
    // blank and the loading steps do not run.
    coRouteHidden = f.fromToEntry.valid != 0 && f.companyRouteEntry.valid == 0 ? 1 : 0;
    // The side indexes the message array, so it is checked first. A message containing ALIGN is
    // cleared once this page is up.
    if (side == 0 || side == 1) {
        char message[sizeof f.mcduMessage[side].text + 1];
        Terminated(message, f.mcduMessage[side].text);
        if (std::strstr(message, "ALIGN") != nullptr)
            ClearMessage();
    }
    int result = pageId;
    if (pageInitialised == 0) {
        InitialisePage();
        // The key stays disabled until ShowPageData finds that an alignment can be offered.
        SetKeyEnabled(kAlignIrsKey, false);
    }
    McduTitleRecord title{};
    SafeStrCopy(title.text, sec ? "SEC INIT" : "INIT", sizeof title.text);
    title.colour = kMcduTitlePrompt;
    if (IsFlightPhaseFrozen(f.fmsInputs.phaseOfFlight)) {
        // In flight the page takes no key and starts no company route, but it
        // is shown as it stands: the INIT key would leave the page before on
        // the screen.
        SendText(title);
        SendText(1, kMcduTitlePrompt);
        SendTwelveLines(kFixedLines, kMcduTitlePrompt);
        // Makes DoCompanyRoute draw the name and stop before its loading steps. It must be cleared
        // again, or loading would stay blocked on later frames.
        frozenFrame = 1;
        ShowPageData();
        frozenFrame = 0;
        SetScratchPad(text);
        return pageId;
    }

    SendText(title);
    SendText(1, kMcduTitlePrompt);
    SendTwelveLines(kFixedLines, kMcduTitlePrompt);

    // Comes before SlewPosition and the key handling, because it decides alignIrsOffered and
    // whether the ALIGN IRS key is enabled for this frame.
    ShowPageData();
    UpdateData();
    CheckFromToEntry();
    SlewPosition(key);
    SetScratchPad(text);

    // A pair is checked before it is taken: a refused one leaves the pair,
    // the plan and the pages as they were, the entry on the scratchpad.
    const bool pairRefused = key == kCityPairKey && keyReleased != 0 && !CityPairAirportsKnown(text);
    // A key-0 frame always reaches the key handler, which frees its latch there.
    if (!pairRefused && (keyReleased != 0 || key == 0)) {
        // The cost index is loaded from the plan record just before the key and stored back just
        // after, so a value another page has set is not overwritten with an old one.
        costIndexField.valid = f.costIndexEntered;
        costIndexField.value = f.costIndex;
        result = ProcessKeyEvent(key, lskTarget, nextPageId, pageId);
        f.costIndexEntered = costIndexField.valid;
        f.costIndex = costIndexField.value;
    }

    switch (key) {
    case 6:
        ReadCruiseFlTempEntry(text);
        break;
    case kCityPairKey: {
        // A text typed but not taken as the pair changes nothing.
        const bool notTaken = text[0] != 0 && (pairRefused || !IsLettersWithOneSlash(text));
        // With an empty scratchpad and a valid pair, the key changes no pair but still opens the
        // route selection page.
        if (f.fromToEntry.valid != 0 && !notTaken) {
            // The order matters: this compares the text with the idents of the old pair, and
            // CheckCityPairAirports then overwrites those idents. The other way round no change
            // would be found and the old route would stay.
            CheckCityPairChange(text);
            if (CheckCityPairAirports())
                result = sec ? McduPageId::kSecRouteSelection : McduPageId::kRouteSelection;
            // Does nothing if the airport check has just failed, since that clears the pair's
            // valid flag.
            BuildRouteFromCityPair();
        }
        break;
    }
    case 8:
        result = DoAlternateEntry(pageId, sec, text);
        break;
    case kAlignIrsKey:
        // The prompt and the key go together: a press counts only while ALIGN IRS is on the
        // screen.
        if (IsKeyEnabled(kAlignIrsKey) && !sec)
            f.alignIrsRequest = 1;
        break;
    case 12:
        ReadTropoEntry(text);
        break;
    default:
        break;
    }

    // Once alignment is no longer offered, a request still raised is withdrawn, whether it was set
    // by the switch above or through lskTarget[9].
    if (!IsKeyEnabled(kAlignIrsKey))
        f.alignIrsRequest = 0;
    // Without a position the aligned flag is dropped, so that alignment can be offered again after
    // a new one is entered.
    if (f.initLatitude.valid == 0)
        f.irsAlignedFlag = 0;
    keyReleased = key == 0 ? 1 : 0;
    return result;
}

void CInitPage::CheckCruiseLevelChange()
{
    if (fmcBlock == nullptr)
        return;
    RoutePageInterface& f = *fmcBlock;
    // The last level is remembered so that the default temperature is set once per change; setting
    // it each frame would wipe out the crew's own temperature.
    if (f.cruiseAltitudeEntered != 0) {
        char level[kMcduTextSize + 1];
        Terminated(level, f.cruiseAltitudeText);
        if (std::strcmp(level, lastCruiseLevel) != 0) {
            // A new level brings its ISA temperature unless the crew entered one.
            SetDefaultCruiseTemp();
            SafeStrCopy(lastCruiseLevel, level, sizeof lastCruiseLevel);
        }
    }
    if (f.fromToEntry.valid != 0)
        SplitFromToEntry();
}

void CInitPage::SlewPosition(int key)
{
    // The position can be slewed only while alignment is offered, since alignIrsOffered is set
    // only with both coordinates valid.
    if (alignIrsOffered == 0)
        return;
    RoutePageInterface& f = *fmcBlock;
    // The question mark stands beside the label of the axis being slewed, column 4 after LAT or
    // column 18 before LONG. It is drawn before keys 4 and 10 choose the axis, so it moves a frame
    // later.
    Write("?", 3, slewOnLatitude != 0 ? 4 : 18, kMcduTitlePrompt, false, true);
    // Key 13 adds a step and key 14 takes one off, again in each frame the key is held.
    if (key == 13 || key == 14) {
        const double step = key == 13 ? kSlewStep : -kSlewStep;
        // The position stays a position: the poles hold, longitude wraps.
        if (slewOnLatitude != 0) {
            f.initLatitude.value = Limit(-90.0, f.initLatitude.value + step, 90.0);
        } else {
            // A longitude of 180.1 becomes -179.9 and -180.1 becomes 179.9; exactly 180 stays. One
            // correction is enough for a value that started within 180 either way.
            double longitude = f.initLongitude.value + step;
            if (longitude > 180.0)
                longitude -= 360.0;
            else if (longitude < -180.0)
                longitude += 360.0;
            f.initLongitude.value = longitude;
        }
    }
    if (key == 4)
        slewOnLatitude = 1;
    else if (key == 10)
        slewOnLatitude = 0;
}

// ---- Company route ----

bool CInitPage::IsCoRouteNameChanged()
{
    RoutePageInterface& f = *fmcBlock;
    const bool changed = std::memcmp(f.coRouteName, f.coRouteLastName, sizeof f.coRouteName) != 0;
    // Asking also records the name as seen, so a second call for the same name returns false. Call
    // it once per frame.
    std::memcpy(f.coRouteLastName, f.coRouteName, sizeof f.coRouteLastName);
    return changed;
}

// Draws the company route, then moves its loading on by at most one state per frame: 1 waits for a
// valid entry, 2 loads the file, 3 sets the two airports, 4 inserts the file's points, 5 adds the
// discontinuity and reads the level, 6 is done. A new name restarts at 1 from any state. Without a
// route manager states 3 to 5 wait where they are.
void CInitPage::DoCompanyRoute()
{
    if (fmcBlock == nullptr || coRouteHidden != 0)
        return;
    RoutePageInterface& f = *fmcBlock;
    ShowCompanyRoute();
    if (frozenFrame != 0)
        return;

    // The whole field is zeroed because IsCoRouteNameChanged compares all its bytes; remains of a
    // longer name would look like a change.
    std::memset(f.coRouteName, 0, sizeof f.coRouteName);
    std::memcpy(f.coRouteName, f.companyRouteEntry.text,
                strnlen(f.companyRouteEntry.text, sizeof f.coRouteName));
    if (IsCoRouteNameChanged()) {
        LogText("CInitPage::DoCompanyRoute -> New Company route entered");
        f.coRouteState = 1;
    }
    // The airports come from the split idents, not from the pair text. A pair that state 2 takes
    // from the file is therefore not in these copies yet, and state 3 uses them on a later frame.
    char from[sizeof f.fromIdent + 1];
    char to[sizeof f.toIdent + 1];
    Terminated(from, f.fromIdent);
    Terminated(to, f.toIdent);
    switch (f.coRouteState) {
    case 1:
        if (f.companyRouteEntry.valid != 0)
            f.coRouteState = 2;
        break;
    case 2:
        if (LoadCompanyRoute()) {
            f.coRouteState = 3;
        } else {
            // Dropping the valid flag makes state 1 wait for a new entry instead of loading the
            // same file again each frame. The same name can be entered again, since state 1 looks
            // at the flag and not at a change of name.
            f.companyRouteEntry.valid = 0;
            f.coRouteState = 1;
        }
        break;
    case 3:
        if (route == nullptr)
            break;
        route->AddOriginWayPoint(from);
        route->AddDestinationWayPoint(to);
        route->InsertEndOfRoute(2);
        route->UpdateAllWayPoints();
        f.coRouteState = 4;
        break;
    case 4:
        if (route == nullptr)
            break;
        // The origin, destination and end of route set in state 3 are in the plan before the
        // file's points go in.
        planFile.InsertFlightPlan(route, fmcBlock);
        route->UpdateAllWayPoints();
        f.coRouteState = 5;
        break;
    case 5: {
        if (route == nullptr)
            break;
        route->InsertDiscontinuity(1);
        route->UpdateAllWayPoints();
        // The level the file set is read like an entry; a file without one
        // leaves the level alone rather than report a format error.
        char level[kMcduTextSize + 1];
        Terminated(level, f.cruiseAltitudeText);
        if (level[0] != 0)
            ReadCruiseFlTempEntry(level);
        f.coRouteState = 6;
        break;
    }
    case 6:
        break;
    default:
        f.coRouteState = 1;
        break;
    }
}

bool CInitPage::LoadCompanyRoute()
{
    RoutePageInterface& f = *fmcBlock;
    char name[kCoRouteNameSize + 1];
    Terminated(name, f.coRouteName);
    // The flag is raised for the time of the load and must be lowered on both ways out, failure
    // and success.
    SetSideScratchFlag(side, 1);

    // The folder is the host's settings text: read within its slot.
    char folder[kGsSettingsSlotSize + 1] = {};
    // The extra zero byte ends a path that fills its whole slot. Without shared memory the folder
    // stays an empty string.
    if (sharedMemory != nullptr)
        std::memcpy(folder, sharedMemory->raw + kGsCompanyRoutesPath, kGsSettingsSlotSize);
    // Must come before PairRouteTitle and FindByName, which both search this directory.
    companyRoutes.SetDirectory(folder);
    const char* title = PairRouteTitle(name);
    if (title == nullptr)
        title = companyRoutes.FindByName(name);

    bool loaded = false;
    if (title != nullptr && title[0] != 0) {
        // The title found is the file name without its extension: a title of ABC1 gives ABC1.Flp
        // in the folder.
        const std::string path = (std::filesystem::path(folder) / (std::string(title) + ".Flp")).string();
        loaded = route != nullptr && planFile.LoadFlightPlan(path.c_str(), route);
    }
    if (!loaded) {
        SetSideScratchFlag(side, 0);
        char message[kMcduTextSize];
        SafeFormat(message, sizeof message, "%s NOT FOUND", name);
        ShowMessage(message);
        return false;
    }
    // Runs only after a successful load, so a missing file leaves the entered pair alone.
    TakeCityPairFromRoute();
    SetSideScratchFlag(side, 0);
    return true;
}

const char* CInitPage::PairRouteTitle(const char* name)
{
    // Route names repeat from one city pair to the next: with a pair entered,
    // the name is the pair's route, as ROUTE SELECTION listed it.
    const RoutePageInterface& f = *fmcBlock;
    if (f.fromToEntry.valid == 0)
        return nullptr;
    char pair[sizeof f.fromToEntry.text + 1] = {};
    std::memcpy(pair, f.fromToEntry.text, strnlen(f.fromToEntry.text, sizeof f.fromToEntry.text));
    char from[kCityPartSize] = {};
    char to[kCityPartSize] = {};
    // Part 0 is the text before the slash and part 1 the text after it: LFPG/EGLL gives LFPG and
    // EGLL.
    ReadTextField(pair, from, sizeof from, 0);
    ReadTextField(pair, to, sizeof to, 1);
    const int count = companyRoutes.ListForCityPair(CityPairRequest{from, to, 0, nullptr});
    for (int n = 0; n < count; ++n) {
        char listed[sizeof CompanyRouteEntry::name + 1] = {};
        // The title is kept in a member because the pointer is used after the return; the next
        // search overwrites it.
        if (companyRoutes.GetEntry(n, listed, pairRouteTitle) && MatchStrings(listed, name))
            return pairRouteTitle;
    }
    // No pair route of that name: the caller goes on to search by name alone.
    return nullptr;
}

void CInitPage::TakeCityPairFromRoute()
{
    const char* origin = planFile.GetOrigin();
    const char* destination = planFile.GetDestination();
    // Unless both airports have four letters the pair is left as it was, so a file with half a
    // pair cannot spoil it.
    if (std::strlen(origin) != 4 || std::strlen(destination) != 4)
        return;
    RoutePageInterface& f = *fmcBlock;
    SafeFormat(f.fromToEntry.text, sizeof f.fromToEntry.text, "%s/%s", origin, destination);
    f.fromToEntry.valid = 1;
}

// ---- City pair ----

void CInitPage::CheckCityPairChange(const char* text)
{
    if (text[0] == 0)
        return;
    RoutePageInterface& f = *fmcBlock;
    char from[kCityPartSize] = {};
    char to[kCityPartSize] = {};
    ReadTextField(text, from, sizeof from, 0);
    ReadTextField(text, to, sizeof to, 1);
    char oldFrom[sizeof f.fromIdent + 1];
    char oldTo[sizeof f.toIdent + 1];
    Terminated(oldFrom, f.fromIdent);
    Terminated(oldTo, f.toIdent);
    // A part that is not four letters long never counts as a change. With LFPG/EGLL stored,
    // LFPG/EDDF changes only the destination, and that alone clears the plan.
    const bool fromChanged = std::strlen(from) == 4 && !MatchStrings(from, oldFrom);
    const bool toChanged = std::strlen(to) == 4 && !MatchStrings(to, oldTo);
    if (!fromChanged && !toChanged)
        return;
    if (route != nullptr)
        route->ClearFlightPlan();
    ResetPageData();
    // BuildRouteFromCityPair refuses to run while an origin is entered, so this is what allows the
    // new pair to be built.
    if (route != nullptr)
        route->ClearOriginEntered();
    for (int s = 0; s < 2; ++s) {
        // Both sides are told to reset their pages and marked as having a pair pending, whichever
        // side made the entry. BuildRouteFromCityPair clears the pending marks.
        f.resetAllPagesRequest[s][0] = 1;
        f.cityPairPending[s] = 1;
    }
}

// Looks up both airports of a typed pair before ProcessKeyEvent stores it, and reports the first
// one that is missing. It changes neither the pair nor the route.
bool CInitPage::CityPairAirportsKnown(const char* text)
{
    // A text that is no pair is the entry reader's to refuse.
    if (text[0] == 0 || !IsLettersWithOneSlash(text))
        return true;
    char from[kCityPartSize] = {};
    char to[kCityPartSize] = {};
    ReadTextField(text, from, sizeof from, 0);
    ReadTextField(text, to, sizeof to, 1);
    // The page's own airport manager is the fallback when none has been set.
    CAirportManager& airports = airportManager != nullptr ? *airportManager : ownAirportManager;
    for (const char* ident : {from, to}) {
        if (airports.FindIndex(ident))
            continue;
        NotInDataBase(ident);
        SendFmcMessage("Airport is not in our Airport Data Base");
        return false;
    }
    return true;
}

// Splits the stored pair into the plan's idents and looks both up. Unlike CityPairAirportsKnown it
// works on what has been stored, so a missing airport takes back the pair and the company route as
// well.
bool CInitPage::CheckCityPairAirports()
{
    RoutePageInterface& f = *fmcBlock;
    SplitFromToEntry();
    char from[sizeof f.fromIdent + 1];
    char to[sizeof f.toIdent + 1];
    Terminated(from, f.fromIdent);
    Terminated(to, f.toIdent);
    CAirportManager& airports = airportManager != nullptr ? *airportManager : ownAirportManager;
    for (const char* ident : {from, to}) {
        if (airports.FindIndex(ident))
            continue;
        NotInDataBase(ident);
        f.fromToEntry.valid = 0;
        f.companyRouteEntry.valid = 0;
        SendFmcMessage("Airport is not in our Airport Data Base");
        return false;
    }
    return true;
}

void CInitPage::BuildRouteFromCityPair()
{
    RoutePageInterface& f = *fmcBlock;
    // A company route brings its own points, and an origin already entered means the plan has been
    // built, so neither is built over.
    if (route == nullptr || route->IsOriginEntered() || f.companyRouteEntry.valid != 0 || f.fromToEntry.valid == 0)
        return;
    if (f.fromIdent[0] == 0)
        SplitFromToEntry();
    char from[sizeof f.fromIdent + 1];
    char to[sizeof f.toIdent + 1];
    Terminated(from, f.fromIdent);
    Terminated(to, f.toIdent);
    route->AddOriginWayPoint(from);
    route->AddDestinationWayPoint(to);
    // With the origin and destination in first, the end of route goes in behind them at 2, and the
    // discontinuity at 1 then separates the two airports.
    route->InsertEndOfRoute(2);
    route->InsertDiscontinuity(1);
    f.cityPairPending[0] = 0;
    f.cityPairPending[1] = 0;
}

int CInitPage::DoAlternateEntry(int pageId, bool secondary, const char* text)
{
    // An empty scratchpad changes nothing and stays on this page.
    if (text[0] == 0)
        return pageId;
    RoutePageInterface& f = *fmcBlock;
    if (f.fromToEntry.valid == 0) {
        AddMessage("NOT ALLOWED", 0);
        return pageId;
    }
    const int index = GetAirport(text);
    // Indexes count from 1; anything lower means the airport was not found.
    if (index < 1) {
        ShowMessage("NOT IN DATA BASE");
        return pageId;
    }
    // The field has 16 bits, so the index is limited before the cast and cannot wrap to a negative
    // number.
    f.altnAirportIndex = static_cast<std::int16_t>(LimitInt(0, index, INT16_MAX));
    std::memset(f.altnIdent, 0, sizeof f.altnIdent);
    SafeStrCopy(f.altnIdent, text, sizeof f.altnIdent);
    return secondary ? McduPageId::kSecAlternate : McduPageId::kAlternate;
}

// ---- Lines ----

void CInitPage::Write(const char* text, int row, int column, std::uint8_t colour, bool font, bool labelLine)
{
    // Cut to what the line holds from the column: its last column ends the line.
    McduTextItem item = MakeMcduText(text, row, column, colour, font, labelLine);
    const int room = kMcduScreenColumns - 1 - column;
    // The bounds test covers a column beyond the line, where room is negative, and keeps the
    // terminator inside the item's text.
    if (room >= 0 && room < kMcduTextSize)
        item.text[room] = 0;
    SendText(item);
}

bool CInitPage::IsAnyIrsAligning() const
{
    // Without shared memory no IRS counts as aligning, so alignment is not offered.
    if (sharedMemory == nullptr)
        return false;
    for (const std::size_t offset : kIrsAligning)
        if (sharedMemory->raw[offset] != 0)
            return true;
    return false;
}

void CInitPage::ShowCompanyRoute()
{
    RoutePageInterface& f = *fmcBlock;
    const bool valid = f.companyRouteEntry.valid != 0;
    char text[kMcduTextSize] = {};
    if (IsSecondaryPlan()) {
        if (valid)
            SafeStrCopy(text, f.companyRouteEntry.text, sizeof text);
        else
            SafeStrCopy(text, "[        ]", sizeof text);
    } else if (valid) {
        SafeStrCopy(text, f.companyRouteEntry.text, kCoRouteNameSize + 1);
    } else {
        // The buffer was zeroed above, so the twelve boxes are already terminated.
        std::memset(text, '@', kCoRouteNameSize);
    }
    // Only the active plan must have a route: its empty field is boxes in the mandatory colour,
    // while the secondary plan shows brackets in the entry colour.
    const bool mandatory = !IsSecondaryPlan() && !valid;
    Write(text, 0, 0, mandatory ? kMcduMandatory : kMcduEntry, true);
}

void CInitPage::ShowAlternate()
{
    const RoutePageInterface& f = *fmcBlock;
    char ident[sizeof f.alternateRestoredIdent + 1];
    Terminated(ident, f.alternateRestoredIdent);
    // Anything but a four-letter ident is shown as NONE.
    Write(std::strlen(ident) == 4 ? ident : "NONE", 1, 19, kMcduEntry, true);
}

void CInitPage::ShowPageData()
{
    if (fmcBlock == nullptr)
        return;
    // Runs first, so a pair taken from a route file is already in the plan record when FROM/TO is
    // drawn below.
    DoCompanyRoute();
    RoutePageInterface& f = *fmcBlock;
    const bool sec = IsSecondaryPlan();
    char text[kMcduTextSize];

    const bool pair = f.fromToEntry.valid != 0;
    if (pair)
        SafeStrCopy(text, f.fromToEntry.text, sizeof text);
    else
        SafeStrCopy(text, sec ? "[  ]/[  ]" : "@@@@/@@@@", sizeof text);
    Write(text, 0, 15, pair || sec ? kMcduEntry : kMcduMandatory, true);

    McduTextItem altnRoute = MakeMcduText("", 1, 0, kMcduEntry, true);
    altnRoute.dashesWhenEmpty = 1;
    ShowTextField(f.altnRouteEntry, altnRoute, 6);

    const bool flight = f.flightNumberEntry.valid != 0;
    if (sec) {
        SafeStrCopy(text, flight ? f.flightNumberEntry.text : "[  ]", sizeof text);
        Write(text, 2, 0, kMcduEntry, true);
    } else {
        McduTextItem number = MakeMcduText("", 2, 0, flight ? kMcduEntry : kMcduMandatory, true);
        ShowTextField(f.flightNumberEntry, number, 8);
    }

    char position[16];
    const bool located = f.initLatitude.valid != 0;
    // Both coordinates use the one position buffer, so the latitude is sent before the longitude
    // is formatted. The last argument, 0 or 1, selects which of the two it is.
    Write(located ? FormatLatLonDM(position, f.initLatitude.value, 0) : "--------", 3, 0, kMcduEntry, false);
    Write(located ? FormatLatLonDM(position, f.initLongitude.value, 1) : "--------", 3, 15, kMcduEntry, false);

    const bool costIndex = f.costIndexEntered != 0;
    if (costIndex)
        SafeFormat(text, sizeof text, "%3d", f.costIndex);
    else
        SafeStrCopy(text, "@@@", sizeof text);
    Write(text, 4, 0, costIndex || sec ? kMcduEntry : kMcduMandatory, true);

    const bool cruise = f.cruiseAltitudeEntered != 0;
    if (cruise) {
        char level[6] = {};
        // Five characters fill columns 0 to 4. The temperature follows from column 6, for example
        // FL350 and /-54, with its font showing whether the crew changed it.
        std::memcpy(level, f.cruiseAltitudeText, 5);
        Write(level, 5, 0, kMcduEntry, true);
        SafeFormat(text, sizeof text, "/%d", f.cruiseTemperatureEntry.value);
        Write(text, 5, 6, kMcduEntry, f.cruiseTemperatureEntry.changed != 0);
    } else {
        Write("-----", 5, 0, kMcduEntry, true);
    }

    // Six places, right-aligned from column 18: 36089 gets one leading blank.
    if (f.tropopauseEntry.valid != 0)
        SafeFormat(text, sizeof text, "%6d", f.tropopauseEntry.value);
    else
        SafeStrCopy(text, "------", sizeof text);
    Write(text, 5, 18, kMcduEntry, f.tropopauseEntry.changed != 0);

    // The secondary plan ends here: it shows no ALIGN IRS prompt and no alternate, and leaves the
    // key's state alone.
    if (sec)
        return;
    // Alignment is offered only in preflight, with an IRS aligning, both coordinates valid and
    // irsAlignedFlag still 0. It is decided anew each frame, so the prompt and the key vanish
    // together when one condition fails.
    alignIrsOffered = IsAnyIrsAligning() && f.initLatitude.valid != 0 && f.initLongitude.valid != 0 &&
                              f.fmsInputs.phaseOfFlight == kPreflight && f.irsAlignedFlag == 0
                          ? 1
                          : 0;
    if (alignIrsOffered != 0)
        Write("ALIGN IRS>", 2, 14, kMcduConstraint, false);
    SetKeyEnabled(kAlignIrsKey, alignIrsOffered != 0);
    ShowAlternate();
}
