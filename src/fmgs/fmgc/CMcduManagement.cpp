/*
 * Runs one crew display unit. Each frame Update turns the raw key record into single key presses,
 * lets the mode keys choose the page, copies a waiting message and the scroll arrows into that
 * side's screen block, and then checks whether a new FCU altitude should become the cruise level.
 * InitialiseMcduManager supplies the side, the shared block and the plan managers that the rest
 * relies on; the secondary plan may be given before or after it. Methods that find no key record,
 * screen or data block skip the work that needs it.
 */
#include "fmgs/fmgc/CMcduManagement.h"

#include "fmgs/route/CRouteManager.h"
#include "foundation/BlockAccess.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "shm/McduKeyRecord.h"
#include "shm/McduScreenBlock.h"

#include <cmath>
#include <cstring>

namespace {

const char* const kInitialise = "CMcduManagement::InitialiseMcduManager";

// More than this distance to go lets a lower FCU altitude become the cruise level.
constexpr double kLowerLevelDistance = 200.0 * kMetresPerNm;
// The cruise level a go-around falls back to: FL250 with an alternate nearer
// than kNearAlternateNm, else FL300.
constexpr double kNearAlternateNm = 200.0;
constexpr double kNearAlternateCruiseAltitude = 25000.0 * kMetresPerDisplayFoot;
constexpr double kFarAlternateCruiseAltitude = 30000.0 * kMetresPerDisplayFoot;
// One FCU step of 100 ft is about 30 m, so a single step already counts as a change while rounding
// noise does not.
constexpr double kFcuAltitudeTolerance = 10.0;  // m
constexpr int kCruisePhase = 4;

// Page id of mode keys 1..11.
constexpr int kModeKeyPage[12] = {0,
                                   McduPageId::kDirTo,
                                   McduPageId::kProgress,
                                   McduPageId::kPerformance,
                                   McduPageId::kInitA,
                                   McduPageId::kFlightPlan,
                                   McduPageId::kSecIndex,
                                   McduPageId::kRadNav,
                                   McduPageId::kFuelPred,
                                   McduPageId::kMcduMenu,
                                   McduPageId::kAirportKey,
                                   McduPageId::kDataIndex1};

}  // namespace

CMcduManagement::CMcduManagement() = default;
CMcduManagement::~CMcduManagement() = default;

// The screen block has its own side limit, apart from the kSides limit used for key records. A
// result of -1 means there is no screen to write, and callers must test for it before computing an
// offset.
int CMcduManagement::SideIndex() const
{
    return side >= 0 && side < kMcduScreenSides ? side : -1;
}

const unsigned char* CMcduManagement::OwnKeyRecord() const
{
    return side >= 0 && side < kSides ? keyRecord[side] : nullptr;
}

// ---- Initialisation ----

bool CMcduManagement::InitialiseMcduManager(GenericSimBlock* shm, CRouteManager* route, CPerformanceManager* perf,
                                            int mcduSide)
{
    // Every argument is checked before any member is assigned, so a rejected call leaves an
    // earlier set-up intact apart from the error text.
    if (mcduSide < 0) {
        SetErrorCode(kInitialise, "Side Less than zero", mcduSide);
        return false;
    }
    if (mcduSide >= kSides) {
        SetErrorCode(kInitialise, "Side > CENTER", mcduSide);
        return false;
    }
    if (shm == nullptr) {
        SetError(kInitialise, "Shared Memory pointer is NULL");
        return false;
    }
    if (route == nullptr) {
        SetError(kInitialise, "Route Manager pointer is NULL");
        return false;
    }
    if (perf == nullptr) {
        SetError(kInitialise, "Performance Manager pointer is NULL");
        return false;
    }
    side = mcduSide;
    sharedMemory = shm;
    currentPage = 0;
    previousPage = 0;
    pageChanged = 0;
    routeManager = route;
    perfManager = perf;
    // Both links are built on the route manager, the performance one too, so the route must
    // outlive them.
    routeLink = std::make_unique<RouteManagerMcduLink>(*route);
    perfLink = std::make_unique<PerformanceMcduLink>(*route);
    if (!InitialisePages())
        return false;
    if (!servicePage.Initialise(shm, side, fmcBlock)) {
        // The page's error text is lifted into this object, because the caller asks the manager
        // and not the page why it failed.
        SetErrorText(servicePage.GetErrorText());
        return false;
    }
    return true;
}

bool CMcduManagement::InitialiseSecFltPlan(CRouteManager* route, CPerformanceManager* perf)
{
    if (route == nullptr) {
        SetError("CMcduManagement::InitialiseSecFltPlan", "2nd Flt Plan Route Manager pointer is NULL");
        return false;
    }
    if (perf == nullptr) {
        SetError(kInitialise, "2nd Flt Plan Performance Manager pointer is NULL");
        return false;
    }
    secRouteManager = route;
    secPerfManager = perf;
    secRouteLink = std::make_unique<RouteManagerMcduLink>(*route);
    secPerfLink = std::make_unique<PerformanceMcduLink>(*route);
    // Given after the manager's own initialisation, the secondary plan's
    // pages are initialised now; before it, InitialisePages does it.
    if (sharedMemory != nullptr)
        return InitialiseSecondaryPages();
    return true;
}

// Only the pointer is kept and Update reads through it every frame, so the record must stay alive.
// An index out of range is ignored; a null record reads as no key pressed.
void CMcduManagement::SetKeyRecord(int index, const unsigned char* record)
{
    if (index >= 0 && index < kSides)
        keyRecord[index] = record;
}

// Each of the three fit setters writes all three flags, so exactly one is set after a call and a
// later selection leaves no stale flag behind.
void CMcduManagement::SetLimitsFits10To13(int fit)
{
    fitA320 = 1;
    fitA330 = 0;
    fitOther = 0;
    CMcduBasePage::SelectLimitSet(fit);
}

void CMcduManagement::SetLimitsFits7To9(int fit)
{
    fitA320 = 0;
    fitA330 = 1;
    fitOther = 0;
    CMcduBasePage::SelectLimitSet(fit);
}

void CMcduManagement::SetLimitsFits5To6(int fit)
{
    fitA320 = 0;
    fitA330 = 0;
    fitOther = 1;
    CMcduBasePage::SelectLimitSet(fit);
}

// ---- Per frame ----

void CMcduManagement::Update()
{
    const unsigned char* keys = OwnKeyRecord();
    const int sideIndex = SideIndex();
    const int k = keys != nullptr ? ReadAt<std::int32_t>(keys, kMcduKeyCode) : 0;
    char text[kMcduTextSize] = {};
    if (keys != nullptr)
        SafeStrCopy(text, reinterpret_cast<const char*>(keys + kMcduKeyScratchpadText), kMcduTextSize);
    if (fmcBlock != nullptr)
        SafeStrCopy(fmcBlock->scratchpadCopy, text, sizeof fmcBlock->scratchpadCopy);

    // A key counts once per push and must return to 0 before the next one. Codes 0, 5, 5, 0, 5 on
    // successive frames pass on 0, 5, 0, 0, 5; going from 5 straight to 7 passes nothing for the
    // 7.
    int key = 0;
    if (keyReleased != 0) {
        key = k;
        keyReleased = 0;
    }
    if (k == 0)
        keyReleased = 1;
    keyPassed = key;

    // Taken before ProcessKey and ModeKeyToPage, since either can move the page. The mode key is
    // applied last and therefore wins.
    const int before = currentPage;
    if (fmcBlock != nullptr && sideIndex >= 0)
        fmcBlock->slewActive[sideIndex] = 0;
    ProcessKey(key, text);
    currentPage = ModeKeyToPage(currentPage);

    unsigned char* screen =
        sharedMemory != nullptr && sideIndex >= 0 ? sharedMemory->raw + McduScreenOffset(sideIndex) : nullptr;
    if (fmcBlock != nullptr && sideIndex >= 0) {
        fmgs::McduMessageRecord& message = fmcBlock->mcduMessage[sideIndex];
        if (message.pending != 0 && screen != nullptr) {
            // The message text is longer than the screen's field: copy bounded.
            char* pad = reinterpret_cast<char*>(screen + kMcduScratchpadText);
            SafeStrCopy(pad, message.text, static_cast<int>(kMcduScratchpadTextSize));
            WriteAt<std::int32_t>(screen, kMcduMessageColour, message.colour);
            // Cleared only once the text is on the screen, so a message for a side without a
            // screen stays pending.
            message.pending = 0;
        }
    }
    // Comes after the message copy, so a clear request in the same frame also wipes a message just
    // written. The colour word is left alone.
    if (keys != nullptr && keys[kMcduKeyClearScratchpad] != 0 && screen != nullptr)
        std::memset(screen + kMcduScratchpadText, 0, kMcduScratchpadTextSize);

    pageChanged = currentPage != before ? 1 : 0;
    if (pageChanged != 0)
        previousPage = before;
    if (screen != nullptr && fmcBlock != nullptr)
        screen[kMcduScrollArrows] = fmcBlock->slewActive[sideIndex];
    CheckCrzFlightLevel();
}

int CMcduManagement::ModeKeyToPage(int pageId)
{
    const unsigned char* keys = OwnKeyRecord();
    const int m = keys != nullptr ? ReadAt<std::int32_t>(keys, kMcduKeyModeKey) : 0;
    // Reacts to a change of code, unlike the other keys, so no release is needed in between: codes
    // 3, 3, 5 give 3, 0, 5. Codes outside 1..11 keep the current page.
    newModeKey = m == lastModeKey ? 0 : m;
    lastModeKey = m;
    if (newModeKey >= 1 && newModeKey <= 11)
        return kModeKeyPage[newModeKey];
    return pageId;
}

void CMcduManagement::CheckCrzFlightLevel()
{
    if (crzCheckSuspended != 0 || fmcBlock == nullptr)
        return;
    if (fmcBlock->fmsInputs.phaseOfFlight != kCruisePhase) {
        // Outside cruise the countdown is held full, so the wait starts afresh on entering the
        // phase.
        crzCountdown = kCrzCountdownFrames;
        return;
    }
    const double a = fmcBlock->fmsInputs.fcuAltitude * 100.0 * kMetresPerDisplayFoot;
    // Each further change restarts the wait, so turning the knob through several levels adopts
    // only the one it settles on.
    if (std::fabs(a - lastFcuAltitude) > kFcuAltitudeTolerance) {
        crzCountdown = kCrzCountdownFrames;
        crzChangePending = 1;
    }
    lastFcuAltitude = a;
    --crzCountdown;
    if (crzCountdown > 0 || crzChangePending == 0)
        return;
    // With a cruise level of FL330, FCU 350 is accepted at any distance, while 310 needs at least
    // 200 NM to go and a TO waypoint that is not the top of descent. A refused change stays
    // pending and is tested again next frame.
    const bool higher = a >= fmcBlock->cruiseAltitude;
    const bool farFromDescent = fmcBlock->distanceToDestination >= kLowerLevelDistance && routeManager != nullptr &&
                                !routeManager->IsToTopOfDescent();
    if (!higher && !farFromDescent)
        return;
    SetError("CMcduManagement::CheckCrzFlightLevel", "Changed PROG FLT LVL to FCU Value");
    // Takes the FCU value in hundreds of feet, such as 350, not the metres held in a.
    progressPage.SetCruiseFlightLevel(fmcBlock->fmsInputs.fcuAltitude);
    crzChangePending = 0;
}

void CMcduManagement::ResetCruiseFlightLevel()
{
    // Without a route manager the distance reads 0, which counts as near and gives FL250. Exactly
    // 200 gives FL300.
    const double d = routeManager != nullptr ? routeManager->GetAlternateDistance() : 0.0;
    servicePage.SetCruiseAltitude(d < kNearAlternateNm ? kNearAlternateCruiseAltitude : kFarAlternateCruiseAltitude);
    servicePage.SendFmcMessage("Reset CRZ FL");
}

bool CMcduManagement::SendLine(const McduTextItem& item)
{
    const int sideIndex = SideIndex();
    if (sharedMemory == nullptr || sideIndex < 0)
        return false;
    // The bounded length copes with text that fills its buffer without a terminator.
    const int length = static_cast<int>(strnlen(item.text, kMcduTextSize));
    // A line that does not fit is refused whole, never cut. The sum is widened so that a huge
    // column cannot overflow and pass the test.
    if (item.row < 0 || item.row >= kMcduScreenRows || item.column < 0 ||
        static_cast<long long>(item.column) + length > kMcduScreenColumns)
        return false;
    unsigned char* screen = sharedMemory->raw + McduScreenOffset(sideIndex);
    unsigned char* line =
        screen + (item.labelLine != 0 ? McduLabelLineOffset(item.row) : McduDataLineOffset(item.row));
    const unsigned char attribute =
        static_cast<unsigned char>(item.colour | kMcduAttrTitle | (item.largeFont != 0 ? kMcduAttrLargeFont : 0));
    for (int c = 0; c < length; ++c) {
        // Each screen cell is two bytes, character then attribute, so column 3 uses bytes 6 and 7
        // of the line. Cells beyond the text keep their old content.
        line[2 * (item.column + c)] = static_cast<unsigned char>(item.text[c]);
        line[2 * (item.column + c) + 1] = attribute;
    }
    return true;
}

void CMcduManagement::ShowScratchpadText(const char* text)
{
    servicePage.ShowMessage(text);
}

// ---- Forwarders for the top object ----

void CMcduManagement::OnFlightDone()
{
    printPage.WriteEndOfFlightReport();
    windHistoryPage.CaptureWinds();
}

// Counterpart of OnFlightDone: the winds are captured there and go to the history only here, so
// the two calls belong in that order.
void CMcduManagement::OnLeaveFlightDone()
{
    windHistoryPage.StoreHistoryWinds();
}

void CMcduManagement::ClearClimbPreselectedSpeed()
{
    climbPage.ClearPreselectedSpeed();
}

void CMcduManagement::ClearCruisePreselectedSpeed()
{
    crzPage.ClearPreselectedSpeed();
}

void CMcduManagement::DeleteRta()
{
    rtaPage.DeleteRta();
}

bool CMcduManagement::IsAlignIrsAvailable() const
{
    return initPage.IsAlignIrsAvailable();
}
