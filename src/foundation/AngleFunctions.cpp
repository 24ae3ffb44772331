#include "foundation/GeoFunctions.h"

#include "foundation/ConfigControl.h"
#include "foundation/Limit.h"

#include <cmath>

namespace {

const char* const kRevisionSource = "%Z% Angle QN2043 AngleFunctions.cpp $Revision: 1.3 $";

// One fold: above 180 subtract 360, then below -180 add 360.
double FoldOnce(double a)
{
    if (a > 180.0)
        a -= 360.0;
    if (a < -180.0)
        a += 360.0;
    return a;
}

} // namespace

void AngleFunctionsRevision()
{
    ReportRevisionString(kRevisionSource);
}

double NormaliseAngle180(double a)
{
    double r = a * kDegToRad;
    // Whole turns as a double: an int would overflow for huge inputs.
    const double n = std::trunc(r / kTwoPi);
    if (n != 0.0)
        r -= n * kTwoPi;
    a = r * kRadToDeg;
    if (a > -180.0 && a < 180.0)
        return a;
    return FoldOnce(a);
}

double Normalise360(double a)
{
    if (a > 360.0)
        a -= 360.0;
    if (a < 0.0)
        a += 360.0;
    return a;
}

double Angle180To360(double a)
{
    if (a > 180.0 || a < -180.0)
        return -1.0;
    return a < 0.0 ? a + 360.0 : a;
}

double ReciprocalBearing(double a)
{
    return Normalise360(a - 180.0);
}

double SignedAngleDifference(double a, double b)
{
    b = FoldOnce(b);
    a = FoldOnce(a);
    return FoldOnce(a - b);
}

double AbsAngleDifference(double a, double b)
{
    a = NormaliseAngle180(Limit(-180.0, a, 360.0));
    b = NormaliseAngle180(Limit(-180.0, b, 360.0));
    double d = Angle180To360(NormaliseAngle180(a - b));
    if (d > 180.0)
        d = 360.0 - d;
    return d;
}

double LatitudeDifference(double a, double b)
{
    double d = NormaliseAngle180(a) - NormaliseAngle180(b);
    for (int i = 0; i < 2; ++i) {
        if (d > 90.0)
            d = 180.0 - d;
        if (d < -90.0)
            d = -180.0 - d;
    }
    return d;
}

double NormaliseLatitude(double a)
{
    int passes = 0;
    while (a > 360.0) {
        a -= 360.0;
        if (++passes > 100 && a > 360.0)
            return 0.0;
    }
    // Mirror of the loop above, so values below -360 also end up in -90..90.
    passes = 0;
    while (a < -360.0) {
        a += 360.0;
        if (++passes > 100 && a < -360.0)
            return 0.0;
    }
    if (a > -90.0 && a < 90.0)
        return a;
    if (a > 180.0)
        return a - 270.0;
    if (a > 90.0)
        return a - 90.0;
    if (a < -180.0)
        return a + 270.0;
    if (a < -90.0)
        return a + 90.0;
    return a;
}
