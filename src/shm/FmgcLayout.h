// GenericSim fields of the FMGC top object: the host bytes it reads each
// frame and the FMS output fields of its own jobs and of the transfers to the
// FMC and IRS. Byte offsets from the block start; floats 32-bit, ints 32-bit.
// The freeze byte is kGsSensorFreeze (shm/FccBlock.h), the host flight
// phase kGsFmgsPhase, the fuel-burn factor kGsSpeedFactor and the aircraft
// altitude of the level-at-cruise test kGsAircraftAltitude.
#pragma once

#include "shm/FmsInputBlock.h"
#include "shm/GenericSimLayout.h"
#include "shm/HsiWaypoint.h"
#include "shm/NdCommonBlock.h"

#include <cstddef>

// Host: the MCDU supply (byte); while set with a side's display byte the
// side's screen-state words read 3.
constexpr std::size_t kGsMcduSupply = 4892;

// ---- FMS outputs (the model writes, the host reads) ----

// IRS alignment request.
constexpr std::size_t kGsFmsAlignIrsRequest = 72984;    // byte
constexpr std::size_t kGsFmsAlignLatitude = 72992;      // double, deg
constexpr std::size_t kGsFmsAlignLongitude = 73000;     // double, deg

// Radio navigation tuning.
constexpr std::size_t kGsFmsManualTuning = 73008;       // byte x 2 sides
constexpr std::size_t kGsFmsRadioSelected = 73012;      // int32 x 2 sides
constexpr std::size_t kGsFmsVorCourse = 73020;          // u16 x 2, deg, 400 none
constexpr std::size_t kGsFmsVorNavaid = 73024;          // u16 x 2
constexpr std::size_t kGsFmsAdfNavaid = 73028;          // u16 x 2
constexpr std::size_t kGsFmsIlsNavaid = 73084;          // int32, -1 no ILS
constexpr std::size_t kGsFmsIlsManual = 73088;          // int32, 0/1
constexpr std::size_t kGsFmsIlsCourse = 73092;          // int32, deg

// Timed discretes (bytes).
constexpr std::size_t kGsFmsLevelAtCruise = 73032;      // 10 s pulse
constexpr std::size_t kGsFmsCruiseAltitudeChanged = 73033;  // 2 s pulse
constexpr std::size_t kGsFmsTodSequenced = 73034;       // 5 s pulse
constexpr std::size_t kGsFmsDestinationChanged = 73035; // 5 s pulse
constexpr std::size_t kGsFmsInitPageShown = 73036;      // 2 s pulse
constexpr std::size_t kGsFmsIlsDecelSequenced = 73037;  // level
constexpr std::size_t kGsFmsApproachActivation = 73038; // 2 s pulse

// Cruise flight level the autopilot outputs write (u16, hundreds of feet).
constexpr std::size_t kGsFmsCruiseFlightLevel = 73042;
// Take-off speeds V1, VR, V2: floats, m/s, -1 none.
constexpr std::size_t kGsFmsTakeOffSpeeds = 73044;
constexpr int kFmsTakeOffSpeedCount = 3;
constexpr std::size_t kGsFmsDestinationElevation = 73056;   // float, m, -1000 none
constexpr std::size_t kGsFmsTransitionAltitude = 73064;     // float, m, -1 none
constexpr std::size_t kGsFmsDescentWindow = 73072;          // byte
// Approach status the autopilot outputs write (byte).
constexpr std::size_t kGsFmsApproachStatus = 73076;
constexpr std::size_t kGsFmsMinimumDescentAltitude = 73096; // float, m
constexpr std::size_t kGsFmsDecisionHeight = 73100;         // float, m
constexpr std::size_t kGsFmsVerticalDeviation = 73112;      // float
constexpr std::size_t kGsFmsVerticalDeviationValid = 73116; // byte
constexpr std::size_t kGsFmsApproachDeviation = 73120;      // float, m, positive above
constexpr std::size_t kGsFmsApproachDeviationValid = 73124; // byte
constexpr std::size_t kGsFmsTakeOffFlaps = 73164;           // int32
constexpr std::size_t kGsFmsApproachType = 73224;           // int32
// The ILS frequency the crew tuned on RADIO NAV without a database ILS.
constexpr std::size_t kGsFmsManualIlsFrequency = 73176;      // double, MHz
constexpr std::size_t kGsFmsManualIlsFrequencyValid = 73184; // byte
// The TO target flight level the autopilot outputs write (u16, hundreds of feet).
constexpr std::size_t kGsFmsToTargetFlightLevel = 72968;

// The route-stream header's copy of the approach type and the approach
// ident bytes (characters 4..6 of the arrival runway, then 0).
constexpr std::size_t kGsFmsRouteApproachType = kGsNdCommonBlock + NdCommonBlock::kApproachKind;
constexpr std::size_t kGsFmsRouteApproachIdent = kGsNdCommonBlock + NdCommonBlock::kApproachIdent;
// The TO ident the ND outputs write.
constexpr std::size_t kGsFmsToIdent = kGsNdCommonBlock + NdCommonBlock::kToWaypoint + HsiWaypoint::kIdent;
constexpr std::size_t kGsFmsToIdentSize = HsiWaypoint::kIdentSize;

static_assert(kGsFmsRouteApproachType == 73516 && kGsFmsRouteApproachIdent == 73520);
static_assert(kGsFmsToIdent == 73244);
static_assert(kGsFmsInputBlock + sizeof(FmsInputRecord) <= kGsFmsToTargetFlightLevel);
