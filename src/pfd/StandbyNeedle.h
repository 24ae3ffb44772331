// The needle the standby altimeter and airspeed indicator share.
#pragma once

#include "display/DisplayRecords.h"
#include "shm/StandbyRecord.h"

#include <cstddef>

class CBaseDisplay;

// A needle over a dial face of the cockpit picture: the last position is
// painted out black before the new one is drawn. Angles in radians, 180
// degrees up and 90 to the right.
struct StandbyNeedle {
    DisplayPoint centre;
    int longRadius = 0;
    int shortRadius = 0;
    double lastAngle = 0.0;

    void Erase(CBaseDisplay* context) const;
    void Draw(CBaseDisplay* context, double angle);
};
