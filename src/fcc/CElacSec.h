// One A320-family elevator/aileron (ELAC, numbers 1 and 2) or
// spoiler/elevator (SEC, 3 to 5) computer. It selects its pitch and roll laws
// from the health of its sensors, hydraulics and neighbours, runs a
// ground/flight/flare mode logic whose weights blend the direct, flight and
// flare pitch laws, fades the autopilot in and out, monitors itself, drives
// the stabiliser trim and computes the characteristic speeds.
//
// The owner calls, once per cycle: SetTimeStep, SetInputs, ReadSensors,
// ReadHydraulics, ReadAutopilotData, SelectLaws, UpdateFlightModes,
// ComputeAlphaSpeeds, ComputePitch and ComputeStabTrim. The performance
// predictions use a default-constructed object for LookupAlphaSpeed only.
#pragma once

#include "fcc/A320_AileronNormal.h"
#include "fcc/A320_PitchAlternate.h"
#include "fcc/A320_PitchDirect.h"
#include "fcc/A320_PitchNormal.h"
#include "fcc/BaseFcc.h"
#include "fcc/FccRecords.h"
#include "fcc/StabCLaw.h"

#include <memory>

class Table;

struct ElacFaultRecord {
    bool flags[4] = {};     // take-off, flare entry, flare exit, touchdown
    double weights[4] = {}; // direct, flare, flight, spare
    bool below50Feet = false;
    double timeInFlight = 0.0;
    double timeOnGround = 0.0;
    double theta = 0.0;
    double radioAltitude = 0.0;
};

// The time-varying weights of one pitch law set.
struct ElacLawWeights {
    bool takeOff = false;
    bool flareEntry = false;
    bool flareExit = false;
    bool touchdown = false;
    double direct = 1.0;
    double flare = 0.0;
    double flight = 0.0;
    double spare = 0.0;
};

class CElacSec : public BaseFcc {
public:
    enum FlightMode : int {
        kModeGround = 0,
        kModeTakeOff = 1,
        kModeFlight = 2,
        kModeFlare = 3,
        kModeFlareGround = 4,
        kModeLanding = 5,
        kModeAutopilot = 6,
    };
    enum MonitorFlag : int { kMonitorGround, kMonitorOver, kMonitorUnder, kMonitorCommand, kMonitorAny, kMonitorCount };
    static constexpr int kReasonCount = 5;
    static constexpr int kFaultHistory = 5;

    CElacSec();
    ~CElacSec() override;

    static void RegisterRevisions();

    void Reset() override { ResetLawWeights(); }

    void SetComputerNumber(int number) { computerNumber_ = number; }
    int GetComputerNumber() const { return computerNumber_; }
    void SetAircraftType(int fit);

    void SelectLaws(bool flag);
    void UpdateFlightModes();
    void ComputePitch();
    void ComputeStabTrim(double timeStep);

    void ResetLawWeights();
    void ResetLaws();
    void InhibitTrim();
    void EnableTrim() { trimInhibit_ = false; }
    void SetLawThresholds(double deadband, double threshold);

    // Alpha speeds.
    void ResetAlphaSpeeds();
    void DeleteAlphaSpeedTables();
    // Stall speed in m/s at a configuration angle (deg) and a weight (kg).
    double LookupAlphaSpeed(double angle, double weightKg);
    double ComputeAlphaSpeeds();
    double GetConfigurationAngle();
    void GetAlphaSpeeds(FccAlphaSpeeds& out) const { out = alphaSpeeds_; }
    double GetActiveStallSpeed() const { return activeStall_; }
    double GetVlsFactor() const { return vlsFactor_; }
    double GetMaxFlapAngle() const { return maxFlapAngle_; }

    // Queries.
    int GetFlightMode() const { return flightMode_; }
    bool IsProtectionActive() const;
    bool IsLowSpeed() const;
    bool IsAlternateWithoutProtection() const { return alternateWithoutProtection_; }
    int GetSummary() const { return summary_; }
    // The first n + 1 reasons (n limited to 0..4) into out.
    void GetReconfigurationReasons(int n, bool* out) const;
    bool GetReason(int i) const { return i >= 0 && i < kReasonCount && reasons_[i]; }
    void GetMonitorFlags(bool* out) const;
    void GetLatchedMonitorFlags(bool* out) const;
    bool IsMonitorLatched() const { return monitorLatched_; }
    const ElacFaultRecord& GetFaultRecord(int i) const;
    int GetFaultIndex() const { return faultIndex_; }
    double GetFlightTimer() const { return flightTimer_; }
    double GetFlareTimer() const { return flareTimer_; }
    double GetGroundTransitionTimer() const { return groundTransition_; }
    double GetTouchdownTimer() const { return touchdownTimer_; }
    double GetLandingTimer() const { return landingTimer_; }
    double GetTimeInFlight() const { return timeInFlight_; }
    double GetTimeOnGround() const { return timeOnGround_; }
    // Direct, flare, flight and autopilot.
    void GetRecordedWeights(double* out) const;
    void GetLawOutputs(double* out) const;
    // Direct, flare, flight and spare of the normal (true) or alternate block.
    void GetWeightBlock(bool normal, double* out) const;
    const ElacLawWeights& GetWeights(bool normal) const { return normal ? normalWeights_ : alternateWeights_; }
    const double* GetNormalLawValues() const { return normal_.GetRecordedValues(); }
    double GetNormalLawLimit() const { return normal_.GetRecordedLimit(); }
    bool IsFlareActive() const { return flare_.IsFlareActive(); }
    double GetFlareTarget() const { return flare_.GetFlareTarget(); }
    double GetPitchCommand() const { return pitchCommand_; }
    double GetAutopilotFraction() const { return autopilotFraction_; }
    double GetOverspeedTarget() const { return overspeedTarget_; }
    double GetStabiliserOutput() const { return stabiliserOutput_; }

    // Exposed for the owner and the tests.
    double OverspeedProtectionLimit();
    void MonitorLaws();

    void SetStatusCode(int array, int index, bool a, bool b);
    int GetStatusCode(int array, int index) const;
    // set gives the timer the value; otherwise count runs it down by the
    // time step, else it becomes -2. True while the timer is above 0.
    bool CountdownTimer(double& timer, bool set, bool count, double value) const;

    A320_RollNormal& RollLaw() { return roll_; }
    A320_AileronNormal& AileronLaw() { return aileron_; }

private:
    void FlightPresets();
    void GroundPresets();
    void NormalModeMachine(bool flare, bool above50);
    void AlternateModeMachine();
    void UpdateLawWeights(ElacLawWeights& block, bool normal, bool a, bool b, bool c);
    void RecordFault();
    double StallSpeed(double angle);
    double ComputeNormalAlphaSpeeds();
    double ComputeAlternateAlphaSpeeds();
    double SharedDouble(std::size_t offset, double fallback) const;

    A320_PitchNormal normal_;
    A320_PitchAlternate alternate_;
    A320_PitchDirect direct_;
    A320_PitchNormal flare_;
    A320_PitchDirect autopilot_;
    StabCLaw stab_;
    A320_RollNormal roll_;
    A320_AileronNormal aileron_;

    int computerNumber_ = 99;
    bool pitchNormal_ = false;
    bool pitchAlternate_ = false;
    bool pitchDirect_ = false;
    bool rollNormal_ = false;
    bool rollAlternate_ = false;
    bool rollDirect_ = false;
    int summary_ = 2;
    bool reasons_[kReasonCount] = {};
    bool alternateWithoutProtection_ = false;

    int flightMode_ = kModeGround;
    double groundTransition_ = 0.0;
    double flightTimer_ = 0.0;
    double flareTimer_ = 0.0;
    double touchdownTimer_ = 0.0;
    double landingTimer_ = 0.0;
    double timeInFlight_ = 0.0;
    double timeOnGround_ = 0.0;
    double timeSinceGround_ = 0.0;
    double timeSinceFlight_ = 0.0;
    double groundFraction_ = 0.0;
    double groundFractionAlternate_ = 0.0;
    double flightFraction_ = 0.0;
    double flareFraction_ = 0.0;

protected:
    ElacLawWeights normalWeights_;
    ElacLawWeights alternateWeights_;

private:
    double recordedWeights_[4] = {1.0, 0.0, 0.0, 0.0};
    double autopilotFraction_ = 0.0;
    double outputs_[4] = {};  // direct, flare, flight, autopilot
    double pitchCommand_ = 0.0;
    double flareReference_ = 0.0;

    bool monitorFlags_[kMonitorCount] = {};
    bool latchedFlags_[kMonitorCount] = {};
    bool monitorLatched_ = false;
    double commandTimer_ = 0.0;
    double faultTimer_ = 0.0;
    ElacFaultRecord faults_[kFaultHistory];
    int faultIndex_ = 0;

    int stabSlots_[2] = {0, 0};
    bool trimInhibit_ = false;
    double stabiliserOutput_ = 0.0;

    FccAlphaSpeeds alphaSpeeds_;
    double activeStall_ = 0.0;
    double vlsFactor_ = 1.13;
    double stallFactor_ = 1.1;
    double vlsFactorMin_ = 1.13;
    double vlsFactorMax_ = 1.23;
    double maxFlapAngle_ = 40.0;
    std::unique_ptr<Table> alphaSpeedTable_;
    std::unique_ptr<Table> altitudeTable_;

    double overspeedGains_[2] = {-1.0, -8.0};
    double overspeedRate_ = 0.5;
    double overspeedTarget_ = 0.0;

    int statusCodes_[2][2] = {};
};
