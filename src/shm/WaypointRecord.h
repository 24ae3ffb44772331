// The flight-management waypoint record (336 bytes). It crosses to the host
// whole (the streamed waypoint copy) and field by field (the route stream),
// so every offset below is fixed; the static_asserts hold them.
#pragma once

#include "shm/WaypointKinds.h"

#include <cstddef>
#include <cstdint>

// A position as the turn curve keeps it: longitude first.
struct WaypointLonLat {
    double longitude;
    double latitude;
};

// Geometry block of a hold kind: six corners (latitude, longitude floats).
struct WaypointHoldGeometry {
    float corners[6][2];
    float inboundCourse;   // deg
    float turnRadius;      // m
    char turnLetter;       // 'L' or 'R'
    std::uint8_t exitMark;
    std::uint8_t circuitCounter;
    std::uint8_t entryMark;
};

// Geometry block of the other kinds: the runway position and its far end.
struct WaypointRunwayGeometry {
    double longitude;
    double latitude;
    double endLongitude;
    double endLatitude;
};

struct waypoint {
    static constexpr int kIdentSize = 10;
    static constexpr int kEtaTextSize = 6;

    std::int16_t uniqueId;
    std::int16_t slotId;
    std::uint8_t overfly;
    std::int32_t databaseRef;
    std::int32_t spare;
    char ident[kIdentSize];
    char etaText[kEtaTextSize];
    std::uint8_t altitudeEntered;
    std::uint8_t procedureMark;
    wpt_alt_constraint constraint;
    waypoint_type kind;
    waypoint_pof phase;
    double latitude;
    double longitude;
    double baseLatitude;
    double baseLongitude;
    std::uint8_t offsetMark;
    std::uint8_t rtaMark;
    double targetAltitude;     // m
    double targetSpeed;        // CAS m/s, or Mach below 1.0
    double predictedTas;       // m/s
    double levelAltitude;      // m, 0..22000
    std::int32_t levelOrFeet;  // flight level of levelAltitude, or target altitude in feet
    std::int32_t legTime;      // s
    std::int32_t eta;          // s
    double course;             // deg true
    double routeDistance;      // m
    double legDistance;        // m
    double cumDistance;        // m
    double spareDoubles[3];
    WaypointLonLat curveStart;
    WaypointLonLat curveCentre;
    WaypointLonLat curveEnd;
    double turnDistance;       // m
    double curveRadius;        // m
    std::uint8_t turnRight;
    char airway[kIdentSize];
    union {
        WaypointHoldGeometry hold;
        WaypointRunwayGeometry runway;
        unsigned char bytes[64];
    } geometry;
};

static_assert(sizeof(waypoint) == 336);
static_assert(offsetof(waypoint, uniqueId) == 0);
static_assert(offsetof(waypoint, slotId) == 2);
static_assert(offsetof(waypoint, overfly) == 4);
static_assert(offsetof(waypoint, databaseRef) == 8);
static_assert(offsetof(waypoint, spare) == 12);
static_assert(offsetof(waypoint, ident) == 16);
static_assert(offsetof(waypoint, etaText) == 26);
static_assert(offsetof(waypoint, altitudeEntered) == 32);
static_assert(offsetof(waypoint, procedureMark) == 33);
static_assert(offsetof(waypoint, constraint) == 36);
static_assert(offsetof(waypoint, kind) == 40);
static_assert(offsetof(waypoint, phase) == 44);
static_assert(offsetof(waypoint, latitude) == 48);
static_assert(offsetof(waypoint, longitude) == 56);
static_assert(offsetof(waypoint, baseLatitude) == 64);
static_assert(offsetof(waypoint, baseLongitude) == 72);
static_assert(offsetof(waypoint, offsetMark) == 80);
static_assert(offsetof(waypoint, rtaMark) == 81);
static_assert(offsetof(waypoint, targetAltitude) == 88);
static_assert(offsetof(waypoint, targetSpeed) == 96);
static_assert(offsetof(waypoint, predictedTas) == 104);
static_assert(offsetof(waypoint, levelAltitude) == 112);
static_assert(offsetof(waypoint, levelOrFeet) == 120);
static_assert(offsetof(waypoint, legTime) == 124);
static_assert(offsetof(waypoint, eta) == 128);
static_assert(offsetof(waypoint, course) == 136);
static_assert(offsetof(waypoint, routeDistance) == 144);
static_assert(offsetof(waypoint, legDistance) == 152);
static_assert(offsetof(waypoint, cumDistance) == 160);
static_assert(offsetof(waypoint, spareDoubles) == 168);
static_assert(offsetof(waypoint, curveStart) == 192);
static_assert(offsetof(waypoint, curveStart) + offsetof(WaypointLonLat, latitude) == 200);
static_assert(offsetof(waypoint, curveCentre) == 208);
static_assert(offsetof(waypoint, curveEnd) == 224);
static_assert(offsetof(waypoint, turnDistance) == 240);
static_assert(offsetof(waypoint, curveRadius) == 248);
static_assert(offsetof(waypoint, turnRight) == 256);
static_assert(offsetof(waypoint, airway) == 257);
static_assert(offsetof(waypoint, geometry) == 272);
static_assert(offsetof(waypoint, geometry) + offsetof(WaypointHoldGeometry, inboundCourse) == 320);
static_assert(offsetof(waypoint, geometry) + offsetof(WaypointHoldGeometry, turnRadius) == 324);
static_assert(offsetof(waypoint, geometry) + offsetof(WaypointHoldGeometry, turnLetter) == 328);
static_assert(offsetof(waypoint, geometry) + offsetof(WaypointHoldGeometry, exitMark) == 329);
static_assert(offsetof(waypoint, geometry) + offsetof(WaypointHoldGeometry, circuitCounter) == 330);
static_assert(offsetof(waypoint, geometry) + offsetof(WaypointHoldGeometry, entryMark) == 331);
static_assert(offsetof(waypoint, geometry) + offsetof(WaypointRunwayGeometry, endLatitude) == 296);
