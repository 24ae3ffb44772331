/*
 * Carries an arrival from the chosen approach to a loaded STAR procedure in three steps: a STAR
 * group, an approach VIA and a transition. The STAR page reads the file on entry and leaves the
 * groups in the shared StarChoice and the counts in the route block. The transition page indexes
 * those groups and reads no file itself, so it depends on the STAR page having run. Choosing a
 * STAR empties the VIA list, and with an empty list the VIA page takes "NONE" and hands on to the
 * transitions at once. Each choice is written to the shared arrival names and to the selection
 * that erase and insert work on.
 */
#include "fmgs/mcdu/fpln/ArivalStarPage.h"

#include "foundation/TextFunctions.h"
#include "fmgs/mcdu/fpln/ProcedureFiles.h"
#include "navdb/CFltPlanAccess.h"
#include "shm/GenericSimLayout.h"
#include "shm/McduScreenBlock.h"

#include <cstring>

namespace {

const char* const kStarSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 ArivalStarPage.cpp $Revision: 1.1 $";
const char* const kStarHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 ArivalStarPage.h $Revision: 1.1 $";
const char* const kViaHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 ArivalViaPage.h $Revision: 1.1 $";
const char* const kTransSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 ArivalTransPagePage.cpp $Revision: 1.1 $";
const char* const kTransHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 ArivalTransPage.h $Revision: 1.1 $";

// These number the slots in arrivalNames, arrivalActiveNames and arrivalSelection alike; slot 0 is
// the approach.
constexpr int kViaItem = 1;
constexpr int kStarItem = 2;
constexpr int kTransItem = 3;
constexpr int kMaxViaShown = 3;

const char kFrame[12][kMcduTextSize] = {
    "APPR       VIA     STAR ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
};

const std::int32_t kStarKinds[6][2] = {
    {kEntryNone, kEntryNone},     {kEntryNone, kEntryNone},     {kEntryPageLink, kEntryNone},
    {kEntryPageLink, kEntryNone}, {kEntryPageLink, kEntryNone}, {kEntryPageLink, kEntryNone},
};
const std::int32_t kViaKinds[6][2] = {
    {kEntryNone, kEntryNone},     {kEntryNone, kEntryNone},     {kEntryPageLink, kEntryNone},
    {kEntryPageLink, kEntryNone}, {kEntryPageLink, kEntryNone}, {kEntryPageLink, kEntryPageLink},
};
const std::int32_t kTransKinds[6][2] = {
    {kEntryNone, kEntryNone},     {kEntryNone, kEntryNone},         {kEntryPageLink, kEntryNone},
    {kEntryPageLink, kEntryNone}, {kEntryPageLink, kEntryPageLink}, {kEntryPageLink, kEntryPageLink},
};

}  // namespace

// ---- STAR ----

CArivalStarPage::CArivalStarPage() : CArrivalTopPage(kStarSource, kStarHeader)
{
    std::memcpy(lskKind, kStarKinds, sizeof lskKind);
    ClearLinkFlags();
    starListLoaded = 0;
}

CArivalStarPage::~CArivalStarPage() = default;

void CArivalStarPage::InitialisePage()
{
    nextPageId[3] = nextPageId[4] = nextPageId[5] = IsSecondaryPlan() ? McduPageId::kSecArrivalVia : McduPageId::kArrivalVia;
    pageInitialised = 1;
}

// Draws, loads on entry, then handles the key. The list has to be loaded before scrolling and
// selection, since both depend on groupCount.
int CArivalStarPage::Update(int key, const char* scratchpadText, int id)
{
    if (fmcBlock == nullptr || route == nullptr)
        return id;
    RoutePageInterface& f = *fmcBlock;
    const bool entered = EnterPage(id);
    SetScratchPad(scratchpadText);

    ShowTitle();
    SendTwelveLines(kFrame, kMcduTitlePrompt);
    ShowSelectedArrival();
    ShowTransHeader();
    SendText(MakeMcduText("APPR", 1, 0, kMcduTitlePrompt, false, true));
    SendText(MakeMcduText("<VIAS", 1, 0, kMcduTitlePrompt));
    // Reading the file is left to the entry frame, so an approach changed elsewhere shows up here
    // on the next entry.
    if (entered)
        f.starProcedureCount = LoadStarList();

    SetScrollLines(key, 0, Choice().groupCount, kShownRows);
    const McduScrollRecord* scroll = GetScrollRecord();
    // The scroll range runs over the groups, while starProcedureCount counts the single
    // procedures; one group can hold several of them as transitions.
    ShowStarList(scroll != nullptr ? scroll->firstLine : 0, f.starProcedureCount);
    ShowEraseInsert();
    const int taken = SelectStar(key);
    if (taken > 0)
        lskEnabled[taken] = 1;
    const int next = NextArrivalPage(key, scratchpadText, id);
    // Gets the page id that NextArrivalPage settled on, so an erase or insert key has the last
    // word on where to go.
    const int result = DoEraseInsertKey(key, next);
    keyReleased = key == 0 ? 1 : 0;
    return result;
}

// Fills the shared request, reads the procedures into the StarChoice, then has the access object
// sort them into groups. The return value counts procedures, not groups, and stays -1 if the read
// leaves the count untouched.
int CArivalStarPage::LoadStarList()
{
    readSucceeded = 0;
    RoutePageInterface& f = *fmcBlock;
    fmgs::StarRequest& request = f.starRequest;
    mcdu_fpln::ReadSettingsPath(sharedMemory, kGsStarFile, request.path, sizeof request.path);
    std::memset(request.airport, 0, sizeof request.airport);
    SafeStrCopy(request.airport, f.toIdent, static_cast<int>(strnlen(f.toIdent, sizeof f.toIdent)) + 1);
    // The approach text without its spaces, kept in place.
    fmgs::TextEntryRecord& approach = f.arrivalNames[0];
    char squeezed[sizeof approach.text];
    mcdu_fpln::SqueezeSpaces(squeezed, sizeof squeezed, approach.text, sizeof approach.text);
    std::memcpy(approach.text, squeezed, sizeof squeezed);
    std::memset(request.runway, 0, sizeof request.runway);
    // The reader matches the runway by its digits and side; the approach's
    // kind letters in front are not needed to find them.
    const char* runway = squeezed;
    // The length test keeps a bare "ILS" from turning into an empty runway. "ILS27L" becomes
    // "27L", and "ILS 09", already squeezed to "ILS09", becomes "09".
    if (std::strlen(runway) > 3 && (std::strncmp(runway, "ILS", 3) == 0 || std::strncmp(runway, "RNV", 3) == 0))
        runway += 3;
    SafeStrCopy(request.runway, runway, sizeof request.runway);
    request.maximum = kMaxStarGroups;
    request.count = -1;
    std::memset(request.names, 0, sizeof request.names);
    StarChoice& choice = Choice();
    std::memset(choice.names, 0, sizeof choice.names);

    // Points into the shared request and the StarChoice instead of holding copies, so those
    // buffers must be filled or cleared before the read.
    ProcedureRequest read{};
    std::memcpy(read.path, request.path, sizeof read.path);
    // The path was copied as raw bytes, so its end is made certain here.
    read.path[sizeof read.path - 1] = 0;
    read.count = -1;
    read.airport = request.airport;
    read.runway = request.runway;
    read.max = kMaxStarGroups;
    read.entries = choice.names;

    // The flag is up just while the access object works and must be lowered after success and
    // failure alike.
    SetSideScratchFlag(GetSide(), 1);
    // A failed read is logged but does not end the method: the groups below are rebuilt either
    // way, so those of an earlier airport don't stay in the list.
    if (choice.access->GetStarList(read))
        readSucceeded = 1;
    else
        LogText(choice.access->GetErrorText());
    request.count = read.count;
    starListLoaded = 1;
    SetSideScratchFlag(GetSide(), 0);
    std::memset(choice.groups, 0, sizeof choice.groups);
    choice.access->GetProcedureList(choice.groups, kMaxStarGroups);
    const int groups = choice.access->GetSidStarReader().GetHeaderCount();
    // Held between 0 and kMaxStarGroups because groupCount later serves as the bound for indexing
    // the groups array.
    choice.groupCount = groups < 0 ? 0 : groups > kMaxStarGroups ? kMaxStarGroups : groups;
    return request.count;
}

// Turns a line key into a group through the scroll position and publishes the choice. The key is
// handed back so that Update can enable it.
int CArivalStarPage::SelectStar(int key)
{
    RoutePageInterface& f = *fmcBlock;
    // A count below 1 covers both an empty file and the -1 of a failed read.
    if (f.starProcedureCount < 1 || key < 3 || key > 5)
        return -1;
    const McduScrollRecord* scroll = GetScrollRecord();
    const int group = (scroll != nullptr ? scroll->firstLine : 0) + key - 3;
    StarChoice& choice = Choice();
    if (group < 0 || group >= choice.groupCount)
        return -1;
    f.selectedStarGroup = -1;
    f.selectedStarGroup = group;
    chosenGroup = group;
    char name[sizeof choice.groups[group].name + 1];
    SafeStrCopy(name, choice.groups[group].name, sizeof name);
    fmgs::TextEntryRecord& star = f.arrivalNames[kStarItem];
    std::memset(star.text, 0, sizeof star.text);
    // The size of 11 leaves room for ten characters and the terminator.
    SafeStrCopy(star.text, name, 11);
    star.valid = 1;
    SafeStrCopy(f.arrivalActiveNames[kStarItem] + 2, name, 11);
    // VIAs listed for an earlier STAR must not be offered with this one.
    f.viaCount = 0;
    SelectArrivalItem(kStarItem, name);
    StoreSelectedStar();
    return key;
}

// ---- VIA ----

CArivalViaPage::CArivalViaPage() : CArrivalTopPage(kStarSource, kViaHeader)
{
    std::memcpy(lskKind, kViaKinds, sizeof lskKind);
    for (int k = 1; k <= 6; ++k)
        lskEnabled[k] = 0;
    for (int k = 8; k <= 11; ++k)
        lskEnabled[k] = 0;
}

CArivalViaPage::~CArivalViaPage() = default;

void CArivalViaPage::InitialisePage()
{
    // All three lines lead on to the transitions of the same plan. This is worked out once, as
    // pageInitialised keeps Update from calling it again.
    nextPageId[3] = nextPageId[4] = nextPageId[5] = IsSecondaryPlan() ? McduPageId::kSecArrivalTrans : McduPageId::kArrivalTrans;
    pageInitialised = 1;
}

// With no VIAs this page lasts a single frame: it records "NONE" and returns the transition page's
// id before any key is looked at.
int CArivalViaPage::Update(int key, const char* scratchpadText, int id)
{
    if (fmcBlock == nullptr || route == nullptr)
        return id;
    if (pageInitialised == 0)
        InitialisePage();
    // Coming from another page starts the list at its top, whatever scroll position was left
    // behind.
    if (GetPreviousPage() != id)
        SetScrollIndex(0);
    SetScratchPad(scratchpadText);

    McduTitleRecord title{};
    SafeStrCopy(title.text, IsSecondaryPlan() ? "SEC APPROACH VIAS" : "APPROACH VIAS", sizeof title.text);
    title.colour = kMcduTitlePrompt | kMcduAttrLargeFont;
    SendText(title);
    SendTitleItem(MakeMcduText("}", 0, 23, kMcduTitlePrompt, false));
    SendTwelveLines(kFrame, kMcduTitlePrompt);
    SendText(MakeMcduText("APPR   AVAILABLE", 1, 0, kMcduTitlePrompt, false));
    SendText(MakeMcduText("VIAS", 2, 0, kMcduTitlePrompt, true, true));

    if (!ShowViaList()) {
        // Nothing to choose here: the VIA is "NONE" and the chain goes on to TRANS.
        SelectVia(0);
        // Kept up to date on this early exit too; otherwise the next visit would judge a held key
        // by an old state.
        keyReleased = key == 0 ? 1 : 0;
        return IsSecondaryPlan() ? McduPageId::kSecArrivalTrans : McduPageId::kArrivalTrans;
    }
    ShowSelectedArrival();
    const int count = fmcBlock->viaCount;
    SetScrollLines(key, 0, count, 3);
    ShowEraseInsert();
    // A press counts once, after a frame without a key, so the key that led here from the STAR
    // page is not taken as a VIA while still held.
    if (keyReleased != 0 && key >= 3 && key <= 5)
        SelectVia(key - 3);
    const int result = DoEraseInsertKey(key, NextArrivalPage(key, scratchpadText, id));
    keyReleased = key == 0 ? 1 : 0;
    return result;
}

// Draws at most three names on rows 2 to 4 and enables keys 3 to 5 to match. False tells Update to
// skip the page.
bool CArivalViaPage::ShowViaList()
{
    const int count = fmcBlock->viaCount;
    if (count < 1)
        return false;
    const int shown = count > kMaxViaShown ? kMaxViaShown : count;
    for (int i = 0; i < shown; ++i) {
        // One byte longer than the stored name, which may fill its field without a terminator.
        char name[sizeof fmcBlock->viaNames[i] + 1];
        SafeStrCopy(name, fmcBlock->viaNames[i], sizeof name);
        char text[kMcduTextSize];
        SafeFormat(text, sizeof text, "%c%s", '{', name);
        SendText(MakeMcduText(text, 2 + i, 0, kMcduEntry));
        lskEnabled[3 + i] = 1;
    }
    return true;
}

void CArivalViaPage::SelectVia(int n)
{
    RoutePageInterface& f = *fmcBlock;
    // With viaCount 0, n = 0 passes this test, which is how the empty list in Update reaches
    // SetNoVia. An n above the count just drops the temporary mark.
    if (f.viaCount < n) {
        f.arrivalSelection.items[kViaItem].temporary = 0;
        return;
    }
    SetNoVia();
}

// "NONE" counts as a choice made: it is marked valid and goes through SelectArrivalItem like a
// STAR name, so erase and insert treat it the same way.
void CArivalViaPage::SetNoVia()
{
    RoutePageInterface& f = *fmcBlock;
    fmgs::TextEntryRecord& via = f.arrivalNames[kViaItem];
    std::memset(via.text, 0, sizeof via.text);
    SafeStrCopy(via.text, "NONE", sizeof via.text);
    via.valid = 1;
    SafeStrCopy(f.arrivalActiveNames[kViaItem] + 2, "NONE", 8);
    SelectArrivalItem(kViaItem, "NONE");
}

// ---- TRANS ----

CArivalTransPage::CArivalTransPage() : CArrivalTopPage(kTransSource, kTransHeader)
{
    std::memcpy(lskKind, kTransKinds, sizeof lskKind);
    for (int k = 1; k <= 6; ++k)
        lskEnabled[k] = 0;
    for (int k = 8; k <= 10; ++k)
        lskEnabled[k] = 0;
}

CArivalTransPage::~CArivalTransPage() = default;

void CArivalTransPage::InitialisePage()
{
    nextPageId[11] = nextPageId[12] = IsSecondaryPlan() ? McduPageId::kSecFlightPlan : McduPageId::kFlightPlan;
    pageInitialised = 1;
}

// Called every frame but acts on the first one of a visit, where it allows one automatic choice.
// It must run before Update tests autoChoice.
void CArivalTransPage::CheckPageEntry(int id)
{
    if (GetPreviousPage() == id)
        return;
    SetScrollIndex(0);
    autoChoice = 1;
    ClearLinkFlags();
}

// Shows the STAR groups again beside the transitions of the chosen one. The way out is through
// DoEraseInsertKey, which gets this page's own id as the default.
int CArivalTransPage::Update(int key, const char* scratchpadText, int id)
{
    if (fmcBlock == nullptr || route == nullptr)
        return id;
    if (pageInitialised == 0)
        InitialisePage();
    CheckPageEntry(id);
    SetScratchPad(scratchpadText);
    RoutePageInterface& f = *fmcBlock;

    ShowTitle();
    SendTwelveLines(kFrame, kMcduTitlePrompt);
    ShowSelectedArrival();
    ShowTransHeader();
    SetScrollLines(key, 0, Choice().groupCount, 3);
    const McduScrollRecord* scroll = GetScrollRecord();
    ShowStarList(scroll != nullptr ? scroll->firstLine : 0, f.starProcedureCount);

    const fmgs::ProcedureSelectionItem& trans = f.arrivalSelection.items[kTransItem];
    // With no transitions to show and nothing chosen or inserted, the first one is taken without a
    // key. Clearing autoChoice limits this to once a visit, so a choice removed later doesn't come
    // back by itself.
    if (!ShowTransList() && trans.temporary == 0 && trans.selected == 0 && autoChoice != 0) {
        SelectTrans(0);
        autoChoice = 0;
    }
    ShowEraseInsert();
    // Transitions stand on the right side: keys 9 to 11 give 0 to 2.
    if (keyReleased != 0 && key >= 9 && key <= 11)
        SelectTrans(key - 9);
    const int result = DoEraseInsertKey(key, id);
    keyReleased = key == 0 ? 1 : 0;
    return result;
}

// Names the transition, marks it as chosen and loads its procedure. An index out of range returns
// before anything is written.
void CArivalTransPage::SelectTrans(int trans)
{
    StarChoice& choice = Choice();
    // Without a STAR taken there is no group to look in; the index is held to the filled groups
    // and to the array itself.
    if (choice.star < 0 || choice.star >= choice.groupCount || choice.star >= kMaxStarGroups)
        return;
    const ProcedureHeader& group = choice.groups[choice.star];
    // Checked against the array size too, since transitionCount comes from the file's data.
    if (trans < 0 || trans >= group.transitionCount || trans >= ProcedureHeader::MaxTransitions)
        return;
    RoutePageInterface& f = *fmcBlock;
    char name[sizeof group.transitions[trans].text + 1];
    // A group without several transitions shows "NONE", yet its entry 0 still names the procedure
    // to load. So the automatic SelectTrans(0) loads the STAR even when the crew had nothing to
    // pick.
    if (group.severalTransitions)
        SafeStrCopy(name, group.transitions[trans].text, sizeof name);
    else
        SafeStrCopy(name, "NONE", sizeof name);
    fmgs::TextEntryRecord& text = f.arrivalNames[kTransItem];
    std::memset(text.text, 0, sizeof text.text);
    SafeStrCopy(text.text, name, sizeof name);
    text.valid = 1;
    SafeStrCopy(f.arrivalActiveNames[kTransItem] + 2, name, sizeof name);
    SelectArrivalItem(kTransItem, name);
    SetSelectedTrans(trans);
    LoadStarProcedure(group.transitions[trans].procedure);
}
