// The full recompute organised by phase of flight, the pre-flight set-up of
// the first waypoints and the REC MAX / OPT flight levels.
#include "fmgs/perf/CPerformanceManager.h"

#include "fmgs/route/CRouteManager.h"
#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"

#include <cstring>
#include <ctime>

namespace {

// Truncated toward zero to a multiple of 5 flight levels.
int ToMultipleOfFive(double level)
{
    return static_cast<int>(level / 5.0) * 5;
}

} // namespace

bool CPerformanceManager::IsBeforeCruise() const
{
    if (routePage == nullptr)
        return false;
    const int phase = routePage->fmsInputs.phaseOfFlight;
    return phase >= UNDETERMINED && phase <= CLIMB;
}

void CPerformanceManager::PreFlightSetUp()
{
    UpdateGrossWeight();
    CWayPoint* from = routeManager->GetWayPoint(0);
    if (from != nullptr && from->GetPhase() == 1) {
        // The leg from the runway is the take-off and the climb: flown from V2
        // (else the default climb speed) to the climb speed where it ends.
        CWayPoint* next = routeManager->GetWayPoint(1);
        const double elevation = routePage->originElevation;
        const double v2 = routePerf->routeSpeed >= 50.0 ? routePerf->routeSpeed : routePerf->defaultClimbSpeed;
        const double start = atmosphere.TasFromCas(Limit(50.0, v2, 150.0), elevation);
        double top = routePage->climbSpeedLimitAltitude;
        if (next != nullptr && !next->IsEndOrDisc() && next->GetEstAlt() > elevation)
            top = next->GetEstAlt();
        top = Limit(elevation, top, cruiseAltitudeCopy > elevation ? cruiseAltitudeCopy : top);
        ComputeClimbSpeeds();
        const double speed = (start + GetClimbScheduleSpeed(top)) / 2.0;
        if (speed != fromSpeedStored)
            from->SetTgtVtas(speed);
        fromSpeedStored = speed;
        if (next != nullptr)
            from->SetLevelAlt(next->GetTgtAlt());
    }
    SetThrustReductionAltitude();
    SetAccelerationAltitude();
}

void CPerformanceManager::ComputeRecMaxAndOpt()
{
    if (!routePage->blockFuelEntry.valid)
        return;
    const double weight = currentWeight;
    const int costIndex = routePage->costIndex;
    if (aircraftType == 0) {
        const double w = Limit(0.0, weight / 250000.0 * 20.0, 20.0);
        const double recMax = 420.0 - w;
        routePage->recMaxFlightLevel = ToMultipleOfFive(recMax);
        double table = 0.0;
        if (LookupOptimumLevel(weight, costIndex / 10.0, &table))
            routePage->optimumFlightLevel = ToMultipleOfFive(Limit(280.0, table, recMax));
    } else {
        int recMax = 340;
        if (weight < 63000.0)
            recMax = 390;
        else if (weight < 66000.0)
            recMax = 380;
        else if (weight < 68000.0)
            recMax = 370;
        else if (weight < 72000.0)
            recMax = 360;
        else if (weight < 75000.0)
            recMax = 350;
        routePage->recMaxFlightLevel = recMax;
        const double opt = Limit(220.0, 390.0 - (5.0 * (weight - 55000.0) / 1000.0 + costIndex / 100.0), 390.0);
        routePage->optimumFlightLevel = ToMultipleOfFive(opt);
    }
}

void CPerformanceManager::PerformPreFlightPhase(int /*previous*/)
{
    log.WriteLine("CPerformanceManager::PerformPreFlightPhase....");
    PreFlightSetUp();
    ComputeRecMaxAndOpt();
    DoClimbPredictions();
    DoDescentPredictions();
    DoCruisePredictions();
    ApproachSpeedsUpdate();
    const std::time_t time = routePage->fmsInputs.timeOfDay;
    char text[8] = {};
    FormatTimeHHMM(text, &time);
    std::memcpy(routePage->preflightTimeText, text, sizeof routePage->preflightTimeText);
    routePage->preflightTimeText[sizeof routePage->preflightTimeText - 1] = '\0';
}

void CPerformanceManager::PerformTakeoffPhase(int /*previous*/)
{
    log.WriteLine("CPerformanceManager::PerformTakeoffPhase....");
    SetThrustReductionAltitude();
    DoClimbPredictions();
    DoDescentPredictions();
    DoCruisePredictions();
    ApproachSpeedsUpdate();
}

void CPerformanceManager::PerformClimbPhase(int /*previous*/)
{
    log.WriteLine("CPerformanceManager::PerformClimbPhase....");
    SetAccelerationAltitude();
    ComputeRecMaxAndOpt();
    DoClimbPredictions();
    DoDescentPredictions();
    DoCruisePredictions();
    ApproachSpeedsUpdate();
}

void CPerformanceManager::PerformCruisePhase(int previous)
{
    log.WriteLine("CPerformanceManager::PerformCruisePhase....");
    if (previous != CRUISE)
        routeManager->DeleteTopOfClimb();
    ComputeRecMaxAndOpt();
    DoDescentPredictions();
    DoCruisePredictions();
    ApproachSpeedsUpdate();
}

void CPerformanceManager::PerformDescentPhase(int /*previous*/)
{
    log.WriteLine("CPerformanceManager::PerformDescentPhase....");
    DoDescentPerformance();
    ApproachSpeedsUpdate();
}

void CPerformanceManager::PerformApproachPhase(int /*previous*/)
{
    log.WriteLine("CPerformanceManager::PerformApproachPhase....");
}

void CPerformanceManager::PerformGoArroundPhase(int /*previous*/)
{
    log.WriteLine("CPerformanceManager::PerformGoArroundPhase....");
    ComputeRecMaxAndOpt();
    DoClimbPredictions();
    DoCruisePredictions();
}

void CPerformanceManager::PerformDonePhase(int /*previous*/)
{
    log.WriteLine("CPerformanceManager::PerformDonePhase....");
}

bool CPerformanceManager::LookupOptimumLevel(double weight, double costIndexTenths, double* level)
{
    *level = a330Tables.GetOptFlightLevel(weight, costIndexTenths);
    return true;
}
