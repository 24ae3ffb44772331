// CRouteManager: geometry along the plan as a chain of great-circle legs:
// finders by distance, positions on a leg, latitude/longitude crossing
// points, lateral offsets and the curves of turn-controlled legs.
#include "fmgs/route/CRouteManager.h"

#include "foundation/GeoFunctions.h"
#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Used twice: as the sampling step along a leg in ComputeXingPoint, and as the distance ahead of
// the aircraft where a turn starts after a sequencing. A change here alters both.
constexpr double kTwoNm = 2.0 * kMetresPerNm;
// With samples 2 NM apart, the search covers at most the first 400 NM of a leg.
constexpr int kMaxXingSamples = 200;
constexpr int kMaxXingPoints = 20;
constexpr int kPseudoDatabaseRef = 999999;

// GeoPosition is filled with longitude first. LonLat below keeps the same order, so a position can
// go from one type to the other without a swap.
GeoPosition PositionOf(const CWayPoint& w)
{
    return GeoPosition{w.GetLongitude(), w.GetLatitude()};
}

WaypointLonLat LonLat(const GeoPosition& p)
{
    return WaypointLonLat{p.longitude, p.latitude};
}

// Kinds that an offset never moves.
bool IsNoOffsetKind(int kind)
{
    // ApplyOffsets skips these kinds and goes on along the plan, whereas a kind from
    // IsOffsetEndKind stops the walk.
    switch (kind) {
    case SID_WAYPOINT:
    case FIRST_WAYPOINT:
    case DISC_WAYPOINT:
    case TEMP_SID_WAYPOINT:
    case TEMP_STAR_WAYPOINT:
    case ALTERNATE_ROUTE_WAYPOINT:
    case V2_WAYPOINT:
    case END_OF_ALTN_RTE_WPT: return true;
    default: return false;
    }
}

// Kinds where the offset stretch of the plan ends.
bool IsOffsetEndKind(int kind)
{
    switch (kind) {
    case HOLD_WAYPOINT:
    case STAR_WAYPOINT:
    case END_WAYPOINT:
    case END_OF_ROUTE_WAYPOINT:
    case END_RWY_WAYPOINT:
    case ILS_INCPT_WAYPOINT:
    case DATABASE_HOLD_WYPT:
    case HOLD_FIX_WAYPOINT: return true;
    default: return false;
    }
}

// Kinds the leg update never moves for an offset.
bool IsFixedForOffsetKind(int kind)
{
    // Holds every kind of the two lists above, plus TOD, TOC and speed limit points. A kind added
    // to either list needs an entry here too, or AdjustForOffset would still move it.
    switch (kind) {
    case SID_WAYPOINT:
    case HOLD_WAYPOINT:
    case STAR_WAYPOINT:
    case FIRST_WAYPOINT:
    case DISC_WAYPOINT:
    case END_WAYPOINT:
    case END_OF_ROUTE_WAYPOINT:
    case END_RWY_WAYPOINT:
    case TEMP_SID_WAYPOINT:
    case TEMP_STAR_WAYPOINT:
    case TOD_WAYPOINT:
    case TOC_WAYPOINT:
    case ILS_INCPT_WAYPOINT:
    case DATABASE_HOLD_WYPT:
    case HOLD_FIX_WAYPOINT:
    case ALTERNATE_ROUTE_WAYPOINT:
    case SPEED_LIMIT_WAYPOINT:
    case V2_WAYPOINT:
    case END_OF_ALTN_RTE_WPT: return true;
    default: return false;
    }
}

// Points computed along the flown track: with an offset they already lie on
// the offset track, so it is their plan position that has to be derived.
bool IsOnOffsetTrackKind(int kind)
{
    switch (kind) {
    case STEP_CLIMB_WAYPOINT:
    case STEP_DESCENT_WAYPOINT:
    case DECCEL_WAYPOINT:
    case XING_WAYPOINT:
    case ETP_WAYPOINT:
    case COMPUTED_WAYPOINT: return true;
    default: return false;
    }
}

}  // namespace

// ---- finders ----

int CRouteManager::FindWaypoint(double distanceFromEnd)
{
    // The distance left at a waypoint is the total minus its cumulative distance. With cumulative
    // distances 0, 100, 250 and 400, a total of 400 and 100 asked for, the distances left are 400,
    // 300, 150 and 0, so slot 2 is returned.
    const double toDestination = GetDistanceToDestination();
    // Written as negated comparisons so that NaN is rejected together with negative values.
    if (!(distanceFromEnd >= 0.0) || !(toDestination >= 0.0))
        return -1;
    // Searching from the end gives the waypoint closest to the destination that is still far
    // enough out. Slot 0 is left out of the search.
    for (int s = GetNumberOfWayPoints() - 1; s >= 1; --s) {
        if (slots_[s] && toDestination - slots_[s]->GetCumDistance() > distanceFromEnd)
            return s;
    }
    log_.Write("RouteManager::FindWaypoint->Could not find waypoint before %f from end", distanceFromEnd);
    return -1;
}

// Returns the slot before the first one lying beyond the distance. With cumulative distances 0,
// 100 and 250 and 150 asked for, slot 2 is the first beyond and 1 is returned. The result is -1
// when no slot lies beyond the distance, or when slot 0 already does.
int CRouteManager::FindWaypointFromStart(double distanceFromStart)
{
    const double toDestination = GetDistanceToDestination();
    if (!(distanceFromStart >= 0.0) || !(toDestination >= 0.0))
        return -1;
    int result = -1;
    for (int s = 0; s < GetNumberOfWayPoints(); ++s) {
        if (slots_[s] && slots_[s]->GetCumDistance() > distanceFromStart) {
            result = s - 1;
            break;
        }
    }
    // Slots 0 and 1 are only logged as special: the caller still gets them as valid results.
    if (result < 0)
        log_.Write("RouteManager::FindWaypointFromStart->Could not find waypoint before %f from start",
                   distanceFromStart);
    else if (result == 0)
        log_.Write("RouteManager::FindWaypointFromStart->Slot id the FROM waypoint for %f from start",
                   distanceFromStart);
    else if (result == 1)
        log_.Write("RouteManager::FindWaypointFromStart->Slot id the TO waypoint for %f from start",
                   distanceFromStart);
    return result;
}

// ---- positions ----

bool CRouteManager::ComputeGeogPosition(int slot, double distanceBack)
{
    // The result is handed over in geogPosition_, not in the return value. It is zeroed first so
    // that a failed call leaves 0/0 instead of the position of an earlier call.
    geogPosition_ = GeoPosition{0.0, 0.0};
    if (slot < 0 || slot >= GetNumberOfWayPoints()) {
        log_.Write("CRouteManager::ComputeGeogPosition->Slot information incorrect this = %d ", slot);
        return false;
    }
    CWayPoint* w = slots_[slot].get();
    if (w == nullptr) {
        log_.Write("CRouteManager::ComputeGeogPosition->No Waypoint Data this slot = %d", slot);
        return false;
    }
    // NaN passes this comparison and is caught by the isfinite test further down.
    if (distanceBack > w->GetRouteDistance()) {
        log_.Write("CRouteManager::ComputeGeogPosition->Leg distance too short %f for %f from %s",
                   w->GetRouteDistance(), distanceBack, w->GetName());
        return false;
    }
    const CWayPoint* previous = slot > 0 ? slots_[slot - 1].get() : nullptr;
    if (previous == nullptr) {
        log_.Write("CRouteManager::ComputeGeogPosition->No Waypoint Data last slot = %d", slot - 1);
        return false;
    }
    const GeoPosition at = PositionOf(*w);
    GeoPosition out{};
    // The course of the leg into this slot is stored on the waypoint where the leg starts, hence
    // the previous slot. The negative distance walks back along that course from the waypoint
    // itself.
    if (!std::isfinite(distanceBack) || !PositionFromBearingDistance(&at, previous->GetCourse(), -distanceBack, &out)) {
        log_.Write("CRouteManager::ComputeGeogPosition->Could not compute a new position for %f", distanceBack);
        return false;
    }
    geogPosition_ = out;
    return true;
}

bool CRouteManager::ComputeGeogPositionFwd(int slot, double distance)
{
    geogPosition_ = GeoPosition{0.0, 0.0};
    if (slot < 0 || slot >= GetNumberOfWayPoints() || slots_[slot] == nullptr) {
        log_.Write("CRouteManager::ComputeGeogPositionFwd->No Waypoint Data this slot = %d", slot);
        return false;
    }
    // Turns a distance from the start of the leg into one from its end: on a leg of 50000 m, 20000
    // m forward is 30000 m back from the next slot. A distance beyond the leg makes this negative
    // and is refused, as is NaN.
    const double back = slots_[slot]->GetLegDistance() - distance;
    if (!(back >= 0.0)) {
        log_.Write("CRouteManager::ComputeGeogPositionFwd->Distance is negative %f for slot = %d", back, slot);
        return false;
    }
    // For the last slot, slot + 1 is out of range and is refused there, so the last waypoint has
    // no forward position.
    return ComputeGeogPosition(slot + 1, back);
}

// Writes to the out argument and leaves geogPosition_ alone, so it can be called in a loop without
// disturbing a stored result. It aims at the end of the leg where there is one, and otherwise
// follows the course stored at the start.
bool CRouteManager::PositionAlongLeg(const CWayPoint& start, double distance, GeoPosition& out,
                                     const CWayPoint* end, bool withinLeg) const
{
    if (!std::isfinite(distance))
        return false;
    const GeoPosition from = PositionOf(start);
    // Without a given end, the waypoint after start is looked up. It stays null when start is not
    // in the plan or is its last waypoint, and the stored course is used then.
    if (end == nullptr) {
        const int slot = FindSlotOfUniqueId(start.GetUniqueId());
        end = slot >= 0 && slot + 1 < GetNumberOfWayPoints() ? slots_[slot + 1].get() : nullptr;
    }
    if (end != nullptr && !end->IsDiscOrRouteEnd()) {
        const GeoPosition to = PositionOf(*end);
        // The cap to the leg length applies only when there is an end to measure to. On the
        // fallback by course the distance is used as given.
        if (withinLeg)
            distance = std::min(distance, GreatCircleDistanceMetres(&from, &to));
        if (PositionTowards(&from, &to, distance, &out))
            return true;
    }
    return PositionFromBearingDistance(&from, Normalise360(start.GetCourse()), distance, &out);
}

// Takes the bearing from the caller, so the distance is not held against any leg length and a
// neighbouring waypoint is not needed.
bool CRouteManager::ComputeGeogPosition(int slot, double distance, double course)
{
    geogPosition_ = GeoPosition{0.0, 0.0};
    if (slot < 0 || slot >= GetNumberOfWayPoints()) {
        log_.Write("CRouteManager::ComputeGeogPosition->Slot information incorrect this = %d ", slot);
        return false;
    }
    if (slots_[slot] == nullptr) {
        log_.Write("CRouteManager::ComputeGeogPosition->No Waypoint Data this slot = %d", slot);
        return false;
    }
    const GeoPosition at = PositionOf(*slots_[slot]);
    GeoPosition out{};
    if (!std::isfinite(distance) || !PositionFromBearingDistance(&at, course, distance, &out)) {
        log_.Write("CRouteManager::ComputeGeogPosition->Could not compute a new position for %f", distance);
        return false;
    }
    geogPosition_ = out;
    return true;
}

bool CRouteManager::ComputeGeogPositionOld(int slot, double distance)
{
    geogPosition_ = GeoPosition{0.0, 0.0};
    log_.WriteLine("++++++++++++++++++Using Old ComputeGeogPosition function ++++++++++++++++++++++++++");
    if (slot < 0 || slot >= GetNumberOfWayPoints()) {
        log_.Write("CRouteManager::ComputeGeogPosition->Slot information incorrect this = %d ", slot);
        return false;
    }
    const CWayPoint* w = slots_[slot].get();
    if (w == nullptr) {
        log_.Write("CRouteManager::ComputeGeogPosition->No Waypoint Data this slot = %d", slot);
        return false;
    }
    if (distance > w->GetRouteDistance()) {
        log_.Write("CRouteManager::ComputeGeogPosition->Leg distance too short %f to %f", w->GetRouteDistance(),
                   distance);
        return false;
    }
    const GeoPosition at = PositionOf(*w);
    GeoPosition out{};
    // Walks back on the course of the slot itself, where ComputeGeogPosition(slot, distanceBack)
    // uses the course of the previous slot. The two can differ wherever the route bends.
    if (!std::isfinite(distance) || !PositionFromBearingDistance(&at, w->GetCourse(), -distance, &out)) {
        log_.Write("CRouteManager::ComputeGeogPosition->Could not compute a new position for %f", distance);
        return false;
    }
    geogPosition_ = out;
    return true;
}

bool CRouteManager::ComputeGeogPositionOffset(int slot, double offset)
{
    geogPosition_ = GeoPosition{0.0, 0.0};
    if (slot < 0 || slot >= GetNumberOfWayPoints()) {
        log_.Write("CRouteManager::ComputeGeogPosition->Slot information incorrect this = %d ", slot);
        return false;
    }
    if (slots_[slot] == nullptr) {
        log_.Write("CRouteManager::ComputeGeogPosition->No Waypoint Data this slot = %d", slot);
        return false;
    }
    return ComputeOffset(slots_[slot].get(), offset);
}

// ---- crossing points ----

bool CRouteManager::LegCrossesValue(int slot, double value, bool isLatitude)
{
    // The slot is the start of the leg, so the last slot has none and gives false.
    if (slot < 0 || slot + 1 >= GetNumberOfWayPoints())
        return false;
    const CWayPoint* a = slots_[slot].get();
    const CWayPoint* b = slots_[slot + 1].get();
    if (a == nullptr || b == nullptr || a->IsDiscOrRouteEnd() || b->GetType() == DISC_WAYPOINT)
        return false;
    const double first = isLatitude ? a->GetLatitude() : a->GetLongitude();
    const double second = isLatitude ? b->GetLatitude() : b->GetLongitude();
    // Both bounds are strict: a leg from 49.5 to 50.5 crosses 50, but one that starts or ends
    // exactly at 50 does not.
    return (first < value && value < second) || (second < value && value < first);
}

int CRouteManager::FindLatitudeCrossingLeg(double latitude)
{
    // Plans of one or two waypoints are not searched. The result is the slot where the first
    // crossing leg starts, or -1.
    if (GetNumberOfWayPoints() <= 2)
        return -1;
    for (int s = 0; s <= GetNumberOfWayPoints() - 2; ++s)
        if (LegCrossesValue(s, latitude, true))
            return s;
    return -1;
}

int CRouteManager::FindLongitudeCrossingLeg(double longitude)
{
    if (GetNumberOfWayPoints() <= 2)
        return -1;
    for (int s = 0; s <= GetNumberOfWayPoints() - 2; ++s)
        if (LegCrossesValue(s, longitude, false))
            return s;
    return -1;
}

int CRouteManager::ComputeXingPoint(double value, bool isLatitude)
{
    const int count = GetNumberOfWayPoints();
    if (count <= 2)
        return -1;
    // Starts at slot 2, so legs from the FROM and TO waypoints get no crossing point, although
    // FindLatitudeCrossingLeg and FindLongitudeCrossingLeg do look at them.
    for (int s = 2; s <= count - 2; ++s) {
        CWayPoint* w = slots_[s].get();
        if (w == nullptr || !LegCrossesValue(s, value, isLatitude))
            continue;
        // Two NM in degrees. A minute of latitude is one NM, giving 2/60. For longitude the length
        // of a degree shrinks with latitude: near 60 degrees it is about 30 NM, so the tolerance
        // becomes about 0.067. The lower limit keeps the divisor away from zero near the poles.
        double tolerance = 2.0 / 60.0;
        if (!isLatitude) {
            const double metresPerDegree = Limit(1000.0, MetresPerDegreeLongitudeAt(w->GetLatitude()), 10000000.0);
            tolerance = 2.0 / (metresPerDegree * kMetresToNm);
        }
        const double legLength = w->GetLegDistance();
        bool found = false;
        GeoPosition sample{};
        // Takes the first sample within tolerance, not the exact crossing. Flying north from 49.91
        // towards 50, the samples are about 49.943 and 49.977, and the second is accepted. Step
        // and tolerance are both 2 NM and belong together: a longer step could jump over the line.
        // A leg of 2 NM or less gets no sample.
        for (int n = 1; n <= kMaxXingSamples && n * kTwoNm < legLength; ++n) {
            if (!PositionAlongLeg(*w, n * kTwoNm, sample)) {
                log_.Write("CRouteManager::ComputeXingPoint->Could not compute Xing position for Slot %d and %f", s,
                           value);
                break;
            }
            const double at = isLatitude ? sample.latitude : sample.longitude;
            if (std::fabs(at - value) < tolerance) {
                found = true;
                break;
            }
        }
        // A leg that crosses the value but gave no sample close enough does not end the search;
        // later legs are still tried.
        if (!found)
            continue;

        log_.Write("CRouteManager::ComputeXingPoint->Found Xing Point for %f", value);
        waypoint r{};
        // Builds names such as N050 or W030: four characters and the terminator fill the size of
        // 5. The fraction is cut off, so 50.0 and 50.5 get the same name. Values just below zero
        // still count as N or E.
        const char hemisphere = isLatitude ? (value <= -0.0001 ? 'S' : 'N') : (value <= -0.0001 ? 'W' : 'E');
        SafeFormat(r.ident, 5, "%c%03d", hemisphere, static_cast<int>(std::fabs(value)));
        std::memcpy(r.airway, " ", 2);
        r.spare = -1;
        r.constraint = NO_CSTR;
        r.kind = XING_WAYPOINT;
        r.phase = POF_NONE;
        r.latitude = sample.latitude;
        r.longitude = sample.longitude;
        r.targetSpeed = w->GetTgtSpeed();
        r.targetAltitude = w->GetTgtAlt();
        r.databaseRef = kPseudoDatabaseRef;
        // The new point goes in after the start of the crossed leg. The value returned is the slot
        // of that start, so the new point is one further on.
        if (InsertWayPoint(r, s + 1) < 0)
            return -1;
        InheritPreviousSlot(s + 1);
        return s;
    }
    log_.Write("CRouteManager::ComputeXingPoint->No Xingpoint exists for %f in current flight plan", value);
    return -1;
}

void CRouteManager::DeleteXingWayPoints()
{
    bool deleted = false;
    // Slot 0 is the FROM waypoint: it leaves the plan only by sequencing.
    for (int s = GetNumberOfWayPoints() - 1; s >= 1; --s) {
        if (!slots_[s] || slots_[s]->GetType() != XING_WAYPOINT)
            continue;
        // The walk runs from the highest slot down, so closing a slot does not disturb the numbers
        // of those still to be checked.
        DeleteSlotObject(s);
        CloseSlot(s);
        DecrementWayPointCount();
        deleted = true;
    }
    // Without a deletion the plan is not marked as changed and no leg is recomputed.
    if (!deleted)
        return;
    SetRouteChange("DeleteAllOfKind", true);
    RefreshToFrom();
    // The new crossings are searched on the legs the old ones split.
    UpdateAllWayPoints();
}

// Searches count values from firstValue on: 10 with a step of 10 and a count of 3 gives 10, 20 and
// 30. The return value counts the points inserted, which may be fewer. Old crossings are deleted
// even when count is zero or negative.
int CRouteManager::InsertXingPoints(double firstValue, double step, int count, bool isLatitude, bool deleteOld)
{
    if (deleteOld)
        DeleteXingWayPoints();
    if (count <= 0)
        return 0;
    count = count > kMaxXingPoints ? kMaxXingPoints : count;
    int inserted = 0;
    for (int i = 0; i < count; ++i) {
        if (ComputeXingPoint(firstValue + i * step, isLatitude) >= 0) {
            ++inserted;
            // Each new point splits a leg, so the legs are brought up to date before the next
            // value is searched on them.
            UpdateAllWayPoints();
        }
    }
    return inserted;
}

// ---- offsets ----

bool CRouteManager::ComputeOffset(CWayPoint* waypoint, double offset)
{
    geogPosition_ = GeoPosition{0.0, 0.0};
    if (waypoint == nullptr) {
        log_.WriteLine("CRouteManager::ComputeOffset->NULL Pointer passed in");
        return false;
    }
    // Measured from the plan position, so that moving an offset waypoint by
    // the same offset again (every leg update does) leaves it where it is.
    const bool planned = waypoint->IsOffset();
    const GeoPosition at{waypoint->GetLongitudeOf(planned), waypoint->GetLatitudeOf(planned)};
    return OffsetFrom(at, waypoint->GetCourse(), offset);
}

// A positive offset lies left of the course and a negative one right. On course 090, an offset of
// 5000 gives bearing 000 and -5000 gives bearing 180, both over 5000 m. It does not zero
// geogPosition_ on failure; the callers do that first.
bool CRouteManager::OffsetFrom(const GeoPosition& at, double course, double offset)
{
    const double bearing = Normalise360(course + (offset >= 0.0 ? -90.0 : 90.0));
    GeoPosition out{};
    if (!std::isfinite(offset) || !PositionFromBearingDistance(&at, bearing, std::fabs(offset), &out)) {
        log_.Write("CRouteManager::ComputeGeogPosition->Could not compute a new position for %f", offset);
        return false;
    }
    geogPosition_ = out;
    return true;
}

void CRouteManager::ApplyOffsets(double offset)
{
    // A size below 0.9 means cancel, one above it means insert.
    const bool cancel = std::fabs(offset) < 0.9;
    for (int s = 1; s < GetNumberOfWayPoints(); ++s) {
        CWayPoint* w = slots_[s].get();
        if (w == nullptr)
            continue;
        const int kind = w->GetType();
        if (cancel) {
            log_.Write("CRouteManager::ApplyOffsets->Clr Offset for %s", w->GetName());
            PostMcduText("Clearing Offset");
            w->ClearOffset();
        }
        // Tested after the clearing, so on a cancel the waypoint that ends the stretch loses its
        // offset as well before the walk stops.
        if (IsOffsetEndKind(kind))
            break;
        if (IsNoOffsetKind(kind) || !(std::fabs(offset) > 0.9))
            continue;
        if (ComputeGeogPositionOffset(s, offset)) {
            PostMcduText("Inserting Offset");
            log_.Write("CRouteManager::ApplyOffsets->Setting Offset of %f for %s", offset, w->GetName());
            w->SetOffsetPosition(LonLat(geogPosition_));
        }
    }
    if (std::fabs(offset) > 1.0 && slots_[0])
        slots_[0]->ClearOffset();
}

void CRouteManager::AdjustForOffset(CWayPoint* waypoint)
{
    if (page_ == nullptr || !page_->offsetActive)
        return;
    if (waypoint == nullptr) {
        log_.WriteLine("CRouteManager::AdjustForOffset->NULL Pointer passed in");
        return;
    }
    const int kind = waypoint->GetType();
    if (IsFixedForOffsetKind(kind))
        return;
    const double offset = page_->offsetDistance;
    // These points are flown where they stand, so the plan position is found by going back with
    // the sign reversed. With an offset of 5000 to the left, it lies 5000 m to the right of the
    // point.
    if (IsOnOffsetTrackKind(kind)) {
        geogPosition_ = GeoPosition{0.0, 0.0};
        if (OffsetFrom(PositionOf(*waypoint), waypoint->GetCourse(), -offset))
            waypoint->SetBasePosition(LonLat(geogPosition_));
    } else if (ComputeOffset(waypoint, offset)) {
        waypoint->SetOffsetPosition(LonLat(geogPosition_));
    }
}

// The slot argument is not used and no position is computed here; the waypoint is only marked for
// a later recomputation.
void CRouteManager::AdjustForOffset(int, CWayPoint* waypoint)
{
    if (page_ == nullptr || !page_->offsetActive)
        return;
    if (waypoint == nullptr) {
        log_.WriteLine("CRouteManager::AdjustForOffset->NULL Pointer passed in");
        return;
    }
    waypoint->SetRecomputeMark();
}

void CRouteManager::ClearOffsetsFromHold()
{
    bool afterHold = false;
    for (int s = 0; s < GetNumberOfWayPoints(); ++s) {
        CWayPoint* w = slots_[s].get();
        if (w == nullptr)
            continue;
        const int kind = w->GetType();
        // Once set, the mark stays set: the hold itself and every waypoint after it lose their
        // offset, and those before it keep theirs.
        afterHold = afterHold || kind == HOLD_WAYPOINT || kind == DATABASE_HOLD_WYPT || kind == HOLD_FIX_WAYPOINT;
        if (afterHold)
            w->ClearOffset();
    }
}

// ---- turn curves ----

bool CRouteManager::ComputeControlledTurn(bool turnLeft, CWayPoint* a, CWayPoint* b)
{
    if (a == nullptr || b == nullptr || a->IsEndOrDisc())
        return false;
    // A marked curve is kept as it is, and the call still reports success. Without this, the start
    // would move along with the aircraft at each call after a sequencing.
    if (a->GetCurveMark())
        return true;

    // Just after a sequencing the turn starts ahead of the aircraft, not at B.
    const bool afterSequencing = page_ != nullptr && a->GetUniqueId() == page_->toUniqueIdAfterSequencing;
    GeoPosition start = PositionOf(*b);
    if (afterSequencing) {
        const GeoPosition present{page_->fmsInputs.presentLongitude, page_->fmsInputs.presentLatitude};
        if (!PositionFromBearingDistance(&present, Normalise360(page_->hold.headingSourceA360), kTwoNm, &start))
            start = present;
    }

    // The leg being flown is built from the measured speed, later ones from the predicted speed. A
    // radius of zero means there is no curve to build, and the waypoint is left untouched.
    const bool isTo = a->IsToWayPoint() || a == to_;
    const double speed = isTo ? TurnSpeedFromSensors(2.0) : a->GetPredSpeed();
    const double radius = ComputeTurnRadius(90.0, speed);
    if (radius == 0.0)
        return false;

    // The value is used as a course in degrees. The centre lies square to it on the side of the
    // turn: inbound 000 puts it at bearing 270 for a left turn and at 090 for a right turn.
    const double inbound = b->GetCurveDistance();
    GeoPosition centre{};
    if (!PositionFromBearingDistance(&start, Normalise360(inbound + (turnLeft ? -90.0 : 90.0)), radius, &centre))
        return false;

    // The exit is where the line to A touches the circle, a quarter turn or
    // less round from the line from the centre to A.
    const GeoPosition target = PositionOf(*a);
    // In the right triangle of centre, exit and A, the angle at the centre has the cosine radius /
    // d: with 3000 m and 6000 m it is 60 degrees. A left turn exits at k + 60, a right turn at k -
    // 60. If A lies inside the circle there is no tangent, and the exit is the point of the circle
    // towards A.
    const double d = GreatCircleDistanceMetres(&centre, &target);
    const double k = GreatCircleCourse(&centre, &target, 0) * kRadToDeg;
    const double h = d > radius ? std::acos(radius / d) * kRadToDeg : 0.0;
    GeoPosition exit{};
    if (!PositionFromBearingDistance(&centre, Normalise360(turnLeft ? k + h : k - h), radius, &exit))
        return false;

    // The mark keeps the curve; it is set only once the curve is there.
    a->SetCurveMark(afterSequencing);
    a->SetCurveStart(LonLat(start));
    a->SetCurveCentre(LonLat(centre));
    a->SetCurveEnd(LonLat(exit));
    a->SetCurveRadius(radius, !turnLeft);
    return true;
}

void CRouteManager::ResetTurnCurve(CWayPoint* waypoint)
{
    if (waypoint == nullptr)
        return;
    // Puts all three curve points on the waypoint itself with radius zero, so that no part of an
    // old curve remains.
    const WaypointLonLat at = LonLat(PositionOf(*waypoint));
    waypoint->SetCurveStart(at);
    waypoint->SetCurveCentre(at);
    waypoint->SetCurveEnd(at);
    waypoint->SetTurnDistance(0.0);
    waypoint->SetCurveRadius(0.0, false);
    waypoint->SetLegWindowMin(0.0);
}

void CRouteManager::UpdateSteeringFlag(CWayPoint* a, CWayPoint* b)
{
    // Without a turn-controlled b, the flag keeps its former value. A change of exactly 90 degrees
    // clears it.
    if (a == nullptr || b == nullptr || !b->IsTurnCtl())
        return;
    // Through north: 350 to 010 is a change of 20 degrees.
    b->SetSteeringFlag(std::fabs(SignedAngleDifference(b->GetCourse(), a->GetCourse())) < 90.0);
}
