// The route record of a runway chosen on a departure or arrival page, so both
// pages build the threshold-to-end geometry the same way.
#pragma once

#include "navdb/CRunwayManager.h"
#include "shm/WaypointRecord.h"

#include <cstdint>

namespace mcdu_fpln {

// A runway waypoint named airport ident + designator, at the threshold, with
// the runway's course and (when the end point resolves) its geometry.
waypoint RunwayWaypoint(const char* airportIdent, const char* designator, std::int32_t databaseRef,
                        const RunwayRecord& runway);

}  // namespace mcdu_fpln
