#include "foundation/CGeogPos.h"

#include "foundation/Units.h"

#include <cmath>

bool CGeogPos::UpdateRadii(double height)
{
    const double phi = latitude_ * kDegToRad;
    const double s = std::sin(phi);
    sin2Phi_ = s * s;
    w_ = 1.0 - eccentricitySquared_ * sin2Phi_;
    if (w_ <= 0.0)
        return false;
    meridianRadius_ = semiMajor_ * (1.0 - eccentricitySquared_) / std::pow(w_, 1.5);
    primeVerticalRadius_ = semiMajor_ / std::sqrt(w_);
    meridianRadiusPlusHeight_ = meridianRadius_ + height;
    double c = std::cos(phi);
    // cos(90 degrees) comes out as 6e-17, not 0: without this an east speed at a pole
    // would divide by a parallel radius of a few nanometres.
    if (std::fabs(c) < 1e-12)
        c = 0.0;
    parallelRadius_ = height * c + primeVerticalRadius_ * c;
    return meridianRadiusPlusHeight_ * parallelRadius_ > 0.0;
}

void CGeogPos::WrapLongitude()
{
    if (longitudeCode_ == kEast) {
        if (longitude_ > 180.0) {
            longitude_ -= 360.0;
            longitudeCode_ = kWest;
        }
        if (longitude_ < 0.0)
            longitudeCode_ = kWest;
    } else {
        if (longitude_ < -180.0) {
            longitude_ += 360.0;
            longitudeCode_ = kEast;
        }
        if (longitude_ > 0.0)
            longitudeCode_ = kEast;
    }
}

void CGeogPos::MoveToOppositeMeridian()
{
    if (longitudeCode_ == kEast) {
        longitude_ -= 180.0;
        longitudeCode_ = kWest;
    } else {
        longitude_ += 180.0;
        longitudeCode_ = kEast;
    }
}

void CGeogPos::WrapLatitude()
{
    if (latitudeCode_ == kNorth) {
        if (latitude_ > 90.0) {
            latitude_ = 180.0 - latitude_;
            directionSign_ = -directionSign_;
            MoveToOppositeMeridian();
        }
        if (latitude_ < 0.0)
            latitudeCode_ = kSouth;
    } else {
        if (latitude_ < -90.0) {
            latitude_ = -180.0 - latitude_;
            directionSign_ = -directionSign_;
            MoveToOppositeMeridian();
        }
        if (latitude_ > 0.0)
            latitudeCode_ = kNorth;
    }
}

GeogOutput* CGeogPos::UpdatePosition(const GeogMotion* motion)
{
    if (!UpdateRadii(motion->height))
        return nullptr;
    height_ = motion->height;
    // Both steps use the radii of the old latitude.
    longitude_ += motion->eastSpeed / parallelRadius_ * motion->timeStep * kRadToDeg;
    WrapLongitude();
    latitude_ += motion->northSpeed / meridianRadiusPlusHeight_ * motion->timeStep * kRadToDeg * directionSign_;
    WrapLatitude();

    if (motion->outputMode != 1)
        FillOutputElements();
    output_.height = height_;
    output_.longitude.value = longitude_;
    output_.latitude.value = latitude_;
    return &output_;
}
