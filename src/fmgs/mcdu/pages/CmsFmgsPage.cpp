/*
 * Lists part of the flight plan with number, ident and type, coloured by plan segment. Update
 * moves the first slot by key, resets it on entry, then looks up each slot in the route manager
 * and asks SegmentColour for its colour. The segment limits come from the block, the waypoints
 * from the route, so both must describe the same plan.
 */
#include "fmgs/mcdu/pages/McduFixedLines.h"
#include "fmgs/mcdu/pages/CmsFmgsPage.h"

#include "fmgs/route/CRouteManager.h"
#include "fmgs/route/CWayPoint.h"
#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"
#include "fmgs/mcdu/fpln/McduLineText.h"
#include "fmgs/mcdu/pages/CmsPage.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 Atsu.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 CCmsFmgsPage.h $Revision: 1.1 $";


bool InSegment(std::uint8_t empty, int first, int last, int slot)
{
    // Both limits belong to the segment, and a non-zero empty flag overrules them.
    return empty == 0 && first <= slot && slot <= last;
}

}  // namespace

CCmsFmgsPage::CCmsFmgsPage() : CCmsSubPage(kRevisionSource, kRevisionHeader) {}

void CCmsFmgsPage::SetPlanManagers(CRouteManager* routeOfPlan, CPerformanceManager*)
{
    route = routeOfPlan;
}

std::uint8_t CCmsFmgsPage::SegmentColour(int slot) const
{
    if (fmcBlock == nullptr)
        return kMcduAlert;
    const RoutePageInterface& f = *fmcBlock;
    // The first segment that holds the slot wins.
    if (InSegment(f.noSidSegment, f.sidFirstSlot, f.sidLastSlot, slot))
        return kMcduTitlePrompt;
    if (InSegment(f.noEnrouteSegment, f.enrouteFirstSlot, f.enrouteLastSlot, slot))
        return kMcduComputedData;
    if (InSegment(f.noStarSegment, f.starFirstSlot, f.starLastSlot, slot))
        return kMcduConstraint;
    if (InSegment(f.noApproachSegment, f.approachFirstSlot, f.approachLastSlot, slot))
        return kMcduMandatory;
    if (InSegment(f.noMissedApproachSegment, f.missedApproachFirstSlot, f.missedApproachLastSlot, slot))
        return kMcduEntry;
    if (InSegment(f.noAlternateSegment, f.alternateFirstSlot, f.alternateLastSlot, slot))
        return kMcduTemporary;
    // The alert colour marks a slot that no segment holds; it is also the answer without a block.
    return kMcduAlert;
}

int CCmsFmgsPage::Update(int key, const char* scratchpadText, int pageId)
{
    const int n = route != nullptr ? route->GetWayPointCount() : 0;
    // With n = 10 the first slot stops at 6, so the last line asks for slot 10.
    if (key == 14 && firstSlot < n - 4)
        ++firstSlot;
    else if (key == 13 && firstSlot > 0)
        --firstSlot;
    // Tested after the slew keys, so a key pressed in the entry frame cannot move the list off
    // slot 0.
    if (GetPreviousPage() != pageId)
        firstSlot = 0;

    mcdu_pages::SendTitle(*this, "ROUTE INFO");
    SendBlankScreen();
    for (int k = 0; k < kShownSlots; ++k) {
        const int slot = LimitInt(0, firstSlot + k, n);
        shownSlots[k] = slot;
        waypoint record{};
        // A slot without data or waypoint leaves its line blank, and the following lines keep
        // their places.
        if (route == nullptr || !route->GetWayPointData(slot, record))
            continue;
        CWayPoint* point = route->AcquireWayPoint(record.uniqueId);
        if (point == nullptr)
            continue;
        const std::uint8_t colour = SegmentColour(slot);
        char number[kMcduTextSize];
        SafeFormat(number, sizeof number, "%02d", slot);
        // One byte longer than the ident and zeroed, so the copy is terminated even when the ident
        // fills its whole field.
        char ident[waypoint::kIdentSize + 1] = {};
        std::memcpy(ident, record.ident, waypoint::kIdentSize);
        SendText(mcdu_fpln::LineText(number, k, 0, colour, true));
        SendText(mcdu_fpln::LineText(ident, k, 3, colour, true));
        SendText(mcdu_fpln::LineText(point->GetTypeShortText(), k, 11, colour, true));
    }
    return FinishFrame(key, scratchpadText, pageId);
}
