/*
 * Draws the flight plan on the map from a table of waypoint records. Draw relies on
 * TrackActiveWaypoint for the turn end where the first leg starts. It scans the kinds once to set
 * what the later passes read, then draws the first leg, legs, turns, symbols, ILS line and
 * alternate route. The passes keep state in members: previousWasBreak_ for the legs, lastSymbol_
 * and the last turn start for the symbols. Records that cannot be fetched are skipped, and points
 * that cannot be projected leave their line or symbol out.
 */
#include "nd/MapDisplay.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "shm/NdCommonBlock.h"
#include "shm/SharedBlocks.h"
#include "shm/WaypointKinds.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// A const at namespace scope has internal linkage by default; this extern declaration gives the
// string external linkage so other units can refer to it.
extern const char* const kRouteRevision;
const char* const kRouteRevision = "%Z% MapDisplay QN6112 Route.cpp $Revision: 1.1 $";

namespace {

// The runway ends are doubles in the record, while the other positions read here are floats; a
// read of the wrong width would give a meaningless value.
double DoubleAt(const HsiWaypoint& record, std::size_t offset)
{
    return ReadAt<double>(record.raw, offset);
}

// Zero counts as not set, so a cleared record fails although 0.0 is a real latitude. 47.5 passes;
// 90.0 fails.
bool IsValidLatitude(double latitude)
{
    return latitude != 0.0 && latitude >= -89.999 && latitude <= 89.999;
}

bool IsValidLongitude(double longitude)
{
    return longitude != 0.0 && longitude >= -189.999 && longitude <= 189.999;
}

bool IsValidPosition(double latitude, double longitude)
{
    return IsValidLatitude(latitude) && IsValidLongitude(longitude);
}

// Text keeps amber and white, blue symbols get cyan text, and other colours fall back to green.
COLORREF TextColourFor(COLORREF colour)
{
    switch (colour) {
    case kAmber: return kAmber;
    case kBlue: return kCyan;
    case kWhite: return kWhite;
    default: return kGreen;
    }
}

} // namespace

void MapDisplay::ResetRouteTracker()
{
    GetSharedTables().ResetTracker();
}

void MapDisplay::TrackActiveWaypoint(double latitude, double longitude)
{
    HsiWaypoint& trackerCurrent = GetSharedTables().TrackerCurrent();
    HsiWaypoint& trackerPrevious = GetSharedTables().TrackerPrevious();
    HsiWaypoint first;
    if (GetWaypoint(0, first)) {
        const short id = ReadAt<short>(first.raw, HsiWaypoint::kUniqueId);
        const short current = ReadAt<short>(trackerCurrent.raw, HsiWaypoint::kUniqueId);
        // The old first record moves to previous when the id changes: with 12 stored and 15
        // arriving, previous becomes record 12. The same id just refreshes the current record, and
        // the no-tracker id is not passed on, since no route had been seen.
        if (id != current && current != NdSharedTables::kNoTrackerId) {
            trackerPrevious = trackerCurrent;
        }
        trackerCurrent = first;
    }
    const GenericSimBlock* genericSim = GetSharedGenericSim();
    if (genericSim && genericSim->raw[kGsNdCommonBlock + NdCommonBlock::kDirectTo]) {
        // Direct to: the first leg runs from the aircraft.
        WriteAt<float>(trackerPrevious.raw, HsiWaypoint::kTurnEndLatitude, static_cast<float>(latitude));
        WriteAt<float>(trackerPrevious.raw, HsiWaypoint::kTurnEndLongitude, static_cast<float>(longitude));
        WriteAt<float>(trackerPrevious.raw, HsiWaypoint::kTurnRadius, 0.0f);
        WriteAt<float>(trackerCurrent.raw, HsiWaypoint::kLatitude, static_cast<float>(latitude));
        WriteAt<float>(trackerCurrent.raw, HsiWaypoint::kLongitude, static_cast<float>(longitude));
    }
    // After a reset the turn end is zero and fails the check. The map's stored position then
    // stands in, not the arguments, so the first leg still has a start.
    if (!IsValidPosition(trackerPrevious.FloatAt(HsiWaypoint::kTurnEndLatitude),
                         trackerPrevious.FloatAt(HsiWaypoint::kTurnEndLongitude))) {
        WriteAt<float>(trackerPrevious.raw, HsiWaypoint::kTurnEndLatitude, static_cast<float>(latitude_));
        WriteAt<float>(trackerPrevious.raw, HsiWaypoint::kTurnEndLongitude, static_cast<float>(longitude_));
    }
}

// A break separates two runs of legs. Besides the three kinds, a record counts as one when both
// coordinates are practically zero or its latitude is above 87; a fix on the equator at longitude
// 10 is no break.
bool MapDisplay::IsBreak(const HsiWaypoint& record) const
{
    const int kind = record.Kind();
    if (kind == DISCONTINUITY_WAYPOINT || kind == ROUTE_END_WAYPOINT || kind == SEC_RUNWAY_WAYPOINT) {
        return true;
    }
    const float latitude = record.FloatAt(HsiWaypoint::kLatitude);
    const float longitude = record.FloatAt(HsiWaypoint::kLongitude);
    return (std::fabs(latitude) < 1e-7f && std::fabs(longitude) < 1e-7f) || latitude > 87.0f;
}

// Looks for a non-secondary record with the same ident and nearly the same place, so that a fix
// shared by both plans is drawn once. The 0.02 degree limit is about 1.2 nautical miles in
// latitude. A call may walk the whole route, so callers test the cheap conditions first.
bool MapDisplay::HasPrimaryTwin(const HsiWaypoint& record) const
{
    const auto ident = ReadTextAt<HsiWaypoint::kIdentSize>(record.raw, HsiWaypoint::kIdent);
    const float latitude = record.FloatAt(HsiWaypoint::kSymbolLatitude);
    const float longitude = record.FloatAt(HsiWaypoint::kSymbolLongitude);
    const int count = GetWaypointCount();
    HsiWaypoint other;
    for (int i = 0; i < count; ++i) {
        if (!GetWaypoint(i, other) || IsSecondaryKind(other.Kind())) {
            continue;
        }
        const auto otherIdent = ReadTextAt<HsiWaypoint::kIdentSize>(other.raw, HsiWaypoint::kIdent);
        if (MatchStrings(ident.data(), otherIdent.data()) &&
            std::fabs(other.FloatAt(HsiWaypoint::kSymbolLatitude) - latitude) < 0.02f &&
            std::fabs(other.FloatAt(HsiWaypoint::kSymbolLongitude) - longitude) < 0.02f) {
            return true;
        }
    }
    return false;
}

void MapDisplay::DrawNavLine(DisplayPoint from, DisplayPoint to, COLORREF colour)
{
    if (!context_ || !LineInClip(from.x, from.y, to.x, to.y)) {
        return;
    }
    if (IsLateralModeFlagSet()) {
        context_->DrawLine({from.x, from.y, to.x, to.y}, 2, colour);
    } else {
        context_->DrawLineColour({from.x, from.y, to.x, to.y}, 1, colour);
    }
}

// Picks colour and visibility from the record kind. temporaryAlternate_ must already hold this
// draw's value, so Draw scans the kinds before a leg is drawn. Kinds 26, 27 and 30 vanish while it
// is set; kinds 35 to 39 need the secondary plan to be shown.
void MapDisplay::DrawLegStyle(const HsiWaypoint& record, DisplayPoint from, DisplayPoint to)
{
    if (!context_) {
        return;
    }
    const int kind = record.Kind();
    switch (kind) {
    case 9: case 11: case 12: case 18: case 46: case 47:
        context_->DrawLineColour({from.x, from.y, to.x, to.y}, 1, kAmber);
        break;
    case 26: case 27: case 30:
        if (!temporaryAlternate_) {
            context_->DrawLineColour({from.x, from.y, to.x, to.y}, 1, kBlue);
        }
        break;
    case 35: case 36: case 37: case 38: case 39:
        if (secondaryPlanShown_) {
            DrawNavLine(from, to, kWhite);
        }
        break;
    case 42: case 43:
        if (LineInClip(from.x, from.y, to.x, to.y)) {
            context_->DrawLine({from.x, from.y, to.x, to.y}, 2, kBlue);
        }
        break;
    default:
        DrawNavLine(from, to, kGreen);
        break;
    }
}

void MapDisplay::Draw()
{
    const int count = GetWaypointCount();
    if (count < 1) {
        return;
    }
    HsiWaypoint record;
    temporaryAlternate_ = false;
    bool onlyStartOrSecondary = true;
    for (int i = 0; i < count; ++i) {
        if (!GetWaypoint(i, record)) {
            continue;
        }
        const int kind = record.Kind();
        temporaryAlternate_ = temporaryAlternate_ || kind == 46 || kind == 47;
        if (kind != 0 && !IsSecondaryKind(kind)) {
            onlyStartOrSecondary = false;
        }
    }
    int endIndex = count;
    // The search runs backwards and so finds the last route end: with ends at 4 and 7, endIndex is
    // 7. With none it stays at count, and DrawAlternateRoute has nothing to walk. Record 0 is not
    // considered.
    for (int i = count - 1; i >= 1; --i) {
        if (GetWaypoint(i, record) && record.Kind() == ROUTE_END_WAYPOINT) {
            endIndex = i;
            break;
        }
    }
    // Without a primary fix beyond kind 0 the alternate route is looked for from the start of the
    // table.
    if (onlyStartOrSecondary) {
        endIndex = 0;
    }

    if (GetWaypoint(0, record)) {
        DrawFirstLeg(record);
    }
    DrawLegs(count);
    DrawTurns(0, count);
    // Symbols come after legs and turns so that they lie on top of the lines.
    DrawWaypointSymbols(count);
    DrawIlsLine();
    if (!temporaryAlternate_) {
        DrawAlternateRoute(endIndex, count);
    }
}

// The leg runs from the tracked turn end before the route to the turn start of record 0. A runway
// starts it at its own second end instead, and an end runway finishes it at its first end. An
// unset point at either side drops the leg.
void MapDisplay::DrawFirstLeg(const HsiWaypoint& first)
{
    const int kind = first.Kind();
    double startLatitude = GetTrackerPrevious().FloatAt(HsiWaypoint::kTurnEndLatitude);
    double startLongitude = GetTrackerPrevious().FloatAt(HsiWaypoint::kTurnEndLongitude);
    if (kind == RUNWAY_WAYPOINT) {
        startLatitude = DoubleAt(first, HsiWaypoint::kRunwayEnd2Latitude);
        startLongitude = DoubleAt(first, HsiWaypoint::kRunwayEnd2Longitude);
    }
    if (!IsValidPosition(startLatitude, startLongitude)) {
        return;
    }
    double endLatitude = first.FloatAt(HsiWaypoint::kTurnStartLatitude);
    double endLongitude = first.FloatAt(HsiWaypoint::kTurnStartLongitude);
    if (kind == END_RWY_WAYPOINT) {
        endLatitude = DoubleAt(first, HsiWaypoint::kRunwayEnd1Latitude);
        endLongitude = DoubleAt(first, HsiWaypoint::kRunwayEnd1Longitude);
    }
    if (!IsValidPosition(endLatitude, endLongitude)) {
        return;
    }
    DisplayPoint from;
    DisplayPoint to;
    if (ProjectLatLon(startLatitude, startLongitude, from) && ProjectLatLon(endLatitude, endLongitude, to)) {
        DrawNavLine(from, to, kGreen);
    }
}

// Joins the turn end of one record to the turn start of the next, leaving a gap for the turn. With
// A, B and C in a row, C's leg runs from B's turn end to C's turn start. The last record is used
// only as the next one: with 5 records the loop visits 0 to 3.
void MapDisplay::DrawLegs(int count)
{
    DisplayPoint lastEnd;
    bool lastEndValid = false;
    previousWasBreak_ = false;
    HsiWaypoint record;
    HsiWaypoint next;
    for (int i = 0; i + 1 < count; ++i) {
        if (!GetWaypoint(i, record)) {
            continue;
        }
        const int kind = record.Kind();
        // A pseudo waypoint draws nothing but moves lastEnd to its turn end; the break state stays
        // as the record before left it.
        if (kind == SEC_PSEUDO_WAYPOINT) {
            lastEndValid = ProjectLatLon(record.FloatAt(HsiWaypoint::kTurnEndLatitude),
                                         record.FloatAt(HsiWaypoint::kTurnEndLongitude), lastEnd);
            continue;
        }
        const bool isBreak = IsBreak(record);
        const bool nextBreak = GetWaypoint(i + 1, next) && IsBreak(next);
        if (!isBreak) {
            DisplayPoint position;
            const bool positionValid = ProjectLatLon(record.FloatAt(HsiWaypoint::kLatitude),
                                                     record.FloatAt(HsiWaypoint::kLongitude), position);
            // Taken before lastEnd is overwritten below, or the leg would start at its own turn
            // end. After a break there is nothing to join, so the leg starts at the fix itself.
            DisplayPoint start = previousWasBreak_ ? position : lastEnd;
            const bool startValid = previousWasBreak_ ? positionValid : lastEndValid;
            const float turnLatitude = record.FloatAt(HsiWaypoint::kTurnStartLatitude);
            const float turnLongitude = record.FloatAt(HsiWaypoint::kTurnStartLongitude);
            // A record without a valid turn start draws no leg and leaves lastEnd alone, so the
            // next leg spans from the earlier end point.
            if (IsValidPosition(turnLatitude, turnLongitude)) {
                DisplayPoint end;
                bool endValid = positionValid;
                // Before a break there is no turn to make room for, so the leg goes right up to
                // the fix.
                if (nextBreak) {
                    end = position;
                } else {
                    endValid = ProjectLatLon(turnLatitude, turnLongitude, end);
                }
                const bool flyOver = (kind == SID_WAYPOINT || kind == STAR_WAYPOINT) && record.raw[HsiWaypoint::kFlyOver];
                // A fly-over fix is passed before the turn begins, so the next leg starts at the
                // fix and not at a turn end.
                if (flyOver) {
                    lastEnd = position;
                    lastEndValid = positionValid;
                } else {
                    lastEndValid = ProjectLatLon(record.FloatAt(HsiWaypoint::kTurnEndLatitude),
                                                 record.FloatAt(HsiWaypoint::kTurnEndLongitude), lastEnd);
                }
                const bool holdLeg = kind == HOLD_WAYPOINT || kind == TEMP_HOLD_WAYPOINT || kind == DATABASE_HOLD_WAYPOINT;
                // lastEnd is already updated, so a leg suppressed here still gives the next one
                // its start. Record 0 is left to DrawFirstLeg, and a secondary leg is dropped when
                // its fix has a primary twin.
                if (i > 0 && !holdLeg && startValid && endValid && !(IsSecondaryKind(kind) && HasPrimaryTwin(record))) {
                    DrawLegStyle(record, start, end);
                }
            }
        }
        previousWasBreak_ = isBreak;
    }
}

void MapDisplay::DrawWaypointSymbols(int count)
{
    lastSymbol_ = {0, 0};
    HsiWaypoint record;
    for (int i = 0; i < count; ++i) {
        if (!GetWaypoint(i, record)) {
            continue;
        }
        const int kind = record.Kind();
        bool keepTurnStart = true;
        int x = 0;
        int y = 0;
        const bool projected = Project(record.FloatAt(HsiWaypoint::kLatitude), record.FloatAt(HsiWaypoint::kLongitude), x, y);
        const COLORREF stepColour = record.raw[HsiWaypoint::kTurnSide] ? kBlue : kWhite;
        switch (kind) {
        case 1: case 18: case 19: case 43:
            DrawHold(record);
            break;
        case 7: case 44: case 45:
            // Forgetting the turn start keeps a later decel point from using one that belongs to
            // the legs before this record.
            lastTurnStartLatitude_ = 0.0;
            lastTurnStartLongitude_ = 0.0;
            keepTurnStart = false;
            break;
        case 8: case 10:
            DrawRunway(i, record);
            break;
        case 40:
            if (secondaryPlanShown_) {
                DrawRunway(i, record);
            }
            break;
        case 13:
            if (projected) {
                DrawDescentArrow(x, y, commonBlock_.raw[NdCommonBlock::kTodArrowColour] ? kWhite : kMagenta);
            }
            break;
        case 14:
            if (projected) {
                DrawClimbArrow(x, y, kMagenta);
            }
            break;
        case 15:
            DrawWaypointSymbol(i, record, false);
            if (projected && ReadAt<int>(commonBlock_.raw, NdCommonBlock::kApproachKind) != 1) {
                DrawDescentArrow(x, y, kBlue);
            }
            break;
        case 16:
            if (projected) {
                DrawClimbArrow(x, y, stepColour);
            }
            break;
        case 17:
            if (projected) {
                DrawDescentArrow(x, y, stepColour);
            }
            break;
        case 20: case 21: case 24: case 25:
            DrawSpeedChangePoint(record);
            break;
        case 29:
            DrawWaypointSymbol(i, record, true);
            break;
        case 33:
            // Runs before the turn start is stored below, so the point is placed with the values
            // of an earlier record, not its own.
            DrawApproachDecelPoint(record);
            break;
        case 35: case 39:
            break;
        case 36:
            if (secondaryPlanShown_ && !HasPrimaryTwin(record)) {
                DrawWaypointSymbol(i, record, false);
            }
            break;
        case 38:
            if (secondaryPlanShown_ && !HasPrimaryTwin(record)) {
                DrawHold(record);
            }
            break;
        default:
            DrawWaypointSymbol(i, record, false);
            break;
        }
        if (keepTurnStart) {
            lastTurnStartLatitude_ = record.FloatAt(HsiWaypoint::kTurnStartLatitude);
            lastTurnStartLongitude_ = record.FloatAt(HsiWaypoint::kTurnStartLongitude);
        }
    }
}

void MapDisplay::DrawWaypointSymbol(int index, const HsiWaypoint& record, bool circle)
{
    const float symbolLatitude = record.FloatAt(HsiWaypoint::kSymbolLatitude);
    int x = 0;
    int y = 0;
    if (!Project(symbolLatitude, record.FloatAt(HsiWaypoint::kSymbolLongitude), x, y)) {
        return;
    }
    const int kind = record.Kind();
    // Record 1 is white even when its kind is temporary; the order of the tests decides it.
    const COLORREF colour = index == 1 ? kWhite : (IsTemporaryKind(kind) ? kAmber : kGreen);
    const auto ident = ReadTextAt<HsiWaypoint::kIdentSize>(record.raw, HsiWaypoint::kIdent);
    // Record 0 gets no symbol, yet it still serves as the start of a link line.
    if (index != 0) {
        if (circle) {
            DrawWaypointCircle(ident.data(), colour, x, y);
        } else if (kind != ALTERNATE_ORIGIN_WAYPOINT) {
            if (planMode_) {
                char distance[6];
                // The field is 16 bits wide, so it holds at most 65535 metres or about 35.4
                // nautical miles: two digits, well within the buffer.
                const double nm = ReadAt<unsigned short>(record.raw, HsiWaypoint::kDistance) * kMetresToNm;
                SafeFormat(distance, sizeof distance, "%d", SaturateToInt(nm));
                DrawPlanWaypoint(record, distance, colour, x, y);
            } else {
                DrawWaypointDiamond(ident.data(), colour, x, y);
            }
        }
    }
    if (record.raw[HsiWaypoint::kLinkFlag] && context_) {
        // Without an earlier symbol, or with one left of x 1, the line shrinks to the point itself
        // and does not run in from the corner.
        const DisplayPoint from = lastSymbol_.x < 1 ? DisplayPoint{x, y} : lastSymbol_;
        context_->DrawLineColour({from.x, from.y, x, y}, 1, kGreen);
    }
    // A latitude within 0.1 degree of zero is taken as unset and breaks the chain of link lines.
    lastSymbol_ = std::fabs(symbolLatitude) < 0.1f ? DisplayPoint{0, 0} : DisplayPoint{x, y};
}

void MapDisplay::DrawWaypointDiamond(const char* text, COLORREF colour, int x, int y)
{
    if (!context_ || !InClip(x, y)) {
        return;
    }
    context_->DrawDiamond(x, y, 2, s8_, s8_, colour);
    context_->DrawTextAt({SaturatingAdd(x, s8_), SaturatingAdd(y, s8_)}, text, kBlack, TextColourFor(colour),
                         kFontSmall);
}

void MapDisplay::DrawWaypointCircle(const char* text, COLORREF colour, int x, int y)
{
    if (!context_ || !InClip(x, y)) {
        return;
    }
    context_->DrawCircle(x, y, 2 * s8_, 2, colour);
    context_->DrawTextAt({SaturatingAdd(x, 2 * s8_), SaturatingAdd(y, 2 * s8_)}, text, kBlack, TextColourFor(colour),
                         kFontSmall);
}

void MapDisplay::DrawPlanWaypoint(const HsiWaypoint& record, const char* distance, COLORREF colour, int x, int y)
{
    const auto ident = ReadTextAt<HsiWaypoint::kIdentSize>(record.raw, HsiWaypoint::kIdent);
    DrawWaypointDiamond(ident.data(), colour, x, y);
    const int kind = record.Kind();
    if (!context_ || !(kind == 1 || kind == 6 || kind == 13 || kind == 14 || kind == 16 || kind == 17 || kind == 23)) {
        return;
    }
    // One text line plus a pixel: with a height of 12 the distance lies 13 below the ident and the
    // time 26.
    const int step = context_->TextHeight(kFontSmall, "XXX") + 1;
    const int textX = SaturatingAdd(x, s8_);
    int textY = SaturatingAdd(SaturatingAdd(y, s8_), step);
    context_->DrawTextAt({textX, textY}, distance, kBlack, kMagenta, kFontSmall);
    const auto time = ReadTextAt<HsiWaypoint::kTimeTextSize>(record.raw, HsiWaypoint::kTimeText);
    textY = SaturatingAdd(textY, step);
    context_->DrawTextAt({textX, textY}, time[0] == '#' ? time.data() + 1 : time.data(), kBlack, kMagenta, kFontSmall);
}

int MapDisplay::RunwayWidth() const
{
    // No range, no scale: the narrowest line.
    if (range_ == 0) {
        return 1;
    }
    // Integer division: range 10 gives 8, range 40 gives 2, and range 160 gives 0, which is raised
    // to 1.
    const int width = 80 / range_;
    return width < 1 ? 1 : width;
}

void MapDisplay::DrawRunway(int index, const HsiWaypoint& record)
{
    DisplayPoint first;
    DisplayPoint second;
    if (!context_ ||
        !ProjectLatLon(DoubleAt(record, HsiWaypoint::kRunwayEnd1Latitude), DoubleAt(record, HsiWaypoint::kRunwayEnd1Longitude),
                       first) ||
        !ProjectLatLon(DoubleAt(record, HsiWaypoint::kRunwayEnd2Latitude), DoubleAt(record, HsiWaypoint::kRunwayEnd2Longitude),
                       second)) {
        return;
    }
    if (!LineInClip(first.x, first.y, second.x, second.y)) {
        return;
    }
    context_->DrawLinePrepared({first.x, first.y, second.x, second.y}, RunwayWidth(), kGrey);
    const auto ident = ReadTextAt<HsiWaypoint::kIdentSize>(record.raw, HsiWaypoint::kIdent);
    // A constraint of a fix just before the runway may lie under the ident:
    // the ident rises just clear of it.
    DisplayPoint at{SaturatingAdd(first.x, 5), SaturatingAdd(first.y, 8)};
    const int width = context_->TextWidth(kFontSmall, ident.data());
    const int height = context_->CharHeight(kFontSmall);
    for (int i = 0; i < constraintBoxCount_; ++i) {
        const DisplayRect& c = constraintBoxes_[i];
        // Two rectangles overlap when each begins before the other ends. With a text height of 12
        // and a box from 100 to 112, an ident at 105 moves up to 88, so its bottom just meets the
        // box top. Later boxes are tested against the raised position.
        if (at.x < c.right && c.left < SaturatingAdd(at.x, width) && at.y < c.bottom && c.top < SaturatingAdd(at.y, height)) {
            at.y = std::min(at.y, SaturatingAdd(c.top, -height));
        }
    }
    context_->DrawTextAt(at, ident.data(), kBlack, index > 0 ? kGreen : kWhite, kFontSmall);
}

void MapDisplay::DrawClimbArrow(int x, int y, COLORREF colour)
{
    if (!context_) {
        return;
    }
    // Screen y grows downwards, so the negative offset makes the arrow climb. The shaft goes
    // through Scale, while the head strokes keep their 5 by 3 pixels.
    const DisplayPoint p1{SaturatingAdd(x, Scale(30)), SaturatingAdd(y, -Scale(25))};
    const DisplayPoint p2{SaturatingAdd(p1.x, Scale(20)), p1.y};
    context_->DrawLine({x, y, p1.x, p1.y}, 2, colour);
    context_->DrawLine({p1.x, p1.y, p2.x, p2.y}, 2, colour);
    context_->DrawLine({p2.x, p2.y, SaturatingAdd(p2.x, -5), SaturatingAdd(p2.y, -3)}, 2, colour);
    context_->DrawLine({p2.x, p2.y, SaturatingAdd(p2.x, -5), SaturatingAdd(p2.y, 3)}, 2, colour);
}

void MapDisplay::DrawDescentArrow(int x, int y, COLORREF colour)
{
    if (!context_) {
        return;
    }
    const auto at = [](int v, int d) { return SaturatingAdd(v, d); };
    // Level for 20 pixels, then down by 15 over the next 15; the last two strokes form the head at
    // the lower end. These offsets are not scaled.
    context_->DrawLine({x, y, at(x, 20), y}, 2, colour);
    context_->DrawLine({at(x, 20), y, at(x, 35), at(y, 15)}, 2, colour);
    context_->DrawLine({at(x, 35), at(y, 15), at(x, 32), at(y, 8)}, 2, colour);
    context_->DrawLine({at(x, 35), at(y, 15), at(x, 30), at(y, 13)}, 2, colour);
}

void MapDisplay::DrawSpeedChangePoint(const HsiWaypoint& record)
{
    int x = 0;
    int y = 0;
    if (!context_ || ReadAt<unsigned short>(record.raw, HsiWaypoint::kSlot) == 0 ||
        !Project(record.FloatAt(HsiWaypoint::kLatitude), record.FloatAt(HsiWaypoint::kLongitude), x, y)) {
        return;
    }
    context_->DrawFilledEllipse({SaturatingAdd(x, -4), SaturatingAdd(y, -4), SaturatingAdd(x, 4), SaturatingAdd(y, 4)},
                                IsTemporaryKind(record.Kind()) ? kAmber : kMagenta);
}

void MapDisplay::DrawApproachDecelPoint(const HsiWaypoint& record)
{
    int x = 0;
    int y = 0;
    // The place comes from the remembered turn start, not from this record, so the symbols have to
    // be drawn in route order. A slot of 0 draws nothing.
    if (!context_ || ReadAt<unsigned short>(record.raw, HsiWaypoint::kSlot) == 0 ||
        !Project(lastTurnStartLatitude_, lastTurnStartLongitude_, x, y)) {
        return;
    }
    const COLORREF colour = GetDecelColourFlag() ? kMagenta : kWhite;
    context_->DrawCircle(x, y, Scale(18), 1, colour);
    context_->DrawTextAt({SaturatingAdd(x, -Scale(8)), SaturatingAdd(y, -Scale(12))}, "D", kBlack, colour, kFontSmall);
}

void MapDisplay::DrawIlsLine()
{
    HsiWaypoint runwayEnd;
    HsiWaypoint ils;
    // Both records are needed; a route that lacks either one gets no line.
    if (!FindWaypointByKind(END_RWY_WAYPOINT, runwayEnd) || !FindWaypointByKind(ILS_WAYPOINT, ils)) {
        return;
    }
    DisplayPoint from;
    DisplayPoint to;
    if (ProjectLatLon(ils.FloatAt(HsiWaypoint::kLatitude), ils.FloatAt(HsiWaypoint::kLongitude), from) &&
        ProjectLatLon(runwayEnd.FloatAt(HsiWaypoint::kLatitude), runwayEnd.FloatAt(HsiWaypoint::kLongitude), to)) {
        DrawNavLine(from, to, kGreen);
    }
}

// Draws the alternate fixes from endIndex on and joins them once kind 27 has been met. For kinds
// 26, 27, 30 in that order, the first two give no line and the third draws one from 27 to 30; kind
// 27 itself has no diamond.
void MapDisplay::DrawAlternateRoute(int endIndex, int count)
{
    bool started = false;
    DisplayPoint previous;
    bool previousValid = false;
    HsiWaypoint record;
    for (int i = endIndex < 0 ? 0 : endIndex; i < count; ++i) {
        if (!GetWaypoint(i, record)) {
            continue;
        }
        const int kind = record.Kind();
        if (kind != 26 && kind != 27 && kind != 30 && kind != 46) {
            continue;
        }
        if (kind != 27) {
            int x = 0;
            int y = 0;
            if (Project(record.FloatAt(HsiWaypoint::kSymbolLatitude), record.FloatAt(HsiWaypoint::kSymbolLongitude), x, y)) {
                const auto ident = ReadTextAt<HsiWaypoint::kIdentSize>(record.raw, HsiWaypoint::kIdent);
                DrawWaypointDiamond(ident.data(), kBlue, x, y);
            }
        }
        DisplayPoint position;
        const bool positionValid =
            ProjectLatLon(record.FloatAt(HsiWaypoint::kLatitude), record.FloatAt(HsiWaypoint::kLongitude), position);
        if (started && previousValid && positionValid) {
            DrawLegStyle(record, previous, position);
        }
        // Set after the leg test, because the line begins at this record. A point that fails to
        // project loses the legs on both its sides.
        started = started || kind == 27;
        previous = position;
        previousValid = positionValid;
    }
}

void MapDisplay::DrawPageText()
{
    if (!context_) {
        return;
    }
    const double x = GetCrossTrackErrorNm();
    const int y = SaturatingAdd(mapY_, scaled20_);
    char text[20];
    // This form is shown even for zero, with two decimals below 0.2: 0.15 reads 0.15 and 0.34
    // reads 0.3. Zero goes to the left, because only a positive error goes to the right.
    if (ReadAt<int>(commonBlock_.raw, NdCommonBlock::kApproachKind) == 3 && crossTrackForm_ == 0) {
        const double magnitude = std::fabs(x);
        SafeFormat(text, sizeof text, magnitude >= 0.2 ? "%3.1f" : "%3.2f", magnitude);
        const int textX = x > 0.0 ? SaturatingAdd(mapX_, scaled50_) : SaturatingAdd(mapX_, -scaled50_);
        context_->DrawTextAt({textX, y}, text, kBlack, kGreen, kFontSmall);
        return;
    }
    int textX = 0;
    // Here errors within 0.1 show nothing. The side carries the sign: -0.64 prints 0.6 on the
    // left. Above 2.0 either way the text turns yellow.
    if (x > 0.1) {
        SafeFormat(text, sizeof text, "%3.1f", x);
        textX = SaturatingAdd(mapX_, scaled50_);
    } else if (x < -0.1) {
        SafeFormat(text, sizeof text, "%3.1f", -x);
        textX = SaturatingAdd(mapX_, -scaled50_);
    } else {
        return;
    }
    context_->DrawTextAt({textX, y}, text, kBlack, std::fabs(x) > 2.0 ? kYellow : kGreen, kFontSmall);
}
