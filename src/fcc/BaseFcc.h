// Base of the A320-family flight control computer: its links to the
// simulation (sensor and flap buses, the GenericSim block, the shared
// flight-control block) and the reading of sensors, hydraulics, gear and
// flaps. The default-constructed object touches no shared memory.
#pragma once

#include <cstddef>
#include <memory>

class CAtmosphere;
class EngineeringFilter;
class QNP0001_02_ArincBus;

// The owner's 96-byte input record.
struct ElacSecInputs {
    double stick = 0.0;              // pitch stick, deg of load demand
    double spare[7] = {};
    double deadband = 0.001;         // of the pitch laws
    unsigned char spareBytes[19] = {};
    unsigned char inputFlag = 0;     // read by InputFlagClear
    unsigned char clean = 1;         // clean flag of the stabiliser law
    unsigned char padding[3] = {};
};
static_assert(sizeof(ElacSecInputs) == 96);

class BaseFcc {
public:
    enum LawIndex : int { kLawDirect = 0, kLawAlternate = 1, kLawNormal = 2, kLawNone = 4, kLawUnset = 5 };
    static constexpr int kLriHealthCount = 12;

    BaseFcc();
    virtual ~BaseFcc();
    BaseFcc(const BaseFcc&) = delete;
    BaseFcc& operator=(const BaseFcc&) = delete;

    static void RegisterRevisions();

    virtual bool StatusFlag() const { return statusByte2_ != 0; }
    virtual bool InputFlagClear() const { return inputs_.inputFlag == 0; }
    virtual void Reset();

    // The side is limited to 0..1. With a shared block the resources are made
    // at once, as SetSharedBlock does.
    void Initialise(int side, void* genericSim, void* sharedBlock);
    void Initialise(int side, void* genericSim);
    void SetSharedBlock(void* block);
    void CreateResources();
    bool ResourcesCreated() const { return resourcesCreated_; }

    void SetInputs(const ElacSecInputs& inputs) { inputs_ = inputs; }
    void SetTimeStep(double timeStep);
    void SetElevatorCommand(double command);

    int GetStatus() const { return status_; }
    void SetStatus(int status) { status_ = status; }
    bool IsStatus4() const { return status_ == 4; }
    int GetPitchLawIndex() const { return pitchLaw_; }
    int GetRollLawIndex() const { return rollLaw_; }
    int GetThirdLawIndex() const { return thirdLaw_; }
    int GetConfiguration() const { return configuration_; }
    int GetSide() const { return side_; }

    static double Normalise(double positiveScale, double negativeScale, double value);

    void ReadHydraulics();
    void ReadSensors();
    void ReadAutopilotData();
    bool BothGroupsActive() const;

    // Sensor values of the last read.
    double GetAirspeed() const { return V_; }
    double GetPitch() const { return theta_; }
    double GetRoll() const { return phi_; }
    double GetRadioAltitude() const { return radioAltitude_; }
    double GetSpeedTrend() const { return speedTrend_; }
    double GetMaximumSpeed() const { return maximumSpeed_; }
    double GetFlapAngle() const { return flapAngle_; }
    double GetSlatAngle() const { return slatAngle_; }
    double GetAngleInput() const { return angle_; }
    double GetWeightOnWheels() const { return weightOnWheels_; }
    bool IsAttitudeValid() const { return attitudeValid_; }
    bool IsAirDataValid() const { return airDataValid_; }
    bool IsRadioAltitudeValid() const { return radioAltitudeValid_; }
    bool IsBelow50Feet() const { return below50Feet_; }
    bool IsOnGround() const { return onGround_; }
    bool BothGroundSwitches() const { return bothGroundSwitches_; }
    bool IsGearDown() const { return gearDown_; }
    bool IsClean() const { return clean_; }
    bool IsAutopilotEngaged() const { return autopilotEngaged_; }
    bool IsGreenPressurised() const { return green_; }
    bool IsBluePressurised() const { return blue_; }
    bool IsYellowPressurised() const { return yellow_; }
    const char* GetHydraulicLetters() const { return hydraulicLetters_; }

protected:
    // A double of the GenericSim block; a non-finite one reads as fallback.
    double HostDouble(std::size_t offset, double fallback = 0.0) const;
    bool HostByte(std::size_t offset) const;
    int HostInt(std::size_t offset) const;
    // A bus double; false (and 0) when no valid, finite source gave it.
    static bool ReadBusDouble(QNP0001_02_ArincBus* bus, int signal, double& value);
    void ReadGearAndGround();
    void ReadFlaps();
    void ReadSlats();
    void ReadLriHealth();

    // Sensor values, cleared at the start of each read.
    double standardAltitude_ = 0.0;
    double radioAltitude_ = 0.0;
    double q_ = 0.0;
    double r_ = 0.0;
    double p_ = 0.0;
    double V_ = 0.0;
    double theta_ = 0.0;
    double phi_ = 0.0;
    double mach_ = 0.0;
    double signal13_ = 0.0;
    double angle_ = 0.0;
    double signal15_ = 0.0;
    double speedTrend_ = 0.0;
    double weightOnWheels_ = 0.0;

    bool signal15Valid_ = false;
    bool attitudeValid_ = false;
    bool airDataValid_ = false;
    bool radioAltitudeValid_ = false;
    bool readDone_ = false;

    bool resourcesCreated_ = false;
    int side_ = 0;
    unsigned char statusByte1_ = 0;
    unsigned char statusByte2_ = 0;
    unsigned char* genericSim_ = nullptr;
    unsigned char* sharedBlock_ = nullptr;
    ElacSecInputs inputs_;
    int status_ = 1;
    double elevatorCommand_ = 0.0;
    double ownerValue2_ = 0.0;
    double ownerValue3_ = 0.0;
    double timeStep_ = 0.0;

    std::unique_ptr<QNP0001_02_ArincBus> sensorBus_;
    std::unique_ptr<QNP0001_02_ArincBus> flapBus_;
    std::unique_ptr<EngineeringFilter> speedTrendFilter_;
    std::unique_ptr<CAtmosphere> atmosphere_;

    char hydraulicLetters_[4] = {'g', 'b', 'y', 0};
    int configuration_ = 1;
    bool clean_ = true;
    double flapAngle_ = 0.0;
    double slatAngle_ = 0.0;
    double maximumSpeed_ = 0.0;

    int pitchLaw_ = kLawUnset;
    int rollLaw_ = kLawUnset;
    int thirdLaw_ = kLawUnset;

    bool below50Feet_ = false;
    bool onGround_ = false;
    bool gearDown_ = false;
    bool gearDiscrete_[3] = {};  // positions 0, 2 and 3
    bool green_ = false;
    bool blue_ = false;
    bool yellow_ = false;
    bool autopilotEngaged_ = false;
    double autopilotValues_[5] = {};  // pitch demand, two more, maximum and minimum pitch
    bool slatsExtended_ = false;
    bool flapsExtended_ = false;
    bool lriHealth_[kLriHealthCount] = {};  // LRIs 4, 5, 6, 1, 2, 3, 58, 59, then four always set
    bool bothGroundSwitches_ = false;
};
