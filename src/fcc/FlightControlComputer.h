// One of the three A330 flight control computers (sides 0..2). Each cycle it
// reads attitude, rates and air data from the sensor bus, flaps, slats and gear
// from the flap bus, and the pilot's and autopilot's demands from its owner;
// selects its law, runs the pitch, roll and yaw laws with a one-second fade
// after a change, computes the characteristic speeds and writes its commands
// into the GenericSim block and onto the output bus.
//
// The default-constructed object touches no shared memory: the performance
// predictions use it for its alpha-speed tables only.
#pragma once

#include "fcc/FccRecords.h"
#include "fcc/PitchCLaw.h"
#include "fcc/RollCLaw.h"
#include "fcc/YawCLaw.h"

#include <memory>

class EngineeringFilter;
class QNP0001_02_ArincBus;
class QNP0001_02_InitMessage;
class Table;

class QNP0001_02_FlightControlComputer {
public:
    QNP0001_02_FlightControlComputer();
    // A missing block or a side outside 0..2 posts why and leaves the object
    // unconstructed: Update then does nothing.
    QNP0001_02_FlightControlComputer(void* genericSim, int side);
    ~QNP0001_02_FlightControlComputer();
    QNP0001_02_FlightControlComputer(const QNP0001_02_FlightControlComputer&) = delete;
    QNP0001_02_FlightControlComputer& operator=(const QNP0001_02_FlightControlComputer&) = delete;

    static void ReportRevisions();

    void Update(double timeStep, const FccInputs& inputs);
    void SetMode(FccMode mode);
    // Zeroes the commands and holds the computer Unpowered from now on.
    void ResetCommands();
    bool IsLawActive() const { return lawsActive_; }
    void GetAlphaSpeeds(FccAlphaSpeeds& out) const { out = alphaSpeeds_; }

    // Alpha speeds.
    void ResetAlphaSpeeds();
    void DeleteAlphaSpeedTables();
    // Stall speed in m/s at a configuration angle (deg) and a weight (kg); 0
    // while the tables are not built.
    double LookupAlphaSpeed(double angle, double weightKg);
    double ComputeNormalAlphaSpeeds();
    double ComputeAlternateAlphaSpeeds();
    void ReadFlapConfiguration();
    void ReadSlatAngle();
    double GetConfigurationAngle();
    double GetSurfaceSpeedIncrement() const;

    // Protections: the upper and lower limits of the normal-law pitch demand.
    double AlphaProtectionLimit();
    double OverspeedProtectionLimit();
    void ResetAlphaProtection() { alphaProtectionTarget_ = 0.0; }
    void ResetOverspeedProtection() { overspeedProtectionTarget_ = 0.0; }

    // Bus interface.
    void SetUpSignalSources();
    void OutputOnBus();
    void SetArincBusOutputs();

    bool IsConstructed() const { return constructed_; }
    FccMode GetMode() const { return mode_; }
    int GetConfiguration() const { return configuration_; }
    bool IsCleanConfiguration() const { return clean_; }
    bool IsGearDown() const { return gearDown_; }
    double GetVlsFactor() const { return vlsFactor_; }
    double GetMaximumSpeed() const { return maximumSpeed_; }
    double GetSpeedTrend() const { return speedTrend_; }

private:
    FccMode SelectMode() const;
    void RunNormalLaws();
    void RunDirectLaws();
    void RunStabiliserTrim();
    void FinishLawCycle();
    void EnterUnpowered();
    void EnterInvalid();
    void ClearCommands();
    void ResetLaws();
    void ReadSensors();
    void ReadGearDiscrete();
    void WriteSideRecord();
    void CheckSurfaceAgreement();
    void InitialiseState();
    void SetSideIdentity(int side);
    void PostMessage(const char* caption, const char* text);
    double GrossWeight() const;
    // A double of the GenericSim block; a non-finite one reads as fallback.
    double HostDouble(std::size_t offset, double fallback = 0.0) const;
    // A sensor-bus double; false (and 0) when no valid, finite source gave it.
    bool ReadBusDouble(QNP0001_02_ArincBus& bus, int signal, double& value);

    bool resetLatch_ = false;

    double elevator_ = 0.0;
    double aileron_ = 0.0;
    double rudder_ = 0.0;
    double leftFlap_ = 0.0;
    double rightFlap_ = 0.0;
    double stabiliser_ = 0.0;

    bool powered_ = false;
    bool discreteFlag_ = false;
    bool airDataValid_ = false;
    bool attitudeValid_ = false;
    bool radioAltitudeValid_ = false;
    bool surfacesAgree_ = false;

    FccMode mode_ = kFccAlternate;

    double lastPitch_ = 0.0;
    double lastRoll_ = 0.0;
    double lastYaw_ = 0.0;

    bool autopilotEngaged_ = false;
    double autopilotRoll_ = 0.0;
    double autopilotPitch_ = 0.0;
    double autopilotYaw_ = 0.0;
    double autopilotMaxPitch_ = 0.0;
    double autopilotMinPitch_ = 0.0;
    double stickRoll_ = 0.0;
    double stickPitch_ = 0.0;
    double pedal_ = 0.0;

    // Copies taken each cycle.
    bool cycleDiscreteFlag_ = false;
    bool cycleAttitudeValid_ = false;
    bool cycleAirDataValid_ = false;
    bool cyclePowered_ = false;
    bool modeAttitudeValid_ = false;  // taken after the mode decision
    bool cycleRadioAltitudeValid_ = false;

    FccAircraftState state_;

    double lawPitch_ = 0.0;
    double lawRoll_ = 0.0;
    double lawYaw_ = 0.0;
    double outPitch_ = 0.0;
    double outRoll_ = 0.0;
    double outYaw_ = 0.0;
    double frozenPitch_ = 0.0;
    double frozenRoll_ = 0.0;
    double frozenYaw_ = 0.0;
    double trimRate_ = 0.0;
    bool trimFlag_ = false;
    double fadeTimer_ = 0.0;
    double pitchSync_ = 0.0;
    double rollSync_ = 0.0;

    bool spareFlag_ = false;
    bool below50Feet_ = false;
    bool below10Feet_ = false;

    FccAlphaSpeeds alphaSpeeds_;
    bool previousAutopilot_ = false;
    double timeStep_ = 0.0;

    int slot_ = 0;
    int lri_ = 7;
    bool reporting_ = false;

    std::unique_ptr<QNP0001_02_InitMessage> poster_;
    unsigned char* genericSim_ = nullptr;
    std::unique_ptr<QNP0001_02_ArincBus> outputBus_;
    std::unique_ptr<QNP0001_02_ArincBus> sensorBus_;
    std::unique_ptr<QNP0001_02_ArincBus> flapBus_;

    // Raw sensor values.
    double pitchRate_ = 0.0;
    double yawRate_ = 0.0;
    double rollRate_ = 0.0;
    double airspeed_ = 0.0;
    double pitch_ = 0.0;
    double roll_ = 0.0;
    double radioAltitude_ = 0.0;
    double standardAltitude_ = 0.0;
    double mach_ = 0.0;
    double yawDamperInput_ = 0.0;

    int configuration_ = 1;
    bool lawsActive_ = false;
    int requestedLaw_ = 2;
    double surfaceTolerance_ = 1.5;
    bool constructed_ = false;
    double maximumSpeed_ = 0.0;
    double alphaProtectionTarget_ = 0.0;
    double overspeedProtectionTarget_ = 0.0;
    bool clean_ = true;
    bool gearDown_ = false;

    PitchCLaw pitchLaw_;
    RollCLaw rollLaw_;
    YawCLaw yawLaw_;

    double speedTrend_ = 0.0;
    bool trendSeeded_ = false;
    std::unique_ptr<EngineeringFilter> speedTrendFilter_;

    double flapAngle_ = 0.0;
    double slatAngle_ = 0.0;
    double vlsFactor_ = 1.13;
    std::unique_ptr<Table> alphaSpeedTable_;
    std::unique_ptr<Table> speedCorrectionTable_;
};
