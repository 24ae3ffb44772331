// The managed descent speeds and their adjuster, as the required time of
// arrival uses them, until the descent file carries its own.
#include "fmgs/perf/CPerformanceManager.h"

#include "fmgs/route/CRouteManager.h"

namespace {

constexpr double kKnotsToMs = 0.5144456333854638;
constexpr double kMetresToFeet = 3.280839895;
constexpr double kConversionAltitude = 7620.0;  // m, where managed CAS and Mach meet
constexpr double kMinCruiseCas = 108.0336;      // m/s, 210 kt
constexpr double kMaxCruiseCas = 169.767;       // m/s, 330 kt

double Limit(double lo, double v, double hi)
{
    if (!(v >= lo))
        return lo;
    return v > hi ? hi : v;
}

double CostFraction(int costIndex)
{
    return Limit(0.0, costIndex / 1000.0, 1.0);
}

// The waypoints of a segment in the given phase fly the corrected speed up to
// and including the first one with an RTA, the ECON speed after it.
void RespeedSegment(CRouteManager& route, int first, int last, waypoint_pof phase, double corrected, double econ)
{
    bool passed = false;
    for (int slot = first; slot <= last; ++slot) {
        CWayPoint* w = route.GetWayPoint(slot);
        if (w == nullptr || w->GetPhase() != phase)
            continue;
        w->SetTgtVtas(passed ? econ : corrected);
        if (w->HasRta())
            passed = true;
    }
}

} // namespace

// ---- descent ----

void CPerformanceManager::ComputeDescentSpeeds()
{
    if (routePage == nullptr)
        return;
    const double feet = routePage->cruiseAltitude * kMetresToFeet;
    tableDescentMach = aircraftType == 1 ? a320Tables.GetDescentMach(grossWeightKg, feet)
                                         : a330Tables.GetDescentMach(grossWeightKg, feet);
    econDescentMach = tableDescentMach - (1.0 - CostFraction(routePage->costIndex)) * 0.025;
    cabinRateMachIncrement = Limit(100.0, routePage->desCabinRate, 999.0) / 350.0 * 0.025;
    descentMach = econDescentMach + descentMachOffset + cabinRateMachIncrement;
    if (descentSpeedSelected)
        descentMach = selectedDescentMach;
    descentTas = atmosphere.TasFromMach(descentMach, kConversionAltitude);
    descentCas = atmosphere.CasFromTas(descentTas, kConversionAltitude);
    econDescentTas = atmosphere.TasFromMach(econDescentMach, kConversionAltitude);
    CopyDescentSpeedsToPage();
}

void CPerformanceManager::CopyDescentSpeedsToPage()
{
    if (routePage == nullptr || routePage->predictionsUnavailable)
        return;
    routePage->descentMachPage = descentMach;
    routePage->descentCasPage = descentCas;
    routePage->descentTasPage = descentTas;
    const double tas = atmosphere.TasFromMach(descentMach, lastCruiseAltitude);
    routePage->descentTasAtCruise = tas;
    routePage->descentCasAtCruise = atmosphere.CasFromTas(tas, lastCruiseAltitude);
}

bool CPerformanceManager::AdjustDescentSpeed(double direction, double step)
{
    if ((direction > -0.01 && direction < 0.01) || descentMach < 0.1) {
        descentMachOffset = 0.0;
        return false;
    }
    bool atLimit = false;
    if (direction > 0.0) {
        if (descentMach < mmo - 0.02)
            descentMachOffset += step * 0.01;
        else
            atLimit = true;
    } else if (routePage != nullptr && descentMach > routePage->greenDotMach) {
        descentMachOffset -= step * 0.01;
    } else {
        atLimit = true;
    }
    ComputeDescentSpeeds();
    if (routeManager != nullptr)
        RespeedSegment(*routeManager, routeManager->FindTopOfDescentSlot() + 1,
                       GetNumberOfPredictedWaypoints() - 1, POF_DESCENT, descentTas, econDescentTas);
    return atLimit;
}
