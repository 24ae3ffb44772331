// GenericSim fields that the FMGC model's data-screen debug pages read: the
// host's air data and fuel flow, and output fields the model writes for the
// flight guidance and the auto-thrust. The text page itself and its two
// words are in GenericSimLayout.h (kGsDataScreen*).
#pragma once

#include "shm/ElacSecBlock.h"
#include "shm/GenericSimLayout.h"

#include <cstddef>

// The data screen's selection that shows the FMGS debug pages.
constexpr int kDataScreenFmgsSelection = 27;

// Host air data and fuel (weight and altitude: kGsHostGrossMass, kGsHostAltitude).
constexpr std::size_t kGsHostTrueAirspeed = 30120;   // double, m/s
constexpr std::size_t kGsHostMach = 30176;           // double
constexpr std::size_t kGsHostVerticalSpeed = 30480;  // double, m/s
constexpr std::size_t kGsHostFuelFlow = 36048;       // double, as the host gives it
constexpr std::size_t kGsHostMinimumSpeed = 39056;   // double, m/s (VLS)

// FMS outputs of the model (lateral guidance, A/THR and descent window).
constexpr std::size_t kGsFmsCourseToFly = 72952;      // float, deg
constexpr std::size_t kGsFmsNavValid = 72956;         // byte
constexpr std::size_t kGsFmsDoDeviation = 72957;      // byte
constexpr std::size_t kGsFmsCommandMach = 72960;      // uint16, Mach x 1000
constexpr std::size_t kGsFmsCommandCas = 72964;       // uint16, m/s
constexpr std::size_t kGsFmsManualTune = 73008;       // 2 bytes, side 0 and 1
constexpr std::size_t kGsFmsAthrTarget = 73104;       // float, kt
constexpr std::size_t kGsFmsVerticalDeviation = 73112;       // float
constexpr std::size_t kGsFmsVerticalDeviationValid = 73116;  // byte
constexpr std::size_t kGsFmsDescentUpper = 73132;     // int16
constexpr std::size_t kGsFmsDescentLower = 73134;     // int16
