// The ND common block in the GenericSim block (kGsNdCommonBlock, 360 bytes,
// one for both sides), written by the host. Offsets are within the block;
// the GenericSim offset of each is given beside it. Read fields by offset
// with ReadAt/ReadTextAt on raw.
#pragma once

#include "shm/GenericSimLayout.h"
#include "shm/HsiWaypoint.h"
#include "shm/NdExtraRecord.h"

#include <cstddef>

// The entry of a hold in its tear-drop and parallel states: nine floats.
// An unset point is (-190, -99), an unset radius -1.
struct HoldEntryRecord {
    static constexpr std::size_t kSize = 36;

    static constexpr std::size_t kIntermediateLongitude = 0; // float deg
    static constexpr std::size_t kIntermediateLatitude = 4;  // float deg
    static constexpr std::size_t kTurnStartLongitude = 8;
    static constexpr std::size_t kTurnStartLatitude = 12;
    static constexpr std::size_t kTurnEndLongitude = 16;
    static constexpr std::size_t kTurnEndLatitude = 20;
    static constexpr std::size_t kTurnCentreLongitude = 24;
    static constexpr std::size_t kTurnCentreLatitude = 28;
    static constexpr std::size_t kTurnRadius = 32;           // float m

    unsigned char raw[kSize];
};
static_assert(sizeof(HoldEntryRecord) == HoldEntryRecord::kSize);

// The hold state values of the block.
enum HoldState : int {
    kHoldDownLeg = 0,     // "DN_LEG"
    kHoldToUpLeg = 1,     // "TO_UP_LEG"
    kHoldUpLeg = 2,       // "UP_LEG"
    kHoldToDownLeg = 3,   // "TO_DN_LEG"
    kHoldExitNow = 4,     // "EXIT_NOW"
    kHoldExitNext = 5,    // "EXIT_NEXT"
    kHoldTearDrop = 6,    // "TEAR DROP": entry record valid
    kHoldParallel = 7,    // "PARALELLE": entry record valid
    kHoldNotInHold = 8,   // "NOT IN HOLD"
    kHoldUpWind = 9,      // "UP WIND"
    kHoldDownWind = 10,   // "DN WIND"
};

struct NdCommonBlock {
    static constexpr std::size_t kSize = kGsNdCommonBlockSize;

    static constexpr std::size_t kToWaypoint = 8;          // GS+73240, HsiWaypoint (TO fields)
    static constexpr std::size_t kTodValuesA = 176;        // GS+73408, float[2]
    static constexpr std::size_t kTodArrowColour = 184;    // GS+73416, byte: white, else magenta
    static constexpr std::size_t kTodValuesB = 200;        // GS+73432, float[2]
    static constexpr std::size_t kTodFlagB = 208;          // GS+73440, byte
    // Each pair of top-of-descent values up to its flag byte, inclusive.
    static constexpr std::size_t kTodAreaSize = 9;
    static constexpr std::size_t kArrowLatitude = 212;     // GS+73444, float deg, 91 none
    static constexpr std::size_t kArrowLongitude = 216;    // GS+73448, float deg, 181 none
    static constexpr std::size_t kArrowKind = 220;         // GS+73452, int: 0 climb, 1 descent, else none
    static constexpr std::size_t kExtraRecord = 224;       // GS+73456, NdExtraRecord
    static constexpr std::size_t kRouteCount = 272;        // GS+73504, int16: records in the route table
    static constexpr std::size_t kPlanCentre = kGsPlanCentreWaypoint - kGsNdCommonBlock; // int16 x 2 sides
    static constexpr std::size_t kCrossTrackError = 280;   // GS+73512, float m, signed
    static constexpr std::size_t kApproachKind = 284;      // GS+73516, int: 1 ILS, 2 VOR, 3 RNAV, else none
    static constexpr std::size_t kApproachIdent = 288;     // GS+73520, char[4], no terminator needed
    static constexpr std::size_t kApproachIdentSize = 4;
    static constexpr std::size_t kLevelArcLongitude = 292; // GS+73524, float deg, 181 none
    static constexpr std::size_t kLevelArcLatitude = 296;  // GS+73528, float deg, 91 none
    static constexpr std::size_t kInterceptLongitude = 300; // GS+73532, float deg, 181 none
    static constexpr std::size_t kInterceptLatitude = 304; // GS+73536, float deg, 91 none
    static constexpr std::size_t kRouteVersion = 308;      // GS+73540, int
    static constexpr std::size_t kDirectTo = 312;          // GS+73544, byte
    static constexpr std::size_t kSecondaryPlan = 314;     // GS+73546, byte x 2 sides
    static constexpr std::size_t kHoldState = 316;         // GS+73548, int HoldState
    static constexpr std::size_t kHoldEntry = 320;         // GS+73552, HoldEntryRecord

    // No point: a latitude above this or a longitude above kNoLongitude.
    static constexpr float kNoLatitude = 90.0f;
    static constexpr float kNoLongitude = 180.0f;

    const HsiWaypoint* ToWaypoint() const { return reinterpret_cast<const HsiWaypoint*>(raw + kToWaypoint); }
    const NdExtraRecord* ExtraRecord() const { return reinterpret_cast<const NdExtraRecord*>(raw + kExtraRecord); }

    unsigned char raw[kSize];
};
static_assert(sizeof(NdCommonBlock) == NdCommonBlock::kSize);
static_assert(NdCommonBlock::kToWaypoint + HsiWaypoint::kSize == NdCommonBlock::kTodValuesA);
static_assert(NdCommonBlock::kExtraRecord + NdExtraRecord::kSize == NdCommonBlock::kRouteCount);
static_assert(NdCommonBlock::kPlanCentre == 274);
static_assert(NdCommonBlock::kHoldEntry + HoldEntryRecord::kSize <= NdCommonBlock::kSize);
static_assert(kGsNdCommonBlock + NdCommonBlock::kSize <= kGsRouteVersionCopy);
