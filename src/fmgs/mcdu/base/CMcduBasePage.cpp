/*
 * Gives cockpit display pages their common ground: it validates and stores the links to shared
 * memory and the data managers, then turns key presses into field entries or a change of page.
 * Each Initialise overload checks its arguments before storing managers and ends in Bind, which
 * enables the keys and starts the message manager. After that, ProcessKeyEvent passes line keys
 * through HandleLineSelectKey to the Take methods, which copy the scratchpad into the caller's
 * field, and it returns the id of the page to show. A line key sets a latch, so key 0 must arrive
 * before another line key can act. The previous page, name counters and weight factor are static
 * and so common to all page objects.
 */
#include "fmgs/mcdu/base/CMcduBasePage.h"

#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"
#include "shm/GenericSimLayout.h"

#include <cmath>
#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7310:02 CMcduBasePage.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7310:01 CMcduBasePage.cpp $Revision: 1.1 $";
const char* const kInitialise = "CMcduBasePage::Initialise";

// Counter index of a generated-name kind; -1 for a kind without a counter.
int CounterOfKind(int kind)
{
    // Kind 2 has no counter, so kinds 3 to 5 move down one place: kind 4 uses index 3.
    // NextEntryNumber indexes nameCounter with the result after testing only for a negative, so a
    // new case must stay below kNameKinds.
    switch (kind) {
    case 0: return 0;
    case 1: return 1;
    case 3: return 2;
    case 4: return 3;
    case 5: return 4;
    default: return -1;
    }
}

}  // namespace

std::int32_t CMcduBasePage::sharedPreviousPage = 0;
std::uint8_t CMcduBasePage::revisionsRegistered = 0;
std::int32_t CMcduBasePage::nameCounter[kNameKinds] = {};
double CMcduBasePage::weightUnitFactor = 1.0;

CMcduBasePage::CMcduBasePage() = default;

CMcduBasePage::CMcduBasePage(const char* cppRevisionText, const char* hRevisionText)
{
    SafeStrCopy(cppRevision, cppRevisionText, kRevisionSize);
    SafeStrCopy(hRevision, hRevisionText, kRevisionSize);
}

CMcduBasePage::~CMcduBasePage() = default;

// ---- Virtual slots ----

void CMcduBasePage::RegisterRevisions()
{
    // The texts given to the constructor belong to this object and are reported on each call; an
    // empty one is skipped.
    if (cppRevision[0] != 0)
        ReportRevisionString(cppRevision);
    if (hRevision[0] != 0)
        ReportRevisionString(hRevision);
    // The flag is static, so once one page object has passed this point, later calls on other
    // pages stop here too.
    if (revisionsRegistered != 0)
        return;
    revisionsRegistered = 1;
    ReportRevisions("QN-P-00001-02_CMcduBasePage", {kRevisionHeader, kRevisionSource, GetScreenOutputRevision()});
    remember.SetInt(0);
    lastMagVar = 0.0;
}

void CMcduBasePage::Reset()
{
    // The counters are static: resetting one page restarts the numbering for all of them, and the
    // next number handed out for a counted kind is 1.
    for (auto& counter : nameCounter)
        counter = 0;
}

void CMcduBasePage::InitialisePage() {}
void CMcduBasePage::ResetSelection() {}
void CMcduBasePage::ShowPageData() {}
void CMcduBasePage::UpdateData() {}

// ---- Links ----

bool CMcduBasePage::Link(GenericSimBlock* shm, int pageSide, RoutePageInterface* fmc)
{
    // Link only checks and stores nothing, so a call refused here leaves the page's existing links
    // as they were. Sides 0, 1 and 2 pass.
    if (pageSide < 0) {
        SetErrorCode(kInitialise, "Side Negative ", pageSide);
        return false;
    }
    if (pageSide >= 3) {
        SetErrorCode(kInitialise, "Side Invalide ", pageSide);
        return false;
    }
    if (shm == nullptr) {
        SetError(kInitialise, "Shared Memory is NULL");
        return false;
    }
    if (fmc == nullptr) {
        SetError(kInitialise, "FMC Shared pointer NULL");
        return false;
    }
    return true;
}

namespace {

// Checks the links an overload takes, in the order of the record; the text
// of the first missing one, else null.
const char* MissingManager(const void* navAids, const void* airports, const void* runways, const void* route,
                           const void* perf, int count)
{
    // The two arrays run in parallel and must keep the same order. Only the first count entries
    // are looked at, so a caller with two managers passes 2 and its null placeholders for the rest
    // are not reported.
    const void* links[] = {navAids, airports, runways, route, perf};
    const char* texts[] = {"Nav Aid Manager ptr is NULL", "Airport Manager ptr is NULL", "Runway Manager ptr is NULL",
                           "Route Manager ptr is NULL", "Performance Manager ptr is NULL"};
    for (int i = 0; i < count; ++i)
        if (links[i] == nullptr)
            return texts[i];
    return nullptr;
}

}  // namespace

bool CMcduBasePage::Initialise(GenericSimBlock* shm, int pageSide, RoutePageInterface* fmc)
{
    if (!Link(shm, pageSide, fmc))
        return false;
    return Bind(shm, pageSide, fmc, false);
}

bool CMcduBasePage::Initialise(GenericSimBlock* shm, int pageSide, RoutePageInterface* fmc, WayPointManager* navAids)
{
    if (!Link(shm, pageSide, fmc))
        return false;
    if (const char* missing = MissingManager(navAids, nullptr, nullptr, nullptr, nullptr, 1)) {
        SetError(kInitialise, missing);
        return false;
    }
    // Stored only once the checks have passed. The shorter overloads leave the managers they do
    // not take at their earlier values.
    navAidManager = navAids;
    return Bind(shm, pageSide, fmc, false);
}

bool CMcduBasePage::Initialise(GenericSimBlock* shm, int pageSide, RoutePageInterface* fmc, WayPointManager* navAids,
                               CAirportManager* airports)
{
    if (!Link(shm, pageSide, fmc))
        return false;
    if (const char* missing = MissingManager(navAids, airports, nullptr, nullptr, nullptr, 2)) {
        SetError(kInitialise, missing);
        return false;
    }
    navAidManager = navAids;
    airportManager = airports;
    return Bind(shm, pageSide, fmc, false);
}

bool CMcduBasePage::Initialise(GenericSimBlock* shm, int pageSide, RoutePageInterface* fmc, WayPointManager* navAids,
                               CAirportManager* airports, CRunwayManager* runways)
{
    if (!Link(shm, pageSide, fmc))
        return false;
    if (const char* missing = MissingManager(navAids, airports, runways, nullptr, nullptr, 3)) {
        SetError(kInitialise, missing);
        return false;
    }
    navAidManager = navAids;
    airportManager = airports;
    runwayManager = runways;
    return Bind(shm, pageSide, fmc, false);
}

bool CMcduBasePage::Initialise(GenericSimBlock* shm, const McduPageLinks& links)
{
    if (!Link(shm, links.side, links.fmcBlock))
        return false;
    // The record form requires all five managers, and it is the only overload that can ask for the
    // secondary plan.
    if (const char* missing = MissingManager(links.navAidManager, links.airportManager, links.runwayManager,
                                             links.routeManager, links.perfManager, 5)) {
        SetError(kInitialise, missing);
        return false;
    }
    navAidManager = links.navAidManager;
    airportManager = links.airportManager;
    runwayManager = links.runwayManager;
    routeManager = links.routeManager;
    perfManager = links.perfManager;
    return Bind(shm, links.side, links.fmcBlock, links.secondary != 0);
}

bool CMcduBasePage::Bind(GenericSimBlock* shm, int pageSide, RoutePageInterface* fmc, bool secondary)
{
    side = pageSide;
    sharedMemory = shm;
    fmcBlock = fmc;
    // Every key acts once linked, the first right-hand key (1R) too: many
    // pages act on it.
    for (int key = 0; key < kKeys; ++key) {
        nextPageEnabled[key] = 1;
        lskEnabled[key] = 1;
    }
    // The links and key flags are already written at this point, so a false return from here does
    // not mean the page is unchanged.
    if (!messages.InitialiseMcduManager(shm, fmc, side)) {
        SetErrorDetail(kInitialise, "Type1 Message Init Failure", messages.GetErrorText());
        return false;
    }
    if (secondary)
        SetSecondaryPlan();
    return true;
}

void CMcduBasePage::SetSecondaryPlan()
{
    secondaryPlan = 1;
}

void CMcduBasePage::SetSide(int newSide)
{
    side = (newSide == 0 || newSide == 1) ? newSide : 0;
}

// ---- Keys and entries ----

int CMcduBasePage::HandleLineSelectKey(int key, void* target)
{
    // Key 0 stands for no key pressed and releases the latch, which lets the next press through.
    if (key == 0) {
        lskLatch = 0;
        return 0;
    }
    if (key < 1 || key >= kTargetKeys)
        return 0;
    // While the latch is set, a key reported again on later calls has no effect, so one press
    // makes one entry. A disabled key returns before the latch is set and does not block another
    // key.
    if (lskEnabled[key] == 0 || lskLatch == 1)
        return 0;
    // Keys 1 to 6 are the left column and 7 to 12 the right: key 3 reads lskKind[2][0], key 9
    // reads lskKind[2][1].
    const int kind = key <= 6 ? lskKind[key - 1][0] : lskKind[key - 7][1];
    lskLatch = 1;
    // A page that only wants the key's kind passes no target: nothing is
    // entered then.
    if (target != nullptr)
        TakeEntryOfKind(kind, target);
    return kind < 0 ? 0 : kind;
}

void CMcduBasePage::TakeEntryOfKind(int kind, void* target)
{
    // The target arrives untyped and the kind alone decides the cast, so a key's kind and the
    // field supplied for it must agree. The select case does not check for null;
    // HandleLineSelectKey has already done so.
    switch (kind) {
    case kEntryText:
        TakeTextEntry(static_cast<McduTextField*>(target));
        break;
    case kEntrySelect:
        static_cast<McduTextField*>(target)->valid = 1;
        break;
    default:
        TakeParsedEntry(kind, target);
        break;
    }
}

int CMcduBasePage::ProcessKeyEvent(int key, void* const (&targets)[kTargetKeys], const std::int32_t (&nextIds)[kKeys],
                                   int id)
{
    // The result is the page to show, and returning id means stay. Keys from kTargetKeys upward
    // have no field, so they skip the latch and count directly as page links.
    int kind = 0;
    if (key >= 0 && key < kTargetKeys)
        kind = HandleLineSelectKey(key, targets[key]);
    else if (key >= kTargetKeys && key < kKeys)
        kind = kEntryPageLink;
    else
        return id;
    const int next = nextIds[key];
    // A next id of 0 means no page is linked. Page links also need nextPageEnabled, whereas the
    // return link below ignores that flag.
    if (kind == kEntryPageLink && nextPageEnabled[key] != 0 && next != 0)
        return next;
    if (kind == kEntryReturnLink && next != 0)
        return next;
    return id;
}

bool CMcduBasePage::IsLsk6LSelected(int key) const
{
    // Tests only the key number and its enable flag, so the answer does not depend on the latch.
    return key == 6 && lskEnabled[6] != 0;
}

bool CMcduBasePage::IsLsk6RSelected(int key) const
{
    return key == 12 && lskEnabled[12] != 0;
}

void CMcduBasePage::SetKeyEnabled(int key, bool enabled)
{
    if (key >= 0 && key < kKeys)
        lskEnabled[key] = enabled ? 1 : 0;
}

bool CMcduBasePage::IsKeyEnabled(int key) const
{
    return key >= 0 && key < kKeys && lskEnabled[key] != 0;
}

void CMcduBasePage::SetScratchPad(const char* text)
{
    // Null counts as empty text. Only the text is taken over: after "250" both numeric values are
    // 0 until they are filled separately, and the numeric Take methods copy those values, not the
    // text.
    SafeStrCopy(scratchpad.text, text != nullptr ? text : "", kMcduTextSize);
    scratchpad.hasText = scratchpad.text[0] != 0 ? 1 : 0;
    scratchpad.realValue = 0.0;
    scratchpad.intValue = 0;
}

void CMcduBasePage::TakeTextEntry(McduTextField* target)
{
    if (target == nullptr)
        return;
    if (scratchpad.hasText != 0) {
        SafeStrCopy(target->text, scratchpad.text, kMcduTextSize);
        target->valid = 1;
        target->changed = 1;
        return;
    }
    // An empty scratchpad brings the field down for editing.
    char shown[kMcduTextSize];
    SafeStrCopy(shown, target->text, kMcduTextSize);
    if (shown[0] != 0)
        ShowMessage(shown);
}

void CMcduBasePage::TakeIntegerEntry(McduIntegerField* target)
{
    if (target == nullptr || scratchpad.hasText == 0)
        return;
    // Counts accepted integer entries only; a null target or empty scratchpad has already
    // returned.
    ++entryCount;
    target->value = scratchpad.intValue;
    target->valid = 1;
    target->changed = 1;
}

void CMcduBasePage::UpdateFmcSharedInterface(McduRealField* target)
{
    // A null target is reported as an error here, while the text and integer versions ignore it
    // silently.
    if (target == nullptr) {
        SetError("CMcduBasePage::UpdateFmcSharedInterface", "Argument invalid Pointer");
        return;
    }
    if (scratchpad.hasText == 0)
        return;
    target->value = scratchpad.realValue;
    target->valid = 1;
    target->changed = 1;
}

bool CMcduBasePage::IsClearEntry(const char* text)
{
    return MatchStrings(text, "CLR");
}

int CMcduBasePage::GetPreviousPage()
{
    return sharedPreviousPage;
}

void CMcduBasePage::SetPreviousPage(int pageId)
{
    sharedPreviousPage = pageId;
}

int CMcduBasePage::NextEntryNumber(int kind)
{
    const int index = CounterOfKind(kind);
    // Numbers run from 1 to kMaxGeneratedNames; 0 means the kind has no counter or its numbers are
    // used up.
    if (index < 0 || nameCounter[index] > kMaxGeneratedNames - 1)
        return 0;
    return ++nameCounter[index];
}

void CMcduBasePage::SetEntryCounters(const std::int32_t (&counters)[kNameKinds])
{
    // The upper bound is one below the maximum, so a restored counter still leaves at least one
    // number to hand out.
    for (int i = 0; i < kNameKinds; ++i)
        nameCounter[i] = LimitInt(0, counters[i], kMaxGeneratedNames - 1);
}

bool CMcduBasePage::IsFitWithDataLink() const
{
    if (sharedMemory == nullptr)
        return false;
    const std::int32_t fit = ReadAt<std::int32_t>(sharedMemory->raw, kGsAircraftOption);
    // The accepted values are not a continuous range: 12 is left out. An unlinked page has already
    // answered false.
    return fit == 10 || fit == 11 || fit == 13;
}

void CMcduBasePage::ClearAll()
{
    // Both are virtual slots, so a page's own versions run, the selection reset last.
    InitialisePage();
    ResetSelection();
}

double CMcduBasePage::GetWeightUnitFactor()
{
    return weightUnitFactor;
}

// The argument only picks a unit and is not stored itself: 2.2 gives kPoundsPerKilogram, while
// 1.5, 3.0 or a NaN gives 1.0.
void CMcduBasePage::SetWeightUnitFactor(double factor)
{
    // Only the two display units exist; anything else reads as kilograms.
    weightUnitFactor = factor > 1.5 && factor < 3.0 ? kPoundsPerKilogram : 1.0;
}
