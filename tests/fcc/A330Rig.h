// A GenericSim block with the sensors, flaps and gear an A330 flight control
// computer reads, sourced on their buses as the host would, and the host
// values it reads (gross weight, maximum speed, speed correction).
#pragma once

#include "support/GenericSimBuilder.h"

#include "arinc/ArincBus.h"
#include "fcc/FlightControlComputer.h"
#include "foundation/BlockAccess.h"
#include "shm/ArincBusBlock.h"
#include "shm/FccBlock.h"
#include "shm/PfdRecord.h"
#include "shm/SdControlBlock.h"
#include "shm/SharedBlocks.h"
#include "startup/InitMessage.h"

#include <memory>

struct RigSensors {
    double pitch = 2.0;
    double roll = 0.0;
    double pitchRate = 0.0;
    double rollRate = 0.0;
    double yawRate = 0.0;
    double yawDamper = 0.0;  // rad
    double airspeed = 130.0;
    double mach = 0.4;
    double radioAltitude = 1000.0;
    double standardAltitude = 3000.0;
    double flap = 0.0;
    double slat = 0.0;
    bool gearDown = false;
};

// The constructor names the source of each signal and marks the units valid, Send puts a full set
// of values on the buses, and Lose then takes single signals away. The Set methods write host
// values straight into the block, and the readers fetch what the computers left there.
class A330Rig {
public:
    static constexpr int kAirDataLri = 1;
    static constexpr int kFlapLri = 20;
    static constexpr int kGearLri = 28;
    // The order matters: Send pairs these numbers one by one with its list of values, so 13 gets
    // the yaw damper and 116 the radio altitude. A signal added here needs its value at the same
    // place there.
    static constexpr int kSensorSignals[] = {13, 21, 22, 24, 25, 26, 41, 43, 44, 116};
    static constexpr int kFlapSignals[] = {51, 52, 53, 54};

    A330Rig()
        : block_(GenericSimBuilder::NewBlock()),
          sensors_(1, Block() + kGsArincBus1),
          flaps_(3, Block() + kGsArincBus3)
    {
        for (int s : kSensorSignals)
            sensors_.SetSource(s, 0, kAirDataLri);
        for (int s : kFlapSignals)
            flaps_.SetSource(s, 0, kFlapLri);
        // The gear signal travels on the flap bus but comes from its own unit, so it is sourced
        // apart from the loop above.
        flaps_.SetSource(56, 0, kGearLri);
        sensors_.SetLriValid(true, kAirDataLri);
        flaps_.SetLriValid(true, kFlapLri);
        flaps_.SetLriValid(true, kGearLri);
        SetWeight(175000.0f);
        SetMaximumSpeed(170.0f);
        WriteAt<double>(Block(), kGsFccSpeedCorrection, 1.0);
    }

    unsigned char* Block() { return block_->raw; }

    // Every signal is written as valid, so a Send also brings back whatever Lose took away; call
    // Lose after it.
    void Send(const RigSensors& s)
    {
        const double values[] = {s.yawDamper,        s.pitch,     s.roll,     s.pitchRate,     s.rollRate,
                                 s.yawRate,          s.standardAltitude, s.mach, s.airspeed, s.radioAltitude};
        int i = 0;
        for (int signal : kSensorSignals)
            sensors_.WriteSignalAndValidity(signal, &values[i++], kArincDouble, kAirDataLri, 0, true);
        // One flap value feeds both flap signals, and one slat value both slat signals, so the
        // paired signals cannot disagree after a Send.
        for (int signal : {51, 52})
            flaps_.WriteSignalAndValidity(signal, &s.flap, kArincDouble, kFlapLri, 0, true);
        for (int signal : {53, 54})
            flaps_.WriteSignalAndValidity(signal, &s.slat, kArincDouble, kFlapLri, 0, true);
        flaps_.SetDescreteSignal(56, 2, s.gearDown, kGearLri, 0);
        // The gear goes out as a single bit, in a call that takes no validity, so its validity is
        // set separately.
        flaps_.SetSignalValidity(56, 0, kGearLri, true);
    }

    // A sensor signal whose only source stops being valid.
    void Lose(int signal)
    {
        // Expects one of the signals listed in kFlapSignals or kSensorSignals; the number alone
        // decides which bus and unit lose it.
        if (signal >= 51 && signal <= 54)
            flaps_.SetSignalValidity(signal, 0, kFlapLri, false);
        else
            sensors_.SetSignalValidity(signal, 0, kAirDataLri, false);
    }

    void SetWeight(float kg, int status = 0)
    {
        // Three offsets add up: the control block in the shared block, the permanent data in that,
        // then the field.
        const std::size_t data = kGsSdControlBlock + SdControlBlock::kPermanentData;
        WriteAt<float>(Block(), data + SdPermanentData::kGrossWeight, kg);
        WriteAt<int>(Block(), data + SdPermanentData::kGrossWeightStatus, status);
    }

    void SetMaximumSpeed(float ms) { WriteAt<float>(Block(), kGsPfdRecord + PfdRecord::kHighSpeedLimit, ms); }

    double SideDouble(int side, std::size_t field)
    {
        // Side records follow each other without gaps, so side 1 starts one record size after side
        // 0. The side is not checked.
        return ReadAt<double>(Block(), kGsFccSideRecord + FccSideRecord::kSize * side + field);
    }
    unsigned char SideByte(int side, std::size_t field)
    {
        return Block()[kGsFccSideRecord + FccSideRecord::kSize * side + field];
    }

    // The last text the computers posted and how many they posted.
    const char* LastPost()
    {
        // The computers post in the third slot, index 2. The pointer leads into the live block, so
        // a later post changes the text behind it.
        return TextAt(Block(), kGsInitMessageTable + 2 * kGsInitMessageSlotSize + kInitMessageText);
    }
    int PostCount() { return ReadAt<int>(Block(), kGsInitMessageTable + 2 * kGsInitMessageSlotSize + kInitMessageCounter); }

private:
    // Must stay the first member: both buses are built over its memory, and members are made in
    // this order and destroyed in reverse.
    std::unique_ptr<GenericSimBlock> block_;
    QNP0001_02_ArincBus sensors_;
    QNP0001_02_ArincBus flaps_;
};

// Inputs of a powered computer in the normal law.
inline FccInputs PoweredInputs(int law = 2)
{
    FccInputs in;
    in.powered = true;
    in.requestedLaw = law;
    return in;
}
