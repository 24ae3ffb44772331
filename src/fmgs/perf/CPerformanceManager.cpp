/*
 * Keeps the flight predictions up to date, doing a little work each cycle and a full recompute
 * when an input changes. Initialise must succeed first, as Update does nothing without its links.
 * Update then runs one of nine rotating steps, which detect changes by comparing page values with
 * saved copies, and gathers the results in recalcPending. That flag stays set until
 * DoPerformanceCalculations completes, so an unfinished route pass only delays the work. Pseudo
 * waypoints are placed later, once the recomputed plan has settled.
 */
#include "fmgs/perf/CPerformanceManager.h"

#include "fmgs/route/CRouteManager.h"
#include "foundation/ConfigControl.h"
#include "foundation/SettingsFileClass.h"
#include "foundation/Units.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7105:02 PerformanceManager.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7105:01 PerformanceManager.cpp $Revision: 1.1 $";

} // namespace

CPerformanceManager::CPerformanceManager()
{
    aircraftType = 0;
    CreateDeviationFilters();
}

// Releases the deviation filters made by the constructor, together with the alpha speed tables of
// fcc.
CPerformanceManager::~CPerformanceManager()
{
    DeleteDeviationFilters();
    fcc.DeleteAlphaSpeedTables();
}

// The revisions of the helper classes are reported from here too, so one call covers this class
// and those it names.
void CPerformanceManager::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, "QN-P-00001-02_PerformanceManager", {kRevisionHeader, kRevisionSource});
    QN_ErrorReport::RegisterRevisions();
    CAtmosphere::RegisterRevisions();
    QN_Remember::RegisterRevisions();
    LogFileClass::RegisterRevisions();
}

bool CPerformanceManager::Initialise(const PerformanceLinks* links)
{
    // All three links are checked before any is stored, so a failed call leaves the previous links
    // as they were.
    if (links == nullptr || links->routeManager == nullptr || links->routePerf == nullptr ||
        links->routePage == nullptr) {
        SetError("CPerformanceManager::Initialise", "NULL Ptr for RouteManager");
        return false;
    }
    routeManager = links->routeManager;
    routePerf = links->routePerf;
    routePage = links->routePage;
    for (double& v : descentFilterValues)
        v = 0.0;
    for (double& v : spareValues)
        v = 0.0;
    routePerf->perfStatus = 0;
    // Must follow the storing of the links, because ResetPredictions returns without doing
    // anything while the page or the route performance pointer is null.
    ResetPredictions();
    frameCounter = 0;
    windChange.SetInt(0);
    windChange.Accept();
    lastPhase = DONE;
    dataCompleteLatch = 0;
    pseudoDue = 0;
    pseudoArmed = 0;
    pseudoFrameCount = 0;
    holdCircuitCopy = 0;
    predictedWaypoint = 0;
    // The A330 is the default after each initialisation; an A320 has to be selected again
    // afterwards.
    SetA330Performance();
    BindFuelHooks();
    sequencingRecalcArmed = 0;
    fcc.ResetAlphaSpeeds();
    // The hook holds a bare pointer to this object, so the object must stay alive and in place for
    // as long as the route manager can call it.
    routeManager->SetStepClearHook([this](int line, double altitude, bool failed) {
        ClearStep(line, altitude, failed);
    });
    return true;
}

// Limits are stored in m/s, converted from knots, while Mach numbers are kept as they are. The
// descent solver is switched along with them so that its rate tables match the aircraft.
void CPerformanceManager::SetA330Performance()
{
    aircraftType = 0;
    mmo = 0.86;
    vmo = 330.0 * kMetresPerSecondPerKnot;
    limitSpeed = 225.0 * kMetresPerSecondPerKnot;
    limitAltitude = 7620.0;
    maxManagedCas = 320.0 * kMetresPerSecondPerKnot;
    maxManagedMach = 0.84;
    LoadFuelFactors();
    descentProfile.SelectA330Profile();
}

void CPerformanceManager::SetA320Performance()
{
    aircraftType = 1;
    mmo = 0.82;
    vmo = 350.0 * kMetresPerSecondPerKnot;
    limitSpeed = 225.0 * kMetresPerSecondPerKnot;
    limitAltitude = 7620.0;
    maxManagedCas = 340.0 * kMetresPerSecondPerKnot;
    maxManagedMach = 0.7999999999999999;
    LoadFuelFactors();
    descentProfile.SelectA320Profile();
}

// A step number outside the rotation is ignored. The setting lasts until ResetPredictions, which
// enables every step again.
void CPerformanceManager::SetStepDisabled(int step, bool disabled)
{
    if (step >= 0 && step < kRotationSteps)
        stepDisabled[step] = disabled ? 1 : 0;
}

void CPerformanceManager::ResetSpeedLimits()
{
    routePage->climbSpeedLimit = kDefaultSpeedLimit;
    routePage->climbSpeedLimitAltitude = kDefaultSpeedLimitAltitude;
    routePage->descentSpeedLimit = kDefaultSpeedLimit;
    routePage->descentSpeedLimitAltitude = kDefaultSpeedLimitAltitude;
}

void CPerformanceManager::ResetPredictions()
{
    if (routePage == nullptr || routePerf == nullptr)
        return;
    levelOffLatitude = levelOffLongitude = 0.0;
    descentLevelOffLatitude = descentLevelOffLongitude = 0.0;
    levelOffValid = descentLevelOffValid = 0;
    topOfClimbValid = topOfDescentValid = 0;
    climbPredicted = 0;
    predictionsIncomplete = 0;
    // Zeroing the copy makes rotation step 1 see any cruise altitude on the page as new, which
    // brings about a fresh recompute after a reset.
    cruiseAltitudeCopy = 0.0;
    stepCounter = 0;
    frameCounter = 0;
    holdCircuitCopy = 0;
    for (double& v : descentFilterValues)
        v = 0.0;
    perfMessagePending = 0;
    perfMessageText[0] = '\0';
    perfMessageValue = 0;
    lastPhase = DONE;
    ResetWeights();
    ResetSpeedLimits();
    ResetClimbState();
    ResetThrustAltitudes();
    spareChange = 0;
    predictedWaypoint = 0;
    descentSpeedLimitPoint = 1;
    ClearDescentSpeed();
    routePage->vappEntered = 0;
    std::memset(&routePage->weightsBlock, 0, sizeof routePage->weightsBlock);
    dataCompleteLatch = 0;
    for (std::uint8_t& d : stepDisabled)
        d = 0;
}

// Publishes the saved cruise altitude, not the one just entered on the page, so the page shows the
// level that the predictions were made for.
void CPerformanceManager::CopyPredictionsToPage()
{
    routePage->predictedCruiseAltitude = cruiseAltitudeCopy;
    for (int i = 0; i < 4; ++i)
        routePage->stepAltitudeCopies[i] = routePage->stepEntries[i].altitude;
    routePage->finalCruiseAltitude = lastCruiseAltitude;
}

void CPerformanceManager::UpdateThrustFlags()
{
    routePerf->aboveThrustReduction = IsAboveThrustReduction(inputRecord.guidanceAltitude) ? 1 : 0;
    routePerf->aboveAcceleration = IsAboveAcceleration(inputRecord.guidanceAltitude) ? 1 : 0;
}

// The order matters: inputs and fuel come first, then change detection, then the recompute.
// Requests in recalcRequested are cleared only at the very end, so one made before an early return
// is still there in the next cycle.
void CPerformanceManager::Update(const PerfUpdateInput& input)
{
    if (routeManager == nullptr || routePage == nullptr || routePerf == nullptr)
        return;
    RoutePageInterface& page = *routePage;
    const int phase = page.fmsInputs.phaseOfFlight;

    // 1. An edge of the guidance byte in climb or descent asks for a recompute.
    const std::uint8_t edgeByte = page.fmsInputs.guidanceBytes[0];
    const bool edge = edgeByte != lastEdgeByte;
    // Saved in every phase, so a change during cruise is used up there and does not show as an
    // edge when the descent begins. A change in either direction counts.
    lastEdgeByte = edgeByte;
    if (edge && (phase == CLIMB || phase == DESCENT))
        RequestRecalc();

    // 2-3.
    if (phase == DESCENT || phase == APPROACH)
        FilterVerticalDeviation();
    else
        ResetVerticalDeviation();
    CopyPredictionsToPage();

    // 4.
    if (routePerf->perfFreeze) {
        lastPhase = phase;
        return;
    }

    // 5.
    inputRecord = input;
    PlanFuel();
    UpdateThrustFlags();

    // 6.
    const bool routeChanged = routeManager->ConsumeRouteChange();
    // All four entries are needed. This is the state of the current cycle, while dataCompleteLatch
    // further down remembers that it was once reached.
    const bool dataComplete = page.fromToEntry.valid && page.cruiseAltitudeEntered && page.costIndexEntered &&
                              page.zfwEntry.valid;

    // The pseudo waypoints wait for cycles, not for the few of them that fall
    // between two route passes: counted there, a long plan would lose its
    // speed-limit points for longer than the recomputes are apart.
    if (pseudoArmed)
        ++pseudoFrameCount;

    // 7. Fuel planning, flying the wrong way or an unfinished route pass stop the cycle here.
    if (page.fuelPlanningActive || page.wrongWay || !routeManager->RouteUpdateDone()) {
        lastPhase = phase;
        return;
    }

    // 8.
    bool sequenced = false;
    if (routeManager->IsSequencePerfUpdateDue()) {
        // The fuel at the waypoints is refreshed after every sequencing, but a full recompute
        // follows only if it was armed.
        sequenced = sequencingRecalcArmed != 0;
        routeManager->ResetSequencePerfUpdate();
        ComputeWaypointEfob();
    }

    // 9.
    if (++rotationStep > 8)
        rotationStep = 0;
    if (++frameCounter > 1000)
        frameCounter = 0;

    // 10.
    bool speedLimitChanged = false, costIndexChanged = false, weightChanged = false;
    bool cruiseAltitudeChanged = false, holdChanged = false, windChanged = false;
    // A disabled step still uses up its cycle. All change flags then stay false and nothing new is
    // asked for.
    if (!stepDisabled[rotationStep])
        RunRotationStep(rotationStep, dataComplete, speedLimitChanged, costIndexChanged, weightChanged,
                        cruiseAltitudeChanged, holdChanged, windChanged);

    // 11-12.
    PredictNextWaypoint();
    UpdateWeightSpeeds();

    // 13. Pseudo waypoints follow a completed recompute once the plan has settled.
    pseudoDue = ((pseudoFrameCount > 50 && !routeManager->HasDiscontinuity()) || speedLimitChanged) ? 1 : 0;
    if (pseudoDue && dataComplete) {
        UpdatePseudoWaypoints();
        PlaceGreenDotOnPlan();
        pseudoDue = 0;
        pseudoFrameCount = 0;
        pseudoArmed = 0;
        PostDebugText("Psuedo Waypoint Update");
    }

    // 14.
    dataCompleteLatch = (dataComplete || dataCompleteLatch) ? 1 : 0;
    if (!dataCompleteLatch) {
        routePerf->perfStatus = 5;
        page.predictionsUnavailable = 1;
        lastPhase = phase;
        return;
    }

    // 15.
    page.predictionsUnavailable = predictionsIncomplete;
    // A route change seen while a recompute is already waiting is not counted again, since that
    // recompute will use the new route anyway. An explicit request always counts.
    const bool route = (routeChanged && !recalcPending) || recalcRequested;
    if (route || cruiseAltitudeChanged || costIndexChanged || weightChanged || windChanged || speedLimitChanged ||
        stepChanged || holdChanged || sequenced)
        recalcPending = 1;
    // Only one reason is logged, and the order of the tests decides which. If step 1 finds both a
    // new weight and a new cruise altitude, the weight is reported. The reason stays 0 when a
    // recompute left over from an earlier cycle is tried again without a new cause.
    int reason = 0;
    if (sequenced)
        reason = kReasonSequenced;
    else if (holdChanged)
        reason = kReasonHoldCircuit;
    else if (stepChanged)
        reason = kReasonStep;
    else if (speedLimitChanged)
        reason = kReasonSpeedLimit;
    else if (windChanged)
        reason = kReasonWind;
    else if (weightChanged)
        reason = kReasonWeight;
    else if (costIndexChanged)
        reason = kReasonCostIndex;
    else if (cruiseAltitudeChanged)
        reason = kReasonCruiseAltitude;
    else if (route)
        reason = kReasonRoute;

    // 16.
    if (recalcPending) {
        lastRecalcReason = reason;
        log.WriteLine("");
        log.WriteLine("");
        log.WriteLine("       +++++++++++++++++++++++ START PERFORMANCE CALCS "
                      "+++++++++++++++++++++++++++++++++++++");
        LogRecalcReason(reason);
        UpdateAllWinds();
        // On failure recalcPending and stepChanged stay set, so the next cycle to get this far
        // tries again. Success arms the wait for the pseudo waypoints.
        if (DoPerformanceCalculations(rotationStep)) {
            recalcPending = 0;
            stepChanged = 0;
            routePerf->perfStatus = -1;
            log.WriteLine("      +++++++++++++++++++++++ END PERFORMANCE CALCS "
                          "++++++++++++++++++++++++++++++++++++++++");
            log.WriteLine("");
            log.WriteLine("");
            pseudoArmed = 1;
        }
    }

    // 17.
    lastPhase = phase;
    recalcRequested = 0;
}

// Each comparison saves the new value straight away, so a change is reported in one cycle only and
// the caller must latch it. The flags belonging to other steps are left untouched.
bool CPerformanceManager::RunRotationStep(int step, bool dataComplete, bool& speedLimitChanged,
                                          bool& costIndexChanged, bool& weightChanged, bool& cruiseAltitudeChanged,
                                          bool& holdChanged, bool& windChanged)
{
    RoutePageInterface& page = *routePage;
    const int phase = page.fmsInputs.phaseOfFlight;
    // The FCU value is in hundreds of feet: 350 stands for 35000 ft and becomes 10668 m.
    const double fcuAltitude = page.fmsInputs.fcuAltitude * 100.0 * kMetresPerFoot;
    switch (step) {
    case 0:
        speedLimitChanged = CheckSpdLimits();
        costIndexChanged = page.costIndex != costIndexCopy;
        costIndexCopy = page.costIndex;
        break;
    case 1:
        // A flag raised elsewhere is consumed here, whereas the cruise altitude is found to be new
        // by comparing it with its copy.
        weightChanged = weightsChanged != 0;
        weightsChanged = 0;
        cruiseAltitudeChanged = page.cruiseAltitude != cruiseAltitudeCopy;
        cruiseAltitudeCopy = page.cruiseAltitude;
        break;
    case 2:
        PlaceDescentIntercept();
        // 170 kt applies once a zero fuel weight has been entered, 210 kt until then.
        routePerf->defaultClimbSpeed =
            page.zfwEntry.valid ? 170.0 * kMetresPerSecondPerKnot : 210.0 * kMetresPerSecondPerKnot;
        break;
    case 3:
        holdChanged = page.hold.holdCircuitCounter != holdCircuitCopy;
        holdCircuitCopy = page.hold.holdCircuitCounter;
        RefreshWeightsFromFob();
        break;
    case 4:
        PublishSpeeds();
        if (dataComplete) {
            CheckRta();
            ComputeDescentLevelOffPoint(fcuAltitude);
        }
        break;
    case 5:
        windChange.SetInt(page.windEntryCounter);
        windChanged = windChange.Changed();
        if (windChanged || frameCounter == 990)
            UpdateAllWinds();
        break;
    case 6:
        // Outside descent and approach the deviation is marked invalid, so an old value is not
        // taken for a current one.
        if (phase == DESCENT || phase == APPROACH)
            UpdateVerticalDeviation();
        else
            SetVerticalDeviationValid(false);
        break;
    case 7:
        ComputeRequiredFuel();
        ComputeExtraFuel();
        if (dataComplete) {
            // The pseudo waypoints placed since the recompute split legs.
            ComputeAllLegFuel(true);
            RefreshTripAndReserve();
            ComputeLevelOffPoint(page.fmsInputs.fcuAltitude);
        }
        break;
    case 8:
        if (routeManager->RouteUpdateDone())
            routeManager->DeletePassedSpeedLimitWayPoints();
        break;
    default:
        return false;
    }
    return true;
}

// Checks one waypoint per cycle, which spreads a long plan over many cycles. With five predicted
// waypoints the index goes from 4 back to 0, and it also restarts at 0 if the plan has become
// shorter. The phase decides which kind of constraint check is made.
void CPerformanceManager::PredictNextWaypoint()
{
    ++predictedWaypoint;
    if (predictedWaypoint >= GetNumberOfPredictedWaypoints() || predictedWaypoint < 0)
        predictedWaypoint = 0;
    switch (routePage->fmsInputs.phaseOfFlight) {
    case CLIMB:
        CheckClimbConstraint(predictedWaypoint);
        break;
    case DESCENT:
        CheckDescentConstraint(predictedWaypoint);
        break;
    default:
        CheckCruiseConstraint(predictedWaypoint);
        break;
    }
}

// Writes the cause of a recompute to the log. Only the sequencing case also posts a text to the
// page's debug buffer.
void CPerformanceManager::LogRecalcReason(int code)
{
    log.WriteLine("");
    log.WriteLine("Beacuse =>");
    log.WriteLine("");
    switch (code) {
    case kReasonRoute:
        log.WriteLine("Route change ........................");
        break;
    case kReasonCruiseAltitude:
        log.WriteLine("New Cruise altitude .................");
        break;
    case kReasonCostIndex:
        log.WriteLine("New Cost Index ......................");
        break;
    case kReasonWeight:
        log.WriteLine("New aircraft weight .................");
        break;
    case kReasonWind:
        log.WriteLine("New Wind value ..................... ");
        break;
    case kReasonSpeedLimit:
        log.WriteLine("Speed Limit change ................. ");
        break;
    case kReasonStep:
        log.WriteLine("Step Alt change .................... ");
        break;
    case kReasonHoldCircuit:
        log.WriteLine("New Hold Cicuit .................... ");
        break;
    case kReasonSequenced:
        log.WriteLine("Sequenced Update ....................");
        PostDebugText("Perf Update after sequencing Waypoint");
        break;
    default:
        log.WriteLine("Dont know why I am re-doing prediuctions ");
        break;
    }
    log.WriteLine("");
}

// Returning false means that nothing was predicted and the caller should try again. Otherwise the
// old computed points are taken out, leg fuel and waypoint fuel are worked out for the bare plan,
// the routine for the phase predicts over it, and the fuel is worked out once more.
bool CPerformanceManager::DoPerformanceCalculations(int /*step*/)
{
    if (routeManager == nullptr || routePage == nullptr)
        return false;
    // A climb limit below 10 is treated as not set. The reset then restores the descent limit and
    // both altitudes as well, not just the climb value.
    if (routePage->climbSpeedLimit < 10.0)
        ResetSpeedLimits();
    if (!routeManager->RouteUpdateDone()) {
        log.WriteLine("CPerformanceManager::DoPerformanceCalculations->Route Update Not Yet Done No Calcs this time");
        return false;
    }
    // The route places the T/C against the page's cruise level: the one of
    // this recompute, not of the cycle's start (a new CRZ FL would lose it).
    CopyPredictionsToPage();
    const int phase = routePage->fmsInputs.phaseOfFlight;
    log.Write("Current POF is %s\n", GetPofName(phase));
    routeManager->DumpWayPoints();
    // Cleared before the phase routine runs, so a point that is not found this time does not stay
    // valid from the recompute before.
    topOfClimbValid = 0;
    topOfDescentValid = 0;
    climbPredicted = 0;
    routeManager->DeleteTopOfClimb();
    routeManager->DeleteTopOfDescent();
    // The climb and descent passes replace their speed-limit points: taken out
    // only there, after the leg fuel, the fuel of their legs would be lost.
    if (phase == PREFLIGHT || phase == TAKEOFF || phase == CLIMB || phase == GO_ARROUND)
        routeManager->DeleteClimbAccelWayPoint();
    if (phase >= PREFLIGHT && phase <= CRUISE)
        routeManager->DeleteDescentDecelWayPoint();
    ComputeAllLegFuel(true);
    ComputeWaypointEfob();

    switch (phase) {
    case PREFLIGHT:
        PerformPreFlightPhase(lastPhase);
        break;
    case TAKEOFF:
        PerformTakeoffPhase(lastPhase);
        break;
    case CLIMB:
        PerformClimbPhase(lastPhase);
        break;
    case CRUISE:
        PerformCruisePhase(lastPhase);
        break;
    case DESCENT:
        PerformDescentPhase(lastPhase);
        break;
    case APPROACH:
    case DONE:
        PerformApproachPhase(lastPhase);
        break;
    case GO_ARROUND:
        PerformGoArroundPhase(lastPhase);
        break;
    default:
        break;
    }
    // Again over the plan just predicted: its speeds, winds and pseudo
    // waypoints are the ones flown, the first pass had the previous ones.
    ComputeAllLegFuel(true);
    ComputeWaypointEfob();
    // Needs the second fuel pass, because it compares the sum of the trip fuel with the tank
    // capacity.
    CheckPredictionsComplete();
    routeManager->DumpWayPoints();
    return true;
}

void CPerformanceManager::CheckPredictionsComplete()
{
    // Only a full plan leaves no slot for the T/C or T/D the profile has.
    const int phase = routePage->fmsInputs.phaseOfFlight;
    // The top of climb is expected only up to the climb phase and the top of descent up to cruise;
    // after that the aircraft has passed them and their absence is normal.
    const bool climbing = phase == PREFLIGHT || phase == TAKEOFF || phase == CLIMB;
    const bool full = routeManager->GetNumberOfWayPoints() >= CRouteManager::kSlots - 1;
    const bool missing = (climbing && routeManager->FindTopOfClimbSlot() < 1) ||
                         (phase <= CRUISE && routeManager->FindTopOfDescentSlot() < 1);
    const bool incomplete = (full && missing) || TripFuelSum() > kTankFuel;
    // The message is raised only on the change from complete to incomplete. Without this test each
    // recompute would raise it again for as long as the condition lasts.
    if (incomplete && !predictionsIncomplete)
        SetPerfMessage("PREDICTIONS NOT AVAIL");
    predictionsIncomplete = incomplete ? 1 : 0;
    routePage->predictionsUnavailable = predictionsIncomplete;
    ComputeTripFuel();
}

// Relies on the numeric order of the phases. Before preflight and from approach on, all three
// kinds of point are removed; up to cruise both speed-limit points are placed; the final branch is
// the descent alone, where the climb point goes and the ILS deceleration point is updated.
void CPerformanceManager::UpdatePseudoWaypoints()
{
    if (!routeManager->RouteUpdateDone())
        return;
    const int phase = routePage->fmsInputs.phaseOfFlight;
    if (phase <= UNDETERMINED || phase >= APPROACH) {
        routeManager->DeleteClimbAccelWayPoint();
        routeManager->DeleteDescentDecelWayPoint();
        routeManager->DeleteIlsDecelWayPoint();
    } else if (phase <= CRUISE) {
        PlaceClimbSpeedLimit();
        if (descentSpeedLimitPoint)
            PlaceDescentSpeedLimit();
    } else {
        routeManager->DeleteClimbAccelWayPoint();
        if (descentSpeedLimitPoint)
            PlaceDescentSpeedLimit();
        routeManager->UpdateIlsDecel();
    }
}

// Builds a sum of bits, one for each thing still missing: with only the cost index and the zero
// fuel weight absent the result is 4 + 32 = 36. Without links the result is 0, the same as when
// nothing is missing.
void CPerformanceManager::GetMissingDataBits(int* bits) const
{
    if (bits == nullptr)
        return;
    *bits = 0;
    if (routePage == nullptr || routeManager == nullptr)
        return;
    if (!routePage->fromToEntry.valid)
        *bits |= 1;
    if (!routePage->cruiseAltitudeEntered)
        *bits |= 2;
    if (!routePage->costIndexEntered)
        *bits |= 4;
    // Two or fewer standard waypoints are not taken as a route.
    if (routeManager->CountStandardWayPoints() <= 2)
        *bits |= 8;
    // An unfinished route pass counts as missing data only until the data has been complete once;
    // later passes are routine.
    if (!routeManager->RouteUpdateDone() && !dataCompleteLatch)
        *bits |= 16;
    if (!routePage->zfwEntry.valid)
        *bits |= 32;
}

const char* CPerformanceManager::GetPofName(int phase)
{
    // Indexed directly by phase, so the texts must stay in the order of the phase values, from
    // UNDETERMINED at 0 to DONE.
    static const char* const kNames[] = {
        " POF ==> UNDETERMINED ", " POF ==> PREFLIGHT    ", " POF ==> TAKEOFF      ",
        " POF ==> CLIMB        ", " POF ==> CRUISE       ", " POF ==> DESCENT      ",
        " POF ==> APPROACH     ", " POF ==> GO_ARROUND   ", " POF ==> DONE         ",
    };
    const char* text = (phase >= 0 && phase <= DONE) ? kNames[phase] : " POF ==> Default      ";
    // The text goes into a member buffer, so the returned pointer is good only until the next
    // call, which overwrites it.
    std::snprintf(pofName_, sizeof pofName_, "--%s", text);
    return pofName_;
}

bool CPerformanceManager::GetTopOfClimbSymbol(TopSymbolRecord& record) const
{
    if (routePage == nullptr)
        return false;
    const double fcu = routePage->fmsInputs.fcuAltitude * 100.0 * kMetresPerFoot;
    // No symbol is given when the selected altitude is within 152.4 m, or 500 ft, of the cruise
    // altitude. The record is left unfilled in that case.
    if (std::fabs(fcu - cruiseAltitudeCopy) < 152.4)
        return false;
    record.latitude = static_cast<float>(levelOffLatitude);
    record.longitude = static_cast<float>(levelOffLongitude);
    record.kind = 0;
    // The record has been filled even if the point is not valid, so callers must go by the return
    // value and not by the coordinates.
    return levelOffValid != 0;
}

// Kind 1 tells this symbol from the climb one, which has kind 0. There is no comparison with the
// cruise altitude here.
bool CPerformanceManager::GetTopOfDescentSymbol(TopSymbolRecord& record) const
{
    record.latitude = static_cast<float>(descentLevelOffLatitude);
    record.longitude = static_cast<float>(descentLevelOffLongitude);
    record.kind = 1;
    return descentLevelOffValid != 0;
}

void CPerformanceManager::SetPerfMessage(const char* text)
{
    SetPerfMessage(text, 0);
}

// There is room for one message only, so a new one replaces a message that has not been read yet.
// A null text is stored as an empty message and is still marked as pending.
void CPerformanceManager::SetPerfMessage(const char* text, int value)
{
    if (text == nullptr)
        text = "";
    std::strncpy(perfMessageText, text, sizeof perfMessageText - 1);
    // strncpy adds no terminator when the text fills the space, so the last byte is set by hand.
    perfMessageText[sizeof perfMessageText - 1] = '\0';
    perfMessageValue = value;
    perfMessagePending = 1;
}

// Hands a message out once: reading clears the pending mark, and the next call returns false. The
// value is written even when no message is pending, so it means something only together with a
// true result.
bool CPerformanceManager::GetPerfMessage(char* destination, int length, int* value)
{
    if (destination == nullptr || length < 1)
        return false;
    bool copied = false;
    if (perfMessagePending) {
        std::strncpy(destination, perfMessageText, static_cast<std::size_t>(length - 1));
        destination[length - 1] = '\0';
        perfMessagePending = 0;
        copied = true;
    }
    if (value != nullptr)
        *value = perfMessageValue;
    return copied;
}

void CPerformanceManager::PostDebugText(const char* text)
{
    if (routePage == nullptr || routePage->debugTextBuffer == nullptr || text == nullptr)
        return;
    char* buffer = routePage->debugTextBuffer;
    // The buffer must hold at least 501 bytes. Up to 499 characters are copied, byte 499 ends the
    // text and byte 500 is set to 1 to mark that a text has been posted. A text still in the
    // buffer is overwritten.
    std::strncpy(buffer, text, 499);
    buffer[499] = '\0';
    buffer[500] = 1;
}

// Goes to the page's debug file, if there is one, and leaves the buffer used by PostDebugText
// alone.
void CPerformanceManager::WriteDebugText(const char* text)
{
    if (routePage == nullptr || routePage->debugFile == nullptr || text == nullptr)
        return;
    routePage->debugFile->WriteLine(text);
}
