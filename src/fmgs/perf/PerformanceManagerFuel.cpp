// The fuel side of the performance manager: the fuel entries of the INIT B
// and FUEL PRED pages, leg fuel and the EFOB chain along the plan, trip,
// required and extra fuel, the fuel burn from the host's fuel flow, the
// fuel-planning walk, the alternate-fuel estimate and the hold exit time.
#include "fmgs/perf/CPerformanceManager.h"

#include "fmgs/perf/PerformanceLookups.h"
#include "fmgs/route/CRouteManager.h"
#include "foundation/Limit.h"
#include "foundation/ShownValue.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double kMaxFuel = CPerformanceManager::kTankFuel;
// The slopes of the fuel-to-time scales (kg/h): what an hour of reserve burns.
constexpr double kA330HourlyRate = 7000.0;
// About 2439 kg/h, the reciprocal of the 0.41 h per tonne slope in FuelToTime. The two must change
// together, or a reserve typed as time and one typed as fuel stop agreeing on the same slope.
constexpr double kA320HourlyRate = 1000.0 / 0.41;
// 2.5 kg/s is 9000 kg/h and the A320 figure below is 4000 kg/h. ComputeHoldExitTime falls back on
// them when the host gives no usable flow.
constexpr double kA330HoldRate = 2.5;  // kg/s
constexpr double kA320HoldRate = 1.1111111111111112;
// A host fuel flow below this (kg/s) gives no usable time in the hold.
constexpr double kMinHoldRate = 0.01;

// Fuel factors by waypoint phase (T/O, RNWY, CLIMB, CRZ, DESCENT, APPRCH,
// UNKNOWN, C LEVEL, D LEVEL), then the scale.
constexpr double kA330FuelFactors[10] = {100.0, 100.0, 42.0, 54.0, 21.0, 66.0, 20.0, 60.0, 60.0, 7.0};
constexpr double kA320FuelFactors[10] = {100.0, 100.0, 65.0, 55.0, 15.0, 66.0, 20.0, 60.0, 60.0, 58.0};
constexpr int kScaleFactor = 9;

} // namespace

using perf_lookup::Finite;

// ---- set-up and hooks ----

void CPerformanceManager::LoadFuelFactors()
{
    // Type 1 is the A320 and every other value takes the A330 row. GetBurnRate makes the same test
    // on each call but reads the factors stored here, so a change of aircraftType needs a new load
    // before the next burn is computed.
    const double* factors = aircraftType == 1 ? kA320FuelFactors : kA330FuelFactors;
    for (int i = 0; i < 10; ++i)
        fuelFactors[i] = factors[i];
}

// Needs routeManager to be set, as it is used here without a test. The hooks keep a bare pointer
// to this object, so it has to outlive their use by the route manager.
void CPerformanceManager::BindFuelHooks()
{
    routeManager->SetAlternateFuelFunction(&CPerformanceManager::AlternateFuelHook, this);
    routeManager->SetHoldExitTimeFunction(&CPerformanceManager::HoldExitTimeHook, this);
}

// A plain function pointer cannot carry an object, so the owner registered in BindFuelHooks comes
// back as a void pointer and is cast to the type it was given as.
void CPerformanceManager::AlternateFuelHook(void* owner, double distance)
{
    if (owner != nullptr)
        static_cast<CPerformanceManager*>(owner)->ComputeAlternateFuel(distance);
}

void CPerformanceManager::HoldExitTimeHook(void* owner)
{
    if (owner != nullptr)
        static_cast<CPerformanceManager*>(owner)->ComputeHoldExitTime();
}

// ---- entries ----

void CPerformanceManager::SetBlockFuel(double tonnes)
{
    if (routePage == nullptr)
        return;
    // Entries come in tonnes and the page holds kilograms: 12.5 is stored as 12500. The limit is
    // divided by 1000 so that it is applied in the unit of the entry.
    const double kg = Limit(0.0, tonnes, kMaxFuel / 1000.0) * 1000.0;
    routePage->blockFuel = kg;
    // The block entry also becomes the fuel on board. It must be stored before UpdateEfobIfValid,
    // whose chain starts from fuelOnBoard.
    routePage->fuelOnBoard = kg;
    blockKg = kg;
    fobKg = kg;
    UpdateEfobIfValid();
    UpdateGrossWeight();
}

void CPerformanceManager::SetFuelOnBoard(double tonnes)
{
    if (routePage == nullptr)
        return;
    // Leaves blockFuel alone, so on the ground, where ComputeExtraFuel starts from the block, this
    // entry does not move the extra fuel.
    const double kg = Finite(tonnes) * 1000.0;
    routePage->fuelOnBoard = kg;
    fobKg = kg;
    UpdateEfobIfValid();
    UpdateGrossWeight();
}

void CPerformanceManager::SetTaxiFuel(double tonnes)
{
    if (routePage != nullptr)
        routePage->taxiFuel = Finite(tonnes) * 1000.0;
}

// The value is a percentage of the trip fuel or a weight in tonnes, and the other form is derived
// from it. With a trip of 20000 kg, 5 percent gives 1000 kg, and an entry of 1.0 t gives 5
// percent.
void CPerformanceManager::SetRouteReserve(double value, bool asPercent)
{
    if (routePage == nullptr)
        return;
    RoutePageInterface& page = *routePage;
    value = Finite(value);
    if (asPercent) {
        page.routeReserveFuel = page.tripFuel * value / 100.0;
        page.routeReservePercent = value;
        page.routeReserveAsPercent = 1;
        return;
    }
    page.routeReserveAsPercent = 0;
    page.routeReserveFuel = value * 1000.0;
    // The percentage needs a base above 100 kg, so that it is not divided by zero or by a tiny
    // figure. The trip fuel comes first, then the block fuel; with neither, -1 marks the
    // percentage as not available.
    if (page.tripFuel > 100.0)
        page.routeReservePercent = page.routeReserveFuel / page.tripFuel * 100.0;
    else if (page.blockFuel > 100.0)
        page.routeReservePercent = page.routeReserveFuel / page.blockFuel * 100.0;
    else
        page.routeReservePercent = -1.0;
}

// Enters the held reserve again in the form it was last given, so that the derived figure follows
// a new trip fuel: a percentage keeps its percent and a weight keeps its kilograms. The weight
// goes back to tonnes because SetRouteReserve expects them.
void CPerformanceManager::RefreshRouteReserve()
{
    if (routePage == nullptr)
        return;
    if (routePage->routeReserveAsPercent)
        SetRouteReserve(routePage->routeReservePercent, true);
    else
        SetRouteReserve(routePage->routeReserveFuel / 1000.0, false);
}

// Accepts an entry only when an alternate is named. Returns false and changes nothing when the
// ident is empty, all blanks or NONE.
bool CPerformanceManager::SetAlternateFuel(double tonnes)
{
    if (routePage == nullptr)
        return false;
    // The ident field holds no terminator when full.
    char ident[sizeof routePage->alternateIdent + 1] = {};
    int length = 0;
    for (char c : routePage->alternateIdent) {
        if (c == '\0')
            break;
        // Blanks are dropped wherever they stand, so a padded "NONE" still compares equal. The
        // buffer is one longer than the field and zeroed, which keeps the copy terminated even
        // when every character is used.
        if (c != ' ')
            ident[length++] = c;
    }
    if (length == 0 || std::strcmp(ident, "NONE") == 0)
        return false;
    fmgs::FuelTimeRecord& alternate = routePage->alternateFuel;
    alternate.fuel = Finite(tonnes) * 1000.0;
    // This flag makes ComputeAlternateFuel leave the crew's figure alone until ClearAlternateFuel
    // or ResetFuelData drops it.
    alternate.fuelEntered = 1;
    alternate.time = -1;
    alternate.timeEntered = 0;
    return true;
}

void CPerformanceManager::ClearAlternateFuel()
{
    if (routePage == nullptr)
        return;
    fmgs::FuelTimeRecord& alternate = routePage->alternateFuel;
    alternate.fuel = 0.0;
    alternate.time = 0;
    alternate.fuelEntered = 0;
    alternate.timeEntered = 0;
}

// The value is tonnes, or hours when asTime is set. Both flags are cleared first, so only the form
// entered last is marked as the crew's.
void CPerformanceManager::SetFinalFuel(double value, bool asTime)
{
    if (routePage == nullptr)
        return;
    fmgs::FuelTimeRecord& final = routePage->finalFuel;
    final.fuelEntered = 0;
    final.timeEntered = 0;
    value = Finite(value);
    if (!asTime) {
        final.fuel = value * 1000.0;
        final.fuelEntered = 1;
        // The time is derived on the short scale: 5 t on an A330 lies below the 14000 kg where
        // that scale begins to climb, and so gives 30, half an hour.
        final.time = FuelToTime(final.fuel, true);
        return;
    }
    // The crew's time stays as typed and its fuel is that time at the hourly
    // rate: the short fuel-to-time scale starts at half an hour (a quarter on
    // the A320) and cannot be turned back for a shorter or a precise reserve.
    const double rate = aircraftType == 1 ? kA320HourlyRate : kA330HourlyRate;
    // Rounded to whole minutes before the fuel is worked out, so that the shown time and the fuel
    // agree. 1.5 h becomes 90 minutes, which on an A330 is 10500 kg and is stored as 130, hours
    // times 100 plus minutes.
    const int minutes = static_cast<int>(std::lround(Limit(0.0, value, 16.0) * 60.0));
    final.fuel = Limit(0.0, minutes / 60.0 * rate, kMaxFuel);
    final.time = minutes / 60 * 100 + minutes % 60;
    final.timeEntered = 1;
}

double CPerformanceManager::GetFuelOnBoard() const
{
    return routePage != nullptr ? routePage->fuelOnBoard : 0.0;
}

void CPerformanceManager::ResetFuelData()
{
    if (routePage == nullptr)
        return;
    RoutePageInterface& page = *routePage;
    page.fuelOnBoard = page.hostFuelOnBoard = page.taxiFuel = page.tripFuel = page.tripFuelSum = 0.0;
    page.routeReserveFuel = page.routeReservePercent = 0.0;
    page.alternateFuel = {};
    page.extraFuel = {};
    page.blockFuel = 0.0;
    page.finalFuel = {};
    page.requiredFuel = page.holdFuelRemaining = 0.0;
    page.holdExitTime = page.tripTime = 0;
    // State 0 leaves PlanFuel idle, so a reset also stops a planning run halfway through its walk.
    page.fuelPlanningState = page.fuelPlanningIndex = page.fuelPlanningCount = 0;
    page.fuelPlanningFailCount = page.fuelPlanningPass = 0;
    page.fuelPlanningActive = page.routeReserveAsPercent = 0;
    // These two defaults, 200 kg of taxi and 1000 kg of final fuel, have to follow the zeroing
    // above or they would be wiped.
    page.taxiFuel = 200.0;
    page.finalFuel.fuel = 1000.0;
}

// ---- burn ----

bool CPerformanceManager::BurnFuel(double dt, double factor)
{
    // Written as a negated comparison so that a NaN time step is refused along with zero, negative
    // and tiny ones.
    if (routePage == nullptr || !(dt >= 0.0001))
        return false;
    RoutePageInterface& page = *routePage;
    page.hostFuelOnBoard = Finite(page.fmsInputs.fuelValue);
    // The host's flow is per hour and dt is in seconds: 7200 kg/h over 0.5 s with a factor of 1
    // burns 1 kg. The fuel on board is integrated from this flow; the host's own quantity is only
    // recorded beside it.
    const double burnt = Finite(page.fmsInputs.fuelFlow) / 3600.0 * dt * Finite(factor);
    page.fuelOnBoard = Limit(0.0, page.fuelOnBoard - Finite(burnt), kMaxFuel);
    return true;
}

// Returns kg/s. Cruise comes from the aircraft's fuel flow tables; the other phases scale a factor
// picked by phase, so the order of the phase values must match the factor rows.
double CPerformanceManager::GetBurnRate(const BurnRateRecord& record)
{
    const double weight = Finite(record.weight);
    const double altitude = Finite(record.altitude);
    const double s = Limit(0.4, record.speed / 200.0, 1.0);
    const int phase = record.phase;
    const bool a320 = aircraftType == 1;
    if (phase == POF_CRUISE) {
        // The tables take a Mach; a target of 1 or more is a CAS (m/s).
        double mach = record.target;
        if (mach >= 1.0)
            mach = atmosphere.MachFromTas(atmosphere.TasFromCas(mach, altitude), altitude);
        return a320 ? a320Tables.GetFuelFlow(weight, altitude, mach) : a330Tables.GetFuelFlow(weight, altitude, mach);
    }
    // Speed and weight shares, each held between a floor and 1. An A320 at 60000 kg and a speed of
    // 150 gives 0.75 times 0.667, so 0.5.
    const double k = s * Limit(0.2, weight / (a320 ? 90000.0 : 250000.0), 1.0);
    // Phases without a case below keep this factor.
    double value = fuelFactors[POF_NONE];
    switch (phase) {
    case POF_TAKEOFF:
    case POF_RUNWAY:
    case POF_CLIMB:
        value = a320 ? fuelFactors[phase] * k : fuelFactors[phase];
        break;
    case POF_DESCENT:
        value = fuelFactors[phase];
        break;
    case POF_APPROACH:
    case POF_CLIMB_LEVEL:
    case POF_DESCENT_LEVEL:
        value = fuelFactors[phase] * k;
        break;
    default:
        break;
    }
    const double scale = fuelFactors[kScaleFactor];
    // The A330 factor is a percentage of the scale: climb is 42 percent of 7, or 2.94 kg/s before
    // the altitude term.
    if (!a320)
        return value / 100.0 * scale * Limit(0.4, 50.0 - altitude / 1000.0, 1.0);
    // The altitude term would turn a high descent into a gain of fuel.
    return std::max(0.0, 2.0 * (value * scale - 0.138 * altitude) / 3600.0);
}

double CPerformanceManager::GetFuelFlow(double weight, double altitude, double speed, double target)
{
    const bool cruise = routePage != nullptr && routePage->fmsInputs.phaseOfFlight == CRUISE;
    // The record is filled by position, with speed before altitude, while this method takes
    // altitude before speed. Swapping them would still compile and give a wrong burn.
    return GetBurnRate({cruise ? POF_CRUISE : POF_CLIMB, weight, speed, altitude, target});
}

// Returns hours times 100 plus minutes. An A320 with 2000 kg on the short scale has 0.82 + 0.25 =
// 1.07 h, returned as 104. On the long scale an A330 with 36000 kg has 14000 / 7000 + 2 = 4 h,
// returned as 400.
int CPerformanceManager::FuelToTime(double fuel, bool isShort) const
{
    // Also catches a negative extra fuel and NaN, which give a time of 0.
    if (!(fuel >= 1.0))
        return 0;
    double hours;
    if (aircraftType == 1) {
        hours = Limit(0.0, fuel / 1000.0 * 0.41 + (isShort ? 0.25 : 0.0), 7.0);
    } else {
        hours = isShort ? Limit(0.0, fuel - 5000.0 - 4000.0 - 5000.0, kMaxFuel) / 7000.0 + 0.5
                        : Limit(0.0, fuel - 10000.0 - 7000.0 - 5000.0, kMaxFuel) / 7000.0 + 2.0;
        hours = Limit(0.0, hours, 16.0);
    }
    const int whole = static_cast<int>(hours);
    return whole * 100 + static_cast<int>((hours - whole) * 60.0);
}

// ---- leg fuel and the EFOB chain ----

CPerformanceManager::LegFuel CPerformanceManager::ComputeLegFuelOf(int slot, bool quiet)
{
    if (routeManager == nullptr || routePage == nullptr)
        return LegFuel::kMissing;
    RoutePageInterface& page = *routePage;
    // Slot 0 is the origin, which has no leg: the walk restarts its sum there.
    if (!quiet && slot == 0)
        page.tripFuelSum = 0.0;
    CWayPoint* w = routeManager->GetWayPoint(slot);
    if (w == nullptr)
        return LegFuel::kMissing;
    // The first group reports a skip and the second a computed leg, yet neither touches the stored
    // leg fuel or the running sum. ComputeLegFuel turns a skip into false, while the planning walk
    // passes over both.
    switch (w->GetType()) {
    case FIRST_WAYPOINT:
    case DISC_WAYPOINT:
    case TEMPORAY_WAYPOINT:
    case TEMP_SID_WAYPOINT:
    case TEMP_STAR_WAYPOINT:
    case TEMP_HOLD_WAYPOINT:
    case TEMP_DECCEL_WAYPOINT:
        return LegFuel::kSkipped;
    case END_WAYPOINT:
    case END_OF_ROUTE_WAYPOINT:
    case END_RWY_WAYPOINT:
    case ALTERNATE_WAYPOINT:
    case ALTN_ORIGIN_WAYPOINT:
    case PRESENT_POS_WAYPOINT:
    case END_OF_ALTN_RTE_WPT:
        return LegFuel::kComputed;
    default:
        break;
    }
    // The leg burns for the time it is flown, over the ground: a head wind
    // costs fuel as it costs time, and a long ocean leg burns whole, at the
    // weight it has halfway.
    const double legTime = w->GetPredSpeedRaw() < 1.0 ? 0.0 : Finite(w->GetLegDistance()) / w->GetGroundSpeed();
    // The leg from the runway is flown as the take-off and the climb.
    const waypoint_pof phase = w->GetPhase() == POF_RUNWAY ? POF_CLIMB : w->GetPhase();
    // The weight at the start of the leg is the waypoint's EFOB plus the zero fuel weight, so the
    // burn depends on the EFOB chain of the previous round. PlanFuelWalk repeats its passes to let
    // the two settle.
    BurnRateRecord burn{phase, w->GetEfob() + page.weightsBlock.zfw, w->GetPredSpeed(), w->GetEstAlt(),
                        w->GetTgtSpeed()};
    // A first rate at the starting weight gives the halfway weight: at 2 kg/s for 1000 s, 1000 kg
    // comes off before the final rate is taken.
    burn.weight -= GetBurnRate(burn) * legTime / 2.0;
    const double rate = GetBurnRate(burn);
    const double legFuel = rate * legTime;
    w->SetLegFuel(legFuel);
    // A quiet call stores the leg fuel but leaves tripFuelSum alone, so it can run between
    // planning steps without disturbing the walk's total.
    if (quiet)
        return LegFuel::kComputed;
    page.tripFuelSum += legFuel;
    log.Write("   %-10s   %4.2f  %9.3f  %9.3f   %9.3f   %9.3f   %9.3f", w->GetName(), rate, legTime, legFuel / 1000.0,
              w->GetEfob() / 1000.0, page.tripFuelSum / 1000.0, page.tripFuel / 1000.0);
    if (page.tripFuelSum > kMaxFuel) {
        page.tripFuelSum = kMaxFuel;
        return LegFuel::kOverLimit;
    }
    return LegFuel::kComputed;
}

bool CPerformanceManager::ComputeLegFuel(int slot, bool quiet)
{
    return ComputeLegFuelOf(slot, quiet) == LegFuel::kComputed;
}

void CPerformanceManager::ComputeAllLegFuel(bool quiet)
{
    const int n = GetNumberOfPredictedWaypoints();
    for (int i = 0; i < n; ++i)
        ComputeLegFuel(i, quiet);
    // Comes after the loop because the EFOB chain subtracts the leg fuels just stored.
    UpdateEfobIfValid();
}

double CPerformanceManager::TripFuelSum() const
{
    if (routeManager == nullptr)
        return 0.0;
    double sum = 0.0;
    const int n = GetNumberOfPredictedWaypoints();
    for (int i = 0; i < n; ++i)
        if (const CWayPoint* w = routeManager->GetWayPoint(i))
            sum += w->GetLegFuel();
    return sum;
}

void CPerformanceManager::ComputeTripFuel()
{
    if (routeManager == nullptr || routePage == nullptr)
        return;
    // Adds up the leg fuels stored on the waypoints, not tripFuelSum, which belongs to the
    // planning walk and is capped at the tanks.
    const double sum = TripFuelSum();
    // A plan without its whole profile, or beyond the tanks, has no trip
    // fuel to show: never a part or a capped figure.
    if (predictionsIncomplete || sum > kMaxFuel) {
        routePage->tripFuel = 0.0;
        routePage->tripTime = 0;
        return;
    }
    routePage->tripFuel = Limit(0.0, sum, kMaxFuel);
    routePage->tripTime = FuelToTime(sum, false);
}

void CPerformanceManager::ComputeRequiredFuel()
{
    if (routePage == nullptr)
        return;
    RoutePageInterface& page = *routePage;
    page.requiredFuel = page.tripFuel + page.taxiFuel + page.routeReserveFuel + page.alternateFuel.fuel;
}

void CPerformanceManager::ComputeExtraFuel()
{
    if (routePage == nullptr)
        return;
    RoutePageInterface& page = *routePage;
    // On the ground the planned block is the base, in flight what is left in the tanks. The result
    // may be negative; ComputeHoldExitTime relies on that sign.
    const double base = page.fmsInputs.onGround ? page.blockFuel : page.fuelOnBoard;
    page.extraFuel.fuel = base - page.tripFuel - page.taxiFuel - page.routeReserveFuel - page.alternateFuel.fuel -
                          page.finalFuel.fuel;
    page.extraFuel.time = FuelToTime(page.extraFuel.fuel, true);
}

// Each waypoint gets the fuel left before its own leg is burnt. From 10000 kg with legs of 0, 500
// and 800 the chain reads 10000, 10000, 9500, and the destination gets 8700.
void CPerformanceManager::ComputeWaypointEfob()
{
    if (routeManager == nullptr || routePage == nullptr)
        return;
    double fuel = routePage->fuelOnBoard;
    const int n = GetNumberOfPredictedWaypoints();
    for (int i = 0; i < n; ++i) {
        CWayPoint* w = routeManager->GetWayPoint(i);
        if (w == nullptr)
            continue;
        w->SetEfob(fuel);
        fuel -= w->GetLegFuel();
    }
    // Set after the loop, so the destination holds the fuel left once all the legs are subtracted,
    // even if the loop has already given it a value.
    if (CWayPoint* destination = routeManager->GetDestinationWaypoint())
        destination->SetEfob(fuel);
    if (routePerf != nullptr)
        routePerf->destinationEfob = fuel;
    routePage->destinationEfob = fuel;
}

// Rebuilds the chain only on the ground; in flight the call does nothing.
void CPerformanceManager::UpdateEfobIfValid()
{
    if (routePage != nullptr && routePage->fmsInputs.onGround)
        ComputeWaypointEfob();
}

// The trip fuel must come first, since a reserve held as a percentage is worked out from it.
void CPerformanceManager::RefreshTripAndReserve()
{
    ComputeTripFuel();
    UpdateEfobIfValid();
    RefreshRouteReserve();
}

// ---- alternate fuel ----

void CPerformanceManager::ComputeAlternateFuel(double distance)
{
    if (routePage == nullptr)
        return;
    RoutePageInterface& page = *routePage;
    // An entry by the crew wins over the estimate. A distance below 10 or a NaN leaves the last
    // estimate standing.
    if (page.alternateFuel.fuelEntered || !(distance >= 10.0))
        return;
    const double landingWeight = page.weightsBlock.landingWeight;
    const double greenDot = page.greenDotTas;
    // Without a green-dot speed the cruise time has no speed to divide by.
    if (!(greenDot >= 1.0) || !std::isfinite(greenDot)) {
        log.WriteLine("CPerformanceManager::ComputeAlternateFuel->No green dot speed yet");
        return;
    }
    const double climbRate = GetBurnRate({POF_CLIMB, landingWeight, greenDot, 3000.0, 0.4});
    const double cruiseRate = GetBurnRate({POF_CRUISE, landingWeight, greenDot, 5000.0, 0.77});
    const double descentRate = GetBurnRate({POF_DESCENT, landingWeight, 1.2 * greenDot, 5000.0, 0.7});
    // Climb and descent time in seconds, growing with distance up to 900: a distance of 25000
    // gives 450.
    const double t = 900.0 * Limit(0.0, distance / 50000.0, 1.0);
    double fuel;
    if (distance < 50000.0) {
        fuel = cruiseRate * t;
    } else if (distance < 100000.0) {
        fuel = climbRate * t + descentRate * t;
    } else {
        // The whole distance at 1.2 times green dot, less climb and descent. With green dot 100, a
        // distance of 300000 takes 2500 s and leaves 700 s of cruise; 120000 takes 1000 s, less
        // than the 1800 s of climb and descent, and is held at zero.
        const double cruiseTime = Limit(0.0, distance / (1.2 * greenDot) - 2.0 * t, 10000000.0);
        fuel = climbRate * t + cruiseRate * cruiseTime + descentRate * t;
    }
    page.alternateFuel.fuel = fuel;
    page.alternateFuel.time = FuelToTime(fuel, true);
}

// ---- fuel planning ----

void CPerformanceManager::PlanFuel()
{
    if (routePage == nullptr)
        return;
    RoutePageInterface& page = *routePage;
    // One step per call: 1 sets up, 2 walks, 3 has finished and 4 has failed. Any other state is
    // idle, so a run begins only once the state is set to 1.
    switch (page.fuelPlanningState) {
    case 1:
        page.requiredFuel = 0.0;
        page.fuelPlanningFailCount = 0;
        page.fuelPlanningPass = 0;
        page.fuelPlanningIndex = 0;
        page.fuelPlanningCount = GetNumberOfPredictedWaypoints();
        page.fuelPlanningState = 2;
        log.WriteLine("============== CPerformanceManager::PlanFuel ================> Planning Started ===========>");
        break;
    case 2:
        PlanFuelWalk();
        break;
    case 3:
        page.fuelPlanningActive = 0;
        ComputeRequiredFuel();
        UpdateEfobIfValid();
        break;
    case 4:
        page.fuelPlanningActive = 0;
        page.blockFuel = 0.0;
        // A failed run keeps the block at zero for 21 calls in this state and then goes idle.
        if (++page.fuelPlanningFailCount > 20)
            page.fuelPlanningState = 0;
        break;
    default:
        break;
    }
}

// Handles one waypoint per call, to spread the work: a plan of 40 waypoints needs 40 calls for a
// pass and 240 for the six passes.
void CPerformanceManager::PlanFuelWalk()
{
    RoutePageInterface& page = *routePage;
    page.fuelPlanningActive = 1;
    // A starting figure, used until ComputeTripFuel replaces it at the end of the pass.
    if (page.tripFuel < 100.0)
        page.tripFuel = 10000.0;
    if (page.fuelPlanningIndex == 0) {
        log.Write("   Trip     : %10.3f", page.tripFuel);
        log.Write("   Block    : %10.3f", page.blockFuel);
        log.Write("   Rsv\t\t : %10.3f", page.routeReserveFuel);
        log.Write("   Final\t : %10.3f", page.finalFuel.fuel);
        log.Write("   Alternate: %10.3f", page.alternateFuel.fuel);
        log.Write("   Taxi\t : %10.3f", page.taxiFuel);
        log.WriteLine("");
        log.WriteLine("   Name         Br      Time         Segmnt     WptFob      TripCalc    Trip ");
    }
    // The origin and the other kinds that carry no leg are passed over; only a
    // missing waypoint or a sum beyond the tanks fails the walk.
    const LegFuel result = ComputeLegFuelOf(page.fuelPlanningIndex, false);
    if (result == LegFuel::kMissing || result == LegFuel::kOverLimit) {
        page.fuelPlanningState = 4;
        return;
    }
    if (++page.fuelPlanningIndex < page.fuelPlanningCount)
        return;
    ++page.fuelPlanningPass;
    page.fuelPlanningIndex = 0;
    // The order matters: the trip feeds the required fuel, which becomes the block and the fuel on
    // board. On the ground the new EFOB chain then gives the next pass its leg weights.
    ComputeTripFuel();
    ComputeRequiredFuel();
    SetBlockFuel(page.requiredFuel / 1000.0);
    UpdateEfobIfValid();
    // True after the sixth pass; the count is fixed and no test of convergence is made.
    if (page.fuelPlanningPass > 5)
        page.fuelPlanningState = 3;
}

// ---- hold ----

void CPerformanceManager::ComputeHoldExitTime()
{
    if (routePage == nullptr)
        return;
    RoutePageInterface& page = *routePage;
    const bool holding = page.hold.holding != 0;
    double rate = aircraftType == 1 ? kA320HoldRate : kA330HoldRate;
    // A hold flown with no fuel flow from the host keeps the standard rate.
    if (holding) {
        // From kg/h to kg/s: a host flow of 9000 gives 2.5. The floor of 0.01 kg/s is 36 kg/h and
        // keeps the division below from a rate near zero.
        const double flow = Finite(page.fmsInputs.fuelFlow) / 3600.0;
        if (flow >= kMinHoldRate)
            rate = flow;
    }
    // Taken as ComputeExtraFuel last left it, so that has to run first for a current exit time.
    const double extra = page.extraFuel.fuel;
    if (extra >= 0.0) {
        // What is on board once the extra fuel has been used up, the moment to leave the hold.
        page.holdFuelRemaining = page.fuelOnBoard - extra;
        // 1800 kg of extra at 2.5 kg/s gives an exit 720 s after the present time of day. The sum
        // is saturated because a huge quotient could not be converted to an int.
        page.holdExitTime = SaturateToInt(std::trunc(extra / rate) + page.fmsInputs.timeOfDay);
        if (holding && extra < 200.0)
            SetPerfMessage("TIME TO EXIT", 1);
    } else {
        // With negative or NaN extra fuel there is no time to hold; -2 and 0 stand for no figure.
        page.holdFuelRemaining = -2.0;
        page.holdExitTime = 0;
    }
}
