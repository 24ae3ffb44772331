/*
 * Draws the curved parts of the map and its position dots. DrawTurns walks the waypoints,
 * remembers the last usable one and passes suitable pairs to DrawTurnCurve, which chooses the
 * colour and the order of the arc's ends. DrawMapArc then projects the centre, scales the radius
 * to pixels and draws; the hold drawing uses it too.
 */
#include "nd/MapDisplay.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "shm/NdCommonBlock.h"
#include "shm/WaypointKinds.h"

// A const at namespace scope is local to its source file unless declared extern first, so this
// line makes the string reachable from elsewhere.
extern const char* const kCurveRevision;
const char* const kCurveRevision = "%Z% MapDisplay QN6113 Curve.cpp $Revision: 1.1 $";

namespace {

constexpr float kSmallestTurnRadius = 500.0f;

} // namespace

// DrawTurnCurve paints turns of these kinds blue, unless the following waypoint is temporary,
// which wins.
bool MapDisplay::IsAlternateOrMissedKind(int kind)
{
    return kind == 26 || kind == 27 || kind == 30 || kind == 42 || kind == 43;
}

bool MapDisplay::ProjectLatLon(double latitude, double longitude, DisplayPoint& out) const
{
    int x = 0;
    int y = 0;
    if (!Project(latitude, longitude, x, y)) {
        // The point is set on failure too, so callers that ignore the result still read a defined
        // value.
        out = {0, 0};
        return false;
    }
    out = {x, y};
    return true;
}

void MapDisplay::DrawTurns(int first, int count)
{
    if (first < 0 || first >= count) {
        return;
    }
    HsiWaypoint record;
    HsiWaypoint previous;
    bool havePrevious = false;
    const HsiWaypoint& trackerPrevious = GetTrackerPrevious();
    // The last waypoint is not visited. With first 2 and count 5 the loop takes 2, which has no
    // predecessor and is just stored, and then 3, where the turn of 2 can be drawn.
    for (int i = first; i + 1 < count; ++i) {
        if (!GetWaypoint(i, record)) {
            continue;
        }
        const int kind = record.Kind();
        const bool twin = IsSecondaryKind(kind) && HasPrimaryTwin(record);
        int x = 0;
        int y = 0;
        if (Project(record.FloatAt(HsiWaypoint::kLatitude), record.FloatAt(HsiWaypoint::kLongitude), x, y)) {
            if (i == 0) {
                const int trackerKind = trackerPrevious.Kind();
                if (trackerKind != 21 && trackerKind != 20 && trackerKind != 38 && trackerKind != 1 && !twin) {
                    DrawTurnCurve(trackerPrevious, record);
                }
            } else {
                const int previousKind = havePrevious ? previous.Kind() : -1;
                if (kind == 1 || kind == 18 || kind == 20 || kind == 21 || kind == 38 || previousKind == 21 || twin) {
                    // Leaving here keeps the older waypoint as previous, so the next turn is taken
                    // from the last one that was not skipped. A waypoint that merely fails to
                    // project does become previous.
                    continue;
                }
                // In a hold only the turn into the first waypoint is drawn.
                if (havePrevious && GetHoldState() == kHoldNotInHold && previousKind != 1 && previousKind != 19) {
                    DrawTurnCurve(previous, record);
                }
            }
        }
        previous = record;
        havePrevious = true;
    }
}

void MapDisplay::DrawTurnCurve(const HsiWaypoint& turn, const HsiWaypoint& following)
{
    const float radius = turn.FloatAt(HsiWaypoint::kTurnRadius);
    // Written as a negation so that a radius that is not a number is rejected as well.
    if (!(radius >= kSmallestTurnRadius)) {
        return;
    }
    DisplayPoint start;
    DisplayPoint end;
    ProjectLatLon(turn.FloatAt(HsiWaypoint::kTurnStartLatitude), turn.FloatAt(HsiWaypoint::kTurnStartLongitude), start);
    ProjectLatLon(turn.FloatAt(HsiWaypoint::kTurnEndLatitude), turn.FloatAt(HsiWaypoint::kTurnEndLongitude), end);
    const int kind = turn.Kind();
    COLORREF colour = kGreen;
    // The order sets the priority: a temporary following waypoint gives amber whatever the kind of
    // the turn itself.
    if (IsTemporaryKind(following.Kind())) {
        colour = kAmber;
    } else if (IsSecondaryKind(kind)) {
        colour = kWhite;
    } else if (IsAlternateOrMissedKind(kind)) {
        colour = kBlue;
    }
    if (IsSecondaryKind(kind) && !secondaryPlanShown_) {
        return;
    }
    MapArc arc;
    arc.centreLatitude = turn.FloatAt(HsiWaypoint::kTurnCentreLatitude);
    arc.centreLongitude = turn.FloatAt(HsiWaypoint::kTurnCentreLongitude);
    arc.radius = radius;
    const bool fromEnd = turn.raw[HsiWaypoint::kTurnSide] != 0;
    // The two ends bound two possible arcs of the circle; their order selects which is drawn, so
    // it follows the turn side.
    const DisplayPoint first = fromEnd ? end : start;
    const DisplayPoint second = fromEnd ? start : end;
    arc.firstX = first.x;
    arc.firstY = first.y;
    arc.secondX = second.x;
    arc.secondY = second.y;
    arc.colour = colour;
    DrawMapArc(arc);
}

void MapDisplay::DrawMapArc(const MapArc& arc)
{
    DisplayPoint centre;
    if (!context_ || !ProjectLatLon(arc.centreLatitude, arc.centreLongitude, centre)) {
        return;
    }
    // Metres become pixels by the map's own ratio: a map radius of 300 pixels for 20000 m turns a
    // 2000 m radius into 30 pixels.
    const int r = SaturateToInt(mapRadius_ * (arc.radius / rangeMetres_));
    // The host's radius may be any float: no negation of r, which may be INT_MIN.
    const DisplayRect rect{SaturatingSpan(r, centre.x), SaturatingSpan(r, centre.y), SaturatingAdd(centre.x, r),
                           SaturatingAdd(centre.y, r)};
    context_->DrawArc(rect, {arc.firstX, arc.firstY}, {arc.secondX, arc.secondY}, 2, arc.colour);
}

void MapDisplay::DrawPositionDot(double latitude, double longitude, COLORREF colour)
{
    DisplayPoint p;
    if (!context_ || !ProjectLatLon(latitude, longitude, p)) {
        return;
    }
    context_->FillWithColour({SaturatingAdd(p.x, -4), SaturatingAdd(p.y, -4), SaturatingAdd(p.x, 4), SaturatingAdd(p.y, 4)},
                             colour);
}
