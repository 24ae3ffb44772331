/*
 * Runs the lateral revision page for the waypoint in the top flight plan slot, and holds the
 * drawing helpers in lat_rev that work on whatever page they are given. Update reads the waypoint
 * again on each frame, sends the screen and then handles the key. Page links go through
 * ProcessKeyEvent and the table filled by InitialisePage, while the new destination and alternate
 * keys are handled directly and, when accepted, lead back to the flight plan.
 */
#include "fmgs/mcdu/fpln/LatRev.h"

#include "fmgs/route/CRouteManager.h"
#include "foundation/TextFunctions.h"
#include "fmgs/mcdu/fpln/McduLineText.h"
#include "shm/McduScreenBlock.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 LatRev.cpp $Revision: 1.2 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 LatRevPage.h $Revision: 1.1 $";

const std::int32_t kEntryKinds[6][2] = {
    {kEntryPageLink, kEntryPageLink}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone},
    {kEntryNone, kEntryNone},         {kEntryNone, kEntryNone}, {kEntryPageLink, kEntryNone},
};

const char kFrame[12][kMcduTextSize] = {
    "                        ", "<DEPARTURE              ", "         LL XING/INCR/NO", "         [     ] /[]/[] ",
    "               NEXT WPT ", "                        ", "               NEW DEST ", "                        ",
    "                        ", "                        ", "                        ", "<RETURN                 ",
};

// Keys 1 to 6 run down the left side and 7 to 12 down the right, so 10 is the fourth on the right,
// beside NEW DEST.
constexpr int kNewDestKey = 10;
constexpr int kAlternateKey = 4;

}  // namespace

namespace lat_rev {

void ShowCommon(CMcduBasePage& page, const char* ident, const char (&frame)[12][kMcduTextSize])
{
    McduTitleRecord title{};
    SafeStrCopy(title.text, "   LAT REV FROM      ", sizeof title.text);
    title.colour = kMcduTitlePrompt | kMcduAttrLargeFont;
    page.SendText(title);
    if (ident != nullptr) {
        // Columns 18 to 23 are all the title line has left.
        char cut[7];
        SafeStrCopy(cut, ident, sizeof cut);
        page.SendTitleItem(
            MakeMcduText(cut, 0, 18, page.IsSecondaryPlan() ? kMcduTitlePrompt : kMcduComputedData));
    }
    page.SendTwelveLines(frame, kMcduTitlePrompt);
    page.ShowAlternateEnable();
    page.ShowIdentRightAligned(2, "");
}

void ShowPosition(CMcduBasePage& page, double latitude, double longitude)
{
    char lat[21];
    char lon[21];
    FormatLatLonDegMin(lat, sizeof lat, latitude, 0);
    FormatLatLonDegMin(lon, sizeof lon, longitude, 1);
    char text[kMcduTextSize];
    SafeFormat(text, sizeof text, "%s %s", lat, lon);
    page.SendText(mcdu_fpln::LineText(text, 0, 4, kMcduComputedData, false, true));
}

void ShowNewDestination(CMcduBasePage& page, const RoutePageInterface& fmc)
{
    // One byte more than the record's field leaves room for a terminator after a full-length
    // ident.
    char ident[sizeof fmc.newDestinationIdent + 1];
    SafeStrCopy(ident, fmc.newDestinationPending != 0 ? fmc.newDestinationIdent : "", sizeof ident);
    page.ShowIdentBoxesRow3(fmc.newDestinationPending, ident);
}

}  // namespace lat_rev

CLatRevPage::CLatRevPage() : CPlanPage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

CLatRevPage::~CLatRevPage() = default;

void CLatRevPage::InitialisePage()
{
    const bool secondary = IsSecondaryPlan();
    nextPageId[1] = secondary ? McduPageId::kSecDeparture : McduPageId::kDeparture;
    nextPageId[6] = FplnPage();
    nextPageId[7] = secondary ? McduPageId::kSecLatRev : McduPageId::kFixInfo;
    nextPageId[15] = FplnPage();
}

int CLatRevPage::Update(int key, const char* scratchpadText, int id)
{
    if (fmcBlock == nullptr || route == nullptr)
        return id;
    // Update fills the table once, with the choice of plan fixed in it, so IsSecondaryPlan must
    // already be right on the first frame.
    if (initialised == 0) {
        InitialisePage();
        initialised = 1;
    }
    RoutePageInterface& f = *fmcBlock;
    const bool found = route->GetWayPointData(f.fplnTopSlot, revised);
    // Clearing the record keeps the ident and Unique Id of an earlier waypoint from being used
    // when the slot has none.
    if (!found)
        revised = waypoint{};
    lat_rev::ShowCommon(*this, found ? revised.ident : nullptr, kFrame);
    SendText(0, kMcduTitlePrompt);
    if (f.fromToEntry.valid != 0)
        lat_rev::ShowPosition(*this, f.initLatitude.value, f.initLongitude.value);
    lat_rev::ShowNewDestination(*this, f);
    ShowFixInfoPrompt();
    SetScratchPad(scratchpadText);

    int result = id;
    // A key held down can follow its link on one frame only, as keyArmed is set again by a frame
    // with no key.
    if (keyArmed != 0)
        result = ProcessKeyEvent(key, lskTarget, nextPageId, id);
    if (key == kNewDestKey && NewDestinationEntry(scratchpad.text)) {
        // A secondary plan has the new destination applied at once, with the revised waypoint's
        // id; for the active plan this page applies nothing itself.
        if (IsSecondaryPlan())
            ApplyNewDestination(revised.uniqueId);
        result = FplnPage();
    } else if (key == kAlternateKey && EnableAlternate(f.fplnTopSlot)) {
        result = FplnPage();
    }
    if (key == 0)
        HandleLineSelectKey(0, nullptr);
    keyArmed = key == 0 ? 1 : 0;
    return result;
}
