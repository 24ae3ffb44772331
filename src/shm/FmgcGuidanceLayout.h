// GenericSim fields of the flight-management guidance outputs: the
// auto-thrust speed targets and the autopilot (AFCS) commands the model
// writes for the host, and the few host and model fields they are built
// from. Offsets from the block start; little-endian, mostly unaligned:
// access them with ReadAt/WriteAt (foundation/BlockAccess.h).
#pragma once

#include <cstddef>

// ---- Read by the guidance jobs --------------------------------------------
// (V2, the vertical deviation, the TO ident and the fields this file shares
// with the transfer jobs are named in shm/FmgcLayout.h.)

// double, m/s (host): the minimum speed the managed targets keep above.
constexpr std::size_t kGsHostMinimumSpeed = 39056;

// ---- Auto-thrust ------------------------------------------------------------

constexpr std::size_t kGsAtsMachTarget = 72960;       // u16: Mach x 1000, 0 with a CAS target
constexpr std::size_t kGsAtsMachTargetValid = 72963;  // byte
constexpr std::size_t kGsAtsCasTarget = 72964;        // u16: whole m/s, 0 with a Mach target
constexpr std::size_t kGsAtsCasTargetValid = 72967;   // byte
constexpr std::size_t kGsAtsFlexTemperature = 73040;  // u16: degrees, 100 none
constexpr std::size_t kGsAtsDerate = 73079;           // 2 bytes
constexpr int kGsAtsDerateCount = 2;
// float: knots in approach and go-around, else the CAS target word as it was.
constexpr std::size_t kGsAtsThrustTarget = 73104;
constexpr std::size_t kGsAtsDescentTarget = 73128;       // float, m/s
constexpr std::size_t kGsAtsDescentWindowUpper = 73132;  // u16, kt
constexpr std::size_t kGsAtsDescentWindowLower = 73134;  // u16, kt
// Preselected speeds: Mach byte, value (kt, or Mach x 1000), state int
// (kPreselectActive, kPreselectShown, kPreselectNone).
constexpr std::size_t kGsAtsClimbPreselectMach = 73136;
constexpr std::size_t kGsAtsClimbPreselectValue = 73138;
constexpr std::size_t kGsAtsClimbPreselectState = 73140;
constexpr std::size_t kGsAtsCruisePreselectMach = 73144;
constexpr std::size_t kGsAtsCruisePreselectValue = 73146;
constexpr std::size_t kGsAtsCruisePreselectState = 73148;
constexpr int kPreselectActive = 0;
constexpr int kPreselectShown = 1;
constexpr int kPreselectNone = 2;

// ---- Autopilot ----------------------------------------------------------------

// The TO waypoint's flight level is at kGsFmsToTargetFlightLevel, the
// cruise level at kGsFmsCruiseFlightLevel and the approach status byte at
// kGsFmsApproachStatus (shm/FmgcLayout.h).
constexpr std::size_t kGsAfcsTargetLevelValid = 72971;     // byte
constexpr std::size_t kGsAfcsVerticalSpeed = 72976;        // int16: hundreds of ft/min, negative down
constexpr std::size_t kGsAfcsAccelerationAltitude = 73060; // float, m
constexpr std::size_t kGsAfcsAboveThrustReduction = 73070; // byte
constexpr std::size_t kGsAfcsAboveAcceleration = 73071;    // byte
constexpr std::size_t kGsAfcsInHold = 73073;               // byte
constexpr std::size_t kGsAfcsIlsInterceptAhead = 73074;    // byte
constexpr std::size_t kGsAfcsIlsInterceptNotFaf = 73075;   // byte
constexpr std::size_t kGsAfcsFromIsIlsIntercept = 73077;   // byte
constexpr std::size_t kGsAfcsGoAroundAccelAltitude = 73108; // float, m
constexpr std::size_t kGsGreenDotCas = 73152;              // float, m/s
constexpr std::size_t kGsGreenDotTas = 73156;              // float, m/s
constexpr std::size_t kGsGreenDotMach = 73160;             // float
// The guidance jobs write from kGsAtsMachTarget up to here.
constexpr std::size_t kGsGuidanceOutputsEnd = 73172;
constexpr std::size_t kGsGuidanceMessageCode = 73168;      // int32
constexpr int kGuidanceMessageNone = 9;
constexpr int kGuidanceMessageDescentTooHigh = 8;
constexpr int kGuidanceMessageHoldSpeed = 3;
