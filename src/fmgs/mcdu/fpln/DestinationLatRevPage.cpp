/*
 * Draws the lateral revision page of the destination once a frame and turns a line key into the
 * next page id. Update picks the page ids for the plan being edited, fetches the destination,
 * draws, and only then lets a key act. Page links need keyArmed, which drops while a key is held
 * and returns on a frame with key 0.
 */
#include "fmgs/mcdu/fpln/DestinationLatRevPage.h"

#include "fmgs/route/CRouteManager.h"
#include "fmgs/mcdu/fpln/LatRev.h"

#include <cstring>

namespace {

const char* const kRevisionSource =
    "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 DestinationLatRevPage.cpp $Revision: 1.1 $";
const char* const kRevisionHeader =
    "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 DestinationLatRevPage.h $Revision: 1.1 $";

// Rows run down the screen, columns are left and right, and they must match the prompts in kFrame:
// ARRIVAL> at index 1 is row 0 right, <ALT at index 9 is row 4 left.
const std::int32_t kEntryKinds[6][2] = {
    {kEntryNone, kEntryPageLink}, {kEntryNone, kEntryNone},     {kEntryNone, kEntryNone},
    {kEntryNone, kEntryNone},     {kEntryPageLink, kEntryNone}, {kEntryReturnLink, kEntryNone},
};

const char kFrame[12][kMcduTextSize] = {
    "                        ", "                ARRIVAL>", "                        ", "                        ",
    "               NEXT WPT ", "                        ", "                        ", "                        ",
    "                        ", "<ALT                    ", "                        ", "<RETURN                 ",
};

constexpr int kAlternateKey = 4;
// The alternate route is enabled after the destination's own slot.
constexpr int kAlternateAfterSlot = 2;

}  // namespace

CDestinationLatRevPage::CDestinationLatRevPage() : CPlanPage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

CDestinationLatRevPage::~CDestinationLatRevPage() = default;

int CDestinationLatRevPage::Update(int key, const char* scratchpadText, int id)
{
    if (fmcBlock == nullptr || route == nullptr)
        return id;
    const bool secondary = IsSecondaryPlan();
    alternatePage = secondary ? McduPageId::kSecAlternate : McduPageId::kAlternate;
    fplnPage = secondary ? McduPageId::kSecFlightPlan : McduPageId::kFlightPlan;
    arrivalPage = secondary ? McduPageId::kSecArrivalTop : McduPageId::kArrivalTop;
    // The index is the key number, left side first: 5 is <ALT, 6 is <RETURN and 7 is the top right
    // key, ARRIVAL>.
    nextPageId[5] = alternatePage;
    nextPageId[6] = fplnPage;
    nextPageId[7] = arrivalPage;

    const bool found = route->HasDestinationData();
    revised = waypoint{};
    if (found)
        route->GetDestinationData(revised);
    lat_rev::ShowCommon(*this, found ? revised.ident : nullptr, kFrame);
    if (found)
        lat_rev::ShowPosition(*this, revised.latitude, revised.longitude);
    SetScratchPad(scratchpadText);

    int result = id;
    if (keyArmed != 0)
        result = ProcessKeyEvent(key, lskTarget, nextPageId, id);
    // Key 4 has no link in kEntryKinds, so it is handled here; success overrides the result above.
    if (key == kAlternateKey && EnableAlternate(kAlternateAfterSlot))
        result = fplnPage;
    if (key == 0)
        HandleLineSelectKey(0, nullptr);
    keyArmed = key == 0 ? 1 : 0;
    return result;
}
