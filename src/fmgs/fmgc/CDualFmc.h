// The flight-management top object: the FMGC pair behind the two MCDUs,
// built once over the GenericSim block and advanced once a frame.
#pragma once

#include "arinc/ArincBus.h"
#include "fmgs/mcdu/base/CMessages.h"
#include "fmgs/base/RoutePageInterface.h"
#include "fmgs/base/RoutePerfInterface.h"
#include "fmgs/fmgc/CMcduManagement.h"
#include "fmgs/perf/CPerformanceManager.h"
#include "fmgs/route/CRouteManager.h"
#include "fmgs/route/CWayPoint.h"
#include "foundation/CAtmosphere.h"
#include "foundation/LogFileClass.h"
#include "foundation/QN_ErrorReport.h"
#include "foundation/QN_Remember.h"
#include "foundation/SettingsFileClass.h"
#include "navdb/WayPointManager.h"
#include "shm/SharedBlocks.h"
#include "startup/InitMessage.h"

#include <cstdint>
#include <memory>

class CDualFmc : public QN_ErrorReport {
public:
    CDualFmc(GenericSimBlock* shm, int unused);
    ~CDualFmc();
    CDualFmc(const CDualFmc&) = delete;
    CDualFmc& operator=(const CDualFmc&) = delete;

    void Update(double dt);

    // ==== Top object (public) ====
    void ReInitialiseFmc();
    bool IsInitialised() const { return initialisedOk != 0; }
    // Host links kept in the active record; a reset keeps them.
    void SetPrintWindow(void* window);
    void SetDebugOutput(SettingsFileClass* file);
    void SetMessageBuffer(char* buffer);
    int GetMcdu1PageId() const;
    // Slot 0 of the active plan; 0 when the plan is empty.
    double GetFromLatitude();
    double GetFromLongitude();
    double GetFromCourse();
    int GetWayPointCount() const;
    // Copies the active plan's waypoint at the slot into the scratch waypoint;
    // the plan's own waypoint, null when the slot holds none.
    CWayPoint* CopyWayPoint(int slot);
    void RegisterRevisions();

    // ==== end top object (public) ====

    // ==== FMS inputs and transfers (public) ====

    // ==== end FMS inputs (public) ====

    // ==== Auto-thrust and autopilot (public) ====

    // ==== end auto-thrust and autopilot (public) ====

    // ==== ND outputs and lateral steering (public) ====

    // ==== end ND outputs and lateral steering (public) ====

    // ==== Save, restore and debug (public) ====
    // The state file's name: origin, destination, phase, TO waypoint and the
    // frame counter; every crew-entered part is reduced to A-Z, 0-9 and '_'.
    void MakeRestoreFileName(char* buffer, int size);
    // Both plans into an open file; false when a write failed.
    bool SaveFlightPlans(SettingsFileClass* file);
    // Resets the model and reloads both plans from the file the object names;
    // false, and nothing reset, when the file cannot be read or holds no plan.
    bool RestoreFlightPlans(SettingsFileClass* file);
    // The host phase's name; empty for a phase outside 0..8.
    void GetFlightPhaseName(char* buffer, int size);

    // A point of the vertical profile, for the engineering tools.
    struct ProfilePointData {
        double altitude;     // m
        double trueAirspeed; // m/s
        double course;       // deg
        double latitude;     // deg
        double longitude;    // deg
    };

    // Jumps: the active plan is sequenced until the waypoint before the
    // target is the FROM waypoint.
    bool JumpToToc();
    bool JumpToTod();
    bool JumpTo(const char* ident);

    void EnableDebugMode();
    void SetPhaseOfFlight(int phase);
    void SetPerfFreeze(std::uint8_t value);
    void SetUnknownProgramPin();

    bool IsAlignIrsAvailable();
    void GetMissingDataBits(int* bits);
    bool HasDiscontinuity();
    int GetTopOfClimbSlot();
    int GetTopOfDescentSlot();
    bool GetTopOfClimbData(ProfilePointData& out);
    bool GetTopOfDescentData(ProfilePointData& out);
    const char* GetTakeOffRunwayIdent();
    double GetTakeOffRunwayLength();
    const char* GetDestinationIdent();
    const char* GetDestinationName();
    bool GetDestinationPosition(GeoPosition& out);
    double GetRouteLength();
    double GetDistanceToDestination();
    bool IsEndRunwaySequenced();
    bool IsLocSequenced();
    bool IsInHold();
    bool IsHoldExitRequested();
    double GetBlockFuel();
    double GetZfw();
    double GetGrossWeight();
    double GetGrossWeightCg();
    double GetFuelOnBoard();
    double GetVapp();
    double GetAccelerationAltitude();
    double GetDestinationElevation();

    // The caller's waypoint becomes a copy of the plan's waypoint at the slot
    // when that is of the kinds named; otherwise nothing happens.
    void CopyMissedApproachWaypoint(int slot, CWayPoint* out);
    void CopyStarWaypoint(int slot, CWayPoint* out);
    void CopySidWaypoint(int slot, CWayPoint* out);

    // ==== end save, restore and debug (public) ====

private:
    // ==== Top object (private) ====
    static constexpr int kSides = 2;

    // Per side: the FMS power input and how long it has been on.
    struct McduPower {
        std::uint8_t on = 0;
        double onTime = 0.0; // s
    };

    std::uint8_t debugSteering = 0;
    RoutePageInterface fmcData{};    // active plan ("McduData" in the log)
    RoutePerfInterface routePerf{};  // active plan
    RoutePageInterface secFmcData{}; // secondary plan
    RoutePerfInterface secRoutePerf{};
    CWayPoint scratchWayPoint;
    double frameTime = 0.0; // s
    QN_Remember unpowered;
    const unsigned char* keyRecord[kSides] = {};
    McduPower mcduPower[kSides];
    std::uint8_t fitA320 = 0;
    std::uint8_t aboveFcuAltitude = 0;
    double vmoKt = 330.0;
    double vmoMs = 169.767059;
    double mmo = 0.86;
    std::int32_t lastFmsPhase = 0;
    std::int32_t subFrame = 0; // 0..5
    CMcduManagement mcdu[kSides];
    CRouteManager TheRoute;
    CPerformanceManager perfManager;
    CAtmosphere atmosphere;
    CRouteManager secRoute;
    CPerformanceManager secPerfManager;
    std::int32_t screenIndex = 0;
    std::uint8_t initialisedOk = 1;
    std::uint8_t phase8Latch = 0;
    std::uint8_t previousSupply = 0;
    std::uint8_t endOfFlightLatch = 0;
    GenericSimBlock* sharedMemory = nullptr;
    std::unique_ptr<QNP0001_02_ArincBus> arincBus;
    std::unique_ptr<QNP0001_02_InitMessage> initMessage;
    WayPointManager identLookup;
    std::int32_t frameCounter = 0;
    std::uint8_t tocDeletedLatch = 0;
    LogFileClass log;
    void* hostMessageBuffer = nullptr;
    QN_Remember clrDetector[kSides][2];
    CMessages messages[kSides];
    double powerOffTimer = 0.0; // s
    double pathGain = 1.0;
    double pathRate = 0.1;
    double pathLimit = 10.0;

    friend class DualFmcTest;
    // The test host's stand-in selects a fit the way the constructor does.
    friend class FmgcHarness;

    void SetScreenIndex(int index);
    void SelectAircraftFit(int fit);
    void InitialiseSecondaryPlan();
    // Takes the member's error text and marks the object not initialised.
    void NoteInitialiseFailure(QN_ErrorReport& member);
    void ReadDataBases(CRouteManager& route);
    void ClearScreenBlock();
    bool UpdateMcduPowerTime(int side, double dt);
    void UpdateScreenStates();
    void CheckFlightPhaseDone();
    void DoPoweredModel(double dt);
    void RunSubFrame(int slot);
    void SendPendingTexts();
    void DoUnPoweredModel();
    void CheckWaypointIndexes();
    void UpdatePerformanceManagers();
    void ResetFmgs();
    void ResetFlightPlans();
    void ResetFmcData();
    void ResetRoutePerfData();
    void ResetFmgsState();
    void SetClearFlags();
    void SetClearFlag(int side);
    void CheckDataBaseSwap();
    void DeleteAltCtlWaypoints();
    void DeleteTopOfClimbInCruise();
    void SendTransitionAltitude();
    void SendTakeOffFlaps();
    void CheckGoAround();
    void UpdateAboveFcuAltitude();
    void UpdateNavAccuracy();
    void Spare();
    void UpdateSecActivateAllowed();

    // ==== end top object (private) ====

    // ==== FMS inputs and transfers (private) ====
    // The timed discretes; each holds its output byte while above 0.
    enum DiscreteTimer {
        kLevelAtCruiseTimer,
        kCruiseChangeTimer,
        kTodTimer,
        kDestinationTimer,
        kPageTimer,
        kUpdateTimer,
        kDiscreteTimerCount
    };
    double discreteTimers[kDiscreteTimerCount] = {};
    double levelAtCruiseTime = 0.0;  // s
    double lastCruiseAltitude = 0.0; // m

    friend class DualFmcInputsTest;

    void FmsInputs();
    void SendRadioNavData();
    void AutoTuneNavaid(int side);
    void SendFmsDiscretes();
    void SendMinimums();
    void SendTakeOffSpeeds();
    void SendDestinationElevation();
    void SendDescentWindow();
    void SendVerticalDeviation();
    void SendApproachDeviation();
    void SendApproachType();
    void AutoTuneDestinationIls();
    void SendIrsAlignment();
    void ResetFmsDiscretes();

    // ==== end FMS inputs (private) ====

    // ==== Auto-thrust and autopilot (private) ====
    friend class DualFmcAutoThrustTest;
    friend class DualFmcAutopilotTest;

    // Every powered frame: the descent window and target; true in descent.
    bool UpdateAtsReferenceSpeeds();
    void ComputeAtsCommands();
    void SendFlexTemperature();
    void SendDerate();
    void SetAtsTargetValid(bool valid);
    // Clears the auto-thrust state (constructor and ResetFmgs).
    void ResetAtsState();
    void SendAfcsValues();
    void SendApproachStatus();
    void SendInHold();
    void SendGreenDotSpeeds();
    void SendAfcsAltitudes();
    void ComputeDescentSteering();
    void ComputeDebugDescentSteering();

    void ClearAtsTarget();
    double GetSpeedLimit() const;
    void ComputeVfe(double flap, double slat);
    void ComputeSpeedReferences();
    void ComputeSpeedEnvelope(double altitude);
    void ApplySpeedEnvelope();
    bool CheckPreselectedSpeeds();
    void TakeOffTarget();
    void ClimbCruiseTarget();
    void MachTarget(double mach);
    double MachToCas(double mach, double altitude) const;
    double ManagedSpeedTarget();
    void ApproachTarget();
    void GoAroundTarget();
    double GetDescentTargetSpeed();
    double ComputeDescentSpeedOffset(double deviation, double rate);
    // Not scheduled: a CAS target ramped by the vertical speed.
    void RampTarget();
    void SendGuidanceMessages();
    // Not scheduled.
    int SpareAfcsHook() const { return 0; }
    // Target words as the host reads them (whole m/s, Mach x 1000).
    void WriteCasTarget(double cas);
    void WriteMachTarget(double mach);
    int AtsPhase() const { return fmcData.fmsInputs.phaseOfFlight; }
    double AircraftAltitude() const { return fmcData.fmsInputs.altitude; }

    double speedLimit = 1000.0;     // m/s, 1000 none
    double hostSpeed = 0.0;         // m/s
    double hostSpeedKt = 0.0;
    double gaReference = 0.0;       // m/s
    double gaReferenceHold = 0.0;   // m/s
    double vmoCas = 169.767059;     // m/s
    double mmoCas = 0.0;            // m/s
    double maxCas = 330.0;          // kt: the smaller of VMO and MMO as CAS
    double maxCasMs = 169.767059;
    double vmoMach = 0.86;          // VMO as a Mach at the altitude
    double machMax = 0.86;          // the smaller of MMO and vmoMach
    double vfe = 0.0;               // m/s
    double minConfSpeed = 0.0;      // m/s
    std::int32_t confIndex = 0;
    double maxRefSpeed = 0.0;       // m/s
    double minRefSpeed = 0.0;
    double refSpeed = 0.0;
    std::int32_t refIndex = 0;
    double descentTarget = 0.0;     // m/s
    double descentMin = 0.0;        // m/s
    double decelSpeed = 0.0;
    double decelLegTime = 0.0;      // s
    double decelRemaining = 0.0;    // s
    std::uint8_t decelLatch = 0;
    double toTargetSpeed = 0.0;     // CAS m/s, or a Mach below 1
    double toTargetVtas = 0.0;
    double pathOffset = 0.0;        // m/s
    std::uint8_t pathLatch = 0;
    double preselectTimer = 0.0;    // s
    std::uint8_t lastPreselectClear = 0;  // FMS input byte 253
    // Knots copies for the go-around debug page.
    double gaBugKt = 0.0;
    double gaVlsKt = 0.0;
    double gaMaxKt = 0.0;
    double gaSpeedKt = 0.0;
    double debugSteeringIntegrator = 0.0;  // m/s

    // ==== end auto-thrust and autopilot (private) ====

    // ==== ND outputs and lateral steering (private) ====
    friend class DualFmcNavDisplayTest;
    friend class DualFmcSteeringTest;

    void SendNavDisplayData(int subFrame);
    // Zeroes the ND route state (ResetFmgsState).
    void ResetNavDisplayState();
    // The ND frame counter := 0 (ReInitialiseFmc).
    void ResetNavDisplayFrameCounter();
    void ComputeLateralSteering();
    void ResetLateralSteering();
    // Zeroes the hold steering state (ResetFmgsState).
    void ResetHoldSteeringState();

    // The ND records, one job each (DualFmcNavDisplay.cpp).
    void SendToWaypoint();
    int NextRouteIndex(int count);
    void SendRouteRecord(int activeCount, int secCount, int index);
    void SendRouteRecordExtra(const waypoint& record);
    void SendSecRouteCode(const waypoint& record, bool firstOfPlan);
    void CopyRouteWaypointRecord(int index);
    void SendRouteConstraintTexts(CRouteManager& route, const waypoint& record);
    void SendNdPoints();
    void SendHoldData();
    void SendNdSymbol(int index);
    void SendTcTdSymbol();
    void SendDescentPoint();
    void SendDescentPathPoint();
    void SendPlanCentres();
    void SendTrackOffset();
    void SendSecPageShown(int side);
    void SendDirToUpdate();
    // Texts of the ND records, formatted into width bytes (terminated).
    void FormatNdAltitude(char* text, int width, char prefix, double altitude) const;
    void FormatNdSpeed(char* text, int width, double speed) const;

    // Lateral guidance (DualFmcSteering.cpp).
    void ComputeHoldNavValues();
    void TurnControlSteering(CWayPoint& to);
    void TurnControlBegin(CWayPoint& to);
    void TurnControlTurning(CWayPoint& to);
    void TurnControlDirect();

    enum TurnControlState : std::int32_t { kTurnBegin = 0, kTurnTurning = 1, kTurnDirect = 2 };

    // ND route stream: the index sent, its half-rate counter, the route
    // change last announced; the symbol slot; the direct-to hold-off.
    std::int32_t routeStreamIndex = 0;
    std::int32_t routeStreamHalf = 0;
    std::int32_t lastRouteUpdateCount = 0;
    std::int32_t ndSymbolIndex = 0; // 0..24
    std::int32_t dirToHoldOffFrame = 0;

    // Hold and normal-leg steering.
    QN_Remember holdNumberDetector;
    QN_Remember sequencingDetector;
    double steeringFade = 0.0;  // from 0 at each sequencing, 0.1 a second; used up to 1
    double steeringAngle = 0.0; // deg, the faded bearing correction
    // Turn control toward a turn-controlled TO waypoint.
    std::int32_t turnControlState = kTurnBegin;
    std::uint8_t inTurnControl = 0;
    std::uint8_t captureLatch = 0;
    double initialHeading = 0.0;  // deg
    double bearingRange = 0.0;    // m
    double bearingRad = 0.0;
    double bearingDeg = 0.0;
    double relativeBearing = 0.0; // deg, -180..180
    double currentHeading = 0.0;  // deg
    double commandedCourse = 0.0; // deg

    // ==== end ND outputs and lateral steering (private) ====

    // ==== Save, restore and debug (private) ====
    friend class DualFmcSaveTest;
    friend class DualFmcDebugTest;

    void UpdateDebugPages();

    char takeOffRunwayText[10] = {};
    char destinationIdentText[10] = {};
    char destinationNameText[100] = {};

    enum class JumpKind { TopOfClimb, TopOfDescent, Named };
    bool JumpBefore(int target, JumpKind kind);
    void RunJumpStep();
    void CopyWayPointOfKinds(int slot, CWayPoint* out, int kindA, int kindB);
    bool RestorePlan(SettingsFileClass* file, const char* section, CRouteManager& route, CPerformanceManager& perf,
                     RoutePageInterface& record);

    char* DebugLine(int line);
    void ShowHoldDebugPage();
    void ShowGreenDotDebugPage();
    void ShowPilotUnitsDebugPage();
    void ShowRadioDebugPage();
    void ShowVdevDebugPage();
    void ShowSpeedsDebugPage();
    void ShowVmoMmoDebugPage();
    void ShowGoAroundDebugPage();
    void ShowFlightPlanDebugPage();
    void ShowTurnControlDebugPage();

    // ==== end save, restore and debug (private) ====
};
