// GenericSim fields that only the FMGC model's data-screen debug pages read:
// the host's air data and fuel flow. The text page and its two words are in
// GenericSimLayout.h (kGsDataScreen*); the outputs the pages show are named
// with their writers (FmgcLayout.h, FmgcGuidanceLayout.h, FmgcNdLayout.h).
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
