// GenericSim fields that the FMGC model's data-screen debug pages read: the
// host's air data and fuel flow, and output fields the model writes for the
// flight guidance and the auto-thrust. The text page itself and its two
// words are in GenericSimLayout.h (kGsDataScreen*), the other FMS outputs
// the pages show (vertical deviation, manual tuning) in FmgcLayout.h.
#pragma once

#include "shm/ElacSecBlock.h"
#include "shm/FmgcLayout.h"
#include "shm/GenericSimLayout.h"

#include <cstddef>

// The data screen's selection that shows the FMGS debug pages.
constexpr int kDataScreenFmgsSelection = 27;

// Host air data and fuel (weight and altitude: kGsHostGrossMass, kGsHostAltitude).
constexpr std::size_t kGsHostTrueAirspeed = 30120;   // double, m/s
constexpr std::size_t kGsHostMach = 30176;           // double
constexpr std::size_t kGsHostVerticalSpeed = 30480;  // double, m/s
constexpr std::size_t kGsHostFuelFlow = 36048;       // double, as the host gives it
constexpr std::size_t kGsHostVls = 39056;            // double, m/s: the host's minimum speed

// FMS outputs of the lateral guidance.
constexpr std::size_t kGsFmsCourseToFly = 72952;   // float, deg
constexpr std::size_t kGsFmsNavValid = 72956;      // byte
constexpr std::size_t kGsFmsDoDeviation = 72957;   // byte
// FMS outputs of the auto-thrust.
constexpr std::size_t kGsFmsCommandMach = 72960;   // uint16, Mach x 1000
constexpr std::size_t kGsFmsCommandCas = 72964;    // uint16, m/s
constexpr std::size_t kGsFmsAthrTarget = 73104;    // float, kt
constexpr std::size_t kGsFmsDescentUpper = 73132;  // uint16, kt
constexpr std::size_t kGsFmsDescentLower = 73134;  // uint16, kt
