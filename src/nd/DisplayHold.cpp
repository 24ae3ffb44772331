/*
 * Draws a holding pattern from one waypoint record: two turns, the two legs between them and, for
 * the waypoint in slot 1, the entry path. DrawHoldTurn leaves the projected ends in holdA_ and
 * holdB_, so both turns must run before the legs are drawn. The entry depends on a latch shared
 * between the maps and on a separate record of coordinates. All arcs end in DrawMapArc.
 */
#include "nd/MapDisplay.h"

#include "display/CBaseDisplay.h"
#include "foundation/BlockAccess.h"
#include "shm/NdCommonBlock.h"
#include "shm/WaypointKinds.h"

#include <cmath>

extern const char* const kHoldRevision;
const char* const kHoldRevision = "%Z% MapDisplay QN6114 DisplayHold.cpp $Revision: 1.1 $";

void MapDisplay::DrawHold(const HsiWaypoint& record)
{
    // Without a range nothing projects, and no leg has its ends.
    if (!(rangeMetres_ > 0.0)) {
        return;
    }
    DrawHoldTurn(record, 0);
    const int kind = ReadAt<int>(record.raw, HsiWaypoint::kKind);
    // For this kind the pattern stops after turn 0, with no legs and no entry.
    if (kind == MAPP_HOLD_WAYPOINT) {
        return;
    }
    DrawHoldTurn(record, 1);
    // Each leg joins end A of one turn to end B of the other; joining like ends would cross the
    // pattern.
    DrawLegStyle(record, holdA_[0], holdB_[1]);
    DrawLegStyle(record, holdB_[0], holdA_[1]);
    if (ReadAt<unsigned short>(record.raw, HsiWaypoint::kSlot) == 1) {
        DrawHoldEntry(record);
    }
}

void MapDisplay::DrawHoldTurn(const HsiWaypoint& record, int k)
{
    // The turns are stored one after the other, so turn 1 is read one kHoldTurnSize further on.
    const std::size_t base = HsiWaypoint::kHoldTurns + HsiWaypoint::kHoldTurnSize * static_cast<std::size_t>(k);
    ProjectLatLon(record.FloatAt(base + HsiWaypoint::kHoldPointALatitude),
                  record.FloatAt(base + HsiWaypoint::kHoldPointALongitude), holdA_[k]);
    ProjectLatLon(record.FloatAt(base + HsiWaypoint::kHoldPointBLatitude),
                  record.FloatAt(base + HsiWaypoint::kHoldPointBLongitude), holdB_[k]);
    const int kind = ReadAt<int>(record.raw, HsiWaypoint::kKind);
    COLORREF colour = kGreen;
    if (kind == TEMP_HOLD_WAYPOINT) {
        colour = kAmber;
    } else if (kind == SEC_HOLD_WAYPOINT || kind == MAPP_HOLD_WAYPOINT) {
        colour = kWhite;
    }
    // Checked after the ends are projected, because the legs need them even when this arc is
    // hidden.
    if (k == 0 && record.raw[HsiWaypoint::kHoldTurn0Hidden]) {
        return;
    }
    MapArc arc;
    arc.centreLatitude = record.FloatAt(base + HsiWaypoint::kHoldCentreLatitude);
    arc.centreLongitude = record.FloatAt(base + HsiWaypoint::kHoldCentreLongitude);
    arc.radius = record.FloatAt(HsiWaypoint::kHoldRadius);
    arc.firstX = holdB_[k].x;
    arc.firstY = holdB_[k].y;
    arc.secondX = holdA_[k].x;
    arc.secondY = holdA_[k].y;
    arc.colour = colour;
    DrawMapArc(arc);
}

void MapDisplay::DrawHoldEntry(const HsiWaypoint& record)
{
    // The latch every map shares; the other side's map may draw at the same time.
    const NdSharedTables::HoldEntry latch = GetSharedTables().LatchHoldEntry(GetHoldState());
    const bool entryDirect = latch.direct;
    if (!latch.shown) {
        return;
    }
    HoldEntryRecord entry;
    GetHoldEntryRecord(entry.raw, sizeof entry.raw);
    // Reads the nth float of the record, so e(3) starts at byte 12. Points are stored with
    // longitude before latitude, hence the swapped indices below.
    const auto e = [&entry](int n) { return ReadAt<float>(entry.raw, 4 * static_cast<std::size_t>(n)); };
    // Rejects an entry whose first latitude is out of range or not a number, before anything is
    // drawn.
    if (!(std::fabs(e(1)) <= 90.0f)) {
        return;
    }
    DisplayPoint p0;
    DisplayPoint p1;
    DisplayPoint p2;
    DisplayPoint p3;
    const bool ok0 = ProjectLatLon(record.FloatAt(HsiWaypoint::kSymbolLatitude),
                                   record.FloatAt(HsiWaypoint::kSymbolLongitude), p0);
    const bool ok1 = ProjectLatLon(e(1), e(0), p1);
    const bool ok2 = ProjectLatLon(e(3), e(2), p2);
    const bool ok3 = ProjectLatLon(e(5), e(4), p3);
    // A direct entry runs straight from the holding symbol to p2; the others go by way of p1.
    if (entryDirect) {
        if (ok0 && ok2) {
            DrawNavLine(p0, p2, kGreen);
        }
    } else if (ok0 && ok1 && ok2) {
        DrawNavLine(p0, p1, kGreen);
        DrawNavLine(p1, p2, kGreen);
    }
    if (!ok2 || !ok3) {
        return;
    }
    const char direction = static_cast<char>(record.raw[HsiWaypoint::kHoldDirection]);
    // The arc's ends swap with both the hold direction and the entry type: a direct entry with 'R'
    // runs from p3 to p2, a direct one with 'L' from p2 to p3.
    const bool fromEnd = (entryDirect && direction == 'R') || (!entryDirect && direction == 'L');
    MapArc arc;
    arc.centreLatitude = e(7);
    arc.centreLongitude = e(6);
    arc.radius = e(8);
    arc.firstX = fromEnd ? p3.x : p2.x;
    arc.firstY = fromEnd ? p3.y : p2.y;
    arc.secondX = fromEnd ? p2.x : p3.x;
    arc.secondY = fromEnd ? p2.y : p3.y;
    arc.colour = kGreen;
    DrawMapArc(arc);
}
