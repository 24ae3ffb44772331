// A GenericSim block and a shared flight-control block in which an A320
// ELAC/SEC finds healthy sensors, hydraulics and neighbours (its normal law),
// sourced on their buses as the host would, and one owner cycle.
#pragma once

#include "support/GenericSimBuilder.h"

#include "arinc/ArincBus.h"
#include "fcc/CElacSec.h"
#include "foundation/BlockAccess.h"
#include "shm/ArincBusBlock.h"
#include "shm/ElacSecBlock.h"
#include "shm/FccBlock.h"
#include "shm/SharedBlocks.h"

#include <memory>

// One set of readings for Send, which puts the whole set on the buses at once. The defaults are
// the healthy state, so a test changes the fields it needs and sends again.
struct ElacSensors {
    double pitch = 2.0;
    double roll = 0.0;
    double pitchRate = 0.0;
    double rollRate = 0.0;
    double yawRate = 0.0;
    double airspeed = 120.0;
    double mach = 0.36;
    double radioAltitude = 1000.0;
    double standardAltitude = 1000.0;
    double flap = 0.0;
    double slat = 0.0;
    bool gearDown = false;
};

class ElacRig {
public:
    static constexpr int kAirDataLri = 1;
    static constexpr int kFlapLri = 20;
    static constexpr int kGearLri = 28;
    // Send pairs this list by position with its values array, so both must keep the same order and
    // length: 13 gets 0.0, 21 the pitch, 44 the airspeed and 116 the radio altitude.
    static constexpr int kSensorSignals[] = {13, 21, 22, 24, 25, 26, 41, 43, 44, 116};
    static constexpr int kFlapSignals[] = {51, 52, 53, 54};
    static constexpr int kHealthLris[] = {1, 2, 3, 4, 5, 6};

    ElacRig()
        : block_(GenericSimBuilder::NewBlock()),
          shared_(std::make_unique<SharedFlightControlBlock>()),
          sensors_(1, Gs() + kGsArincBus1),
          flaps_(3, Gs() + kGsArincBus3)
    {
        for (int s : kSensorSignals)
            sensors_.SetSource(s, 0, kAirDataLri);
        for (int s : kFlapSignals)
            flaps_.SetSource(s, 0, kFlapLri);
        // Signal 56 travels on the flap bus but comes from the gear LRI, so it needs its own
        // source here and that LRI marked valid below.
        flaps_.SetSource(56, 0, kGearLri);
        for (int lri : kHealthLris)
            sensors_.SetLriValid(true, lri);
        flaps_.SetLriValid(true, kFlapLri);
        flaps_.SetLriValid(true, kGearLri);

        for (std::size_t p : {kGsGreenPressure, kGsBluePressure, kGsYellowPressure})
            WriteAt<double>(Gs(), p, 3000.0);
        // The neighbours' state words read 4 while they are in command.
        WriteAt<int>(Gs(), kGsElevatorState1, 4);
        WriteAt<int>(Gs(), kGsElevatorState2, 4);
        for (int i = 0; i < kGsSecStateCount; ++i)
            WriteAt<int>(Gs(), kGsSecStates + kGsSecStateStride * i, 4);
        Gs()[kGsComputerGroupA] = 1;
        Gs()[kGsComputerGroupB] = 1;
        Gs()[kGsElacVotes] = 1;
        Gs()[kGsElacVotes + 1] = 1;
        WriteAt<int>(Gs(), kGsElacConfiguration, 1);
        WriteAt<double>(Gs(), kGsHostGrossMass, 60000.0);
        Shared()[SharedFlightControlBlock::kLawEnable1] = 1;
        // Wide enough that commands of a few degrees stay inside the band; the monitor test
        // narrows it to 5 either way.
        WriteAt<double>(Shared(), SharedFlightControlBlock::kMonitorLower, -30.0);
        WriteAt<double>(Shared(), SharedFlightControlBlock::kMonitorUpper, 30.0);
        WriteAt<double>(Shared(), SharedFlightControlBlock::kOverspeedWeight, 1.0);
    }

    unsigned char* Gs() { return block_->raw; }
    unsigned char* Shared() { return shared_->raw; }

    // The computer gets pointers into the rig's blocks here and later cycles pass none, so the rig
    // must outlive it.
    void Attach(CElacSec& elac, int number = 1)
    {
        elac.Initialise(0, Gs(), Shared());
        elac.SetComputerNumber(number);
    }

    void Send(const ElacSensors& s)
    {
        const double values[] = {0.0,         s.pitch,          s.roll,
                                 s.pitchRate, s.rollRate, s.yawRate,        s.standardAltitude,
                                 s.mach,      s.airspeed, s.radioAltitude};
        int i = 0;
        for (int signal : kSensorSignals)
            sensors_.WriteSignalAndValidity(signal, &values[i++], kArincDouble, kAirDataLri, 0, true);
        for (int signal : {51, 52})
            flaps_.WriteSignalAndValidity(signal, &s.flap, kArincDouble, kFlapLri, 0, true);
        for (int signal : {53, 54})
            flaps_.WriteSignalAndValidity(signal, &s.slat, kArincDouble, kFlapLri, 0, true);
        // The discrete write carries no validity, unlike the calls above, so the word is marked
        // valid in a second step.
        flaps_.SetDescreteSignal(56, 2, s.gearDown, kGearLri, 0);
        flaps_.SetSignalValidity(56, 0, kGearLri, true);
    }

    // Send marks its signals valid again, so a loss holds only until the next Send; call this
    // after it.
    void Lose(int signal) { sensors_.SetSignalValidity(signal, 0, kAirDataLri, false); }
    void SetLriHealthy(int lri, bool healthy) { sensors_.SetLriValid(healthy, lri); }

    // Sets the switches alone. Radio altitude is a separate input that a test has to bring into
    // line itself.
    void SetOnGround(bool onGround)
    {
        for (int i = 0; i < kGsGroundSwitchCount; ++i)
            Gs()[kGsGroundSwitches + i] = onGround ? 1 : 0;
    }

    // One owner cycle in the documented order.
    static void Cycle(CElacSec& elac, double dt, double stick = 0.0, bool flag = false)
    {
        // Nothing is sent from here: the computer reads what the buses already hold, so call Send
        // first when the readings change.
        ElacSecInputs in;
        in.stick = stick;
        elac.SetTimeStep(dt);
        elac.SetInputs(in);
        elac.ReadSensors();
        elac.ReadHydraulics();
        elac.ReadAutopilotData();
        elac.SelectLaws(flag);
        elac.UpdateFlightModes();
        elac.ComputeAlphaSpeeds();
        elac.ComputePitch();
        // The fresh pitch command is handed back as the elevator command before the trim step
        // runs, so the trim works with this cycle's value.
        elac.SetElevatorCommand(elac.GetPitchCommand());
        elac.ComputeStabTrim(dt);
    }

private:
    // Members are initialised in this order, and both buses take their address through Gs(), so
    // block_ has to come first.
    std::unique_ptr<GenericSimBlock> block_;
    std::unique_ptr<SharedFlightControlBlock> shared_;
    QNP0001_02_ArincBus sensors_;
    QNP0001_02_ArincBus flaps_;
};
