#include "nd/BaseMap.h"

#include "display/PixelMath.h"
#include "foundation/Units.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const char* const kRevisionPolar = "%Z% BaseMap QN-P-0001-06-XXXX BaseMapPolar.cpp $Revision: 1.1 $";

} // namespace

const char* BaseMap::PolarRevision()
{
    return kRevisionPolar;
}

void BaseMap::ClearPolar()
{
    SetPolarCentre({0.0, 0.0});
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
    const double latitude = centre.latitude * kDegToRad;
    const double longitude = centre.longitude * kDegToRad;
    centreTrig_ = {std::sin(latitude), std::cos(latitude), std::sin(longitude), std::cos(longitude), longitude};
}

void BaseMap::LatitudeTrig(double latitude, PointTrig& trig)
{
    const double radians = latitude * kDegToRad;
    trig.sinLatitude = std::sin(radians);
    trig.cosLatitude = std::cos(radians);
}

void BaseMap::LongitudeTrig(double longitude, PointTrig& trig) const
{
    const double radians = longitude * kDegToRad;
    trig.cosLongitude = std::cos(radians);
    trig.sinLongitude = std::sin(radians);
    const double delta = centreTrig_.longitude - radians;
    trig.sinDelta = std::sin(delta);
    trig.cosDelta = std::cos(delta);
}

bool BaseMap::RangeBearingToScreen(MapPoint& point) const
{
    if (!(point.range > 0.0)) {
        return false;
    }
    PointTrig trig;
    LatitudeTrig(point.latitude, trig);
    LongitudeTrig(point.longitude, trig);
    return RangeBearingToScreen(point, trig);
}

bool BaseMap::RangeBearingToScreen(MapPoint& point, const PointTrig& trig) const
{
    if (!(point.range > 0.0)) {
        return false;
    }
    // The great-circle distance and the initial course from the centre, as
    // GreatCircleDistanceMetres and DepartureCourse give them, term for
    // term, with the centre's sines and cosines worked out once. The
    // initial course, not the course on arrival: a point on the track then
    // lies on the track line however far away it is.
    const double sinLatitude = trig.sinLatitude;
    const double cosLatitude = trig.cosLatitude;
    double distance = 0.0;
    if (!(std::fabs(centre_.latitude - point.latitude) < 1e-7 && std::fabs(centre_.longitude - point.longitude) < 1e-7)) {
        const double c = centreTrig_.cosLatitude * cosLatitude *
                             (centreTrig_.cosLongitude * trig.cosLongitude +
                              centreTrig_.sinLongitude * trig.sinLongitude) +
                         centreTrig_.sinLatitude * sinLatitude;
        distance = kEarthRadius * std::acos(std::clamp(c, -1.0, 1.0));
    }
    const double y = trig.sinDelta * cosLatitude;
    const double x = sinLatitude * centreTrig_.cosLatitude - cosLatitude * centreTrig_.sinLatitude * trig.cosDelta;
    const double theta = (x == 0.0 && y == 0.0) ? kHalfPi : std::atan2(y, x);
    // fmod(turn, 2 pi) for a turn within [pi, 3 pi]: one subtraction, which
    // is exact there.
    const double turn = std::numbers::pi - theta + std::numbers::pi;
    const double course = turn >= kTwoPi ? turn - kTwoPi : turn;

    const double angle = point.heading * kDegToRad + kHalfPi - course;
    const double metresPerPixel = point.range / static_cast<double>(radius_);
    const double dx = std::cos(angle) * distance / metresPerPixel;
    const double dy = std::sin(angle) * distance / metresPerPixel;
    point.x = SaturatingAdd(screenX_, SaturateToInt(dx));
    point.y = SaturatingSpan(SaturateToInt(dy), screenY_);
    return true;
}

bool BaseMap::MakeOffsetFrame(double range, double heading, OffsetFrame& frame) const
{
    if (!(range > 0.0)) {
        return false;
    }
    const double h = heading * kDegToRad;
    frame.cosHeading = std::cos(h);
    frame.sinHeading = std::sin(h);
    frame.pixelsPerRadian = kEarthRadius / (range / static_cast<double>(radius_));
    return true;
}

void BaseMap::OffsetBounds(const PointTrig& trig, const OffsetFrame& frame, double& across, double& along) const
{
    // North and east components of the direction to the point: the sine of
    // the central angle times the cosine and sine of the initial course.
    const double north =
        trig.sinLatitude * centreTrig_.cosLatitude - trig.cosLatitude * centreTrig_.sinLatitude * trig.cosDelta;
    const double east = -trig.sinDelta * trig.cosLatitude;
    across = (east * frame.cosHeading - north * frame.sinHeading) * frame.pixelsPerRadian;
    along = (north * frame.cosHeading + east * frame.sinHeading) * frame.pixelsPerRadian;
}
