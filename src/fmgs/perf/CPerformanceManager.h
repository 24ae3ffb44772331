// Vertical and fuel predictions of one flight plan: the per-frame cycle that
// spreads the work over nine rotation steps, decides when a full recompute is
// due and runs it by phase of flight, and the aircraft weights. The top object
// owns one per plan (active and secondary).
#pragma once

#include "fcc/CElacSec.h"
#include "fcc/FlightControlComputer.h"
#include "fmgs/perf/CA320PerformanceTables.h"
#include "fmgs/perf/CA330PerformanceTables.h"
#include "fmgs/perf/CDescentProfile.h"
#include "fmgs/perf/GreenDot.h"
#include "fmgs/base/RoutePageInterface.h"
#include "fmgs/base/RoutePerfInterface.h"
#include "foundation/CAtmosphere.h"
#include "foundation/EngineeringFilter.h"
#include "foundation/GeoFunctions.h"
#include "foundation/LogFileClass.h"
#include "foundation/QN_ErrorReport.h"
#include "foundation/QN_Remember.h"

#include <cstdint>
#include <memory>

class CRouteManager;
class CWayPoint;

// The three plans' objects a manager is bound to.
struct PerformanceLinks {
    // Plain pointers that must stay valid for as long as the manager uses them. The struct frees
    // nothing, so whoever builds it keeps control of the three objects.
    CRouteManager* routeManager;
    RoutePerfInterface* routePerf;
    RoutePageInterface* routePage;
};

// What the top object hands to Update every cycle.
struct PerfUpdateInput {
    // Fixed at 32 bits because the record's size is checked below. The range 0..8 matches the nine
    // values of CPerformanceManager::Phase, UNDETERMINED to DONE.
    std::int32_t hostPhase;  // 0..8
    double unusedValue;
    double altitude;          // m
    double guidanceAltitude;  // m
};
// The layout is 4 bytes of hostPhase, 4 bytes of padding that align the first double to 8, then
// three doubles: 4 + 4 + 24 = 32. Adding, removing or resizing a field normally stops the build
// here, but swapping two doubles does not, so their order has to be checked by hand.
static_assert(sizeof(PerfUpdateInput) == 32);

// What a fuel-burn rate is asked for.
struct BurnRateRecord {
    int phase;            // waypoint phase 0..8
    double weight;        // kg
    double speed;         // m/s
    double altitude;      // m
    // The size of the number tells its kind: 0.78 is a Mach number, while 130 is a speed. A caller
    // must not pass a Mach of 1 or more, since it would be read as a speed.
    double target;        // target speed, Mach below 1
};

// A T/C or T/D symbol for the navigation displays.
struct TopSymbolRecord {
    // Single precision keeps about seven significant digits, which suits a drawn symbol. The
    // level-off points held by the manager are doubles, so a position read back from this record
    // is coarser than those.
    float latitude;
    float longitude;
    std::int32_t kind;  // 0 T/C, 1 T/D
};

// One object holds all the state of a plan's predictions, and many methods return nothing and
// leave their result in the fields. The order of calls therefore matters: a method that reads a
// field sees whatever the last writer left there, possibly from an earlier cycle.
class CPerformanceManager : public QN_ErrorReport {
public:
    // The values run implicitly from 0 (UNDETERMINED) to 8 (DONE), and phases are passed around as
    // plain int. A new value in the middle would renumber the later ones without any compile
    // error, so the order must stay as it is.
    enum Phase { UNDETERMINED, PREFLIGHT, TAKEOFF, CLIMB, CRUISE, DESCENT, APPROACH, GO_ARROUND, DONE };

    // Reason codes of a full recompute, highest priority first.
    enum RecalcReason {
        // Each reason is a separate power of two, so several fit in one int and the larger number
        // has the higher priority. For example wind and weight together give 16 + 8 = 24, and the
        // highest bit set, 16, names wind as the reason that counts.
        kReasonSequenced = 256,
        kReasonHoldCircuit = 128,
        kReasonStep = 64,
        kReasonSpeedLimit = 32,
        kReasonWind = 16,
        kReasonWeight = 8,
        kReasonCostIndex = 4,
        kReasonCruiseAltitude = 2,
        kReasonRoute = 1,
    };

    // Also sets the length of stepDisabled, so valid step numbers are 0 to 8. Changing it changes
    // both the cycle length and that array.
    static constexpr int kRotationSteps = 9;
    // In kilograms, 128.95 t. It is the starting value of zfwKg, so a manager has a plausible
    // weight before any entry is made.
    static constexpr double kDefaultZfw = 128950.0;
    // In m/s, obtained as 250 / 1.94384. The exact knot (1852/3600 m/s) would give 128.6111
    // instead of 128.6114, so a test for equality against a speed converted that way fails;
    // compare with a tolerance.
    static constexpr double kDefaultSpeedLimit = 128.61140834636595;  // 250 kt
    // In metres: 10,000 x 0.3048 = 3048 exactly.
    static constexpr double kDefaultSpeedLimitAltitude = 3048.0;     // 10,000 ft

    CPerformanceManager();
    ~CPerformanceManager();
    // Copying is ruled out because the deviation filters have a single owner, and because the
    // static fuel hooks reach their object through a raw owner pointer, which a copy would not
    // update.
    CPerformanceManager(const CPerformanceManager&) = delete;
    CPerformanceManager& operator=(const CPerformanceManager&) = delete;

    // Static, so it needs no manager and cannot touch the state of any one plan.
    static void RegisterRevisions();

    // ---- set-up and cycle ----
    bool Initialise(const PerformanceLinks* links);
    void SetA330Performance();
    void SetA320Performance();
    void Update(const PerfUpdateInput& input);
    // Kilograms, while the fuel entry methods take tonnes: an entry of 111 t equals this limit, so
    // convert before comparing.
    static constexpr double kTankFuel = 111000.0;  // kg, the tanks' limit for every fuel figure
    bool DoPerformanceCalculations(int step);
    void ResetPredictions();
    // Only raises a flag and calculates nothing itself. Several requests made before the flag is
    // handled merge into one.
    void RequestRecalc() { recalcRequested = 1; }
    void EnableSequencingRecalc() { sequencingRecalcArmed = 1; }
    // The stored byte is the inverse of the argument: true stores 0 and false stores 1. The field
    // starts at 1, which equals a call with false, so code reading descentSpeedLimitPoint directly
    // must allow for the inversion.
    void SetSpeedLimitPointFlag(bool flag) { descentSpeedLimitPoint = flag ? 0 : 1; }
    void GetMissingDataBits(int* bits) const;
    const char* GetPofName(int phase);
    // The answer comes back through the record, so check the returned bool before using its
    // contents.
    bool GetTopOfClimbSymbol(TopSymbolRecord& record) const;
    bool GetTopOfDescentSymbol(TopSymbolRecord& record) const;
    void SetPerfMessage(const char* text);
    void SetPerfMessage(const char* text, int value);
    bool GetPerfMessage(char* destination, int length, int* value);
    void PostDebugText(const char* text);
    void WriteDebugText(const char* text);

    // The state the pages and the top object read.
    int GetAircraftType() const { return aircraftType; }
    // Reads recalcPending, a different field from the recalcRequested that RequestRecalc sets. A
    // request alone therefore does not make this return true.
    bool IsRecalcPending() const { return recalcPending != 0; }
    // Returns -1 by default. That is no reason code but has all bits set, so a mask test such as
    // reason & kReasonWind would succeed on it; rule out -1 first.
    int GetLastRecalcReason() const { return lastRecalcReason; }
    int GetRotationStep() const { return rotationStep; }
    int GetFrameCounter() const { return frameCounter; }
    int GetLastPhase() const { return lastPhase; }
    bool IsPseudoArmed() const { return pseudoArmed != 0; }
    bool IsDataCompleteLatched() const { return dataCompleteLatch != 0; }
    // The step must lie in 0 to 8, the bounds of stepDisabled.
    void SetStepDisabled(int step, bool disabled);
    double GetMmo() const { return mmo; }
    double GetVmo() const { return vmo; }
    double GetMaxManagedCas() const { return maxManagedCas; }
    double GetMaxManagedMach() const { return maxManagedMach; }

    // ---- flight phases ----
    void PerformPreFlightPhase(int previous);
    void PerformTakeoffPhase(int previous);
    void PerformClimbPhase(int previous);
    void PerformCruisePhase(int previous);
    void PerformDescentPhase(int previous);
    void PerformApproachPhase(int previous);
    void PerformGoArroundPhase(int previous);
    void PerformDonePhase(int previous);
    bool IsBeforeCruise() const;
    void ComputeRecMaxAndOpt();

    // ---- weights and centre of gravity ----
    void SetZfw(double tonnes);
    void SetZfwCg(double value);
    void SetGrossWeight(double tonnes);
    void SetGrossWeightCg(double value);
    void ApplyGrossWeightCg();
    // Leaves the weights as they are and only raises the flag that AreWeightsChanged reports.
    void MarkWeightsChanged() { weightsChanged = 1; }
    double GetTakeOffWeight() const;
    double GetLandingWeight() const;
    double GetGrossWeight() const;
    double GetGrossWeightCg() const;
    double GetZfw() const { return zfwKg; }
    double GetBlockFuel() const { return blockKg; }
    // Reads currentWeight, which is stored apart from grossWeightKg. The two agree only if the
    // code that updates one also updates the other.
    double GetCurrentWeight() const { return currentWeight; }
    double GetFuelOnBoardKg() const { return fobKg; }
    bool AreWeightsChanged() const { return weightsChanged != 0; }
    void UpdateGrossWeight();
    void UpdateGrossWeightFromFuel(double dt, double factor);
    void RefreshWeights();
    void RefreshWeightsFromFob();
    void ResetWeights();
    double EstimateFuelFromDistance();
    void UpdateWeightSpeeds();

    // ---- wind predictions ----
    void CalculateWindValues(CWayPoint* waypoint);
    void UpdateAllWinds();
    void RecalculateWaypointWind(CWayPoint* waypoint);

    // ---- fuel ----
    // Entries in tonnes, results in kg; times in HHMM.
    void SetBlockFuel(double tonnes);
    void SetFuelOnBoard(double tonnes);
    void SetTaxiFuel(double tonnes);
    // The flag decides the meaning of the number: 5 with asPercent true is five percent, with
    // false it is an amount of fuel in tonnes. A wrong flag still compiles and gives a very
    // different reserve.
    void SetRouteReserve(double value, bool asPercent);
    void RefreshRouteReserve();
    bool SetAlternateFuel(double tonnes);
    void ClearAlternateFuel();
    // With asTime true the value is HHMM, not minutes: one and a half hours is 130, not 90. With
    // false it is tonnes.
    void SetFinalFuel(double value, bool asTime);
    void ComputeAlternateFuel(double distance);
    double GetFuelOnBoard() const;
    void ResetFuelData();
    bool BurnFuel(double dt, double factor);
    void PlanFuel();
    bool ComputeLegFuel(int slot, bool quiet);
    void ComputeAllLegFuel(bool quiet);
    void ComputeTripFuel();
    double TripFuelSum() const;  // kg, the leg fuel of the predicted waypoints
    void CheckPredictionsComplete();
    void ComputeRequiredFuel();
    void ComputeExtraFuel();
    void ComputeWaypointEfob();
    void UpdateEfobIfValid();
    void RefreshTripAndReserve();
    // The result is HHMM packed in an int, so plain arithmetic on it is wrong: 200 - 130 gives 70,
    // though the two times are 30 minutes apart. Convert to minutes before adding or subtracting.
    int FuelToTime(double fuel, bool isShort) const;
    double GetBurnRate(const BurnRateRecord& record);
    // Weight comes before altitude here, while GetClimbRateAt, GetClimbAngle and GetLegEndAltitude
    // take altitude first. All these values are doubles, so a swapped pair compiles silently.
    double GetFuelFlow(double weight, double altitude, double speed, double target);
    void ComputeHoldExitTime();

    // ---- required time of arrival ----
    void SetRta(const fmgs::RtaRecord& record);
    void ClearRta();
    void ResetRtaSpeeds();
    void CheckRta();
    void CorrectRtaSpeeds(CWayPoint* waypoint);
    // Returns a reference to the member, not a snapshot. A later change to the stored record shows
    // through it, so copy the record if the old values are still needed.
    const fmgs::RtaRecord& GetRtaRequest() const { return rtaRequest; }

    // ---- speeds, speed limits and approach speeds ----
    bool CheckSpdLimits();
    void PlaceClimbSpeedLimit();
    void PlaceDescentSpeedLimit();
    void SetTargetSpeed(double speed);
    void ComputeGreenDot();
    void PublishSpeeds();
    void PlaceGreenDotOnPlan();
    double GetWeightSpeed(double weight, bool flag);
    double GetWeightSpeed2(double weight);
    void SetVapp(double speed);
    void ClearVapp();
    void ApproachSpeedsUpdate();
    void ComputeApproachSpeeds();

    // ---- step and target altitudes ----
    // One slot of the climb walk of ComputeTargetAltitude.
    struct TargetAltitudeResult {
        CWayPoint* waypoint;
        int slot;
        double cumDistance;     // m
        double altitude;        // m
        double targetAltitude;  // m
    };
    // Start of a climb-table integration for GetAltitudeAfter.
    struct AltitudeAfterQuery {
        double startAltitude;  // m
        double distance;       // m
        double tas;            // m/s
        // Held by value, so the query carries its own table request and changing it does not
        // affect any other query.
        PerfDataRecord query;
    };
    int GetNumberOfPredictedWaypoints() const;
    void EnterStep(int line);
    bool EnterGeographicStep(int line);
    void ApplyStepToFollowing(int slot, int line);
    void ReapplyStep(int line);
    void MoveStep(int line);
    void CancelStep(int line, CWayPoint* waypoint);
    void ClearStepToCruise(int line);
    void ClearStep(int line, double altitude, bool failed);
    void CopyStepAltitude(int from, int to);
    void UpdateSteps();
    // This and the constraint tests below are static: they judge the waypoint they are given and
    // use no state of a particular manager.
    static bool HasAltitudeConstraint(const CWayPoint* waypoint);
    static bool HasSpeedConstraint(const CWayPoint* waypoint);
    static bool IsAtOrAboveConstraint(const CWayPoint* waypoint);
    static bool IsAtOrBelowConstraint(const CWayPoint* waypoint);
    static bool IsAtConstraint(const CWayPoint* waypoint);
    static bool IsAboveConstraint(const CWayPoint* waypoint);
    static bool IsAtOrAboveConstraintOrUnable(const CWayPoint* waypoint);
    double GetNextConstraintAltitude(int slot, int end);
    void SetWaypointPrediction(CWayPoint* waypoint, double altitude);
    void CheckConstraintReached(int slot);
    // The result is passed by non-const reference and is the only way the answer comes back, so
    // the caller must supply the record and keep it alive.
    void ComputeTargetAltitude(TargetAltitudeResult& result, int slot, int end);
    double GetClimbAngle(double altitude, double weight, double tas);
    double GetClimbDistance(double fromAltitude, double toAltitude, double weight, double tas);
    double GetAltitudeAfter(const AltitudeAfterQuery& query);
    double GetLegEndAltitude(double altitude, CWayPoint* waypoint, double weight);
    void ResetThrustAltitudes();
    void SetThrustReductionAltitude();
    void SetAccelerationAltitude();
    bool IsAboveThrustReduction(double altitude) const;
    bool IsAboveAcceleration(double altitude) const;

    // ---- climb and cruise predictions ----
    void DoClimbPredictions();
    void PredictClimb(bool apply);
    void ComputeClimbSpeeds();
    bool CopyClimbSpeedsToPage();
    double GetClimbScheduleSpeed(double altitude);
    bool AdjustClimbSpeed(double direction, double step);
    // Takes a flight level, unlike its descent counterpart, which takes metres. FL350 is 350 here
    // but 35,000 ft = 10668 there.
    void ComputeLevelOffPoint(double flightLevel);
    // The speed is in knots, unlike the m/s used by most records of this class: pass 250, not
    // 128.6. Distance and time come back through the pointers, so look at the returned bool before
    // using them.
    bool PredictToAltitude(double altitude, double casKnots, double* distance, int* seconds);
    void CheckClimbConstraint(int slot);
    void MarkClimbConstraintMissed(double altitude, CWayPoint* waypoint);
    // The argument order is altitude, weight, speed. GetClimbRate, used by the debug pages, takes
    // weight before altitude, so the two calls cannot be exchanged by changing the name alone.
    double GetClimbRateAt(double altitude, double weight, double tas);
    double ClimbDistanceAtGradient(double base, double altitude) const;
    bool IsBeyondClimbGradient(double distance, double altitude) const;
    void PlaceTopOfClimbAtAltitude(int n);
    void DoCruisePredictions();
    void ComputeCruiseSpeeds();
    bool CopyCruiseSpeedsToPage();
    bool AdjustCruiseSpeed(double direction, double step);
    void ApplyConstantMachSegment();
    void SetConstantMachSegment(double mach, const char* fromIdent, const char* toIdent);
    void RefreshConstantMachSegment();
    void SetLastCruiseAltitude();
    void CheckCruiseConstraint(int slot);
    // ---- descent ----
    void DoDescentPredictions2();
    void DoDescentPerformance();
    void ComputeDescentSpeeds();
    void CopyDescentSpeedsToPage();
    void SetDescentSpeed(double mach);
    // Clears the flag and leaves selectedDescentMach at its last value. Code must therefore test
    // the flag before it uses the Mach number.
    void ClearDescentSpeed() { descentSpeedSelected = 0; }
    bool IsDescentSpeedSelected() const { return descentSpeedSelected != 0; }
    bool AdjustDescentSpeed(double direction, double step);
    bool CheckTopOfDescent(const GeoPosition& position, int todSlot, double speed);
    // Altitude in metres (the cycle converts the FCU flight level).
    void ComputeDescentLevelOffPoint(double altitude);
    void CheckDescentConstraint(int slot);
    double GetDescentSpeedAt(double altitude, CWayPoint* waypoint) const;
    double GetDescentScheduleSpeed(double altitude) const;
    double DescentEfob(const CWayPoint& waypoint) const;
    double IntegrateDescentLeg(int fromSlot, int toSlot, double startAltitude, double cruiseAltitude);
    double GetNdPointAFirst() const { return ndPointA[0]; }
    double GetNdPointASecond() const { return ndPointA[1]; }
    double GetNdPointBFirst() const { return ndPointB[0]; }
    double GetNdPointBSecond() const { return ndPointB[1]; }
    void SetTodDistanceFromEnd(int slot, double distance);
    void InsertTopOfDescentAt(int slot);
    // Vertical deviation, descent intercept and the descent profile.
    void UpdateVerticalDeviation();
    void SetVerticalDeviationValid(bool valid);
    void FilterVerticalDeviation();
    void ResetVerticalDeviation();
    void DescentMonitor(double profileAltitude);
    void PlaceDescentIntercept();
    void PlaceInterceptAtTo();
    double GetTimeToIntercept(bool below) const;
    void ComputeDescentProfile();
    double GetDescentPathAngle(double weight, double second);
    double ComputeDescentGeometry(double lowerAltitude, double upperAltitude, double weight, double second);
    double GetGeometricAltitude(double distance) const;
    double GetAltitudeAlongPath(double altitude, double distance) const;
    void ApplyGeometricAltitude(double altitude, int slot, int lastSlot);
    bool IsDescentConstrained(int slot);
    void SetGeometricWaypointSpeed(CWayPoint* waypoint);
    double GetDescentLegAltitude(int slot, double speed, double weight, double startAltitude);

private:
    void LogRecalcReason(int code);
    void CopyPredictionsToPage();
    void UpdateThrustFlags();
    // The six change flags are references to the caller's variables, not fields of this class, so
    // the caller has to act on them or keep them. They all have the same type, so two arguments in
    // the wrong order compile without a warning.
    bool RunRotationStep(int step, bool dataComplete, bool& speedLimitChanged, bool& costIndexChanged,
                         bool& weightChanged, bool& cruiseAltitudeChanged, bool& holdChanged, bool& windChanged);
    void PredictNextWaypoint();
    void UpdatePseudoWaypoints();
    void PreFlightSetUp();
    void ResetSpeedLimits();
    bool DestinationEfob(double* efob) const;

    // Fuel predictions.
    enum class LegFuel { kMissing, kSkipped, kComputed, kOverLimit };
    // Tells four outcomes apart, where the public ComputeLegFuel can only return true or false.
    // Use this one where a skipped leg must be treated differently from a missing one.
    LegFuel ComputeLegFuelOf(int slot, bool quiet);
    void PlanFuelWalk();
    void LoadFuelFactors();
    void BindFuelHooks();
    // A static function has no object of its own, so the manager must come in through owner. The
    // pointer must have been made from a CPerformanceManager*, and the manager must live as long
    // as the hook can be called.
    static void AlternateFuelHook(void* owner, double distance);
    static void HoldExitTimeHook(void* owner);

    // Required time of arrival.

    // Speeds, speed limits and approach speeds.
    void SetDestinationSpeeds();

    // Step and target altitudes.
    void ResetStepTo(CWayPoint* waypoint, double altitude);
    double GetAltitudeAfterDistance(double altitude, CWayPoint* waypoint, double distance, double weight);

    // Climb and cruise predictions.
    struct ClimbLegQuery {
        int n;
        int slot;
        double speed;     // m/s TAS
        double weight;    // kg
        double altitude;  // m, start of the leg
        CWayPoint* waypoint;
    };
    void ResetClimbState();
    double AircraftAltitude() const;
    double EstimateClimbDistance();
    double FindClimbAltitudeCap(int slot, int n);
    double ComputeClimbLegAltitude(const ClimbLegQuery& query);
    void SetClimbWaypointSpeed(int slot, double altitude);
    static void SetClimbPhase(CWayPoint* waypoint);
    void ApplyClimbPredictions(int n, int tocSlot, CWayPoint* previous, double tocDistance);
    void SetCruiseSegmentSpeeds(int first, int last);

    // Descent predictions, descent profile and vertical deviation.
    void DoDescentPredictions();
    double ComputeDescentWaypoint(int slot, double altitude, double initialAltitude, double cruiseAltitude);
    void SetDescentWaypointSpeed(int slot, double altitude);
    int FindLevelConstraintBefore(int slot) const;
    void SetDescentPhase(CWayPoint* waypoint, bool level);
    void LogDescentIntercept(double deviation, double rate, CWayPoint* from, double endAltitude, CWayPoint* to,
                             double aircraftAltitude, bool below, double distance, double crossTime, double time);
    void CreateDeviationFilters();
    void DeleteDeviationFilters();

    // The size in the parameter is not enforced, since an array argument is passed as a pointer.
    // The caller must provide room for three doubles, as weightSpeedKnots does.
    bool LookupWeightSpeeds(double weight, double knots[3]);
    bool LookupOptimumLevel(double weight, double costIndexTenths, double* level);

public:
    // The fields from here on are public, so outside code can write them directly. Such a write
    // has no side effects: changing zfwKg this way does not raise weightsChanged or refresh a
    // weight derived from it.
    double targetSpeed = 0.0;
    // This and the two pointers below start null and do not free their targets. They must be bound
    // before any method follows them.
    CRouteManager* routeManager = nullptr;
    RoutePerfInterface* routePerf = nullptr;
    RoutePageInterface* routePage = nullptr;
    // The flags are bytes rather than bool. The accessors compare them with 0, so any non-zero
    // value counts as set.
    std::uint8_t recalcRequested = 0;
    std::uint8_t aircraftType = 0;
    double mmo = 0.0;
    double vmo = 0.0;
    // The limit speed and altitude are initialised to 0, not to kDefaultSpeedLimit and
    // kDefaultSpeedLimitAltitude. The defaults have to be assigned before the limit means
    // anything.
    double limitSpeed = 0.0;
    double limitAltitude = 0.0;
    double maxManagedCas = 0.0;
    double maxManagedMach = 0.0;
    // All zero at the start, so no step is disabled unless SetStepDisabled says so.
    std::uint8_t stepDisabled[kRotationSteps] = {};
    CAtmosphere atmosphere;
    QN_Remember windChange;
    QN_Remember rtaSettingChange;
    // The tables of both aircraft are held by value in every manager, whatever aircraftType says,
    // so code must choose the right set itself.
    CA330PerformanceTables a330Tables;
    CA320PerformanceTables a320Tables;
    GreenDot greenDot;
    QNP0001_02_FlightControlComputer fcc;
    CElacSec elacSec;
    int rotationStep = 0;
    std::uint8_t sequencingRecalcArmed = 0;
    double levelOffLatitude = 0.0;
    double levelOffLongitude = 0.0;
    // The coordinates start at 0, 0, which is also a real position, so only this flag can tell
    // whether the point exists. The descent level-off point below works the same way.
    std::uint8_t levelOffValid = 0;
    double descentLevelOffLatitude = 0.0;
    double descentLevelOffLongitude = 0.0;
    std::uint8_t descentLevelOffValid = 0;
    std::uint8_t topOfClimbValid = 0;
    std::uint8_t topOfDescentValid = 0;
    std::uint8_t climbPredicted = 0;  // this recompute's climb has decided on its T/C
    // The last recompute could not place its T/C or T/D, or its trip is beyond
    // the tanks: no prediction of it is shown.
    std::uint8_t predictionsIncomplete = 0;
    double cruiseAltitudeCopy = 0.0;
    double lastCruiseAltitude = 0.0;
    std::uint8_t dataCompleteLatch = 0;
    PerfUpdateInput inputRecord{};
    std::uint8_t weightsChanged = 0;
    std::uint8_t stepChanged = 0;
    // -1 stands for no slot, because 0 is a usable array index. Test for it before indexing with
    // this value.
    int stepSlot = -1;
    int stepCounter = 0;
    std::uint8_t recalcPending = 0;
    // Starts at DONE (8), not UNDETERMINED (0), so the first comparison with any other phase shows
    // a change.
    int lastPhase = DONE;
    int pseudoFrameCount = 0;
    std::uint8_t pseudoDue = 0;
    std::uint8_t pseudoArmed = 0;
    int holdCircuitCopy = 0;
    int frameCounter = 0;
    std::uint8_t descentSpeedLimitPoint = 1;
    int costIndexCopy = 0;
    std::uint8_t lastEdgeByte = 0;
    int predictedWaypoint = 0;
    // Weights.
    double zfwKg = kDefaultZfw;
    double fobKg = 0.0;
    double currentWeight = 0.0;
    double landingWeightKg = 0.0;
    double blockKg = 0.0;
    double grossWeightKg = 0.0;
    double previousWeight = 0.0;
    double cgCorrection = 0.0;
    double weightSpeedKnots[3] = {};
    int weightSpeedCounter = 0;
    double fuelFactors[10] = {};
    double runningTargetAltitude = 0.0;
    QN_Remember rtaChange;
    LogFileClass log;
    int perfMessageValue = 0;
    // Room for 22 characters and the terminating zero; longer text has to be cut before it is
    // stored.
    char perfMessageText[23] = {};
    std::uint8_t perfMessagePending = 0;
    double descentFilterValues[4] = {};
    double spareValues[3] = {};
    int spareChange = 0;
    double fromSpeedStored = 0.0;
    // Fuel and required-time-of-arrival data.
    // A copy of the RTA page's record while an RTA is set.
    fmgs::RtaRecord rtaRequest{};
    // Climb and cruise data.
    struct ClimbTableEntry {
        double altitude;     // m, -1 unset
        double altitudeCap;  // m, -1 unset
    };
    static constexpr double kDefaultClimbDistance = 150000.0;
    // The empty initialiser fills the table with 0, which is a valid altitude and not the -1 that
    // marks an unset entry. Entries must be set to -1 before a walk relies on that mark.
    ClimbTableEntry climbTable[fmgs::kPlanSlots] = {};
    double climbDistanceEstimate = kDefaultClimbDistance;
    double climbLegEndAltitude = 0.0;
    std::uint8_t speedLimitPenaltyApplied = 0;
    double takeoffAltitude = 0.0;
    double econClimbCas = 0.0;
    double climbSpeedOffset = 0.0;
    double climbCas = 0.0;
    double climbTas = 0.0;
    double climbMach = 0.0;
    double econClimbTas = 0.0;
    double climbBaseAltitude = 0.0;
    double gradientBaseAltitude = 0.0;
    double econCruiseMach = 0.0;
    double cruiseMachOffset = 0.0;
    double cruiseMach = 0.0;
    double cruiseTas = 0.0;
    double cruiseCas = 0.0;
    double econCruiseTas = 0.0;
    // Descent data.
    struct DescentTableEntry {
        // Room for ten characters and the terminating zero.
        char name[11];
        double altitude;     // m, -1 unset
        double altitudeCap;  // m, -1 unset
        // Each entry records its plan slot, which a climb entry does not, so a reader need not
        // assume that the position in the table equals the slot.
        int slot;
        std::uint8_t level;
    };
    // As with climbTable, the initial contents are 0 and not the unset mark -1. Slot 0 in a fresh
    // entry is likewise no proof that it refers to the first waypoint.
    DescentTableEntry descentTable[fmgs::kPlanSlots] = {};
    int descentEndSlot = 0;
    int descentStartSlot = 0;
    std::uint8_t descentWalkActive = 0;
    double todDistanceBack = 0.0;
    double todLegDistance = 0.0;
    double todDistanceForward = 0.0;
    double lastDescentRate = 0.0;
    // Guards against taking the speed-limit drop twice in one walk. It has to be cleared before
    // the next backward walk, or that walk would leave the drop out.
    std::uint8_t descentLimitDropApplied = 0;  // once per backward walk
    double tableDescentMach = 0.0;
    double econDescentMach = 0.0;
    double descentMachOffset = 0.0;
    double cabinRateMachIncrement = 0.0;
    double descentMach = 0.0;
    double descentTas = 0.0;
    double descentCas = 0.0;
    double econDescentTas = 0.0;
    // Meaningful only while descentSpeedSelected is non-zero, since ClearDescentSpeed does not
    // erase it.
    double selectedDescentMach = 0.0;
    std::uint8_t descentSpeedSelected = 0;
    double ndPointA[2] = {};
    double ndPointB[2] = {};
    double pathStartDistance = 0.0;
    double todDistanceBackFromPrevious = 0.0;
    double pathAngleAbove = 0.0;
    double pathAngleBelow = 0.0;
    double upperPathLength = 0.0;
    double lastLegDescentRate = 0.0;
    // Vertical deviation and descent profile.
    std::unique_ptr<EngineeringFilter> deviationFilter;
    // Both filters start null and must be created before a deviation is passed through them. The
    // unique pointers free them with the manager, so no other code may delete them.
    std::unique_ptr<EngineeringFilter> deviationRateFilter;
    double rawVerticalDeviation = 0.0;
    double lastFilteredDeviation = 0.0;
    double lastDeviationTime = 0.0;
    int descentMonitorCount = 0;
    CDescentProfile descentProfile;

    // ---- rates for the debug pages of the top object (PerformanceManagerDebug.cpp) ----
    // Vertical speeds (m/s) of the A320 tables, whatever the aircraft type.
    double GetClimbRate(double weight, double altitude, double speed);
    // Takes weight before altitude, like GetClimbRate. Because it uses the A320 tables for any
    // type, its result must not be fed into an A330 prediction.
    double GetDescentRate(double weight, double altitude, double speed);

private:
    char pofName_[100] = {};
    int lastRecalcReason = -1;
};
