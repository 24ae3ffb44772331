/*
 * Offers the destination's runways as approaches and turns a line key into the plan's approach.
 * Entering the page fills the shared approachList; each frame then draws a three-row window of it
 * and notes in shownRows which entry stands beside which key. SelectApproach reads shownRows, so
 * the drawing has to come first. A choice goes into the shared route block, where the later
 * arrival pages find it, and for the active plan also into ILS tuning. A separate short STAR list
 * keeps its own loaded state, tied to a runway index.
 */
#include "fmgs/mcdu/fpln/ArivalPage.h"

#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"
#include "fmgs/mcdu/fpln/ProcedureFiles.h"
#include "navdb/CFltPlanAccess.h"
#include "shm/GenericSimLayout.h"

#include <cmath>
#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 ArivalPage.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 ArivalPage.h $Revision: 1.1 $";

constexpr double kRnavIlsFloor = 107.0;  // MHz: runways above it get an RNAV copy
// Applies to a raw frequency set by hand: 109.5 against a runway's 109.9 passes, against 110.3 it
// is a mismatch.
constexpr double kFrequencyTolerance = 0.5;  // MHz
constexpr int kApproachItem = 0;

const std::int32_t kEntryKinds[6][2] = {
    {kEntryNone, kEntryNone},         {kEntryNone, kEntryNone},         {kEntryPageLink, kEntryNone},
    {kEntryPageLink, kEntryNone},     {kEntryPageLink, kEntryNone},     {kEntryPageLink, kEntryNone},
};

const char kFrame[12][kMcduTextSize] = {
    "APPR       VIA     STAR ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
};

}  // namespace

CArivalPage::CArivalPage() : CArrivalTopPage(kRevisionSource, kRevisionHeader)
{
    // The size comes from lskKind, so kEntryKinds must keep the same shape.
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

CArivalPage::~CArivalPage() = default;

// Keys 3 to 5 are the three list lines, so whichever approach is taken, the link is the STAR page
// of the same plan.
void CArivalPage::InitialisePage()
{
    nextPageId[3] = nextPageId[4] = nextPageId[5] = IsSecondaryPlan() ? McduPageId::kSecArrivalStar : McduPageId::kArrivalStar;
    pageInitialised = 1;
}

// The page's own state is cleared even without a route block; the shared names and selection need
// one.
void CArivalPage::Reset()
{
    approachCount = 0;
    for (std::int32_t& row : shownRows)
        row = -1;
    remember.SetInt(-1);
    remember.Accept();
    // Makes the next ShowStarList6 read the file again, whatever runway index it is given.
    shortStarLoaded = 0;
    if (fmcBlock == nullptr)
        return;
    RoutePageInterface& f = *fmcBlock;
    for (int item : {0, 2, 3}) {
        f.arrivalNames[item].valid = 0;
        f.arrivalNames[item].changed = 0;
    }
    f.arrivalExists = 0;
    ResetSelection();
}

int CArivalPage::Update(int key, const char* scratchpadText, int id)
{
    if (fmcBlock == nullptr || route == nullptr)
        return id;
    RoutePageInterface& f = *fmcBlock;
    const bool entered = EnterPage(id);
    ClearSelectedIndexes();
    const int s = GetSide() == 1 ? 1 : 0;
    // The reset comes before the runways are read, so on the entry frame the list is filled again
    // afterwards. The request is kept per side and cleared once served.
    if (f.arrivalResetRequest[s] != 0) {
        Reset();
        f.arrivalResetRequest[s] = 0;
    }

    SetScratchPad(scratchpadText);
    ShowTitle();
    SendTwelveLines(kFrame, kMcduTitlePrompt);
    ShowReturnPrompt();
    ShowEraseInsert();
    ShowSelectedArrival();
    ShowTransHeader();
    // The runway search runs on entry alone; the later frames reuse approachCount and
    // approachList. It must come before SetScrollLines, which needs the new count.
    if (entered) {
        SetArrivalSelection();
        GetRunways();
    }
    SetScrollLines(key, 0, approachCount, kShownRows);
    ShowApproachList();
    // Runs for as long as the key is held, which just repeats the same choice. The page change
    // below waits for a fresh press, using keyReleased from the frame before.
    SelectApproach(key);
    int result = id;
    if (keyReleased != 0)
        result = NextArrivalPage(key, scratchpadText, id);
    result = DoEraseInsertKey(key, result);
    keyReleased = key == 0 ? 1 : 0;
    return result;
}

// Fills approachList in two passes, first the runways as found, then an RNAV copy of each one with
// an ILS. With ILS frequencies 109.5, 0 and 110.3 the list gets five entries: the three runways,
// then copies of the first and third.
void CArivalPage::GetRunways()
{
    RoutePageInterface& f = *fmcBlock;
    approachCount = 0;
    // Set before the first exit, so that without a runway manager the page reports no approach.
    f.noApproachFlag = 1;
    if (runwayManager == nullptr)
        return;
    char ident[sizeof f.toIdent + 1];
    SafeStrCopy(ident, f.toIdent, sizeof ident);
    int indexes[kMaxApproaches] = {};
    const int found = runwayManager->FindRunwaysContaining(ident, indexes, kMaxApproaches);
    int count = 0;
    // Bounded by the array as well as by found, in case the search reports more than it could
    // store.
    for (int i = 0; i < found && i < kMaxApproaches; ++i) {
        // The slot is taken by count, not by i: when a runway can't be read, count stays and the
        // next one overwrites the slot, leaving no gap.
        fmgs::ApproachListEntry& entry = f.approachList[count];
        if (!runwayManager->GetRunway(indexes[i], &entry.runway)) {
            LogText("CArivalPage::GetRunways -> Unable to acquire runway");
            continue;
        }
        entry.runwayIndex = indexes[i];
        ++count;
    }
    // The RNAV copies follow while the list has room; a full list keeps its runways.
    const int plain = count;
    for (int i = 0; i < plain && count < kMaxApproaches; ++i) {
        // Written as a negated comparison so that a frequency that is not a number is passed over
        // too.
        if (!(f.approachList[i].runway.ilsFrequency > kRnavIlsFloor))
            continue;
        fmgs::ApproachListEntry& copy = f.approachList[count];
        copy = f.approachList[i];
        std::memset(copy.runway.ilsIdent, 0, sizeof copy.runway.ilsIdent);
        std::memcpy(copy.runway.ilsIdent, "RNV", 3);
        // The zero frequency marks the copy as RNAV: SelectApproach names it RNV and
        // TuneArrivalIls stops before tuning. Runway index, course and angle stay those of the
        // original.
        copy.runway.ilsFrequency = 0.0;
        ++count;
    }
    approachCount = count;
    f.noApproachFlag = approachCount < 1 ? 1 : 0;
}

void CArivalPage::ShowApproachList()
{
    RoutePageInterface& f = *fmcBlock;
    SendText(MakeMcduText(" APPR     AVAILBLE", 2, 0, kMcduTitlePrompt, false, true));
    const McduScrollRecord* scroll = GetScrollRecord();
    const int first = scroll != nullptr ? scroll->firstLine : 0;
    char inserted[sizeof f.arrivalSelection.items[0].name + 1] = {};
    const fmgs::ProcedureSelectionItem& item = f.arrivalSelection.items[kApproachItem];
    // Without an inserted approach the text stays empty. The name may fill its field without a
    // terminator, hence the bounded length.
    if (item.selected != 0)
        SafeStrCopy(inserted, item.name, static_cast<int>(strnlen(item.name, sizeof item.name)) + 1);
    for (int r = 0; r < kShownRows; ++r) {
        const int entry = first + r;
        shownRows[r] = -1;
        if (entry < 0 || entry >= approachCount)
            continue;
        shownRows[r] = entry;
        ShowRunwayLine(f.approachList[entry].runway, inserted, 2 + r);
        lskEnabled[3 + r] = 1;
    }
    // Goes by the total count and not by the scroll position, so a key may be enabled beside a
    // blank row; the -1 in shownRows makes SelectApproach turn it down.
    for (int r = 0; r < kShownRows; ++r) {
        if (approachCount >= r + 1)
            lskEnabled[3 + r] = 1;
    }
}

// Needs the shownRows of this frame's ShowApproachList. False means that nothing was changed.
bool CArivalPage::SelectApproach(int key)
{
    if (key < 3 || key > 5)
        return false;
    const int entry = shownRows[key - 3];
    if (entry < 0 || entry >= approachCount)
        return false;
    RoutePageInterface& f = *fmcBlock;
    f.selectedApproach = entry;
    lskEnabled[key] = 1;
    const RunwayRecord& runway = f.approachList[entry].runway;
    char designator[sizeof runway.runway + 1];
    SafeStrCopy(designator, runway.runway, sizeof designator);
    const bool ils = runway.ilsFrequency > 1.0;
    // The designator is padded to three places: "27L" gives "ILS27L" and "09" gives "ILS 09".
    // Readers of the STAR file therefore squeeze the spaces out first.
    SafeFormat(approachText, sizeof approachText, ils ? "ILS%3s" : "RNV%3s", designator);
    f.pendingApproachKind = ils ? 1 : 3;
    // The fraction is cut, 269.7 becoming 269. The test is needed because converting a non-finite
    // double to an integer is undefined.
    f.approachCourse = static_cast<std::int32_t>(std::isfinite(runway.course) ? runway.course : 0.0);
    fmgs::TextEntryRecord& name = f.arrivalNames[kApproachItem];
    std::memset(name.text, 0, sizeof name.text);
    SafeStrCopy(name.text, approachText, 8);
    name.valid = 1;
    SafeStrCopy(f.arrivalActiveNames[kApproachItem] + 2, approachText, 8);
    // Choosing an approach for the secondary plan must not retune the ILS in use.
    if (!IsSecondaryPlan())
        TuneArrivalIls();
    SelectArrivalItem(kApproachItem, approachText);
    // Keeps the slope within 0.2 and 9.0, so a runway record with angle 0 still gives a usable
    // value.
    f.approachSlope = Limit(0.2, runway.angle, 9.0);
    return true;
}

void CArivalPage::TuneArrivalIls()
{
    if (fmcBlock == nullptr)
        return;
    RoutePageInterface& f = *fmcBlock;
    ClearReturnRecord();
    const int entry = f.selectedApproach;
    // Checked again here because the call may come from outside SelectApproach, with no approach
    // chosen yet.
    if (entry < 0 || entry >= kMaxApproaches)
        return;
    const fmgs::ApproachListEntry& approach = f.approachList[entry];
    const RunwayRecord& runway = approach.runway;
    if (runway.ilsFrequency < 1.0) {
        SetPendingFlag(false);
        return;
    }
    SetPendingFlag(true);
    char approachIdent[sizeof runway.ilsIdent + 1];
    SafeStrCopy(approachIdent, runway.ilsIdent, sizeof approachIdent);
    const fmgs::IlsTuningRecord& tuned = f.ilsRecord;
    // A hand-tuned ILS is compared with the runway, by frequency if the crew set a raw one above
    // 100, otherwise by ident. On a mismatch the crew gets the message and no record is stored.
    if (tuned.manual != 0) {
        char ident[sizeof tuned.ident + 1];
        SafeStrCopy(ident, tuned.ident, sizeof ident);
        // RADIO NAV keeps blanks as the ident of a raw frequency.
        RemoveSpaces(ident);
        const bool rawFrequency = std::strlen(ident) < 2;
        if ((rawFrequency && tuned.frequency > 100.0 &&
             std::fabs(tuned.frequency - runway.ilsFrequency) > kFrequencyTolerance) ||
            (!rawFrequency && !MatchStrings(ident, approachIdent))) {
            AddMessage("RNWY MISMATCH", 0);
            return;
        }
    }
    fmgs::IlsTuningRecord record{};
    record.navaidIndex = approach.runwayIndex;
    record.set = 1;
    record.manual = 0;
    SafeStrCopy(record.ident, approachIdent, sizeof record.ident);
    record.frequency = runway.ilsFrequency;
    record.secondIndex = -1;
    record.thirdIndex = tuned.navaidIndex;
    // Adding a half before the cut rounds to the nearest degree: 269.6 becomes 270.
    record.course = static_cast<std::uint16_t>(static_cast<int>(MagneticCourse(runway) + 0.5));
    StoreReturnRecord(record);
}

// Reads the STAR file once per runway index and redraws from shortStarNames on the other frames.
void CArivalPage::ShowStarList6(int runwayIndex)
{
    if (fmcBlock == nullptr)
        return;
    RoutePageInterface& f = *fmcBlock;
    remember.SetInt(runwayIndex);
    if (remember.Changed())
        shortStarLoaded = 0;
    if (shortStarLoaded == 0) {
        // The STAR file of the settings: the program folder is no STAR file.
        ProcedureRequest request{};
        mcdu_fpln::ReadSettingsPath(sharedMemory, kGsStarFile, request.path, sizeof request.path);
        char airport[sizeof f.toIdent + 1];
        SafeStrCopy(airport, f.toIdent, sizeof airport);
        char runway[sizeof f.arrivalNames[0].text];
        mcdu_fpln::SqueezeSpaces(runway, sizeof runway, f.arrivalNames[0].text, sizeof f.arrivalNames[0].text);
        std::memset(shortStarNames, 0, sizeof shortStarNames);
        request.airport = airport;
        request.runway = runway;
        request.max = kShortStarList;
        // Preset so that a read which leaves the count alone ends as an empty list below.
        request.count = -1;
        request.entries = shortStarNames;
        CFltPlanAccess& access = *Choice().access;
        SetSideScratchFlag(GetSide(), 1);
        shortStarReadFailed = access.GetStarList(request) ? 0 : 1;
        if (shortStarReadFailed != 0)
            LogText(access.GetErrorText());
        SetSideScratchFlag(GetSide(), 0);
        shortStarCount = request.count < 0 ? 0 : request.count;
        // Set after a failed read as well, so the file is not tried again each frame; the notice
        // stays until the runway changes or the page is reset.
        shortStarLoaded = 1;
    }
    if (shortStarReadFailed != 0)
        SendText(MakeMcduText("  NO STARS AVAILABLE", 3, 4, kMcduEntry, false, true));
    SendText(MakeMcduText(" STARS    AVAILBLE", 2, 0, kMcduTitlePrompt, false, true));
    const int shown = shortStarCount < kShortStarList ? shortStarCount : kShortStarList;
    constexpr int kKeys[kShortStarList] = {3, 4, 5, 9, 10, 11};
    for (int i = 0; i < shown; ++i) {
        char name[sizeof shortStarNames[i].name + 1];
        SafeStrCopy(name, shortStarNames[i].name, sizeof name);
        char text[kMcduTextSize];
        // The first three names go down the left side and the next three down the right: i = 4
        // lands on row 3 with key 10.
        const int row = 2 + i % 3;
        if (i < 3) {
            SafeFormat(text, sizeof text, "%c%s ", '{', name);
            SendText(MakeMcduText(text, row, 0, kMcduEntry));
        } else {
            SafeFormat(text, sizeof text, "%s}", name);
            // Right-aligns the name with its brace: seven characters start at column 16.
            const int column = 23 - static_cast<int>(std::strlen(text));
            SendText(MakeMcduText(text, row, column < 0 ? 0 : column, kMcduEntry));
        }
        lskEnabled[kKeys[i]] = 1;
    }
}

void CArivalPage::SelectStarByKey(int key)
{
    // Must match the key order in ShowStarList6, since the position in this table is the index
    // into the STAR list.
    constexpr int kKeys[kShortStarList] = {3, 4, 5, 9, 10, 11};
    for (int i = 0; i < kShortStarList; ++i) {
        if (kKeys[i] != key)
            continue;
        // A key beside no STAR of the list loads nothing.
        if (i >= shortStarCount || route == nullptr)
            return;
        shortStarChoice = i;
        SetSideScratchFlag(GetSide(), 1);
        Choice().access->InsertStar(i, route);
        SetSideScratchFlag(GetSide(), 0);
        return;
    }
}
