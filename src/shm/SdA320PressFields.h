// The A320-family CAB PRESS page's layout of the SD data block (page 31):
// the gauges, packs and outline bytes sit where the A330 page has them
// (SdCabPressPageFields, SdCabPressFields); these are the fields the A320
// steps read themselves.
#pragma once

#include <cstddef>

struct SdA320PressFields {
    static constexpr std::size_t kLandingElevation = 0;       // float, m
    static constexpr std::size_t kLandingElevationManual = 29;
    static constexpr std::size_t kAutomaticControl = 32;      // int; 0: no landing elevation
    static constexpr std::size_t kOutflowState = 36;          // float; above 0.5 the needle is green
    static constexpr std::size_t kOutflowOpening = 40;        // float, fraction 0..1
};
