// The small per-plan record through which the route manager and the
// performance manager exchange speeds, altitudes and status. Plain data:
// the top object holds one per plan and zeroes it whole on a reset.
#pragma once

#include <cstddef>
#include <cstdint>

struct RoutePerfInterface {
    std::int32_t perfStatus;           // <0 clears the altitude-entered mark; 5 data missing; -1 recompute done
    double routeSpeed;                 // m/s, written at the end of each leg-update pass
    double zfwCopy;                    // kg
    double blockFuelCopy;              // kg
    double destinationEfob;            // kg
    double thrustReductionAltitude;    // m
    double accelerationAltitude;       // m
    double defaultClimbSpeed;          // m/s
    std::uint8_t aboveThrustReduction;
    std::uint8_t aboveAcceleration;
    std::uint8_t perfFreeze;
    // The rest of the record is not used; it keeps the record its full size.
    unsigned char unused[280 - 67];
};

static_assert(sizeof(RoutePerfInterface) == 280);
static_assert(offsetof(RoutePerfInterface, routeSpeed) == 8);
static_assert(offsetof(RoutePerfInterface, defaultClimbSpeed) == 56);
static_assert(offsetof(RoutePerfInterface, aboveThrustReduction) == 64);
static_assert(offsetof(RoutePerfInterface, perfFreeze) == 66);
