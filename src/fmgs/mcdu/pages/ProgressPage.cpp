/*
 * Draws a cockpit display page and handles its line keys: cruise levels, a position update,
 * bearing and distance to a point, and required accuracy. Each call of Update either runs the list
 * of same-named points, which then has the call to itself, or draws the whole page and afterwards
 * applies the key and scratchpad text, so an entry shows on the next call. Typed idents go through
 * FindPoint, which fills a point, opens the list or leaves the text to a place lookup. The flags
 * choiceOpen, choiceForBearing, updatePending and bearingValid carry that state from call to call.
 */
#include "fmgs/mcdu/pages/ProgressPage.h"

#include "fmgs/route/CRouteManager.h"
#include "foundation/GeoFunctions.h"
#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/WayPointManager.h"

#include <cmath>
#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 ProgressPage.cpp $Revision: 1.3 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 ProgressPage.h $Revision: 1.1 $";

// Entry kinds of the line-select keys, rows 1..6, left then right: REPORT on 2L.
constexpr std::int32_t kEntryKinds[6][2] = {
    {kEntryNone, kEntryNone}, {kEntryPageLink, kEntryNone}, {kEntryNone, kEntryNone},
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone},     {kEntryNone, kEntryNone},
};

// Key numbers run down the left side first, then down the right: 3 is the third row left, 9 the
// third row right and 10 the fourth row right. They must agree with the rows the texts are written
// to, which count from 0.
constexpr int kCruiseLevelKey = 1;
constexpr int kReportKey = 2;
constexpr int kUpdateAtKey = 3;
constexpr int kAccuracyKey = 6;
constexpr int kConfirmUpdateKey = 9;
constexpr int kBearingKey = 10;
constexpr int kLowestCruiseLevel = 100;
constexpr int kHighestCruiseLevel = 410;
constexpr double kMinimumAccuracy = 0.1;  // NM
constexpr double kMaximumAccuracy = 99.0;
constexpr int kDeviationLimit = 9999;  // ft
const char* const kInvalidPoint = "Waypoint entered appears not to be valid in the Nav Data base";

// Label and data lines alternate: for row r, counted from 0, entry 2r is the label and 2r + 1 the
// data line. "<REPORT" at entry 3 is therefore row 1, beside key 2. Each text is 24 characters
// wide, and the values are written over these lines afterwards.
constexpr char kFixedLines[12][kMcduTextSize] = {
    " CRZ     OPT    REC MAX ", "                        ",
    "                        ", "<REPORT                 ",
    "                        ", "                        ",
    "  BRG / DIST            ", "             TO         ",
    " PREDICTIVE             ", "<GPS         GPS PRIMARY",
    "REQUIRED ACCUR ESTIMATED", "                        ",
};

// The text of a fixed-size field, which need not be terminated in it.
template <std::size_t N>
void Terminated(char (&out)[N + 1], const char (&field)[N])
{
    // N is taken from the field, so an output array of any size but N + 1 does not compile. That
    // leaves room for the terminator even when the field is full.
    std::memcpy(out, field, N);
    out[N] = 0;
}

}  // namespace

CProgressPage::CProgressPage() : CMcduBasePage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
    // Starts as released, so a key already down on the first call counts as a fresh press.
    keyReleased = 1;
    choiceOpen = 0;
    updatePending = 0;
    bearingValid = 0;
    chosenIndex = -1;
    updatePoint.ident[0] = 0;
    // Also sets chosenIndex to kNoChoice, the value Update tests for while a choice is open.
    ResetCandidates();
}

void CProgressPage::SetRouteManager(CRouteManager* routeManagerOfPlan)
{
    route = routeManagerOfPlan;
}

// Clears the links of all keys, then gives key 2 its page. Setting pageInitialised keeps Update
// from running this again.
void CProgressPage::InitialisePage()
{
    for (auto& target : lskTarget)
        target = nullptr;
    for (auto& id : nextPageId)
        id = 0;
    nextPageId[kReportKey] = McduPageId::kReport;
    pageInitialised = 1;
}

void CProgressPage::Write(const char* text, int row, int column, std::uint8_t colour, bool font, bool labelLine)
{
    SendText(MakeMcduText(text, row, column, colour, font, labelLine));
}

int CProgressPage::Update(int key, const char* scratchpadText, int pageId)
{
    // The display and entry methods use fmcBlock mostly without testing it, so this check has to
    // come before them. Until both blocks are set, the page does nothing and stays current.
    if (fmcBlock == nullptr || sharedMemory == nullptr)
        return pageId;
    RoutePageInterface& f = *fmcBlock;
    const char* text = scratchpadText != nullptr ? scratchpadText : "";
    int result = pageId;
    if (pageInitialised == 0) {
        InitialisePage();
        chooser.Initialise(sharedMemory, side, fmcBlock, navAidManager);
    }

    // While the list is open and nothing is picked, the call ends here: the page is not drawn and
    // its keys are not looked at. A picked index stays in chosenIndex and is taken by the branch
    // below on the next call.
    if (choiceOpen != 0 && chosenIndex == CChooseNavAidPage::kNoChoice) {
        chosenIndex = chooser.Select(key, navAidManager, candidates);
        if (chosenIndex == CChooseNavAidPage::kReturned) {
            // RETURN ends the choice; the points stay as they were.
            choiceOpen = 0;
            choiceForBearing = 0;
            chosenIndex = CChooseNavAidPage::kNoChoice;
        }
        // Tracked on the early returns too; otherwise the key that made the choice, still held,
        // could pass for a new press once the page is back.
        keyReleased = key == 0 ? 1 : 0;
        return result;
    }
    if (choiceOpen != 0 && chosenIndex >= 0) {
        TakeChoice(chosenIndex);
        keyReleased = key == 0 ? 1 : 0;
        return result;
    }

    // Not reached while a choice is open, so the list keeps the reference position it was opened
    // with.
    chooser.SetReference(f.fmsInputs.presentLatitude, f.fmsInputs.presentLongitude);
    ShowTitle();
    SendTwelveLines(kFixedLines, kMcduTitlePrompt);
    ShowPageData();
    if (f.cruiseAltitudeEntered != 0)
        SetDefaultCruiseTemp();
    // The entries come after the drawing. UPDATE AT and its confirmation answer to different keys,
    // so a single call cannot both enter a point and confirm it.
    UpdateAtEntry(key, text);
    ConfirmUpdateAt(key, text);
    BearingDistanceEntry(key, text);
    // Has to follow the bearing entry: a point found directly then has its bearing and distance
    // before the next call draws them.
    ComputeBearingDistance();
    SetScratchPad(text);
    // Page links act once per press: a key held over several calls passes this test only on the
    // first. The result changes the page, as key 2 does for the report.
    if (keyReleased != 0)
        result = ProcessKeyEvent(key, lskTarget, nextPageId, pageId);
    if (key == kCruiseLevelKey) {
        ReadCruiseFlTempEntry(text);
        if (route != nullptr)
            route->SetToTargetAltitude();
    } else if (key == kAccuracyKey) {
        RequiredAccuracyEntry(text);
    }
    keyReleased = key == 0 ? 1 : 0;
    return result;
}

// Feeds a level through the same path as a typed one. Only the low 16 bits count, read as signed,
// so 40000 becomes -25536 and is dropped by the range test. 350 is passed on as "350"; levels
// outside 100 to 410 are ignored without a message.
void CProgressPage::SetCruiseFlightLevel(int level)
{
    const int value = static_cast<std::int16_t>(level & 0xFFFF);
    if (value < kLowestCruiseLevel || value > kHighestCruiseLevel)
        return;
    char text[8];
    SafeFormat(text, sizeof text, "%3d", value);
    ReadCruiseFlTempEntry(text);
}

// ---- Display ----

void CProgressPage::ShowTitle()
{
    static const char* const kPhaseTexts[] = {"", "TO ", "TO ", "CLB", "CRZ", "DES", "APP", "GA", "TO "};
    const int phase = fmcBlock->fmsInputs.phaseOfFlight;
    McduTitleRecord title{};
    // The range test guards the table, which has entries 0 to 8; an unknown phase gives an empty
    // title.
    SafeStrCopy(title.text, phase >= 1 && phase <= 8 ? kPhaseTexts[phase] : "", sizeof title.text);
    title.colour = kMcduComputedData;
    SendText(title);
    char flightNumber[sizeof fmcBlock->flightNumberEntry.text + 1];
    Terminated(flightNumber, fmcBlock->flightNumberEntry.text);
    char text[kMcduTextSize + 2];
    SafeFormat(text, sizeof text, " %s", flightNumber);
    SendTitleItem(MakeMcduText(text, 0, 14, kMcduTitlePrompt, true));
}

// Phases 5 and 6 use the descent form of the cruise levels, phase 5 alone adds the vertical
// deviation, and UPDATE AT is drawn only in 1, 2, 3, 7 and 8. Bearing and distance appear in every
// phase, even an unknown one.
void CProgressPage::ShowPageData()
{
    if (fmcBlock == nullptr)
        return;
    switch (fmcBlock->fmsInputs.phaseOfFlight) {
    case 1:
    case 2:
    case 3:
    case 7:
    case 8:
        ShowCruiseLevels(false);
        ShowUpdateAt();
        ShowAccuracy();
        break;
    case 4:
        ShowCruiseLevels(false);
        ShowAccuracy();
        break;
    case 5:
        ShowCruiseLevels(true);
        ShowAccuracy();
        ShowVerticalDeviation();
        break;
    case 6:
        ShowCruiseLevels(true);
        ShowAccuracy();
        break;
    default:
        break;
    }
    ShowBearingDistance();
}

void CProgressPage::ShowCruiseLevels(bool descent)
{
    const RoutePageInterface& f = *fmcBlock;
    char text[kMcduTextSize];
    if (descent) {
        // One string covers both the CRZ and OPT columns with dashes.
        Write("----    -----", 0, 2, kMcduEntry, false);
    } else {
        if (f.cruiseAltitudeEntered != 0) {
            char level[7];
            std::memcpy(level, f.cruiseAltitudeText, 6);
            level[6] = 0;
            Write(level, 0, 0, kMcduEntry, true);
        } else {
            Write("----", 0, 0, kMcduEntry, true);
        }
        // Optimum and maximum levels are shown only with a valid block fuel entry; dashes stand in
        // for them otherwise.
        if (f.blockFuelEntry.valid != 0) {
            SafeFormat(text, sizeof text, "FL%3d", f.optimumFlightLevel);
            Write(text, 0, 8, kMcduComputedData, true);
        } else {
            Write("----", 0, 8, kMcduComputedData, true);
        }
    }
    if (f.blockFuelEntry.valid != 0) {
        SafeFormat(text, sizeof text, "FL%3d", f.recMaxFlightLevel);
        Write(text, 0, 18, kMcduConstraint, true);
    } else {
        Write("----", 0, 18, kMcduConstraint, true);
    }
}

// A fix is shown by its name, other types by their ident. The text is copied into the caller's
// buffer, which is also returned so that the call can be used as an argument.
const char* CProgressPage::PointName(const NavAidRecord& record, char* out, int size)
{
    if (record.type == WayPointManager::TypeFix) {
        char name[sizeof record.name + 1];
        Terminated(name, record.name);
        SafeStrCopy(out, name, size);
    } else {
        char ident[sizeof record.ident + 1];
        Terminated(ident, record.ident);
        SafeStrCopy(out, ident, size);
    }
    return out;
}

void CProgressPage::ShowUpdateAt()
{
    if (updatePending == 0) {
        Write("   UPDATE AT", 2, 0, kMcduTitlePrompt, false, true);
        Write("*[     ]", 2, 0, kMcduEntry, false);
        return;
    }
    Write("   CONFIRM UPDATE AT", 2, 0, kMcduTitlePrompt, false, true);
    char latitude[10];
    char longitude[10];
    char name[sizeof updatePoint.name + 1];
    FormatLatLonDM(latitude, updatePoint.latitude, 0);
    FormatLatLonDM(longitude, updatePoint.longitude, 1);
    char text[64];
    SafeFormat(text, sizeof text, "%s/%s %s*", latitude, longitude, PointName(updatePoint, name, sizeof name));
    // Coordinates and name together can exceed the line, so the text is built in a larger buffer
    // and cut to the 24 columns.
    text[24] = 0;
    Write(text, 2, 0, kMcduComputedData, false);
}

void CProgressPage::ShowBearingDistance()
{
    if (bearingValid == 0) {
        Write(" --- / ----", 3, 0, kMcduEntry, false);
        Write("[     ]", 3, 16, kMcduEntry, false);
        return;
    }
    char text[kMcduTextSize];
    // The bearing is held in radians and the distance in metres. The cast drops the fraction of a
    // degree: 1.57 rad is 89.95 degrees and shows as 89, while 185200 m shows as 100.0.
    SafeFormat(text, sizeof text, "%d/%5.1f", static_cast<int>(bearing * kRadToDeg), distance * kMetresToNm);
    Write(text, 3, 3, kMcduComputedData, true);
    char name[sizeof bearingPoint.name + 1];
    Write(PointName(bearingPoint, name, sizeof name), 3, 17, kMcduComputedData, true);
}

void CProgressPage::ShowAccuracy()
{
    const fmgs::AccuracyBlock& a = fmcBlock->accuracyBlock;
    char text[kMcduTextSize];
    SafeFormat(text, sizeof text, "%3.1f", a.reqAccuracy);
    // The font tells an entered accuracy from one that was not entered.
    Write(text, 5, 0, kMcduEntry, a.reqAccuracyEntered != 0);
    Write("NM", 5, 4, kMcduTitlePrompt, false);
    char accuracy[sizeof a.accuracyText + 1];
    Terminated(accuracy, a.accuracyText);
    Write(accuracy, 5, 9, kMcduComputedData, true);
    SafeFormat(text, sizeof text, "%4.2f", a.estAccuracy);
    Write(text, 5, 17, kMcduComputedData, true);
    Write("NM", 5, 22, kMcduTitlePrompt, false);
}

void CProgressPage::ShowVerticalDeviation()
{
    Write("VDEV ", 1, 10, kMcduTitlePrompt, false);
    Write("FT", 1, 21, kMcduTitlePrompt, false);
    char text[kMcduTextSize];
    if (fmcBlock->verticalDeviationValid != 0) {
        // Bounded while still a double, so that a huge deviation fits an int before the integer
        // limit. That limit then holds the text to a sign and four digits: 12000 ft shows as
        // +9999, filling columns 16 to 20 just before "FT".
        const double feet = Limit(-1e6, fmcBlock->verticalDeviation * kFeetPerMetre, 1e6);
        SafeFormat(text, sizeof text, "%+4d", LimitInt(-kDeviationLimit, RoundTo50(feet), kDeviationLimit));
    } else {
        SafeStrCopy(text, "----", sizeof text);
    }
    Write(text, 1, 16, kMcduEntry, true);
}

// ---- Entries ----

void CProgressPage::ResetCandidates()
{
    for (auto& c : candidates)
        c = -1;
    chosenIndex = CChooseNavAidPage::kNoChoice;
}

bool CProgressPage::IsClearOnThisSide(const char* text) const
{
    // The side is checked before it serves as an index into ClearSet. An empty scratchpad never
    // counts as a clear here.
    return text[0] != 0 && (side == 0 || side == 1) && fmcBlock->ClearSet[side] != 0;
}

void CProgressPage::CancelUpdateAt()
{
    SafeStrCopy(updatePoint.ident, "PPP", sizeof updatePoint.ident);
    choiceOpen = 0;
    updatePending = 0;
    ResetCandidates();
    ClearScratchPadOfSide();
}

// Returns 0 for no match, 1 with the record filled, 2 for several matches, and -1 when the single
// match could not be fetched, its message already sent. The record changes only on 1, and the
// first two slots are enough to tell the cases apart.
int CProgressPage::FindPoint(const char* text, NavAidRecord& record)
{
    ResetCandidates();
    if (navAidManager != nullptr)
        navAidManager->FindIdent(text, candidates, CChooseNavAidPage::kCandidates);
    if (candidates[0] < 0)
        return 0;
    if (candidates[1] >= 0)
        return 2;
    NavAidRecord found{};
    if (route == nullptr || !route->GetFixByIndex(candidates[0], &found)) {
        SendFmcMessage(kInvalidPoint);
        return -1;
    }
    record = found;
    return 1;
}

void CProgressPage::UpdateAtEntry(int key, const char* text)
{
    if (key != kUpdateAtKey)
        return;
    if (IsClearOnThisSide(text)) {
        CancelUpdateAt();
        return;
    }
    // A pending point must be confirmed or cleared before another is taken, which also keeps a
    // held key from searching again.
    if (updatePending != 0 || text[0] == 0)
        return;
    switch (FindPoint(text, updatePoint)) {
    case 0:
        // With no ident match, the text is tried as a place before it is reported as not in the
        // database.
        if (FindPlace(text, updatePoint))
            updatePending = 1;
        else
            NotInDataBase(text);
        break;
    case 1:
        choiceOpen = 0;
        updatePending = 1;
        break;
    case 2:
        choiceOpen = 1;
        // Remembers which of the two points the list is for; TakeChoice reads it when the pick
        // arrives.
        choiceForBearing = 0;
        break;
    default:
        updatePending = 0;
        break;
    }
}

void CProgressPage::ConfirmUpdateAt(int key, const char* text)
{
    if (key != kConfirmUpdateKey)
        return;
    if (IsClearOnThisSide(text)) {
        CancelUpdateAt();
        return;
    }
    // Without a pending point there is nothing to hand over. Clearing the flag below makes a
    // second press do nothing.
    if (updatePending == 0)
        return;
    RoutePageInterface& f = *fmcBlock;
    f.alignIrsRequest = 1;
    f.initLatitude.value = updatePoint.latitude;
    f.initLongitude.value = updatePoint.longitude;
    updatePending = 0;
}

void CProgressPage::BearingDistanceEntry(int key, const char* text)
{
    if (key != kBearingKey)
        return;
    // Tested before the empty-text check, so a clear works here whether or not there is text,
    // unlike on UPDATE AT.
    if ((side == 0 || side == 1) && fmcBlock->ClearSet[side] != 0) {
        choiceOpen = 0;
        choiceForBearing = 0;
        bearingValid = 0;
        ResetCandidates();
        SafeStrCopy(bearingPoint.ident, "NNN", sizeof bearingPoint.ident);
        ClearScratchPadOfSide();
        return;
    }
    if (text[0] == 0)
        return;
    switch (FindPoint(text, bearingPoint)) {
    case 0:
        bearingValid = FindPlace(text, bearingPoint) ? 1 : 0;
        if (bearingValid == 0)
            NotInDataBase(text);
        break;
    case 1:
        choiceOpen = 0;
        bearingValid = 1;
        break;
    case 2:
        choiceOpen = 1;
        choiceForBearing = 1;
        break;
    default:
        bearingValid = 0;
        break;
    }
}

void CProgressPage::TakeChoice(int databaseIndex)
{
    NavAidRecord& point = choiceForBearing != 0 ? bearingPoint : updatePoint;
    // Fetched into a local record first, so a failed lookup leaves the point and its flag as they
    // were.
    NavAidRecord found{};
    if (route != nullptr && route->GetFixByIndex(databaseIndex, &found)) {
        point = found;
        if (choiceForBearing != 0)
            bearingValid = 1;
        else
            updatePending = 1;
    } else {
        LogText(kInvalidPoint);
    }
    choiceForBearing = 0;
    choiceOpen = 0;
}

void CProgressPage::ComputeBearingDistance()
{
    if (bearingValid == 0)
        return;
    // Longitude comes first in these initialisers. The order of the arguments to CourseTo matters,
    // since the course is the one from the aircraft to the point.
    const GeoPosition aircraft{fmcBlock->fmsInputs.presentLongitude, fmcBlock->fmsInputs.presentLatitude};
    const GeoPosition point{bearingPoint.longitude, bearingPoint.latitude};
    distance = GreatCircleDistanceMetres(&point, &aircraft);
    bearing = CourseTo(&aircraft, &point);
}

void CProgressPage::RequiredAccuracyEntry(const char* text)
{
    double value = 0.0;
    if (!ReadDecimal(text, value)) {
        SendFmcMessage("Distance entry expected to be N.N,  eg 1.0 or 0.5");
        return;
    }
    // Both limits are accepted themselves. A rejected entry returns before the store, so the
    // accuracy in use and its entered flag stay unchanged.
    if (value < kMinimumAccuracy || value > kMaximumAccuracy) {
        SendFmcMessage("Distance entry to between 0.1 and 99.0");
        AddMessage("OUT OF RANGE", 0);
        return;
    }
    fmcBlock->accuracyBlock.reqAccuracy = value;
    fmcBlock->accuracyBlock.reqAccuracyEntered = 1;
}
