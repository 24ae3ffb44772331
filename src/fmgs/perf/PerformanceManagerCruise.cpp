// Cruise predictions: the managed cruise Mach from the cost index, the cruise
// phase, speed and altitudes of the waypoints between top of climb and top of
// descent, the constant-Mach segment and the cruise constraint check.
#include "fmgs/perf/CPerformanceManager.h"

#include "fmgs/route/CRouteManager.h"
#include "fmgs/route/CWayPoint.h"
#include "foundation/Limit.h"
#include "foundation/Units.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMinCruiseMach = 0.4;
// Fixed bounds, not the aircraft's MMO.
constexpr double kMaxCruiseMach = 0.86;
constexpr double kMinCruiseCas = 108.0336;  // 210 kt
constexpr double kMaxCruiseCas = 169.767;   // 330 kt

bool IsStepPoint(const CWayPoint* w)
{
    return w->GetType() == STEP_CLIMB_WAYPOINT || w->GetType() == STEP_DESCENT_WAYPOINT;
}

// An entered Mach the conversions can take.
bool IsUsableMach(double mach)
{
    // NaN, infinities, zero and Mach 1 or more all fail, which SetConstantMachSegment uses to stop
    // once the old segment is cleared.
    return std::isfinite(mach) && mach > 0.0 && mach < 1.0;
}

} // namespace

// Sets the managed speeds from weight, cost index and manual offset. The economy pair leaves the
// offset out, because SetCruiseSegmentSpeeds returns to it after a time constraint.
void CPerformanceManager::ComputeCruiseSpeeds()
{
    if (routePage == nullptr)
        return;
    const double altitude = routePage->cruiseAltitude;
    // The A330 table serves both aircraft.
    const double tableMach = a330Tables.GetCruiseMach(grossWeightKg, altitude * kFeetPerMetre);
    // The index moves the Mach by at most 0.025: with a table Mach of 0.82, an index of 200 gives
    // c = 0.2 and 0.82 - 0.8 * 0.025 = 0.80, while 1000 gives the full 0.82.
    const double c = Limit(0.0, routePage->costIndex / 1000.0, 1.0);
    econCruiseMach = tableMach - (1.0 - c) * 0.025;
    // The bounds apply to the sum, so econCruiseMach stays unbounded and the offset can run past
    // what cruiseMach shows.
    cruiseMach = Limit(kMinCruiseMach, econCruiseMach + cruiseMachOffset, kMaxCruiseMach);
    cruiseTas = atmosphere.TasFromMach(cruiseMach, altitude);
    // The CAS is bounded on its own after the conversion, so at a bound it no longer corresponds
    // to cruiseTas.
    cruiseCas = Limit(kMinCruiseCas, atmosphere.CasFromTas(cruiseTas, altitude), kMaxCruiseCas);
    CopyCruiseSpeedsToPage();
    econCruiseTas = atmosphere.TasFromMach(econCruiseMach, altitude);
}

bool CPerformanceManager::CopyCruiseSpeedsToPage()
{
    if (routePage == nullptr || routePage->predictionsUnavailable)
        return false;
    routePage->cruiseMachPage = cruiseMach;
    routePage->cruiseCasPage = cruiseCas;
    routePage->cruiseTasPage = cruiseTas;
    return true;
}

void CPerformanceManager::DoCruisePredictions()
{
    if (routeManager == nullptr || routePage == nullptr)
        return;
    const int phase = routePage->fmsInputs.phaseOfFlight;
    // The T/D ends the range below, so it must exist. In the cruise phase no T/C is needed, as
    // slot 1 serves as the start.
    if (!topOfDescentValid || (!topOfClimbValid && phase != CRUISE)) {
        log.WriteLine("CPerformanceManager::DoCruisePredictions -->TOC or TOD not set");
        return;
    }
    log.WriteLine("CPerformanceManager::DoCruisePredictions --> Re-doing Perf Calcs CRZ");
    ComputeCruiseSpeeds();
    const int start = phase == CRUISE ? 1 : routeManager->FindTopOfClimbSlot();
    const int end = routeManager->FindTopOfDescentSlot();
    bool afterLevel = false;  // the waypoint before had no step altitude
    // The leg from the T/C is the first of the cruise: flown and burnt as one.
    const CWayPoint* top = routeManager->GetWayPoint(start);
    // In the cruise phase this gives slot 2. Before it, the T/C slot itself is included if it
    // really holds a T/C.
    const int first = phase != CRUISE && top != nullptr && top->GetType() == TOC_WAYPOINT ? start : start + 1;
    for (int s = std::max(first, 0); s < end; ++s) {
        CWayPoint* w = routeManager->GetWayPoint(s);
        if (w == nullptr)
            continue;
        w->SetPhase(POF_CRUISE);
        w->SetTgtVtas(cruiseTas);
        if (!w->HasStepAltitude()) {
            SetWaypointPrediction(w, cruiseAltitudeCopy);
            w->SetEstAlt(cruiseAltitudeCopy);
            afterLevel = true;
            continue;
        }
        // For a level waypoint, a step point and a further waypoint with a step altitude, the
        // first two are estimated at the cruise altitude and the third at its step altitude,
        // because afterLevel drops after the step point.
        const double step = w->GetStepAltitude();
        SetWaypointPrediction(w, step);
        if (!afterLevel) {
            w->SetEstAlt(step);
        } else if (IsStepPoint(w)) {
            // The step begins here: the point itself is still at the cruise altitude.
            w->SetEstAlt(cruiseAltitudeCopy);
            w->SetTgtAlt(cruiseAltitudeCopy, POF_CRUISE);
        }
        afterLevel = false;
    }
    // Runs last because it picks waypoints by the cruise phase, which the loop has just set.
    RefreshConstantMachSegment();
}

void CPerformanceManager::SetCruiseSegmentSpeeds(int first, int last)
{
    // Past the waypoint with the time constraint the aircraft flies ECON again.
    bool rtaPassed = false;
    for (int s = std::max(first, 0); s <= last; ++s) {
        CWayPoint* w = routeManager->GetWayPoint(s);
        if (w == nullptr)
            continue;
        if (w->GetPhase() == POF_CRUISE)
            w->SetTgtVtas(rtaPassed ? econCruiseTas : cruiseTas);
        // Tested after the speed is set, so the waypoint with the time constraint still gets the
        // managed speed.
        if (w->HasRta())
            rtaPassed = true;
    }
}

// Moves the offset by step hundredths of Mach and returns true if a limit blocked the move. A
// direction near zero clears the offset but leaves the speeds alone until the next
// ComputeCruiseSpeeds.
bool CPerformanceManager::AdjustCruiseSpeed(double direction, double step)
{
    if ((direction > -0.01 && direction < 0.01) || cruiseMach < 0.1) {
        cruiseMachOffset = 0.0;
        return false;
    }
    bool atLimit = false;
    if (direction > 0.0) {
        // The limit is tested before the step, so one step can carry the Mach past it;
        // ComputeCruiseSpeeds still holds the result to 0.86.
        if (cruiseMach < maxManagedMach)
            cruiseMachOffset += step * 0.01;
        else
            atLimit = true;
    } else {
        const double greenDotMach = routePage != nullptr ? routePage->greenDotMach : 0.0;
        if (cruiseMach > greenDotMach)
            cruiseMachOffset -= step * 0.01;
        else
            atLimit = true;
    }
    ComputeCruiseSpeeds();
    if (routeManager != nullptr)
        SetCruiseSegmentSpeeds(routeManager->FindTopOfClimbSlot() + 1, routeManager->FindTopOfDescentSlot() - 1);
    return atLimit;
}

void CPerformanceManager::ApplyConstantMachSegment()
{
    if (routePage == nullptr || !routePage->cmsMachEntered || !routePage->cmsFromEntered || !routePage->cmsToEntered)
        return;
    // The page's idents need not be terminated within their fields.
    char from[sizeof routePage->cmsFromIdent + 1] = {};
    char to[sizeof routePage->cmsToIdent + 1] = {};
    // The arrays are zeroed and one longer than the fields, so a completely filled field still
    // ends in a terminator.
    std::copy_n(routePage->cmsFromIdent, sizeof routePage->cmsFromIdent, from);
    std::copy_n(routePage->cmsToIdent, sizeof routePage->cmsToIdent, to);
    SetConstantMachSegment(routePage->cmsMach, from, to);
}

// Replaces the segment: marks on cruise waypoints between T/C and T/D go first, so an unusable
// Mach acts as a deletion there.
void CPerformanceManager::SetConstantMachSegment(double mach, const char* fromIdent, const char* toIdent)
{
    if (routeManager == nullptr)
        return;
    ComputeCruiseSpeeds();
    const int toc = routeManager->FindTopOfClimbSlot();
    const int tod = routeManager->FindTopOfDescentSlot();
    for (int s = toc + 1; s < tod; ++s) {
        CWayPoint* w = routeManager->GetWayPoint(s);
        if (w == nullptr || w->GetPhase() != POF_CRUISE)
            continue;
        w->SetTgtVtas(cruiseTas);
        w->ClearCms();
    }
    if (!IsUsableMach(mach))
        return;
    const int a = routeManager->FindSlotByName(fromIdent);
    const int b = routeManager->FindSlotByName(toIdent);
    // The idents may come in either order: slots 9 and 5 mark 5 to 9, both ends included.
    const int last = std::max(a, b);
    for (int s = std::max(std::min(a, b), 0); s <= last; ++s) {
        CWayPoint* w = routeManager->GetWayPoint(s);
        if (w != nullptr && w->GetPhase() == POF_CRUISE)
            w->SetCmsMach(mach);
    }
}

// Keeps the existing marks, unlike SetConstantMachSegment: marked cruise waypoints take the page's
// present Mach, and waypoints that left the cruise phase lose their mark.
void CPerformanceManager::RefreshConstantMachSegment()
{
    if (routeManager == nullptr || routePage == nullptr)
        return;
    ComputeCruiseSpeeds();
    const int toc = routeManager->FindTopOfClimbSlot();
    const int tod = routeManager->FindTopOfDescentSlot();
    const double mach = routePage->cmsMach;
    for (int s = toc + 1; s < tod; ++s) {
        CWayPoint* w = routeManager->GetWayPoint(s);
        if (w == nullptr)
            continue;
        if (w->GetPhase() != POF_CRUISE) {
            w->ClearCms();
            continue;
        }
        w->SetTgtVtas(cruiseTas);
        if (w->IsCms() && IsUsableMach(mach))
            w->SetCmsMach(mach);
    }
}

// Sets the level the descent walk has to climb back to. Without a positive last step it is the
// cruise altitude.
void CPerformanceManager::SetLastCruiseAltitude()
{
    const double lastStep = routePage != nullptr ? routePage->lastStepAltitude : 0.0;
    lastCruiseAltitude = lastStep > 0.0 ? lastStep : cruiseAltitudeCopy;
}

void CPerformanceManager::CheckCruiseConstraint(int slot)
{
    if (routeManager == nullptr || routePage == nullptr || routePage->fmsInputs.phaseOfFlight != CRUISE)
        return;
    CWayPoint* w = routeManager->GetWayPoint(slot);
    if (w == nullptr)
        return;
    if (w->GetCstrType() == CSTR_UNABLE)
        w->RestoreCstrType();
    // Advances whether or not a constraint was restored.
    ++predictedWaypoint;
}
