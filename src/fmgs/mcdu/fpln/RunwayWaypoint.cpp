/*
 * Builds the route record of a runway from its database record, working out the far end from
 * threshold, course and length.
 */
#include "fmgs/mcdu/fpln/RunwayWaypoint.h"

#include "foundation/GeoFunctions.h"
#include "foundation/TextFunctions.h"
#include "shm/WaypointKinds.h"

namespace mcdu_fpln {

waypoint RunwayWaypoint(const char* airportIdent, const char* designator, std::int32_t databaseRef,
                        const RunwayRecord& runway)
{
    waypoint record{};
    record.kind = RUNWAY_WAYPOINT;
    SafeFormat(record.ident, sizeof record.ident, "%s%s", airportIdent, designator);
    record.databaseRef = databaseRef;
    record.latitude = runway.latitude;
    record.longitude = runway.longitude;
    record.course = runway.course;
    // GeoPosition takes longitude first.
    const GeoPosition threshold{runway.longitude, runway.latitude};
    GeoPosition end{};
    // If the end point does not resolve, the geometry keeps the zeros of the fresh record while
    // ident, position and course stay usable.
    if (PositionFromBearingDistance(&threshold, runway.course, runway.length, &end))
        record.geometry.runway = {threshold.longitude, threshold.latitude, end.longitude, end.latitude};
    return record;
}

}  // namespace mcdu_fpln
