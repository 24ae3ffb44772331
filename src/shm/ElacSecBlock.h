// GenericSim fields of the A320-family ELAC/SEC computers, and the layout of
// the flight-control block their owner shares between them.
#pragma once

#include "shm/GenericSimLayout.h"

#include <cstddef>

// Air data and weight (host).
constexpr std::size_t kGsHostAltitude = 30200;      // double, m
constexpr std::size_t kGsElacAngleInput = 30448;    // double, rad
constexpr std::size_t kGsHostGrossMass = 30736;     // double, kg

// Flight-control state (host).
constexpr std::size_t kGsSlatFlapStatus = 32179;    // byte: bit 3 with the slat/flap angles reconfigures
constexpr std::size_t kGsElacConfiguration = 32180; // int: 1..5, 10 and 12..15 keep the last
constexpr std::size_t kGsElacMonitorFault = 32211;  // byte
constexpr std::size_t kGsElevatorState1 = 32352;    // int: 4 failed
constexpr std::size_t kGsElevatorState2 = 32376;    // int: 4 failed
// Three ints (one per spoiler/elevator computer), kGsSecStateStride apart: 4 failed.
constexpr std::size_t kGsSecStates = 32400;
constexpr std::size_t kGsSecStateStride = 24;
constexpr int kGsSecStateCount = 3;
constexpr std::size_t kGsTrimIndication = 32197;    // byte: second trim indication
constexpr std::size_t kGsTrimIndications = 32198;   // byte: both trim indications

// Ground switches: three bytes from here, any set is on ground.
constexpr std::size_t kGsGroundSwitches = 37716;
constexpr int kGsGroundSwitchCount = 3;
constexpr std::size_t kGsElacDirectRequest = 37737;  // byte: direct law unless the high flag

// Autopilot (host).
constexpr std::size_t kGsAutopilot1Engaged = 38833;  // byte
constexpr std::size_t kGsAutopilot2Engaged = 38835;  // byte
constexpr std::size_t kGsAutopilotPitchDemand = 38840;  // double
constexpr std::size_t kGsAutopilotValue2 = 38848;       // double
constexpr std::size_t kGsAutopilotValue3 = 38856;       // double
constexpr std::size_t kGsAutopilotMaxPitch = 38984;     // double, deg
constexpr std::size_t kGsAutopilotMinPitch = 38992;     // double, deg

// Hydraulic letters written back: green, blue, yellow.
constexpr std::size_t kGsHydraulicLetters = 69708;  // char[3]

constexpr std::size_t kGsElacHighValue = 75904;     // double: above 662 it counts as high
// Three bytes: at least two set make the vote of the elevator/aileron computers.
constexpr std::size_t kGsElacVotes = 76059;
constexpr int kGsElacVoteCount = 3;
// Forced pitch laws (bytes): direct, alternate, normal.
constexpr std::size_t kGsForcePitchDirect = 104046;
constexpr std::size_t kGsForcePitchAlternate = 104047;
constexpr std::size_t kGsForcePitchNormal = 104048;

// Hydraulic pressures (doubles, host): pressurised above 100.
constexpr std::size_t kGsGreenPressure = 118280;
constexpr std::size_t kGsBluePressure = 118304;
constexpr std::size_t kGsYellowPressure = 118328;
constexpr std::size_t kGsGearOverride1 = 118888;  // byte: with the next, the gear discrete is ignored
constexpr std::size_t kGsGearOverride2 = 118893;  // byte
// Computer groups: any of four bytes, two apart, in each group.
constexpr std::size_t kGsComputerGroupA = 119372;
constexpr std::size_t kGsComputerGroupB = 119384;
constexpr std::size_t kGsComputerGroupStride = 2;
constexpr int kGsComputerGroupCount = 4;

// The flight-control block the owner hands to every ELAC/SEC.
struct SharedFlightControlBlock {
    static constexpr std::size_t kMonitorLower = 7560;   // double: command band
    static constexpr std::size_t kMonitorUpper = 7568;   // double
    // 2 x 2 entries of two doubles, by the two stabiliser source slots; the
    // second double is the stabiliser trim output.
    static constexpr std::size_t kOutputTable = 7576;
    static constexpr std::size_t kOutputEntrySize = 16;
    static constexpr std::size_t kOutputTrim = 8;
    static constexpr int kOutputSlots = 2;
    static constexpr std::size_t kTrimIndication1 = 7849;  // byte
    static constexpr std::size_t kTrimIndication2 = 7850;  // byte
    static constexpr std::size_t kLawEnable1 = 7856;       // byte: both clear reconfigures
    static constexpr std::size_t kLawEnable2 = 7896;       // byte
    static constexpr std::size_t kOverspeedWeight = 7904;  // double, 0..1
    static constexpr std::size_t kSize = 7912;

    unsigned char raw[kSize];
};
static_assert(SharedFlightControlBlock::kOutputTable +
                  4 * SharedFlightControlBlock::kOutputEntrySize <= SharedFlightControlBlock::kTrimIndication1);
