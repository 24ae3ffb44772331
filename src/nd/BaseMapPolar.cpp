#include "nd/BaseMap.h"

#include "display/PixelMath.h"

#include <cmath>

namespace {

const char* const kRevisionPolar = "%Z% BaseMap QN-P-0001-06-XXXX BaseMapPolar.cpp $Revision: 1.1 $";

constexpr double kHalfPi = 1.5707963267948966;

} // namespace

const char* BaseMap::PolarRevision()
{
    return kRevisionPolar;
}

void BaseMap::ClearPolar()
{
    centre_ = {0.0, 0.0};
    radius_ = 0;
    screenX_ = 0;
    screenY_ = 0;
}

void BaseMap::SetPolarScreen(int radius, int centreX, int centreY)
{
    radius_ = radius;
    screenX_ = centreX;
    screenY_ = centreY;
}

void BaseMap::SetPolarCentre(const GeoPosition& centre)
{
    centre_ = centre;
}

bool BaseMap::RangeBearingToScreen(MapPoint& point) const
{
    if (!(point.range > 0.0)) {
        return false;
    }
    const GeoPosition to{point.longitude, point.latitude};
    // The initial course from the centre, not the course on arrival: a point
    // on the track then lies on the track line however far away it is.
    const double course = DepartureCourse(&centre_, &to);
    const double distance = GreatCircleDistanceMetres(&centre_, &to);
    const double angle = point.heading * kDegToRad + kHalfPi - course;
    const double metresPerPixel = point.range / static_cast<double>(radius_);
    const double dx = std::cos(angle) * distance / metresPerPixel;
    const double dy = std::sin(angle) * distance / metresPerPixel;
    point.x = SaturatingAdd(screenX_, SaturateToInt(dx));
    point.y = SaturatingSpan(SaturateToInt(dy), screenY_);
    return true;
}
