// Zero-fuel, gross, take-off and landing weights, their centres of gravity,
// the in-flight weight decrease and the speeds looked up from weight.
#include "fmgs/perf/CPerformanceManager.h"

#include "fmgs/route/CRouteManager.h"
#include "foundation/Units.h"

#include <cmath>

namespace {

// Pre-flight fuel estimate without a block-fuel entry: kg per metre of plan.
constexpr double kFuelPerMetre = 0.0085;

} // namespace

bool CPerformanceManager::DestinationEfob(double* efob) const
{
    const CWayPoint* destination = routeManager != nullptr ? routeManager->GetDestinationWaypoint() : nullptr;
    if (destination == nullptr)
        return false;
    *efob = destination->GetEfob();
    return true;
}

void CPerformanceManager::SetZfw(double tonnes)
{
    zfwKg = tonnes * 1000.0;
    if (routePage != nullptr)
        routePage->weightsBlock.zfw = zfwKg;
    UpdateGrossWeight();
}

void CPerformanceManager::SetZfwCg(double value)
{
    if (routePage != nullptr)
        routePage->weightsBlock.zfwCg = value;
    UpdateGrossWeight();
}

void CPerformanceManager::SetGrossWeight(double tonnes)
{
    if (routePage == nullptr)
        return;
    routePage->weightsBlock.zfw = tonnes * 1000.0 - fobKg;
    routePage->weightsBlock.grossWeight = tonnes * 1000.0;
    routePage->weightsBlock.grossWeightEntered = 1;
}

void CPerformanceManager::SetGrossWeightCg(double value)
{
    if (routePage == nullptr)
        return;
    cgCorrection = value - routePage->fmsInputs.inputWeight;
    ApplyGrossWeightCg();
    UpdateGrossWeight();
}

void CPerformanceManager::ApplyGrossWeightCg()
{
    if (routePage == nullptr)
        return;
    routePage->weightsBlock.grossWeightCg = routePage->fmsInputs.inputWeight + cgCorrection;
    routePage->weightsBlock.grossWeightCgEntered = 1;
}

double CPerformanceManager::GetTakeOffWeight() const
{
    return routePage != nullptr ? routePage->weightsBlock.takeOffWeight : 0.0;
}

double CPerformanceManager::GetLandingWeight() const
{
    return routePage != nullptr ? routePage->weightsBlock.landingWeight : 0.0;
}

double CPerformanceManager::GetGrossWeight() const
{
    return routePage != nullptr ? routePage->weightsBlock.grossWeight : 0.0;
}

double CPerformanceManager::GetGrossWeightCg() const
{
    return routePage != nullptr ? routePage->weightsBlock.grossWeightCg : 0.0;
}

double CPerformanceManager::EstimateFuelFromDistance()
{
    return routeManager != nullptr ? routeManager->GetDistanceToDestination() * kFuelPerMetre : 0.0;
}

void CPerformanceManager::UpdateGrossWeight()
{
    if (routePage == nullptr || routeManager == nullptr || routePage->fmsInputs.phaseOfFlight != PREFLIGHT)
        return;
    RoutePageInterface& page = *routePage;
    fmgs::WeightsBlock& weights = page.weightsBlock;

    double fuel = fobKg;
    if (!page.blockFuelEntry.valid) {
        fuel = EstimateFuelFromDistance();
        fobKg = fuel;
    }
    previousWeight = currentWeight;
    currentWeight = zfwKg + fuel;
    // currentWeight held the take-off weight, so a taxi fuel above 100 kg
    // marks the weights changed at every pre-flight update.
    if (std::fabs(previousWeight - currentWeight) > 100.0)
        weightsChanged = 1;
    grossWeightKg = zfwKg + fuel;
    page.weightFob = fuel;
    page.weightGrossWeight = grossWeightKg;
    page.weightCg = page.fmsInputs.inputWeight;

    weights.takeOffWeight = weights.grossWeight - page.taxiFuel;
    double efob = 0.0;
    if (DestinationEfob(&efob))
        weights.landingWeight = efob + weights.zfw;
    weights.grossWeight = weights.zfw + page.fuelOnBoard;

    currentWeight = weights.takeOffWeight;
    fobKg = page.fuelOnBoard;
    landingWeightKg = weights.landingWeight;
    blockKg = page.blockFuel;
    zfwKg = weights.zfw;
    grossWeightKg = zfwKg + fobKg;
    page.weightFob = page.fuelOnBoard;
    page.weightGrossWeight = grossWeightKg;
    page.weightCg = 23.8;
}

void CPerformanceManager::RefreshWeights()
{
    if (routePage == nullptr)
        return;
    RoutePageInterface& page = *routePage;
    fmgs::WeightsBlock& weights = page.weightsBlock;
    fobKg = page.fuelOnBoard;
    zfwKg = weights.zfw;
    grossWeightKg = zfwKg + fobKg;
    weights.takeOffWeight = weights.grossWeight - page.taxiFuel;
    double efob = 0.0;
    if (!DestinationEfob(&efob))
        efob = 0.0;
    weights.landingWeight = efob + weights.zfw;
    currentWeight = weights.takeOffWeight;
    landingWeightKg = weights.landingWeight;
    blockKg = page.blockFuel;
}

void CPerformanceManager::RefreshWeightsFromFob()
{
    if (routePage == nullptr)
        return;
    RoutePageInterface& page = *routePage;
    page.weightFob = page.fuelOnBoard;
    grossWeightKg = page.fuelOnBoard + zfwKg;
    fobKg = page.fuelOnBoard;
    weightsChanged = 0;
    page.weightGrossWeight = grossWeightKg;
    page.weightCg = page.fmsInputs.inputWeight;
}

void CPerformanceManager::UpdateGrossWeightFromFuel(double dt, double factor)
{
    if (routePage == nullptr)
        return;
    RoutePageInterface& page = *routePage;
    const int phase = page.fmsInputs.phaseOfFlight;
    if (phase == UNDETERMINED || phase == PREFLIGHT || phase == DONE) {
        page.weightsBlock.grossWeight = page.weightsBlock.zfw + page.fuelOnBoard;
        return;
    }
    if (!(dt >= 0.0001))
        return;
    ApplyGrossWeightCg();
    const double flow = std::isfinite(page.fmsInputs.fuelFlow) ? page.fmsInputs.fuelFlow : 0.0;
    page.weightsBlock.grossWeight -= flow / 3600.0 * dt * factor;
}

void CPerformanceManager::ResetWeights()
{
    zfwKg = kDefaultZfw;
    fobKg = 0.0;
    currentWeight = 0.0;
    landingWeightKg = 0.0;
    blockKg = 0.0;
    cgCorrection = 0.0;
}

void CPerformanceManager::UpdateWeightSpeeds()
{
    if (++weightSpeedCounter > 30)
        weightSpeedCounter = 0;
    int set = -1;
    double weight = 0.0;
    if (weightSpeedCounter == 0) {
        set = 0;
        weight = currentWeight;
    } else if (weightSpeedCounter == 10 || weightSpeedCounter == 20) {
        set = weightSpeedCounter / 10;
        weight = landingWeightKg;
    }
    if (set < 0 || weight < 10.0 || routePage == nullptr)
        return;
    double knots[3] = {};
    if (!LookupWeightSpeeds(weight, knots))
        return;
    for (int i = 0; i < 3; ++i)
        routePage->speedSets[set][i] = knots[i] * kMetresPerSecondPerKnot;
    if (set == 0)
        for (int i = 0; i < 3; ++i)
            weightSpeedKnots[i] = knots[i];
}

// Weight speed 1, weight speed 2 and green dot, in knots; the A320 takes its
// green dot from the last green-dot computation.
bool CPerformanceManager::LookupWeightSpeeds(double weight, double knots[3])
{
    if (aircraftType == 0) {
        knots[0] = a330Tables.GetWeightSpeed(weight);
        knots[1] = a330Tables.GetWeightSpeed2(weight);
        knots[2] = a330Tables.GetGreenDotSpeed(weight);
    } else {
        knots[0] = a320Tables.GetWeightSpeed(weight);
        knots[1] = a320Tables.GetWeightSpeed2(weight);
        knots[2] = greenDot.GetCas() * kKnotsPerMetrePerSecond;
    }
    return true;
}
