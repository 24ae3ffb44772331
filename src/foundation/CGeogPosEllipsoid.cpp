#include "foundation/CGeogPos.h"

#include "foundation/Units.h"

bool CGeogPos::SetEllipsoid(int kind)
{
    switch (kind) {
    case kWgs84:
        semiMajor_ = 6378137.0;
        semiMinor_ = 6356752.314245179;
        flattening_ = 0.0033528106647474805;
        eccentricitySquared_ = 0.00669437999014133;
        return true;
    case kSphere:
        return SetAxes(1000000.0, 1000000.0);
    default:
        return false;
    }
}

bool CGeogPos::SetAxes(double a, double b)
{
    if (!(a * b > 0.0))
        return false;
    semiMajor_ = a;
    semiMinor_ = b;
    const double ratio = b / a;
    flattening_ = 1.0 - ratio;
    eccentricitySquared_ = 1.0 - ratio * ratio;
    return true;
}

void CGeogPos::UpdateCircles()
{
    UpdateRadii(0.0);
    meridianCircumference_ = kTwoPi * meridianRadiusPlusHeight_;
    // A degree of longitude follows the prime-vertical radius, as the position update does.
    parallelCircumference_ = kTwoPi * parallelRadius_;
}

double CGeogPos::MetresPerDegreeLatitude()
{
    UpdateCircles();
    return meridianCircumference_ / 360.0;
}

double CGeogPos::MetresPerDegreeLongitude()
{
    UpdateCircles();
    return parallelCircumference_ / 360.0;
}
