/*
 * Copies one IRS record out of the raw FMS input block and turns positions and angles into display
 * values, without keeping any state.
 */
#include "fmgs/mcdu/pages/SensorRecords.h"

#include "foundation/GeoFunctions.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"

#include <cmath>
#include <cstring>

namespace sensor_pages {

FmsIrsFullRecord ReadIrsRecord(const RoutePageInterface& fmc, int n)
{
    FmsIrsFullRecord record{};
    if (n < 0 || n >= kFmsIrsCount)
        return record;
    // Record n starts n strides past the first; memcpy avoids reading the bytes through a
    // misaligned or wrongly typed pointer.
    const auto* block = reinterpret_cast<const unsigned char*>(&fmc.fmsInputs);
    std::memcpy(&record, block + kFmsIrsFullRecordOffset + static_cast<std::size_t>(n) * kFmsIrsStride, sizeof record);
    return record;
}

void FormatPosition(char* text, int size, double latitude, double longitude)
{
    char lat[10] = {};
    char lon[10] = {};
    FormatLatLonDM(lat, latitude, 0);
    FormatLatLonDM(lon, longitude, 1);
    SafeFormat(text, size, "%s %s", lat, lon);
}

int WholeDegrees360(double angle)
{
    if (!std::isfinite(angle))
        return 0;
    // For example, -90 becomes 270.
    return SaturateToInt(Angle180To360(angle));
}

}  // namespace sensor_pages
