// GenericSim fields the flight-management model writes for the host's
// lateral guidance and alongside the ND's route records, that the ND's own
// headers (NdCommonBlock.h, HsiWaypoint.h) do not name. Offsets are bytes of
// the GenericSim block; read and write them with ReadAt/WriteAt.
#pragma once

#include "shm/WaypointRecord.h"

#include <cstddef>

struct FmgcNdLayout {
    // Lateral steering: the point steered to and the course to fly.
    static constexpr std::size_t kSteeringLatitude = 72936;   // double deg: TO waypoint or hold leg point
    static constexpr std::size_t kSteeringLongitude = 72944;  // double deg
    static constexpr std::size_t kCourseToFly = 72952;        // float deg
    static constexpr std::size_t kNavValid = 72956;           // byte
    // On the flight-plan leg in a hold, NAV valid on a normal leg, 0 under turn control.
    static constexpr std::size_t kLegValid = 72957;           // byte

    // The host's copy of the direct-to update flag (NdCommonBlock::kDirectTo).
    static constexpr std::size_t kDirectToCopy = 73078;       // byte

    // The active plan's waypoint at the stream index, whole, its slot id
    // set to the index.
    static constexpr std::size_t kStreamedWaypointCopy = 102760;  // waypoint
    static constexpr std::size_t kStreamedWaypointCopySize = sizeof(waypoint);
};

static_assert(FmgcNdLayout::kStreamedWaypointCopySize == 336);
