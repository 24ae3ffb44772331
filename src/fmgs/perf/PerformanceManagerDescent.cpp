// Descent predictions: the managed descent speeds, the backward integration of
// the descent from the end of the approach up to the last cruise altitude with
// the T/D placed in the leg where it is reached, the descent-phase correction by
// the vertical deviation, the descent level-off point and the constraint check.
#include "fmgs/perf/CPerformanceManager.h"

#include "fmgs/route/CRouteManager.h"
#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMachAltitude = 7620.0;  // managed CAS and Mach meet here
constexpr double kStep = 5.0;       // s per integration step
constexpr int kMaxSteps = 2000;     // 10,000 s of descent in one leg
constexpr double kLimitStraddleDrop = 762.0;  // 2,500 ft

bool IsAltitudeLimit(double altitude)
{
    // Zero or less means no constraint was entered, and values from the cleared marker upwards
    // mean it was removed.
    return altitude > 0.0 && altitude < CWayPoint::kClearedCstrAlt;
}

} // namespace

void CPerformanceManager::DoDescentPredictions()
{
    DoDescentPredictions2();
}

// Builds the descent Mach in layers: table value, cost index, manual offset and cabin rate, with a
// selected Mach replacing the whole sum. The economy Mach is taken before the last two, so it
// stays available for the waypoints after a time constraint.
void CPerformanceManager::ComputeDescentSpeeds()
{
    if (routePage == nullptr)
        return;
    const double feet = routePage->cruiseAltitude * kFeetPerMetre;
    tableDescentMach = aircraftType == 1 ? a320Tables.GetDescentMach(grossWeightKg, feet)
                                         : a330Tables.GetDescentMach(grossWeightKg, feet);
    const double c = Limit(0.0, routePage->costIndex / 1000.0, 1.0);
    // With a table Mach of 0.78 and an index of 500, c is 0.5 and the economy Mach is 0.78 -
    // 0.0125 = 0.7675.
    econDescentMach = tableDescentMach - (1.0 - c) * 0.025;
    // A cabin rate of 350 adds 0.025 Mach. The bounds keep the increment between about 0.007 at
    // 100 and 0.071 at 999.
    cabinRateMachIncrement = Limit(100.0, static_cast<double>(routePage->desCabinRate), 999.0) / 350.0 * 0.025;
    descentMach = econDescentMach + descentMachOffset + cabinRateMachIncrement;
    if (descentSpeedSelected)
        descentMach = selectedDescentMach;
    // Mach and CAS are matched at the changeover altitude, so GetDescentSpeedAt gives the same TAS
    // from either side of it and the integration sees no jump there.
    descentTas = atmosphere.TasFromMach(descentMach, kMachAltitude);
    descentCas = atmosphere.CasFromTas(descentTas, kMachAltitude);
    econDescentTas = atmosphere.TasFromMach(econDescentMach, kMachAltitude);
    CopyDescentSpeedsToPage();
}

void CPerformanceManager::CopyDescentSpeedsToPage()
{
    if (routePage == nullptr || routePage->predictionsUnavailable)
        return;
    routePage->descentMachPage = descentMach;
    routePage->descentCasPage = descentCas;
    routePage->descentTasPage = descentTas;
    // Uses lastCruiseAltitude as it stands, so SetLastCruiseAltitude has to run before
    // ComputeDescentSpeeds when the level may have changed.
    routePage->descentTasAtCruise = atmosphere.TasFromMach(descentMach, lastCruiseAltitude);
    routePage->descentCasAtCruise = atmosphere.CasFromTas(routePage->descentTasAtCruise, lastCruiseAltitude);
}

// Once the flag is set, ComputeDescentSpeeds ignores the economy Mach, the offset and the cabin
// rate for descentMach. The page is updated at once, while the profile waits for the requested
// recalculation.
void CPerformanceManager::SetDescentSpeed(double mach)
{
    selectedDescentMach = mach;
    descentSpeedSelected = 1;
    ComputeDescentSpeeds();
    RequestRecalc();
}

// TAS for one altitude of the integration. The sources are applied in rising priority: the Mach or
// CAS schedule, then the waypoint's speed constraint, then the speed limit below its altitude,
// which replaces both.
double CPerformanceManager::GetDescentSpeedAt(double altitude, CWayPoint* waypoint) const
{
    double tas = altitude >= kMachAltitude ? atmosphere.TasFromMach(descentMach, altitude)
                                           : atmosphere.TasFromCas(descentCas, altitude);
    if (waypoint != nullptr && waypoint->IsSpdCstr() && waypoint->GetSpdCstr() > 0.0) {
        // A constraint below 1.0 is a Mach number.
        const double constraint = waypoint->GetSpdCstr();
        tas = constraint < 1.0 ? atmosphere.TasFromMach(constraint, altitude)
                               : atmosphere.TasFromCas(constraint, altitude);
    }
    if (routePage != nullptr && altitude < routePage->descentSpeedLimitAltitude)
        tas = atmosphere.TasFromCas(routePage->descentSpeedLimit, altitude);
    return tas;
}

double CPerformanceManager::GetDescentScheduleSpeed(double altitude) const
{
    // The 1 m margin counts a waypoint sitting on the limit altitude as limited: with a limit at
    // 3048 m, 3048.5 m still gets the limit speed and 3049 m gets the schedule.
    if (routePage == nullptr || altitude - 1.0 >= routePage->descentSpeedLimitAltitude)
        return altitude >= kMachAltitude ? atmosphere.TasFromMach(descentMach, altitude)
                                         : atmosphere.TasFromCas(descentCas, altitude);
    return atmosphere.TasFromCas(routePage->descentSpeedLimit, altitude);
}

// The walk runs before this recompute's cruise: the EFOBs it finds were
// burnt with the T/C and T/D taken out, a long leg after the T/C at the
// climb's rate, and may lie below empty tanks. The fuel the last recompute
// landed with stands in for such a figure.
double CPerformanceManager::DescentEfob(const CWayPoint& waypoint) const
{
    const double onBoard = routePage->fuelOnBoard;
    const double efob = waypoint.GetEfob();
    if (efob > 0.0 && efob <= onBoard)
        return efob;
    return Limit(0.0, onBoard - routePage->tripFuel, onBoard);
}

// Flies one leg in time steps from startAltitude and returns the altitude at the far waypoint.
// Walking backwards the altitude rises towards the cruise. If it passes cruiseAltitude within the
// leg, exactly cruiseAltitude is returned and todDistanceBack holds how far before the later
// waypoint that happened. Missing waypoints return the start altitude unchanged.
double CPerformanceManager::IntegrateDescentLeg(int fromSlot, int toSlot, double startAltitude,
                                                double cruiseAltitude)
{
    if (routeManager == nullptr || routePage == nullptr)
        return startAltitude;
    const bool backwards = fromSlot > toSlot;
    CWayPoint* from = routeManager->GetWayPoint(fromSlot);
    CWayPoint* to = routeManager->GetWayPoint(toSlot);
    if (from == nullptr || to == nullptr)
        return startAltitude;
    // A leg's distance is stored at the waypoint where the leg begins in plan order, which is the
    // target waypoint when walking backwards.
    const double length = backwards ? to->GetLegDistance() : from->GetLegDistance();
    PerfDataRecord query{startAltitude, to->GetVtas(), DescentEfob(*from) + routePage->weightsBlock.zfw,
                         backwards && aircraftType == 1 ? 0.95 : 1.0};
    double h = startAltitude;
    double distance = 0.0;
    double rate = 0.0;
    int steps = 0;
    bool stop = false;
    // A leg of zero length takes no step: the altitude passes through unchanged and the rate stays
    // 0.
    while (distance < length && !stop) {
        const double tas = GetDescentSpeedAt(h, to);
        query.altitude = h;
        // The rate tables are entered with calibrated airspeed.
        query.speed = atmosphere.CasFromTas(tas, h);
        rate = std::fabs(aircraftType == 1 ? a320Tables.GetDescentData(query) : a330Tables.GetDescentData(query));
        // The last step of a leg ends at the waypoint and the one reaching the
        // cruise altitude ends there: whole steps past either would move the T/D
        // by up to a step's distance per leg, a lot on a plan of short legs.
        double dt = kStep;
        // With 300 m left at 200 m/s the last step is 1.5 s instead of 5. The test on tas also
        // avoids a division by zero.
        if (tas > 0.0 && distance + tas * dt > length)
            dt = (length - distance) / tas;
        const double before = h;
        h += rate * dt;
        // From 10970 m at 10 m/s towards a level of 11000 m, a 5 s step gives 11020 m and dt
        // shrinks to 5 * 30 / 50 = 3 s. Only the time is cut: h stays above the level, since the
        // stop test and the T/D branch below recognise the arrival by that.
        if (h > cruiseAltitude && rate > 0.0)
            dt *= (cruiseAltitude - before) / (rate * dt);
        // Fuel is added, because walking backwards in time the aircraft was heavier at the earlier
        // point.
        query.weight += GetBurnRate({POF_DESCENT, query.weight, tas, h, 0.0}) * dt;
        distance += tas * dt;
        ++steps;
        // The step count also ends a leg on which the speed is zero and the distance cannot grow.
        if (steps > kMaxSteps || h > cruiseAltitude)
            stop = true;
    }
    if (steps > kMaxSteps)
        log.Write("       == Wpt %s required more than 2000 iterations", to->GetName());
    const double limitAltitude = routePage->descentSpeedLimitAltitude;
    // Once per walk: dropped on every straddling leg, a walk of short legs would
    // never climb back through the limit altitude. A leg that reaches the
    // cruise level holds the T/D, which the drop must not take from it.
    if (backwards && startAltitude < limitAltitude && h > limitAltitude && h <= cruiseAltitude &&
        !descentLimitDropApplied) {
        log.Write("       == Wpt %s leg stradles speed limit alt", to->GetName());
        // A leg from 2900 m to 3500 m across a limit at 3048 m hands on 3500 - 762 = 2738 m, so
        // the walk crosses the limit altitude a second time. The flag then lets that crossing
        // pass.
        h -= kLimitStraddleDrop;
        descentLimitDropApplied = 1;
    }
    // rate is a magnitude, so the sign is put back here for the waypoint, while lastDescentRate
    // keeps the positive value.
    to->SetPredVerticalSpeed(-rate);
    lastDescentRate = rate;
    // query.speed holds a CAS once a step has run, but still the waypoint's initial TAS if none
    // did, so only the first case needs converting.
    const double loggedTas = steps > 0 ? atmosphere.TasFromCas(query.speed, h) : query.speed;
    log.Write("       == Wpt %s at %f ft at %f ft/min at %f knots VTAS", to->GetName(), h * kFeetPerMetre,
              rate * kFeetPerMinutePerMetrePerSecond, loggedTas * kKnotsPerMetrePerSecond);
    if (h > cruiseAltitude) {
        // Keeps the T/D 1000 m clear of both ends of the leg: on a leg of 20000 m, a distance of
        // 19600 m becomes 19000 m.
        todDistanceBack = Limit(1000.0, distance, length - 1000.0);
        log.Write("       == TOD point before Wpt %s at %f nm back", to->GetName(), todDistanceBack * kMetresToNm);
        // The exact level is returned, not the overshoot in h, so the callers' 5 m and 10 m
        // comparisons recognise it.
        return cruiseAltitude;
    }
    return h;
}

// One step of the backward walk: takes the altitude at slot + 1 and returns the one at slot, after
// applying the constraints there and recording it in descentTable. Once descentWalkActive is
// cleared, and for end or discontinuity waypoints, the altitude comes back unchanged.
double CPerformanceManager::ComputeDescentWaypoint(int slot, double altitude, double /*initialAltitude*/,
                                                   double cruiseAltitude)
{
    CWayPoint* w = routeManager->GetWayPoint(slot);
    if (w == nullptr || w->IsEndOrDisc() || !descentWalkActive || slot < 0 || slot >= fmgs::kPlanSlots)
        return altitude;
    const int kind = w->GetType();
    if (kind == SID_WAYPOINT) {
        // The walk does not go back into the departure, so whatever altitude has been reached by
        // here is final.
        descentWalkActive = 0;
        return altitude;
    }
    if (kind == TOC_WAYPOINT) {
        // The walk ends at the T/C; the leg after it may still hold the T/D
        // (a direct plan, or a T/C on the last leg before the descent).
        descentWalkActive = 0;
        const double h = IntegrateDescentLeg(slot + 1, slot, altitude, cruiseAltitude);
        // IntegrateDescentLeg returns the exact level when the descent reaches it. Otherwise the
        // altitude of the later waypoint is handed back, which tells the caller that this leg
        // holds no T/D.
        if (std::fabs(h - cruiseAltitude) >= 5.0)
            return altitude;
        todLegDistance = w->GetLegDistance();
        // Turns the distance before the later waypoint into one after this waypoint: on a leg of
        // 30000 m with 12000 m back, the T/D lies 18000 m forward.
        todDistanceForward = todLegDistance - todDistanceBack;
        return cruiseAltitude;
    }
    double h = IntegrateDescentLeg(slot + 1, slot, altitude, cruiseAltitude);
    log.Write("  ++ %s estimated alt is %f m", w->GetName(), h);
    if (routePage->fmsInputs.phaseOfFlight == DESCENT)
        h = Limit(static_cast<double>(routePage->fmsInputs.altitude), h, 100000.0);

    const double constraint = w->GetCstrAlt();
    if (slot > 1 && IsAltitudeLimit(constraint)) {
        if (IsAtConstraint(w)) {
            // 152.4 m is 500 ft: with a constraint at 3000 m the walk goes on from 2847.6 m.
            h = constraint - 152.4;
            log.Write("  ++ %s is limted from another wpt to  %f m", w->GetName(), h);
        } else if (IsAboveConstraint(w)) {
            if (h < constraint + 60.96)
                h = constraint + 60.96;
            log.Write("  ++ %s is limted to be above  %f m", w->GetName(), h);
        }
    }

    DescentTableEntry& entry = descentTable[slot];
    entry.altitude = h;
    const int c = w->GetCstrType();
    if ((c == BELOW_ALT || c == SPD_BELOW_ALT) && IsAltitudeLimit(constraint) && constraint < h) {
        // The walk continues from the constraint, not from the integrated altitude, so the legs
        // before this waypoint start lower and the T/D moves towards the departure.
        h = constraint;
        entry.altitude = constraint;
        log.Write("  ++ %s is constrained to be  %f m", w->GetName(), h);
    }
    if (std::fabs(h - cruiseAltitude) < 5.0) {
        // -1 marks a waypoint that is still at the cruise level. The loop in DoDescentPredictions2
        // that writes the estimates skips altitudes of zero or less, so this waypoint keeps its
        // cruise prediction.
        entry.altitude = -1.0;
        entry.altitudeCap = -1.0;
        todLegDistance = w->GetLegDistance();
        todDistanceForward = todLegDistance - todDistanceBack;
        // Snapped to the exact level, so that a remainder of a few metres does not reach the
        // caller or the speed choice.
        h = cruiseAltitude;
        log.Write("  ++ %s is at crz alt of  %f m", w->GetName(), h);
    }
    SetDescentWaypointSpeed(slot, h);
    log.Write("  ++ %s final estimated alt is %f m", w->GetName(), h);
    return h;
}

// Writes the scheduled speed for a waypoint on the descent path. Level-offs, speed constraints and
// the excluded types keep the speed they have, and so does a waypoint at or above the cruise
// altitude.
void CPerformanceManager::SetDescentWaypointSpeed(int slot, double altitude)
{
    CWayPoint* w = routeManager->GetWayPoint(slot);
    if (w == nullptr || w->GetPhase() == POF_DESCENT_LEVEL || w->IsSpdCstr())
        return;
    const int kind = w->GetType();
    if (kind == SID_WAYPOINT || kind == ILS_INCPT_WAYPOINT || kind == V2_WAYPOINT)
        return;
    if (altitude < routePage->cruiseAltitude)
        w->SetTgtVtas(GetDescentScheduleSpeed(altitude));
}

// Searches from slot towards the departure for the nearest at or at-or-below constraint under the
// cruise level, and returns -1 if there is none. The start slot and slot 1 are left out. A slot
// returned here holds a waypoint, which lets DoDescentPredictions2 use it without a null check.
int CPerformanceManager::FindLevelConstraintBefore(int slot) const
{
    for (int s = slot; s > descentStartSlot && s > 1; --s) {
        const CWayPoint* w = routeManager->GetWayPoint(s);
        if (w == nullptr)
            continue;
        const int c = w->GetCstrType();
        const bool atOrBelow = c == AT_ALT || c == SPD_AT_ALT || c == BELOW_ALT || c == SPD_BELOW_ALT;
        // The 10 m margin matches the caller's test for having reached the level: a constraint at
        // the level itself must not count as one that holds the descent below it.
        if (atOrBelow && IsAltitudeLimit(w->GetCstrAlt()) && w->GetCstrAlt() < lastCruiseAltitude - 10.0)
            return s;
    }
    return -1;
}

// Marks a waypoint as descending or level. Phases that belong to other parts of the flight are
// kept; DoDescentPredictions2 converts between cruise and descent itself once the T/D slot is
// known.
void CPerformanceManager::SetDescentPhase(CWayPoint* waypoint, bool level)
{
    if (waypoint == nullptr)
        return;
    switch (waypoint->GetPhase()) {
    case POF_TAKEOFF:
    case POF_RUNWAY:
    case POF_CLIMB:
    case POF_CRUISE:
    case POF_APPROACH:
        return;
    default:
        waypoint->SetPhase(level ? POF_DESCENT_LEVEL : POF_DESCENT);
    }
}

// Rebuilds the whole descent: removes the old pseudo waypoints, walks back from the end to find
// the T/D leg, writes the resulting altitudes to the plan, inserts the T/D and finally corrects
// the phases on both sides of it.
void CPerformanceManager::DoDescentPredictions2()
{
    if (routeManager == nullptr || routePage == nullptr)
        return;
    log.WriteLine("<---------- START ------- CPerformanceManager::DoDescentPredictions2 ----------->");
    // The old T/D and deceleration point go before anything is counted, because descentTable is
    // indexed by slot and removing them later would shift the plan against it.
    routeManager->DeleteTopOfDescent();
    routeManager->DeleteDescentDecelWayPoint();
    routeManager->UpdateIlsDecel();

    const int n = GetNumberOfPredictedWaypoints();
    if (n < 2) {
        PostDebugText("No descent profile with less than 2 waypoints");
        return;
    }
    for (int s = 0; s < fmgs::kPlanSlots; ++s) {
        DescentTableEntry& entry = descentTable[s];
        entry = DescentTableEntry{};
        CWayPoint* w = s < n ? routeManager->GetWayPoint(s) : nullptr;
        if (w != nullptr)
            SafeStrCopy(entry.name, w->GetName(), sizeof entry.name);
        entry.altitude = -1.0;
        entry.altitudeCap = -1.0;
        entry.slot = s;
    }
    // Must come before ComputeDescentSpeeds and the walk, which both read lastCruiseAltitude.
    SetLastCruiseAltitude();

    descentEndSlot = FindDescentEndSlot(*routeManager);
    const int toc = routeManager->FindFirstSlotOfType(TOC_WAYPOINT);
    const int sid = routeManager->FindLastSlotOfType(SID_WAYPOINT);
    // The walk goes back to the T/C, without one to the last SID waypoint, and without either to
    // slot 1.
    descentStartSlot = toc > 0 ? toc : sid > 0 ? sid : 1;
    CWayPoint* end = routeManager->GetWayPoint(descentEndSlot);
    if (end == nullptr || routeManager->GetWayPoint(descentStartSlot) == nullptr ||
        descentEndSlot >= fmgs::kPlanSlots)
        return;
    const double endAltitude = end->GetTgtAlt();
    // Only the start of the walk is bounded to 0 to 5000 m; the caps below use the target altitude
    // as it is.
    double a = Limit(0.0, endAltitude, 5000.0);
    const double initial = a;

    // Each slot's cap is the constraint nearest after it.
    double cap = -1.0;
    for (int s = descentEndSlot; s >= descentStartSlot; --s) {
        CWayPoint* w = routeManager->GetWayPoint(s);
        if (w != nullptr) {
            const int c = w->GetCstrType();
            if (c == ABOVE_ALT || c == AT_ALT || c == SPD_ABOVE_ALT || c == SPD_AT_ALT || c == 13 || c == 14)
                cap = w->GetCstrAlt();
        }
        descentTable[s].slot = s;
        descentTable[s].altitudeCap = cap < 1.0 ? endAltitude : cap;
    }

    ComputeDescentSpeeds();
    // Walk state has to be reset for every run: the first flag lets ComputeDescentWaypoint work,
    // the second permits the single drop at the speed limit altitude, and the distance must not
    // come from an earlier profile.
    descentWalkActive = 1;
    descentLimitDropApplied = 0;
    todDistanceBack = 0.0;
    int todSlot = 0;
    for (int i = descentEndSlot; i >= descentStartSlot; --i) {
        a = ComputeDescentWaypoint(i, a, initial, lastCruiseAltitude);
        if (std::fabs(lastCruiseAltitude - a) >= 10.0)
            continue;
        // A constraint below the level at a waypoint before this T/D: the
        // descent reaches it there and holds it until the path found so far.
        const int constrained = FindLevelConstraintBefore(i);
        if (constrained < 0) {
            // Reaching the level at waypoint 6 means the T/D lies in the leg from 6 to 7, so it is
            // inserted at slot 7 and slot 6 becomes the waypoint before it.
            todSlot = i + 1;
            break;
        }
        const double level = routeManager->GetWayPoint(constrained)->GetCstrAlt();
        log.Write("  ++ %s holds the descent at %f m", routeManager->GetWayPoint(constrained)->GetName(), level);
        // The waypoints from the constraint up to the one that had reached the cruise level are
        // rewritten to the constraint altitude, replacing the -1 marks the walk put there.
        for (int s = i; s >= constrained; --s) {
            descentTable[s].altitude = level;
            SetDescentWaypointSpeed(s, level);
        }
        a = level;
        // The loop's decrement then resumes one slot before the constraint, starting from its
        // altitude. The level is reached again further back, which overwrites the T/D distances
        // found so far.
        i = constrained;
    }
    log.Write("       CPerformanceManager::DoDescentPredictions2-> TOD slot found at slot %d", todSlot);

    // Before the cruise the climb decides whether the level is reached: with
    // no T/C the descent turns from the climb below the level, and the
    // waypoints the walk left keep the climb's altitudes.
    const int phaseOfFlight = routePage->fmsInputs.phaseOfFlight;
    const bool climbing = phaseOfFlight == PREFLIGHT || phaseOfFlight == TAKEOFF || phaseOfFlight == CLIMB;
    const bool climbTop = routeManager->FindFirstSlotOfType(TOC_WAYPOINT) > 0;
    const bool climbDecides = climbing && climbPredicted;
    if (climbDecides && !topOfClimbValid && todSlot > 0) {
        log.WriteLine("       No T/C: the level is not reached, no T/D");
        for (int s = 1; s < todSlot && s < n; ++s) {
            CWayPoint* w = routeManager->GetWayPoint(s);
            // Covers waypoints that the descent left without an altitude but the climb did give
            // one, held to the cruise level at most.
            if (w != nullptr && descentTable[s].altitude <= 0.0 && climbTable[s].altitude > 0.0)
                w->SetEstAlt(std::min(climbTable[s].altitude, lastCruiseAltitude));
        }
        // Zero means no T/D: the insertion below is skipped and the loop after it turns remaining
        // cruise waypoints into descent ones.
        todSlot = 0;
    }

    // Starts at 0, which no processed entry can equal, since altitudes of zero or less are
    // skipped.
    double previous = 0.0;
    for (int s = 1; s < n; ++s) {
        CWayPoint* w = routeManager->GetWayPoint(s);
        if (w == nullptr)
            continue;
        const int phase = w->GetPhase();
        DescentTableEntry& entry = descentTable[s];
        if (phase == POF_TAKEOFF || phase == POF_RUNWAY || phase == POF_CLIMB || phase == POF_CLIMB_LEVEL ||
            entry.altitude <= 0.0)
            continue;
        SetWaypointPrediction(w, entry.altitudeCap);
        w->SetEstAlt(entry.altitude);
        // Equality is exact because held waypoints were given the same constraint value. With
        // slots 5 and 6 both at 3000 m, slot 5 stays a descent waypoint and slot 6 becomes level.
        if (entry.altitude == previous)
            entry.level = 1;
        SetDescentPhase(w, entry.level != 0);
        previous = entry.altitude;
    }

    CWayPoint* before = routeManager->GetWayPoint(todSlot - 1);
    if (before == nullptr) {
        log.WriteLine("        No waypoint before TOD , using A/C position --------- "
                      "CPerformanceManager::DoDescentPredictions2 ----------------->");
        // The scratch waypoint only stands in so that the name and course can be read when the
        // plan has nothing before the T/D.
        before = routeManager->GetScratchWayPoint();
        if (before == nullptr) {
            log.WriteLine("        Invalid waypoint before TOD  --------- CPerformanceManager::DoDescentPredictions2 "
                          "----------------->");
            PostDebugText("No descent profile::Invalid waypoint");
            return;
        }
    }
    log.Write("        Waypoint Before TOD is %s ", before->GetName());
    const double course = before->GetCourse();
    if (todSlot < 1)
        PostDebugText("No descent profile::Slot <1");
    bool descentReachesLevel = false;
    if (todSlot >= 1) {
        const double d = before->LimitToLegWindow(todDistanceForward);
        log.Write("        Distance in last leg is %10.2f m", todLegDistance);
        log.Write("        Distance fwd to TOD is %10.2f m UNLIMITED", todDistanceForward);
        log.Write("        Distance fwd to TOD is %10.2f m", d);
        GeoPosition position{};
        if (routeManager->PositionAlongLeg(*before, d, position, nullptr, true)) {
            PseudoWayPointEntry entry{};
            entry.slot = todSlot;
            entry.latitude = position.latitude;
            entry.longitude = position.longitude;
            entry.altitude = lastCruiseAltitude;
            entry.course = course;
            entry.speed = before->GetPredSpeedRaw();
            // Records whether the profile has a valid T/D, not whether it could be inserted. That
            // difference lets a full plan keep its T/C further down.
            descentReachesLevel = CheckTopOfDescent(position, todSlot, entry.speed);
            if (descentReachesLevel && routeManager->InsertTopOfDescent(entry) >= 0) {
                if (CWayPoint* tod = routeManager->GetWayPoint(routeManager->FindTopOfDescentSlot()))
                    tod->SetPredVerticalSpeed(lastDescentRate);
            }
            topOfDescentValid = 1;
        }
    }

    // Waypoints before the T/D may still carry the descent phase. They go back to the cruise, with
    // target and estimate at the level.
    for (int s = todSlot - 1; s >= 1; --s) {
        CWayPoint* w = routeManager->GetWayPoint(s);
        if (w == nullptr || w->GetPhase() != POF_DESCENT)
            continue;
        w->SetPhase(POF_CRUISE);
        w->SetTgtAlt(lastCruiseAltitude, POF_CRUISE);
        w->SetEstAlt(lastCruiseAltitude);
    }
    // Counted again because the insertion may have lengthened the plan. The loop starts after the
    // T/D slot and leaves the T/D's own phase alone.
    const int count = GetNumberOfPredictedWaypoints();
    for (int s = todSlot + 1; s < count; ++s) {
        CWayPoint* w = routeManager->GetWayPoint(s);
        if (w != nullptr && w->GetPhase() == POF_CRUISE)
            w->SetPhase(POF_DESCENT);
    }
    // A T/C with no T/D after it would cruise into the destination: the
    // level is not reached, the climb turns into the descent below it.
    // (A full plan with no slot left for the T/D keeps its T/C.)
    if (climbDecides && climbTop && !descentReachesLevel) {
        log.WriteLine("       No T/D after the T/C: the level is not reached, no T/C");
        routeManager->DeleteTopOfClimb();
        topOfClimbValid = 0;
        // With this cleared, DoCruisePredictions returns early and does not look for a cruise that
        // the profile lacks.
        topOfDescentValid = 0;
    }
    log.WriteLine("<----------- FINISH ---------- CPerformanceManager::DoDescentPredictions2 ----------------->");
}

// Decides whether a computed T/D belongs in the plan. In the cruise phase it is accepted outright;
// otherwise it needs a positive speed, a slot not before the T/C and a cruise of at least 1 m.
bool CPerformanceManager::CheckTopOfDescent(const GeoPosition& position, int todSlot, double speed)
{
    if (routeManager == nullptr || routePage == nullptr)
        return false;
    if (routePage->fmsInputs.phaseOfFlight == CRUISE)
        return true;
    // Written as a negation so that a NaN speed is refused too; the distance test below works the
    // same way.
    if (!(speed > 0.0)) {
        PostDebugText("No T/D :Tgt Vtas = 0");
        return false;
    }
    const int tocSlot = routeManager->FindTopOfClimbSlot();
    if (todSlot < tocSlot) {
        PostDebugText("No T/D : T/D before T/C");
        return false;
    }
    CWayPoint* toc = routeManager->GetWayPoint(tocSlot);
    if (toc == nullptr) {
        PostDebugText("No T/D : no T/C waypoint");
        return false;
    }
    // GeoPosition is initialised with the longitude first; swapping the two would compile and give
    // a wrong distance.
    const GeoPosition tocPosition{toc->GetLongitude(), toc->GetLatitude()};
    const double g = GreatCircleDistanceMetres(&tocPosition, &position);
    // However short the cruise, a plan that reaches its level descends from a T/D.
    if (!(g >= 1.0)) {
        PostDebugText("No T/D : no cruise disatance");
        return false;
    }
    return true;
}

// Shifts the estimated altitudes by the present vertical deviation instead of walking the profile
// again. It does nothing with fewer than two waypoints, without a destination or with a non-finite
// altitude or deviation.
void CPerformanceManager::DoDescentPerformance()
{
    if (routeManager == nullptr || routePage == nullptr)
        return;
    log.WriteLine("<---------- START ------- CPerformanceManager::DoDescentPerformance ----------->");
    const int n = GetNumberOfPredictedWaypoints();
    const double aircraftAltitude = routePage->fmsInputs.altitude;
    const double deviation = routePage->verticalDeviation;
    if (n >= 2 && std::isfinite(aircraftAltitude) && std::isfinite(deviation)) {
        // The aircraft's altitude becomes the upper bound for the estimates. It replaces the
        // cruise level in this shared field until SetLastCruiseAltitude runs again.
        lastCruiseAltitude = aircraftAltitude;
        if (routeManager->GetDestinationWaypoint() != nullptr) {
            double ceiling = lastCruiseAltitude;
            for (int s = 1; s < n; ++s) {
                CWayPoint* w = routeManager->GetWayPoint(s);
                if (w == nullptr || w->GetType() == DES_DECCEL_WAYPOINT)
                    continue;
                const int c = w->GetCstrType();
                if (c == AT_ALT || c == SPD_AT_ALT || c == BELOW_ALT || c == SPD_BELOW_ALT || c == 14 || c == 15) {
                    // The constrained waypoint keeps its own estimate, and its altitude caps the
                    // waypoints after it until the next such constraint.
                    ceiling = w->GetCstrAlt();
                    continue;
                }
                const double est = w->GetEstAlt();
                double altitude = Limit(w->GetTgtAlt(), est + deviation, lastCruiseAltitude);
                // An estimate of 3000 m with a deviation of 200 m gives 3200 m; behind a
                // constraint of 3100 m it ends at 3100 m. The target altitude is the lower bound
                // in both steps.
                altitude = Limit(w->GetTgtAlt(), altitude, ceiling);
                w->SetEstAlt(altitude);
                log.Write("     Modifying Est Alt of %8.1f by %8.1f to %8.1f for %s", est * kFeetPerMetre,
                          deviation * kFeetPerMetre, altitude * kFeetPerMetre, w->GetName());
            }
        }
    }
    log.WriteLine("<---------- END ------- CPerformanceManager::DoDescentPerformance ----------->");
}

// Moves the managed descent Mach by step hundredths and passes the result to the waypoints after
// the T/D. Returns true if a limit blocked the move. A direction near zero clears the offset and
// returns before any speed is recomputed.
bool CPerformanceManager::AdjustDescentSpeed(double direction, double step)
{
    if ((direction > -0.01 && direction < 0.01) || descentMach < 0.1) {
        descentMachOffset = 0.0;
        return false;
    }
    bool atLimit = false;
    if (direction > 0.0) {
        // Keeps 0.02 below the maximum Mach, but tests before the step, so a single step can still
        // enter that margin.
        if (descentMach < mmo - 0.02)
            descentMachOffset += step * 0.01;
        else
            atLimit = true;
    } else {
        if (descentMach > greenDot.GetMach())
            descentMachOffset -= step * 0.01;
        else
            atLimit = true;
    }
    ComputeDescentSpeeds();
    if (routeManager == nullptr)
        return atLimit;
    const int n = GetNumberOfPredictedWaypoints();
    bool rtaPassed = false;
    for (int s = routeManager->FindTopOfDescentSlot() + 1; s < n; ++s) {
        CWayPoint* w = routeManager->GetWayPoint(s);
        if (w == nullptr)
            continue;
        if (w->GetPhase() == POF_DESCENT)
            w->SetTgtVtas(rtaPassed ? econDescentTas : descentTas);
        // Set after the speed, so the waypoint with the time constraint keeps the managed speed
        // and later descent waypoints get the economy one.
        if (w->HasRta())
            rtaPassed = true;
    }
    return atLimit;
}

// Finds where the predicted descent crosses the given altitude. A result exists only in the
// descent phase and if that altitude is at least 60.96 m (200 ft) from the aircraft's; otherwise
// descentLevelOffValid stays 0.
void CPerformanceManager::ComputeDescentLevelOffPoint(double altitude)
{
    descentLevelOffValid = 0;
    if (routeManager == nullptr || routePage == nullptr || routePage->fmsInputs.phaseOfFlight != DESCENT)
        return;
    if (!(std::fabs(altitude - routePage->fmsInputs.altitude) >= 60.96))
        return;
    const int n = GetNumberOfPredictedWaypoints();
    double p = 0.0;
    for (int s = 0; s < n; ++s) {
        CWayPoint* w = routeManager->GetWayPoint(s);
        if (w == nullptr)
            continue;
        const int phase = w->GetPhase();
        if (phase != POF_DESCENT && phase != POF_APPROACH && w->GetType() != TOD_WAYPOINT)
            continue;
        const double e = w->GetEstAlt();
        if (e >= altitude) {
            p = e;
            continue;
        }
        // The crossing needs an earlier waypoint above the altitude; p is still 0 when none has
        // been seen.
        if (!(p > altitude))
            continue;
        // Linear interpolation, measured back from this waypoint: with 4000 m before, 2000 m here
        // and a crossing at 2500 m, the fraction flown is 0.75 and the point lies 0.25 of the
        // route distance back.
        const double back = (1.0 - (altitude - p) / (e - p)) * w->GetRouteDistance();
        GeoPosition position{};
        if (routeManager->ComputeGeogPosition(s, back)) {
            routeManager->GetComputedPosition(position);
            descentLevelOffLatitude = position.latitude;
            descentLevelOffLongitude = position.longitude;
            descentLevelOffValid = 1;
        } else {
            // Both values lie outside the range of real coordinates, so a failed position cannot
            // be mistaken for a place.
            descentLevelOffLongitude = -181.9;
            descentLevelOffLatitude = -99.9;
        }
        return;
    }
}

void CPerformanceManager::CheckDescentConstraint(int slot)
{
    if (routeManager == nullptr || routePage == nullptr || routePage->fmsInputs.phaseOfFlight != DESCENT)
        return;
    CWayPoint* w = routeManager->GetWayPoint(slot);
    if (w == nullptr || (w->GetPhase() != POF_DESCENT && w->GetPhase() != POF_APPROACH))
        return;
    const int c = w->GetCstrType();
    if (c != ABOVE_ALT && c != AT_ALT && c != SPD_ABOVE_ALT && c != SPD_AT_ALT)
        return;
    // With a target of 3000 m, a guidance altitude of 2940 m marks the constraint as unable and
    // 2960 m does not. The new type is not among those tested above, so later calls leave the
    // waypoint alone.
    if (routePage->fmsInputs.guidanceAltitude < w->GetTgtAlt() - 50.0)
        w->SetCstrType(CSTR_UNABLE);
}

// Converts a descent length measured back from slot into a distance after an earlier waypoint. For
// a cumulative distance of 400000 m and a descent of 180000 m the path starts at 220000 m; if the
// nearest earlier waypoint is at 205000 m, 15000 m is stored. Without such a waypoint the stored
// value stays as it was.
void CPerformanceManager::SetTodDistanceFromEnd(int slot, double distance)
{
    CWayPoint* w = routeManager != nullptr ? routeManager->GetWayPoint(slot) : nullptr;
    if (w == nullptr)
        return;
    pathStartDistance = w->GetCumDistance() - distance;
    for (int s = slot - 1; s >= 1; --s) {
        CWayPoint* before = routeManager->GetWayPoint(s);
        if (before != nullptr && before->GetCumDistance() < pathStartDistance) {
            todDistanceBackFromPrevious = pathStartDistance - before->GetCumDistance();
            return;
        }
    }
}

// Relies on SetTodDistanceFromEnd having run first. The stored distance counts forward from the
// waypoint found there, so slot has to be the one directly after it.
void CPerformanceManager::InsertTopOfDescentAt(int slot)
{
    CWayPoint* previous = routeManager != nullptr ? routeManager->GetWayPoint(slot - 1) : nullptr;
    if (previous == nullptr)
        return;
    GeoPosition position{};
    if (!routeManager->PositionAlongLeg(*previous, todDistanceBackFromPrevious, position, nullptr, true))
        return;
    PseudoWayPointEntry entry{};
    entry.slot = slot;
    entry.latitude = position.latitude;
    entry.longitude = position.longitude;
    entry.altitude = cruiseAltitudeCopy;
    entry.course = previous->GetCourse();
    entry.speed = descentTas;
    routeManager->InsertTopOfDescent(entry);
}
