// The flight-management top object: the FMGC pair behind the two MCDUs,
// built once over the GenericSim block and advanced once a frame.
#pragma once

#include "fmgs/base/ArincBus.h"
#include "fmgs/base/CMessages.h"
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
    bool SaveFlightPlans(SettingsFileClass* file);
    bool RestoreFlightPlans(SettingsFileClass* file);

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

    // ==== end auto-thrust and autopilot (private) ====

    // ==== ND outputs and lateral steering (private) ====
    void SendNavDisplayData(int subFrame);
    // Zeroes the ND route state (ResetFmgsState).
    void ResetNavDisplayState();
    // The ND frame counter := 0 (ReInitialiseFmc).
    void ResetNavDisplayFrameCounter();
    void ComputeLateralSteering();
    void ResetLateralSteering();
    // Zeroes the hold steering state (ResetFmgsState).
    void ResetHoldSteeringState();

    // ==== end ND outputs and lateral steering (private) ====

    // ==== Save, restore and debug (private) ====
    void UpdateDebugPages();

    // ==== end save, restore and debug (private) ====
};
