// The records with which procedure legs and free positions enter a plan.
#pragma once

#include <cstddef>
#include <cstdint>

// Database reference of an origin or destination airport waypoint.
constexpr int kAirportDatabaseRef = 99998;

struct ProcedureLegEntry {
    std::int32_t slot;
    char ident[11];
    std::int32_t databaseRef;
    double latitude;
    double longitude;
    double altitude;  // m, 0 none
    double unused;
    double speed;     // CAS m/s, 10 or less none
    std::int32_t constraint;
};
static_assert(sizeof(ProcedureLegEntry) == 72);
static_assert(offsetof(ProcedureLegEntry, databaseRef) == 16);
static_assert(offsetof(ProcedureLegEntry, latitude) == 24);
static_assert(offsetof(ProcedureLegEntry, speed) == 56);
static_assert(offsetof(ProcedureLegEntry, constraint) == 64);
