/*
 * Shows the lines the arrival pages share and turns a chosen approach, STAR, VIA and transition
 * into waypoints of the route. A choice lives in two places: the names in the selection block of
 * fmcBlock, and the list indexes in Choice(), which page objects of one side and plan share.
 * LoadStarProcedure puts a chosen STAR into the route as a temporary one; InsertArrival makes it
 * part of the plan and EraseArrival takes it out again. ShowEraseInsert has to run before
 * DoEraseInsertKey, because the prompt it draws decides through promptMode what the keys do.
 */
#include "fmgs/mcdu/fpln/ArrivalTopPage.h"

#include "fmgs/perf/CPerformanceManager.h"
#include "fmgs/route/CRouteManager.h"
#include "foundation/GeoFunctions.h"
#include "foundation/TextFunctions.h"
#include "fmgs/mcdu/fpln/FlightPlan.h"
#include "fmgs/mcdu/fpln/ProcedureFiles.h"
#include "fmgs/mcdu/fpln/RunwayWaypoint.h"
#include "navdb/CFltPlanAccess.h"
#include "shm/GenericSimLayout.h"
#include "shm/McduScreenBlock.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 ArrivalTopPage.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 ArrivalTopPage.h $Revision: 1.1 $";

constexpr int kArrivalBlock = 0;
// These index both arrivalSelection.items and arrivalNames. VIA comes before STAR here, while the
// page chains below have STAR before VIA, so an item number can't stand in for a sub-page number.
constexpr int kApproachItem = 0;
constexpr int kViaItem = 1;
constexpr int kStarItem = 2;
constexpr int kTransItem = 3;

constexpr int kActiveChain[4] = {McduPageId::kArrival, McduPageId::kArrivalStar, McduPageId::kArrivalVia,
                                McduPageId::kArrivalTrans};
constexpr int kSecondaryChain[4] = {McduPageId::kSecArrival, McduPageId::kSecArrivalStar, McduPageId::kSecArrivalVia,
                                   McduPageId::kSecArrivalTrans};

// A name field of a selection item, terminated.
void ItemName(char* out, int size, const fmgs::ProcedureSelectionItem& item)
{
    const int length = static_cast<int>(strnlen(item.name, sizeof item.name));
    // One byte is kept for the terminator: with size 5 and an eight-letter name, n is 4 and out[4]
    // becomes 0. A size below 1 must not be passed.
    const int n = length < size - 1 ? length : size - 1;
    std::memcpy(out, item.name, static_cast<std::size_t>(n));
    out[n] = 0;
}

}  // namespace

CArrivalTopPage::CArrivalTopPage() : CArrivalTopPage(kRevisionSource, kRevisionHeader) {}

CArrivalTopPage::CArrivalTopPage(const char* cppRevisionText, const char* hRevisionText)
    : CPlanPage(cppRevisionText, hRevisionText)
{
    pendingFlag = 0;
    promptMode = 0;
}

CArrivalTopPage::~CArrivalTopPage() = default;

// Hands out a writable reference even though the method is const, since the entries are static and
// not part of the object. A change made through one arrival page is therefore seen by the others
// of the same side and plan.
CArrivalTopPage::StarChoice& CArrivalTopPage::Choice() const
{
    // Built on first use and kept for the whole program, one per side and plan.
    static StarChoice choices[2][2] = {};
    const int s = side == 1 ? 1 : 0;
    StarChoice& choice = choices[s][IsSecondaryPlan() ? 1 : 0];
    // A null access marks an entry not used yet. Static storage starts at zero, and index 0 would
    // mean the first STAR, VIA and transition, so the indexes are set to -1, none chosen.
    if (!choice.access) {
        choice.access = std::make_unique<CFltPlanAccess>();
        choice.star = choice.via = choice.trans = choice.spare = -1;
    }
    return choice;
}

// The key and the scratchpad play no part: the page follows from arrivalSubPage alone. On the
// active plan 2 gives kArrivalVia, and a value outside 0 to 3 falls back to the first page of the
// chain.
int CArrivalTopPage::Update(int, const char*, int id)
{
    if (fmcBlock == nullptr)
        return id;
    const int sub = fmcBlock->arrivalSubPage;
    const int* chain = IsSecondaryPlan() ? kSecondaryChain : kActiveChain;
    return sub >= 0 && sub <= 3 ? chain[sub] : chain[0];
}

void CArrivalTopPage::ResetSelection()
{
    if (fmcBlock == nullptr)
        return;
    ResetProcedureSelection(kArrivalBlock);
    fmcBlock->pendingApproachKind = 0;
    fmcBlock->approachKind = 0;
    ClearSelectedIndexes();
}

void CArrivalTopPage::ShowTitle()
{
    char ident[sizeof fmcBlock->toIdent + 1];
    SafeStrCopy(ident, fmcBlock->toIdent, sizeof ident);
    if (!IsSecondaryPlan()) {
        McduTitleRecord title{};
        SafeStrCopy(title.text, "ARRIVAL TO ", sizeof title.text);
        title.colour = kMcduTitlePrompt | kMcduAttrLargeFont;
        SendText(title);
        SendTitleItem(MakeMcduText(ident, 0, 18, kMcduComputedData, false));
    } else {
        McduTitleRecord blank{};
        blank.colour = kMcduTitlePrompt;
        SendText(0, blank);
        SendTitleItem(MakeMcduText("SEC ARRIVAL TO ", 0, 3, kMcduTitlePrompt));
        SendTitleItem(MakeMcduText(ident, 0, 19, kMcduComputedData, false));
    }
    SendTitleItem(MakeMcduText("}", 0, 23, kMcduTitlePrompt, false));
}

void CArrivalTopPage::ShowSelectedArrival()
{
    SelectProcedureBlock(kArrivalBlock);
    ShowProcedureItem(100, kApproachItem);
    ShowProcedureItem(101, kViaItem);
    ShowProcedureItem(102, kStarItem);
}

void CArrivalTopPage::ShowTransHeader()
{
    SendText(MakeMcduText("TRANS", 1, 19, kMcduTitlePrompt, false, true));
    SelectProcedureBlock(kArrivalBlock);
    const fmgs::ProcedureSelectionItem& item = fmcBlock->arrivalSelection.items[kTransItem];
    if (item.temporary == 0 && item.selected == 0) {
        SendText(MakeMcduText("----", 1, 20, kMcduEntry));
        return;
    }
    char name[sizeof item.name + 1];
    ItemName(name, sizeof name, item);
    const int length = static_cast<int>(std::strlen(name));
    // Right-aligned to column 23: a five-letter name starts at 24 - 5 = 19.
    SendText(MakeMcduText(name, 1, 24 - length, ProcedureItemColour(kTransItem)));
}

void CArrivalTopPage::ShowStarHeader()
{
    SendText(MakeMcduText("STARS  AVAILBLE    TRANS", 2, 0, kMcduTitlePrompt, false, true));
}

void CArrivalTopPage::ShowStarList(int firstGroup, int procedureCount)
{
    if (procedureCount < 1) {
        SendText(MakeMcduText("  NO STARS AVAILABLE", 3, 4, kMcduEntry, false, true));
        return;
    }
    ShowStarHeader();
    const StarChoice& choice = Choice();
    if (procedureCount >= firstGroup) {
        SelectProcedureBlock(kArrivalBlock);
        // With firstGroup 2 and four groups, g runs over 2 and 3 and fills rows 2 and 3.
        for (int g = firstGroup < 0 ? 0 : firstGroup; g < firstGroup + 3 && g < choice.groupCount; ++g) {
            char name[sizeof choice.groups[g].name + 1];
            SafeStrCopy(name, choice.groups[g].name, sizeof name);
            char text[kMcduTextSize];
            SafeFormat(text, sizeof text, "%c%s", g == choice.star ? ' ' : '{', name);
            // The colour goes by the name in the selection block and not by the index, so a STAR
            // already in the block is coloured as such even when choice.star is -1.
            const std::uint8_t colour = IsProcedureItemSelected(kStarItem, name) ? kMcduComputedData : kMcduEntry;
            SendText(MakeMcduText(text, 2 + g - firstGroup, 0, colour));
        }
    }
    for (int k = 0; k < 3; ++k) {
        if (choice.groupCount >= k + 1)
            lskEnabled[3 + k] = 1;
    }
}

const ProcedureHeader* CArrivalTopPage::ChosenGroup() const
{
    const StarChoice& choice = Choice();
    if (choice.star < 0 || choice.star >= choice.groupCount || choice.star >= kMaxStarGroups)
        return nullptr;
    return &choice.groups[choice.star];
}

// Also false when no STAR is chosen; the headers have been sent by then in either case.
bool CArrivalTopPage::ShowTransList()
{
    SendText(MakeMcduText("TRANS", 2, 19, kMcduTitlePrompt, false, true));
    ShowStarHeader();
    const ProcedureHeader* group = ChosenGroup();
    if (group == nullptr || !group->severalTransitions)
        return false;
    const int n = group->transitionCount < ProcedureHeader::MaxTransitions ? group->transitionCount
                                                                           : ProcedureHeader::MaxTransitions;
    const int trans = Choice().trans;
    SelectProcedureBlock(kArrivalBlock);
    for (int t = 0; t < 3 && t < n; ++t) {
        char name[sizeof group->transitions[t].text + 1];
        SafeStrCopy(name, group->transitions[t].text, sizeof name);
        char text[kMcduTextSize];
        SafeFormat(text, sizeof text, "%s%s", name, t == trans ? "" : "}");
        // Puts the bracket at column 22: a five-letter name starts at 17. A chosen transition
        // loses the bracket but keeps its place. A name longer than 22 letters would start at
        // column 0.
        const int column = 22 - static_cast<int>(std::strlen(name));
        const std::uint8_t colour = IsProcedureItemSelected(kTransItem, name) ? kMcduComputedData : kMcduEntry;
        SendText(MakeMcduText(text, 2 + t, column < 0 ? 0 : column, colour));
    }
    if (n == 2)
        SendText(MakeMcduText("NO TRANS}", 4, 15, kMcduEntry));
    return true;
}

bool CArrivalTopPage::AnyTemporaryItem() const
{
    for (const fmgs::ProcedureSelectionItem& item : fmcBlock->arrivalSelection.items) {
        if (item.temporary != 0)
            return true;
    }
    return false;
}

void CArrivalTopPage::ShowEraseInsert()
{
    if (!IsSecondaryPlan() && AnyTemporaryItem()) {
        SendText(MakeMcduText("<-ERASE          INSERT*", 5, 0, kMcduMandatory));
        promptMode = 1;
    } else {
        ShowReturnPrompt();
        promptMode = 0;
    }
}

// Key 6 has three meanings: return on the active plan, insert on the secondary plan, and erase
// while the ERASE and INSERT prompts are up. Key 12 counts only with those prompts, and any other
// key leaves the page as it is.
int CArrivalTopPage::DoEraseInsertKey(int key, int id)
{
    if (route == nullptr)
        return id;
    if (promptMode == 0) {
        if (key != 6)
            return id;
        if (IsSecondaryPlan()) {
            InsertArrival();
            return McduPageId::kSecFlightPlan;
        }
        return McduPageId::kDestinationLatRev;
    }
    if (key == 6) {
        EraseArrival();
        return McduPageId::kDestinationLatRev;
    }
    if (key == 12) {
        InsertArrival();
        return McduPageId::kFlightPlan;
    }
    return id;
}

// The key only has to be enabled; which of the three it is makes no difference here. From
// kArrivalStar an enabled key 4 leads to kArrivalVia.
int CArrivalTopPage::NextArrivalPage(int key, const char*, int id)
{
    if (keyReleased == 0 || key < 3 || key > 5 || lskEnabled[key] == 0)
        return id;
    const int* chain = IsSecondaryPlan() ? kSecondaryChain : kActiveChain;
    for (int i = 0; i < 3; ++i) {
        if (chain[i] == id)
            return chain[i + 1];
    }
    return id;
}

void CArrivalTopPage::SetArrivalSelection()
{
    RoutePageInterface& f = *fmcBlock;
    // The record is handed over as raw bytes from arrivalExists on, so the fields within
    // kArrivalRecordSize of it have to keep their order and place.
    SetProcedureSelection(kArrivalBlock, reinterpret_cast<const unsigned char*>(&f.arrivalExists),
                          kArrivalRecordSize);
}

void CArrivalTopPage::SelectArrivalItem(int item, const char* name)
{
    SelectProcedureItem(kArrivalBlock, item, name);
}

// Replaces the temporary STAR in the route with the given procedure. Erasing first keeps a second
// choice from being added to the first.
void CArrivalTopPage::LoadStarProcedure(int procedure)
{
    if (route == nullptr)
        return;
    route->EraseTemporaryStar();
    // The scratch flag of the side is raised for the insertion and lowered straight after; a
    // return added in between would leave it set.
    SetSideScratchFlag(GetSide(), 1);
    CFltPlanAccess& access = *Choice().access;
    access.InsertStar(procedure, route);
    SetSideScratchFlag(GetSide(), 0);
}

void CArrivalTopPage::StoreSelectedStar()
{
    Choice().star = fmcBlock->selectedStarGroup;
}

void CArrivalTopPage::SetSelectedVia(int via)
{
    Choice().via = via;
}

void CArrivalTopPage::SetSelectedTrans(int trans)
{
    Choice().trans = trans;
}

void CArrivalTopPage::ClearSelectedIndexes()
{
    StarChoice& choice = Choice();
    choice.star = choice.via = choice.trans = choice.spare = -1;
}

void CArrivalTopPage::ShowStarTransLine(int row, int n)
{
    const StarChoice& choice = Choice();
    const int count = fmcBlock->starRequest.count;
    if (n < 0 || n >= kMaxStarGroups || n >= count)
        return;
    const ProcedureName& slot = choice.names[n];
    char name[sizeof slot.name + 1];
    SafeStrCopy(name, slot.name, sizeof name);
    char trans[sizeof slot.transition + 1];
    SafeStrCopy(trans, slot.transition, sizeof trans);
    char stored[sizeof fmcBlock->arrivalSelection.items[kStarItem].name + 1];
    ItemName(stored, sizeof stored, fmcBlock->arrivalSelection.items[kStarItem]);
    const fmgs::TextEntryRecord& star = fmcBlock->arrivalNames[kStarItem];
    char starName[sizeof star.text + 1];
    SafeStrCopy(starName, star.text, sizeof starName);
    char text[kMcduTextSize];
    if (MatchStrings(name, stored))
        SafeFormat(text, sizeof text, " %s %s", name, trans);
    else
        SafeFormat(text, sizeof text, "%c%s %s", '{', name, trans);
    SendText(MakeMcduText(text, row, 0, MatchStrings(name, starName) ? kMcduComputedData : kMcduEntry));
}

// Turns the temporary arrival into the plan's own. The order matters: old arrival waypoints go
// first, then the runway and the STAR come in, and the missed approach is last because it reads
// the route's destination name.
void CArrivalTopPage::InsertArrival()
{
    if (route == nullptr)
        return;
    RoutePageInterface& f = *fmcBlock;
    f.arrivalSubPage = 0;
    route->UpdateAllWayPoints();
    // Without this the previous arrival's waypoints of these kinds would stay beside the new ones.
    for (const int kind : {ILS_INCPT_WAYPOINT, ILS_DECEL_WAYPOINT, STAR_WAYPOINT, MAPP_WAYPOINT, MAPP_HOLD_WAYPOINT,
                           MAPP_FIX_WAYPOINT})
        route->DeleteWayPointsOfType(kind);
    if (perf != nullptr)
        perf->SetSpeedLimitPointFlag(false);
    // The tests and names below read the selection block as this call leaves it, so it has to stay
    // ahead of them.
    CopyActiveProcedures(kArrivalBlock);
    const fmgs::ProcedureSelectionBlock& block = f.arrivalSelection;
    if (block.items[kApproachItem].selected != 0)
        SetEndRunway(f.selectedApproach);
    route->InsertTemporaryStar();
    route->RemoveDoubleDiscontinuities();
    char starName[sizeof block.items[kStarItem].name + 1];
    ItemName(starName, sizeof starName, block.items[kStarItem]);
    route->SetProcedureName(false, starName);
    route->SetCourseViaText(false, f.approachCourse);
    f.approachKind = f.pendingApproachKind;
    InsertMissedApproach();
    f.arrivalExists = 1;
    char name[sizeof block.items[0].name + 1];
    ItemName(name, sizeof name, block.items[kApproachItem]);
    SafeStrCopy(f.arrivalRunway, name, sizeof f.arrivalRunway);
    ItemName(name, sizeof name, block.items[kStarItem]);
    SafeStrCopy(f.arrivalStar, name, sizeof f.arrivalStar);
    ItemName(name, sizeof name, block.items[kViaItem]);
    SafeStrCopy(f.arrivalVia, name, sizeof f.arrivalVia);
    ItemName(name, sizeof name, block.items[kTransItem]);
    SafeStrCopy(f.arrivalTransition, name, sizeof f.arrivalTransition);
}

bool CArrivalTopPage::EnterPage(int id)
{
    const bool entered = GetPreviousPage() != id;
    if (entered) {
        SetScrollIndex(0);
        ClearLinkFlags();
    }
    if (pageInitialised == 0)
        InitialisePage();
    return entered;
}

// Makes the chosen entry of approachList the end of the route and adds the approach fix before it.
// The route has to be non-null, which InsertArrival checks before it calls.
void CArrivalTopPage::SetEndRunway(int approach)
{
    RoutePageInterface& f = *fmcBlock;
    if (approach < 0 || approach >= static_cast<int>(sizeof f.approachList / sizeof f.approachList[0]))
        return;
    const RunwayRecord& runway = f.approachList[approach].runway;
    // A frequency of 1 or less counts as no ILS, so 110.3 gives a CF fix and 0 gives a FAF fix.
    const bool ils = runway.ilsFrequency > 1.0;
    char ident[sizeof f.toIdent + 1];
    SafeStrCopy(ident, f.toIdent, sizeof ident);
    char designator[sizeof runway.runway + 1];
    mcdu_fpln::SqueezeSpaces(designator, sizeof designator, runway.runway, sizeof runway.runway);
    route->UpdateEndWayPoint(mcdu_fpln::RunwayWaypoint(ident, designator, f.destinationAirportIndex, runway));
    InsertApproachFix(ils, runway);
}

void CArrivalTopPage::InsertApproachFix(bool ils, const RunwayRecord& runway)
{
    const GeoPosition threshold{runway.longitude, runway.latitude};
    GeoPosition fix{};
    // The negative distance runs back along the course: with a course of 90 degrees the fix lies
    // 14000 m west of the threshold. When no position can be worked out nothing is inserted.
    if (!PositionFromBearingDistance(&threshold, runway.course, -static_cast<double>(kApproachFixDistance), &fix))
        return;
    char designator[sizeof runway.runway + 1];
    mcdu_fpln::SqueezeSpaces(designator, sizeof designator, runway.runway, sizeof runway.runway);
    NamedPositionRecord record{};
    SafeStrCopy(record.via, " ", sizeof record.via);
    // For runway 26L this gives CF26L with an ILS and FAF26L without.
    SafeFormat(record.ident, 10, ils ? "CF%s" : "FAF%s", designator);
    record.latitude = fix.latitude;
    record.longitude = fix.longitude;
    route->InsertIlsWayPoint(record, ils);
}

// Looks up the missed approach of the destination and adds it behind the destination's slot; when
// none is found nothing is inserted.
void CArrivalTopPage::InsertMissedApproach()
{
    const char* destination = route->GetDestinationName();
    char airport[5] = {};
    char runway[4] = {};
    if (destination != nullptr) {
        // The destination name is split by position: LFPG26L gives airport LFPG and runway 26L,
        // and LFPG alone leaves the runway empty. Both arrays start zeroed and are one longer than
        // what is copied, so they stay terminated.
        const int length = static_cast<int>(strnlen(destination, 8));
        for (int i = 0; i < 4 && i < length; ++i)
            airport[i] = destination[i];
        for (int i = 4; i < 7 && i < length; ++i)
            runway[i - 4] = destination[i];
    }
    ProcedureName names[2] = {};
    ProcedureRequest request{};
    mcdu_fpln::ReadSettingsPath(sharedMemory, kGsMappFile, request.path, sizeof request.path);
    request.count = 0;
    request.airport = airport;
    request.runway = runway;
    request.max = 1;
    request.entries = names;
    CFltPlanAccess& access = *Choice().access;
    if (access.FindMapp(request) < 1)
        return;
    const int slot = route->FindDestinationSlot() + 1;
    SetSideScratchFlag(GetSide(), 1);
    access.InsertMapp(slot, route);
    SetSideScratchFlag(GetSide(), 0);
}

// Drops what was chosen but not inserted: the temporary STAR leaves the route, and items without
// the selected flag lose their name.
void CArrivalTopPage::EraseArrival()
{
    RoutePageInterface& f = *fmcBlock;
    f.arrivalSubPage = 0;
    f.arrivalNames[kViaItem].valid = 0;
    f.arrivalNames[kStarItem].valid = 0;
    f.selectedStarGroup = -1;
    if (route != nullptr) {
        route->EraseTemporaryStar();
    }
    pendingFlag = 0;
    fmgs::ProcedureSelectionBlock& block = f.arrivalSelection;
    // A temporary transition goes too, or its ERASE/INSERT prompt would stay.
    for (const int item : {kApproachItem, kStarItem, kViaItem, kTransItem}) {
        if (block.items[item].selected == 0) {
            block.items[item].temporary = 0;
            std::memset(block.items[item].name, 0, sizeof block.items[item].name);
        }
    }
    if (route != nullptr)
        route->RemoveDoubleDiscontinuities();
    f.pendingApproachKind = 0;
    f.approachKind = 0;
    ClearSelectedIndexes();
}
