// What the navigation-sensor pages read of the FMS inputs: the three IRS
// records and the position text they all show.
#pragma once

#include "fmgs/base/RoutePageInterface.h"
#include "shm/FmsInputBlock.h"

namespace sensor_pages {

// IRS n (0..2) of the plan record's FMS inputs; a zeroed record for any other n.
FmsIrsFullRecord ReadIrsRecord(const RoutePageInterface& fmc, int n);

// "%s %s" of the latitude and longitude, into a text of at least 25 bytes.
void FormatPosition(char* text, int size, double latitude, double longitude);

// A host angle of -180..180 brought to 0..360 and truncated; 0 for a non-finite one.
int WholeDegrees360(double angle);

}  // namespace sensor_pages
