#include "nd/BaseMap.h"

#include "display/PixelMath.h"
#include "foundation/CGeogPos.h"
#include "foundation/ConfigControl.h"

#include <cmath>
#include <numbers>

namespace {

const char* const kRevisionHeader = "%Z% BaseMap QN-P-0001-06-XXXX BaseMap.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% BaseMap QN-P-0001-06-XXXX BaseMap.cpp $Revision: 1.1 $";

// Pixels per degree over a span; a span of zero puts every point on the
// box's west or north edge instead of dividing by zero.
double PixelsPerDegree(int pixels, double span)
{
    const double size = std::fabs(span);
    return size > 0.0 ? pixels / size : 0.0;
}

} // namespace

BaseMap::BaseMap() : geog_(std::make_unique<CGeogPos>(CGeogPos::kWgs84))
{
    RegisterRevisions();
}

BaseMap::BaseMap(const MapBox& box) : BaseMap()
{
    SetBox(box);
}

BaseMap::~BaseMap() = default;

void BaseMap::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, "BaseMap", {kRevisionSource, kRevisionHeader, PolarRevision()});
}

void BaseMap::SetBox(const MapBox& box)
{
    box_ = box;
    boxValid_ = 1;
    Initialise();
}

void BaseMap::SetBoxAround(const MapBoxAround& around)
{
    geog_->SetPosition(around.longitude, around.latitude);
    const double latitudeHalfSpan = 2.0 * around.distance / (geog_->MetresPerDegreeLatitude() + 1e-10);
    const double longitudeHalfSpan = 2.0 * around.distance / (geog_->MetresPerDegreeLongitude() + 1e-10);
    MapBox box;
    box.west = around.longitude - longitudeHalfSpan;
    box.north = around.latitude + latitudeHalfSpan;
    box.east = around.longitude + longitudeHalfSpan;
    box.south = around.latitude - latitudeHalfSpan;
    box.width = around.width;
    box.height = around.height;
    box.spare1 = around.spare1;
    box.spare2 = around.spare2;
    SetBox(box);
}

void BaseMap::Initialise()
{
    if (!boxValid_) {
        return;
    }
    const double latitudeSpan = box_.north - box_.south;
    const double longitudeWidth = box_.east - box_.west;
    north_ = box_.north;
    south_ = box_.south;
    west_ = box_.west;
    east_ = box_.east;
    originLongitude_ = box_.west;
    originLatitude_ = box_.north;
    if (longitudeWidth < 0.0) {
        SetError("BaseMap::Initialise(", "Longitude width is negative");
    }
    pixelsPerDegreeLatitude_ = PixelsPerDegree(box_.height, latitudeSpan);
    pixelsPerDegreeLongitude_ = PixelsPerDegree(box_.width, longitudeWidth);
}

void BaseMap::BoxOffsets(const BoxPoint& point, double& px, double& py) const
{
    px = point.longitude < west_ ? 0.0 : (point.longitude - west_) * pixelsPerDegreeLongitude_;
    py = point.latitude > north_ ? 0.0 : (north_ - point.latitude) * pixelsPerDegreeLatitude_;
}

void BaseMap::LatLongToScreen(BoxPoint& point) const
{
    double px = 0.0;
    double py = 0.0;
    BoxOffsets(point, px, py);
    point.x = SaturateToInt(px);
    point.y = SaturateToInt(py);
}

void BaseMap::CentreToScreen(BoxPoint& point) const
{
    point.latitude = south_ + (north_ - south_) / 2.0;
    point.longitude = east_ + (west_ - east_) / 2.0;
    LatLongToScreen(point);
}

void BaseMap::RotatedToScreen(BoxPoint& point, double heading) const
{
    double px = 0.0;
    double py = 0.0;
    BoxOffsets(point, px, py);
    const int halfWidth = box_.width / 2;
    const int halfHeight = box_.height / 2;
    const double h = px - halfWidth;
    const double l = halfHeight - py;
    const double m = std::sqrt(h * h + l * l);
    const double a = std::asin(h / (m + 1e-10));
    double bearing = a;
    if (h < 0.0) {
        bearing = l < 0.0 ? std::numbers::pi - a : a + 2.0 * std::numbers::pi;
    } else if (l < 0.0) {
        bearing = std::numbers::pi - a;
    }
    const double angle = bearing - heading * kDegToRad;
    point.x = SaturateToInt(halfWidth + std::sin(angle) * m);
    point.y = SaturateToInt(halfHeight - std::cos(angle) * m);
}
