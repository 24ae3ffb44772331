/*
 * Lets the crew enter, confirm, replace or cancel a lateral offset, and links to the hold, fix and
 * flight-plan pages. An entry first becomes pending in the shared block; the insert key makes it
 * active and hands it to the route, and the erase key drops it. This page keeps pending and active
 * from being set together. When an entry replaces an active offset, the old text and distance are
 * saved so that dropping the new one can bring them back. The secondary plan takes no offsets.
 */
#include "fmgs/mcdu/fpln/FromLatRevPage.h"

#include "fmgs/perf/CPerformanceManager.h"
#include "fmgs/route/CRouteManager.h"
#include "foundation/TextFunctions.h"
#include "fmgs/mcdu/fpln/FlightPlan.h"
#include "shm/McduScreenBlock.h"

#include <cmath>
#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 FromLatRevPage.cpp $Revision: 1.3 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 FromLatRevPage.h $Revision: 1.1 $";

constexpr int kPreflightPhase = 1;

constexpr int kOffsetKey = 2;
constexpr int kEraseKey = 6;
constexpr int kInsertKey = 12;

const std::int32_t kEntryKinds[6][2] = {
    {kEntryNone, kEntryPageLink}, {kEntryNone, kEntryNone}, {kEntryPageLink, kEntryNone},
    {kEntryNone, kEntryNone},     {kEntryNone, kEntryNone}, {kEntryReturnLink, kEntryNone},
};

const char kFrame[12][kMcduTextSize] = {
    "                        ", "               FIX INFO>", "OFFSET   LL XING/INCR/NO", " [  ]    [     ] /[]/[] ",
    "                        ", "<HOLD                   ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
};

}  // namespace

CFromLatRevPage::CFromLatRevPage() : CPlanPage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

CFromLatRevPage::~CFromLatRevPage() = default;

int CFromLatRevPage::Update(int key, const char* scratchpadText, int id)
{
    int result = id;
    if (fmcBlock == nullptr || route == nullptr)
        return result;
    RoutePageInterface& f = *fmcBlock;
    const bool secondary = IsSecondaryPlan();
    // A link to the current id keeps the page where it is, which is how the hold link is disabled
    // during a hold and the fix link on the secondary plan. The links are set every frame because
    // the holding state can change while the page is up.
    nextPageId[3] = f.hold.holding != 0 ? id : (secondary ? McduPageId::kSecHold : McduPageId::kHold);
    nextPageId[7] = secondary ? id : McduPageId::kFixInfo;
    nextPageId[6] = secondary ? McduPageId::kSecFlightPlan : McduPageId::kFlightPlan;

    // A failed lookup empties the record, so an earlier waypoint is not left on the screen; its
    // zero uniqueId also hides the position line.
    if (!route->GetWayPointData(f.lateralRevisionSlot, revised))
        revised = waypoint{};
    ShowScreen();
    SetScratchPad(scratchpadText);

    if (keyArmed != 0) {
        if (key == kOffsetKey) {
            if (!secondary)
                OffsetEntry();
        } else if (key == kEraseKey) {
            result = EraseKey(id);
        } else if (key == kInsertKey) {
            result = InsertKey(id);
        } else {
            const int kind = HandleLineSelectKey(key, nullptr);
            // The key range is tested before it is used as an index, and a link of 0 means there
            // is no page to go to.
            if ((kind == kEntryPageLink || kind == kEntryReturnLink) && key >= 0 && key < kKeys &&
                nextPageId[key] != 0)
                result = nextPageId[key];
        }
    }
    // On the frame of release keyArmed is still 0 and the block above is skipped, so this call is
    // what passes the release on to the base handler.
    if (key == 0)
        HandleLineSelectKey(0, nullptr);
    keyArmed = key == 0 ? 1 : 0;
    return result;
}

void CFromLatRevPage::ShowScreen()
{
    const RoutePageInterface& f = *fmcBlock;
    McduTitleRecord title{};
    SafeStrCopy(title.text, "   LAT REV FROM      ", sizeof title.text);
    title.colour = kMcduTitlePrompt | kMcduAttrLargeFont;
    SendText(title);
    char ident[7];
    if (f.fmsInputs.phaseOfFlight == kPreflightPhase) {
        // Columns 18 to 23 are all the title line has left.
        SafeStrCopy(ident, revised.ident, sizeof ident);
        SendTitleItem(MakeMcduText(ident, 0, 18, kMcduTitlePrompt));
    } else {
        SendTitleItem(MakeMcduText("PPOS", 0, 18, kMcduComputedData));
    }
    SendTwelveLines(kFrame, kMcduTitlePrompt);
    if (revised.uniqueId != 0) {
        char latitude[10];
        char longitude[10];
        FormatLatLonDM(latitude, revised.latitude, 0);
        FormatLatLonDM(longitude, revised.longitude, 1);
        char text[kMcduTextSize];
        // A limit of 21 bytes allows 20 characters, which from column 4 just fill the row to
        // column 23.
        SafeFormat(text, 21, "%s %s", latitude, longitude);
        SendText(MakeMcduText(text, 0, 4, kMcduComputedData, false, true));
    }
    if (f.offsetPending != 0)
        ShowEraseInsert();
    else
        ShowReturnPrompt();
    ShowOffsetField();
}

void CFromLatRevPage::ShowOffsetField()
{
    const RoutePageInterface& f = *fmcBlock;
    if (IsSecondaryPlan()) {
        // The common frame has already drawn the entry brackets, so they are blanked here for the
        // secondary plan; this has to follow SendTwelveLines.
        SendText(MakeMcduText("       ", 1, 0, kMcduTitlePrompt, false, true));
        SendText(MakeMcduText("       ", 1, 0, kMcduTitlePrompt));
        return;
    }
    char offset[sizeof f.offsetText + 1];
    SafeStrCopy(offset, f.offsetText, sizeof offset);
    char text[kMcduTextSize];
    SafeFormat(text, sizeof text, " %s  ", offset);
    if (f.offsetActive != 0)
        SendText(MakeMcduText(text, 1, 1, kMcduComputedData));
    else if (f.offsetPending != 0)
        SendText(MakeMcduText(text, 1, 1, kMcduTemporary));
}

void CFromLatRevPage::OffsetEntry()
{
    RoutePageInterface& f = *fmcBlock;
    const bool clearKey = side >= 0 && side < 2 && f.ClearSet[side] != 0;
    // CLR cancels when an offset is active. Without one, the text goes on to GetOffset like any
    // other entry.
    if (clearKey && IsClrInScratchPad() && f.offsetActive != 0) {
        CancelOffset();
        ClearScratchPadOfSide();
        return;
    }
    double offset = 0.0;
    if (!GetOffset(scratchpad.text, offset)) {
        // An unreadable or out-of-range entry also discards the offset that was waiting, so the
        // insert key can't confirm an older value by mistake.
        DropPendingOffset();
        return;
    }
    if (!IsDoAble(offset)) {
        AddMessage("ENTRY OUT OF RANGE", 0);
        LogText("CFromLatRevPage::IsDoAble -> Too close to do Offset");
        SendFmcMessage("Too close to the TO Waypoint to set the Offset");
        DropPendingOffset();
        return;
    }
    // Saved only from an active offset, so a second entry while one is pending leaves the saved
    // value alone. With 5 active, entering 8 and then 3 and erasing brings back 5, not 8.
    if (f.offsetActive != 0) {
        f.hadPreviousOffset = 1;
        std::memcpy(f.previousOffsetText, f.offsetText, sizeof f.previousOffsetText);
        previousOffset = f.offsetDistance;
    }
    SafeStrCopy(f.offsetText, scratchpad.text, sizeof f.offsetText);
    f.offsetDistance = offset;
    f.offsetPending = 1;
    f.offsetActive = 0;
}

bool CFromLatRevPage::IsDoAble(double offset)
{
    // The sign is ignored, so both sides follow the same limit: 0.5 and -0.5 are refused and 1.0
    // passes. Writing the test as a negation also refuses a value that is not a number.
    if (!(std::fabs(offset) >= 1.0)) {
        LogText("CFromLatRevPage::IsDoAble -> Ofset was zero");
        return false;
    }
    // On the ground the distance to go is not considered.
    if (fmcBlock != nullptr && fmcBlock->fmsInputs.onGround != 0)
        return true;
    if (route == nullptr)
        return false;
    // The distance to go must be greater than the offset: 12 against 5 gives 2.4 and passes, 5
    // against 5 gives exactly 1 and is refused. The size test above rules out a division by zero.
    return route->GetDistanceToGo() / std::fabs(offset) > 1.0;
}

int CFromLatRevPage::EraseKey(int id)
{
    if (IsSecondaryPlan())
        return McduPageId::kSecFlightPlan;
    // With nothing pending the key serves as the return to the flight plan; after an erase the
    // page stays up to show the result.
    if (fmcBlock->offsetPending == 0)
        return McduPageId::kFlightPlan;
    DropPendingOffset();
    return id;
}

// The route is not called here, because a pending offset has not been handed to it yet.
void CFromLatRevPage::DropPendingOffset()
{
    RoutePageInterface& f = *fmcBlock;
    // The offset the pending one was to replace is still flown: it comes
    // back in force, or the page would show none while the route keeps it.
    if (f.offsetPending != 0 && f.hadPreviousOffset != 0) {
        f.offsetActive = 1;
        f.hadPreviousOffset = 0;
        std::memcpy(f.offsetText, f.previousOffsetText, sizeof f.offsetText);
        f.offsetDistance = previousOffset;
    }
    // With no earlier offset to restore, the text and distance stay in the block, but with both
    // flags at 0 ShowOffsetField draws nothing.
    f.offsetPending = 0;
}

int CFromLatRevPage::InsertKey(int id)
{
    RoutePageInterface& f = *fmcBlock;
    if (IsSecondaryPlan() || f.offsetPending == 0)
        return id;
    f.offsetActive = 1;
    f.offsetPending = 0;
    // This is where the route first receives the new offset; until now it existed only in the
    // shared block.
    route->ApplyOffsets(f.offsetDistance);
    return McduPageId::kFlightPlan;
}

void CFromLatRevPage::CancelOffset()
{
    if (fmcBlock != nullptr) {
        // The saved offset is forgotten too, so a later DropPendingOffset can't revive what the
        // crew has cancelled.
        fmcBlock->offsetActive = 0;
        fmcBlock->hadPreviousOffset = 0;
        fmcBlock->offsetPending = 0;
    }
    // An offset of zero removes it from the route, after which a recalculation is requested if a
    // performance manager is set.
    if (route != nullptr)
        route->ApplyOffsets(0.0);
    if (perf != nullptr)
        perf->RequestRecalc();
}
