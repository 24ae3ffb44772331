#include "navdb/LatitudeBands.h"

namespace {

// Southern edges of the bands, north to south.
constexpr double kBandThresholds[LatitudeBandCount - 1] = {50.0, 30.0, 10.0, 0.0, -10.0, -30.0, -50.0};

} // namespace

int LatitudeBandOf(double lat)
{
    int band = 0;
    while (band < LatitudeBandCount - 1 && !(lat > kBandThresholds[band]))
        ++band;
    return band;
}
