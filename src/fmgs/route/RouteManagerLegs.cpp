// CRouteManager: the leg update. One slot per call recomputes the leg that
// ends there (length, course, distances, times) and the fly-by turn at the
// waypoint before it.
#include "fmgs/route/CRouteManager.h"

#include "foundation/GeoFunctions.h"
#include "foundation/Units.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kPhasePreflight = 1;
constexpr int kPhaseDescent = 5;
constexpr int kPhaseDone = 8;
// Added to the speed used for turns in descent: 15 knots, about 7.7 metres per second.
constexpr double kDescentTurnMargin = 15.0 * kMetresPerSecondPerKnot;
constexpr double kMinTurnDistance = 800.0;

// GeoPosition takes longitude first. Both members are plain numbers, so a swapped order would go
// unnoticed by the compiler.
GeoPosition PositionOf(const waypoint& r)
{
    return GeoPosition{r.longitude, r.latitude};
}

bool IsDiscOrRouteEndKind(int kind)
{
    return kind == DISC_WAYPOINT || kind == END_OF_ROUTE_WAYPOINT || kind == END_OF_ALTN_RTE_WPT;
}

}  // namespace

// Start of the time chain, read for slot 0. In preflight a take-off time still ahead is used in
// place of the clock and sets the latch. With take-off at 50000, a clock of 49990 gives 50000; at
// 50000 the clock itself is returned and the latch lets the message out once. Without inputs the
// result is 0.
int CRouteManager::GetPredictionStartTime()
{
    const FmsInputRecord* inputs = Inputs();
    if (inputs == nullptr)
        return 0;
    const int now = inputs->timeOfDay;
    const int takeOff = page_->rtaRecord.takeOffTime;
    if (inputs->phaseOfFlight == kPhasePreflight && takeOff > now) {
        takeOffTimeLatch_ = true;
        return takeOff;
    }
    if (takeOffTimeLatch_) {
        SetPendingMcduText("CLK IS TAKEOFF TIME");
        takeOffTimeLatch_ = false;
    }
    return now;
}

// Fills in length and course and returns the running distance including this leg. The first leg is
// measured from the present position, but its course still runs from the start waypoint to the
// end.
double CRouteManager::ComputeLegGeometry(LegRecord& leg) const
{
    const GeoPosition end = PositionOf(leg.current);
    const GeoPosition from = PositionOf(leg.start);
    GeoPosition start = from;
    if (leg.firstLeg && Inputs() != nullptr)
        start = GeoPosition{Inputs()->presentLongitude, Inputs()->presentLatitude};
    leg.length = GreatCircleDistanceMetres(&end, &start);
    // A length that is not finite would spread through the running distance into all later legs,
    // so it counts as zero.
    if (!std::isfinite(leg.length))
        leg.length = 0.0;
    leg.course = GreatCircleCourse(&from, &end, 0);
    return leg.runningDistance + leg.length;
}

void CRouteManager::CarryCumulativeDistance(CWayPoint& w, const CWayPoint& previous, double length)
{
    // Fills the value only while it is practically unset; a larger stored distance stays. With
    // 20000 at the previous waypoint and a leg of 5000 it becomes 25000.
    if (w.GetCumDistance() <= 1.0)
        w.SetCumDistance(previous.GetCumDistance() + length);
}

// Gives the interior angle between the two legs, not the change of course, so 180 would be
// straight on. The outputs are written only when the result is true.
bool CRouteManager::ComputeTurnAngle(bool* rightTurn, double* angle, double outbound, double inbound)
{
    double c = NormaliseAngle180(outbound) - NormaliseAngle180(inbound);
    // Written as a negated comparison so that NaN is rejected along with differences under 1.1
    // degrees.
    if (!(std::fabs(c) >= 1.1))
        return false;
    if (c > 180.0)
        c -= 360.0;
    else if (c < -180.0)
        c += 360.0;
    // Inbound 350 and outbound 20 normalise to -10 and 20, so c is 30: a right turn with an
    // interior angle of 150. An exact reversal gives 0 and is refused below, as it has no defined
    // side.
    const double interior = NormaliseAngle180(c >= 0.0 ? 180.0 - c : c + 180.0);
    if (interior == 0.0)
        return false;
    *angle = interior;
    *rightTurn = c >= 0.0;
    return true;
}

// Bank is three times the angle, limited to 30 degrees, so any angle from 10 up uses 30. At 100
// metres per second that gives 10000 / 5.64 + 250, about 2023 metres. Zero means no usable turn,
// which includes a speed below 1 or NaN.
double CRouteManager::ComputeTurnRadius(double angle, double speed)
{
    if (!(speed >= 1.0))
        return 0.0;
    const double bank = std::fabs(std::clamp(angle * 3.0, -30.0, 30.0));
    if (!(bank >= 0.1))
        return 0.0;
    const double a = std::fabs(std::sin(bank * kDegToRad) * 1.15 * 9.8065);
    return std::clamp(speed * speed / (a + 1e-10) + 250.0, 0.0, 75000.0);
}

double CRouteManager::TurnSpeedFromSensors(double fallback) const
{
    const FmsInputRecord* inputs = Inputs();
    if (inputs == nullptr)
        return fallback;
    for (const FmsIrsRecord* irs : {&inputs->sensorRecord0, &inputs->sensorRecord1, &inputs->sensorRecord2}) {
        // The first record with a valid speed decides. If that speed is below 60, the fallback is
        // used and the remaining records are not tried.
        if (irs->speedValid)
            return irs->speed >= 60.0f ? irs->speed : fallback;
    }
    return fallback;
}

// Collapses the curve onto the waypoint: start and end coincide there, the radius is zero and the
// centre gets -99, which is no possible latitude.
void CRouteManager::ClearTurnCurveAt(CWayPoint& current, CWayPoint& previous)
{
    const WaypointLonLat at{current.GetLongitude(), current.GetLatitude()};
    previous.SetCurveStart(at);
    previous.SetCurveCentre(WaypointLonLat{-99.0, -99.0});
    previous.SetCurveEnd(at);
    previous.SetTurnDistance(0.0);
    previous.SetCurveRadius(0.0, false);
    current.SetLegWindowMin(0.0);
}

// Computes the turn at current but stores the curve on previous; only the leg window minimum goes
// to current. Every exit after the null check either stores a complete curve or clears it, so no
// values of an earlier pass survive.
void CRouteManager::ComputeTurnCurve(CWayPoint* current, CWayPoint* previous, bool allowed)
{
    if (current == nullptr || previous == nullptr)
        return;
    if (!allowed || current->IsEndOrDisc()) {
        ClearTurnCurveAt(*current, *previous);
        return;
    }
    // Arrival course into the waypoint, departure course out of it: a waypoint's
    // stored course is the one on arrival at the next, which leads off a long leg.
    const double inbound = previous->GetCourse();
    double outbound = current->GetCourse();
    const int following = current->GetSlotId() + 1;
    if (!current->IsHoldType() && following > 0 && following < GetNumberOfWayPoints() && slots_[following] &&
        !slots_[following]->IsDiscOrRouteEnd()) {
        const GeoPosition here{current->GetLongitude(), current->GetLatitude()};
        const GeoPosition there{slots_[following]->GetLongitude(), slots_[following]->GetLatitude()};
        // Two coincident points have no course between them, so the stored course is kept in that
        // case.
        if (GreatCircleDistanceMetres(&here, &there) > 0.0)
            outbound = DepartureCourse(&here, &there) * kRadToDeg;
    }
    bool right = false;
    double angle = 0.0;
    if (!ComputeTurnAngle(&right, &angle, outbound, inbound) || std::fabs(angle) < 2.0) {
        ClearTurnCurveAt(*current, *previous);
        return;
    }
    double speed = current->IsToWayPoint() ? TurnSpeedFromSensors(previous->GetPredSpeed()) : previous->GetPredSpeed();
    if (Inputs() != nullptr && Inputs()->phaseOfFlight == kPhaseDescent)
        speed += kDescentTurnMargin;
    const double radius = ComputeTurnRadius(angle, speed);
    if (radius == 0.0) {
        ClearTurnCurveAt(*current, *previous);
        return;
    }
    // Distance from the corner to each tangent point. An interior angle of 90 gives exactly the
    // radius. At 150 degrees and a radius of 2023 metres it is about 542, below kMinTurnDistance,
    // so no curve is drawn.
    const double d = std::tan((90.0 - angle / 2.0) * kDegToRad) * radius;
    if (!(d >= kMinTurnDistance)) {
        ClearTurnCurveAt(*current, *previous);
        return;
    }
    const double back = Normalise360(inbound - 180.0);
    GeoPosition q{current->GetLongitude(), current->GetLatitude()};
    if (current->IsOverfly()) {
        GeoPosition beyond{};
        // The negative distance along the back bearing moves the corner d ahead of the waypoint.
        // Going back d from there lands on the waypoint again, so the turn begins at the overflown
        // point and not before it.
        if (PositionFromBearingDistance(&q, back, -d, &beyond)) {
            q = beyond;
            const int next = current->GetSlotId() + 1;
            if (next > 0 && next < GetNumberOfWayPoints() && slots_[next]) {
                const GeoPosition target{slots_[next]->GetLongitude(), slots_[next]->GetLatitude()};
                // The corner has moved, so the course to the next waypoint is taken again from its
                // new position.
                outbound = DepartureCourse(&q, &target) * kRadToDeg;
            }
        }
    }
    GeoPosition start{}, end{}, centre{};
    if (!PositionFromBearingDistance(&q, back, d, &start) ||
        !PositionFromBearingDistance(&q, Normalise360(outbound), d, &end)) {
        ClearTurnCurveAt(*current, *previous);
        return;
    }
    // The centre lies square to the inbound course at the start of the turn, on the side towards
    // which it turns.
    const double centreBearing = Normalise360(inbound + (right ? 90.0 : -90.0));
    if (!PositionFromBearingDistance(&start, centreBearing, radius, &centre)) {
        ClearTurnCurveAt(*current, *previous);
        return;
    }
    previous->SetCurveStart(WaypointLonLat{start.longitude, start.latitude});
    previous->SetCurveCentre(WaypointLonLat{centre.longitude, centre.latitude});
    previous->SetCurveEnd(WaypointLonLat{end.longitude, end.latitude});
    // An overflown waypoint has no lead distance, as its turn starts at the waypoint itself.
    previous->SetTurnDistance(current->IsOverfly() ? 0.0 : d);
    previous->SetCurveRadius(radius, right);
    current->SetLegWindowMin(d);
}

void CRouteManager::CheckPredictionDefaults(int slot, CWayPoint& w)
{
    const FmsInputRecord* inputs = Inputs();
    // The entered mark also ends these checks: once set below, the waypoint is skipped in later
    // passes until UpdateWayPoint clears the mark.
    if (slot <= 0 || inputs == nullptr || w.IsAltitudeEntered())
        return;
    const int phase = inputs->phaseOfFlight;
    if (phase == 0 || phase == kPhasePreflight || phase == kPhaseDone)
        return;
    const double aircraftAltitude = std::isfinite(inputs->altitude) ? inputs->altitude : 0.0;
    if (w.GetTgtAlt() < 1.0) {
        if (slot == 1) {
            // Slot 1 borrows the target altitude of slot 2, converted from feet to metres, or
            // takes the aircraft's altitude if slot 2 is empty. Later slots get no value here,
            // only the mark.
            CWayPoint* next = slots_[2].get();
            w.SetTgtAlt(next ? next->GetTgtAltFeet() * kMetresPerFoot : aircraftAltitude);
        }
        w.SetAltitudeEntered();
    }
    if (w.GetEstAlt() < 10.0) {
        if (slot == 1)
            w.SetEstAlt(aircraftAltitude);
        w.SetAltitudeEntered();
    }
    if (w.GetPredSpeedRaw() < 52.0) {
        // Only slot 1 is given the aircraft's own true airspeed, and only if it is finite.
        if (slot == 1 && std::isfinite(inputs->hostTrueAirspeed))
            w.SetTgtVtas(inputs->hostTrueAirspeed);
        w.SetAltitudeEntered();
    }
}

// Must be called in ascending slot order. The running distance, the arrival time, lastGoodRecord_
// and the previous waypoint's leg window all come from the calls for lower slots.
void CRouteManager::UpdateWayPoint(int b)
{
    if (b < 0 || b >= kSlots)
        return;
    if (b == 0) {
        // Slot 0 starts a new pass, so the sum reached so far is kept as the route length before
        // it is reset.
        latchedRouteLength_ = runningDistance_;
        runningDistance_ = 0.0;
    }
    if (b >= GetNumberOfWayPoints() || !slots_[b])
        return;
    CWayPoint* cur = slots_[b].get();
    cur->GetData(currentRecord_);
    CWayPoint* prev = b > 0 ? slots_[b - 1].get() : nullptr;
    if (prev == nullptr) {
        cur->SetEta(GetPredictionStartTime());
        lastGoodRecord_ = currentRecord_;
        return;
    }
    prev->GetData(previousRecord_);
    const bool prevBreak = IsDiscOrRouteEndKind(prev->GetType());
    const bool curBreak = IsDiscOrRouteEndKind(cur->GetType());
    // Moves on only when neither end of the leg is a break, so it still holds the waypoint ahead
    // of a discontinuity when the leg behind it is computed.
    if (!prevBreak && !curBreak)
        lastGoodRecord_ = currentRecord_;

    // For A, discontinuity, B the leg ending at B starts at A, because the discontinuity has no
    // usable position. The call for the discontinuity itself skips the geometry: length and course
    // stay zero and the running distance does not grow.
    LegRecord leg{runningDistance_, currentRecord_, prevBreak ? lastGoodRecord_ : previousRecord_, 0.0, 0.0, b == 1};
    if (!curBreak)
        runningDistance_ = ComputeLegGeometry(leg);
    cur->SetPlanDistance(runningDistance_);

    // A leg's course is stored on the waypoint where it starts. It has to be written before
    // ComputeTurnCurve, which reads it as the inbound course.
    prev->SetCourse(leg.course);
    prev->SetLegDistance(leg.length);
    prev->LatchPredLegDistance();
    prev->ClearFromToMarks();
    // The marks follow the slots, not the waypoints, and so are set anew in each pass: slot 0 in
    // the call for slot 1, slot 1 in the call for slot 2.
    if (b - 1 == 0)
        prev->SetFromMark();
    if (b - 1 == 1)
        prev->SetToMark();
    const double groundSpeed = prev->GetGroundSpeed();

    CheckPredictionDefaults(b, *cur);

    cur->SetRouteDistance(leg.length);
    // In preflight the cumulative distance is overwritten on each pass. In other phases only an
    // unset one is filled in.
    if (Inputs() != nullptr && Inputs()->phaseOfFlight == kPhasePreflight)
        cur->SetCumDistance(runningDistance_);
    else
        CarryCumulativeDistance(*cur, *prev, leg.length);
    // Builds on the previous waypoint's arrival time, a chain that starts with the prediction
    // start time set on slot 0.
    cur->SetLegTimeAndEta(leg.length, prev->GetEta(), groundSpeed);

    // Comes after CheckPredictionDefaults, so with a negative perfStatus a mark set there does not
    // last and the checks run again in the next pass.
    if (perf_ != nullptr && perf_->perfStatus < 0)
        cur->ClearAltitudeEntered();

    bool allowed = true;
    if (b + 1 < GetNumberOfWayPoints() && slots_[b + 1]) {
        CWayPoint* next = slots_[b + 1].get();
        if (next->IsEndOrDisc() || next->IsAlternateKind() || next->IsDatabaseHoldKind() || next->IsTurnCtl())
            allowed = false;
    }
    cur->SetSlotId(b);
    cur->SetCurveDistance(prev->GetCourse());

    // Leaves out the turn, the steering flag and the crossing window for the waypoint behind such
    // a control point.
    if (prev->IsTurnCtl() && prev->GetTurnCtlValue() != 2)
        return;
    if (cur->IsTurnCtl()) {
        const int value = cur->GetTurnCtlValue();
        // Values 0 and 1 ask for a controlled turn. If it cannot be computed, the waypoint falls
        // through to the ordinary curve below.
        if ((value == 0 || value == 1) && ComputeControlledTurn(value == 0, cur, prev)) {
            cur->SetCrossingWindow(0.0, 0.0);
            return;
        }
    }
    ComputeTurnCurve(cur, prev, allowed);
    UpdateSteeringFlag(prev, b + 1 < kSlots ? slots_[b + 1].get() : nullptr);
    // The minimum was stored on prev by ComputeTurnCurve when prev was itself the current
    // waypoint, one call earlier.
    cur->SetCrossingWindow(prev->GetLegWindowMin(), prev->GetLegWindowMax());
    if (prev->TakeRecomputeMark())
        AdjustForOffset(prev);
}

void CRouteManager::UpdateAllWayPoints()
{
    if (GetNumberOfWayPoints() > 1)
        for (int b = 0; b < GetNumberOfWayPoints(); ++b)
            UpdateWayPoint(b);
    LogWaypointIndex();
}

// distanceToGo_ covers the way to slot 1, so the sum adds legs from slot 2 on. With 4000 to go and
// legs of 9000 and 11000, slot 3 gives 24000. A slot below 1 or above the count gives -1, and
// empty slots add nothing.
double CRouteManager::GetAlongRouteDistanceToSlot(int slot, int) const
{
    if (slot > GetNumberOfWayPoints() || slot < 1)
        return -1.0;
    double sum = distanceToGo_;
    for (int s = std::min(slot, kSlots - 1); s >= 2; --s)
        if (slots_[s])
            sum += slots_[s]->GetRouteDistance();
    return sum;
}

double CRouteManager::GetDistanceToSlot(int slot) const
{
    return GetAlongRouteDistanceToSlot(slot, 1);
}

double CRouteManager::GetDistanceToTopOfDescent() const
{
    return GetDistanceToSlot(FindTopOfDescentSlot());
}

bool CRouteManager::ComputeAbeamPoint(const GeoPosition& a, const GeoPosition& b, int slot)
{
    if (slot < 0 || slot >= GetNumberOfWayPoints() || !slots_[slot])
        return false;
    CWayPoint* w = slots_[slot].get();
    const int kind = w->GetType();
    if (kind == HOLD_WAYPOINT || kind == DISC_WAYPOINT || kind == END_WAYPOINT ||
        (kind >= END_OF_ROUTE_WAYPOINT && kind <= CLB_ACCELL_WAYPOINT) || kind == ILS_DECEL_WAYPOINT ||
        kind == END_OF_ALTN_RTE_WPT)
        return false;
    AbeamRecord record{a, b, GeoPosition{w->GetLongitude(), w->GetLatitude()}, GeoPosition{}};
    AbeamPosition(&record);
    // A latitude below -90 cannot exist and marks that no abeam point was found.
    if (record.abeam.latitude < -90.0)
        return false;
    CWayPoint* previous = slot > 0 ? slots_[slot - 1].get() : nullptr;
    bool moveThis = slot == 1 || previous == nullptr;
    if (!moveThis) {
        const GeoPosition before{previous->GetLongitude(), previous->GetLatitude()};
        // Keeps the two waypoints in order along the track. If the abeam point lies nearer to a
        // than the previous waypoint, the previous slot takes the abeam position and this slot
        // takes the previous one's old position.
        moveThis = GreatCircleDistanceMetres(&a, &record.abeam) >= GreatCircleDistanceMetres(&a, &before);
    }
    if (moveThis) {
        w->SetLatitude(record.abeam.latitude);
        w->SetLongitude(record.abeam.longitude);
    } else {
        const double oldLatitude = previous->GetLatitude();
        const double oldLongitude = previous->GetLongitude();
        previous->SetLatitude(record.abeam.latitude);
        previous->SetLongitude(record.abeam.longitude);
        w->SetLatitude(oldLatitude);
        w->SetLongitude(oldLongitude);
    }
    char ident[waypoint::kIdentSize] = {};
    // At most three characters of the old identifier are kept: KODAP becomes ABKOD.
    std::snprintf(ident, sizeof ident, "AB%.3s", w->Record().ident);
    w->SetName(ident);
    w->SetAirway(" ");
    return true;
}

double CRouteManager::ConvertSpeedForAltitude(double speed, double altitude) const
{
    // A speed below 0.2 is neither a Mach number nor an airspeed (NaN included).
    if (!(speed >= 0.2))
        return 0.0;
    // The size of the number tells the unit: 0.78 is taken as a Mach number, 130.0 as a calibrated
    // airspeed, and exactly 1.0 counts as an airspeed.
    return speed < 1.0 ? atmosphere_.TasFromMach(speed, altitude) : atmosphere_.TasFromCas(speed, altitude);
}
