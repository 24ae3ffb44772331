// One route record of the ND (168 bytes): the layout of the record the host
// streams at kGsStreamedWaypoint, of the ND's route tables, and of the
// TO-waypoint record in the ND common block. Fields marked TO are those of
// the TO-waypoint record; the others are the route's. Read fields by offset
// with ReadAt/ReadTextAt on raw.
#pragma once

#include "foundation/BlockAccess.h"

#include <cstddef>

struct HsiWaypoint {
    static constexpr std::size_t kSize = 168;

    static constexpr std::size_t kUniqueId = 0;            // int16 (route, TO)
    static constexpr std::size_t kSlot = 2;                // u16: slot 0..249 in the route table
    static constexpr std::size_t kIdent = 4;               // char[10] (route, TO), no terminator needed
    static constexpr std::size_t kIdentSize = 10;
    static constexpr std::size_t kLatitude = 16;           // float deg: the waypoint
    static constexpr std::size_t kLongitude = 20;          // float deg
    static constexpr std::size_t kSymbolLatitude = 24;     // float deg: symbol and constraint texts; a hold's fix
    static constexpr std::size_t kSymbolLongitude = 28;    // float deg
    static constexpr std::size_t kLinkFlag = 32;           // byte: dashed line from the previous symbol
    static constexpr std::size_t kBearing = 36;            // u16 deg, TO (magnetic, true with kTrueReference)
    static constexpr std::size_t kDistance = 38;           // u16: TO tenths of NM; route metres
    static constexpr std::size_t kTrueReference = 40;      // byte, TO
    static constexpr std::size_t kTimeText = 41;           // char[7]: TO the ETA ("----" none); route a marked time
    static constexpr std::size_t kTimeTextSize = 7;
    static constexpr std::size_t kAltitudeConstraint = 48; // char[8], first character a marker
    static constexpr std::size_t kAltitudeConstraintSize = 8;
    static constexpr std::size_t kSpeedConstraint = 56;    // char[8], shown "%s KT"
    static constexpr std::size_t kSpeedConstraintSize = 8;
    static constexpr std::size_t kTurnRadius = 64;         // float m
    static constexpr std::size_t kTurnStartLongitude = 68; // float deg
    static constexpr std::size_t kTurnStartLatitude = 72;  // float deg
    static constexpr std::size_t kTurnCentreLongitude = 76; // float deg
    static constexpr std::size_t kTurnCentreLatitude = 80; // float deg
    static constexpr std::size_t kTurnEndLongitude = 84;   // float deg
    static constexpr std::size_t kTurnEndLatitude = 88;    // float deg
    static constexpr std::size_t kTurnSide = 92;           // byte: turn drawn from its end; arrow colour of kinds 16, 17
    static constexpr std::size_t kKind = 96;               // int: a waypoint_type (shm/WaypointKinds.h)

    // The kind area, bytes 104..167, by waypoint kind.
    static constexpr std::size_t kKindArea = 104;
    static constexpr std::size_t kKindAreaSize = 64;
    // Kinds 0 and 2.
    static constexpr std::size_t kFlyOver = 104;           // byte: the next leg starts at the waypoint
    // Runway kinds 8, 10 and 40.
    static constexpr std::size_t kRunwayEnd1Longitude = 104; // double deg
    static constexpr std::size_t kRunwayEnd1Latitude = 112;  // double deg
    static constexpr std::size_t kRunwayEnd2Longitude = 120; // double deg
    static constexpr std::size_t kRunwayEnd2Latitude = 128;  // double deg
    // Hold kinds 1, 18, 19, 38 and 43: turn k (0, 1) at kHoldTurns + k x kHoldTurnSize.
    static constexpr std::size_t kHoldTurns = 104;
    static constexpr std::size_t kHoldTurnSize = 24;
    static constexpr std::size_t kHoldPointALatitude = 0;  // float deg, within a turn
    static constexpr std::size_t kHoldPointALongitude = 4;
    static constexpr std::size_t kHoldCentreLatitude = 8;
    static constexpr std::size_t kHoldCentreLongitude = 12;
    static constexpr std::size_t kHoldPointBLatitude = 16;
    static constexpr std::size_t kHoldPointBLongitude = 20;
    static constexpr std::size_t kHoldRadius = 156;        // float m
    static constexpr std::size_t kHoldDirection = 160;     // char: 'R' or 'L'
    static constexpr std::size_t kHoldTurn0Hidden = 161;   // byte: turn 0 not drawn

    // The route table's slots.
    static constexpr int kRouteSlots = 250;

    int Kind() const { return ReadAt<int>(raw, kKind); }
    float FloatAt(std::size_t offset) const { return ReadAt<float>(raw, offset); }

    unsigned char raw[kSize];
};
static_assert(sizeof(HsiWaypoint) == HsiWaypoint::kSize);
static_assert(HsiWaypoint::kKindArea + HsiWaypoint::kKindAreaSize == HsiWaypoint::kSize);
static_assert(HsiWaypoint::kHoldTurns + 2 * HsiWaypoint::kHoldTurnSize <= HsiWaypoint::kHoldRadius);
