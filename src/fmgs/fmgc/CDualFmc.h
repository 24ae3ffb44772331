// The flight-management top object: the FMGC pair behind the two MCDUs,
// built once over the GenericSim block and advanced once a frame.
#pragma once

#include "fmgs/base/RoutePageInterface.h"
#include "fmgs/base/RoutePerfInterface.h"
#include "foundation/QN_ErrorReport.h"
#include "shm/SharedBlocks.h"

class CDualFmc : public QN_ErrorReport {
public:
    CDualFmc(GenericSimBlock* shm, int unused);
    ~CDualFmc();
    CDualFmc(const CDualFmc&) = delete;
    CDualFmc& operator=(const CDualFmc&) = delete;

    void Update(double dt);

    // ==== Top object (public) ====

    // ==== end top object (public) ====

    // ==== FMS inputs and transfers (public) ====

    // ==== end FMS inputs (public) ====

    // ==== Auto-thrust and autopilot (public) ====

    // ==== end auto-thrust and autopilot (public) ====

    // ==== ND outputs and lateral steering (public) ====

    // ==== end ND outputs and lateral steering (public) ====

    // ==== Save, restore and debug (public) ====

    // ==== end save, restore and debug (public) ====

private:
    // ==== Top object (private) ====

    // ==== end top object (private) ====

    // ==== FMS inputs and transfers (private) ====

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
