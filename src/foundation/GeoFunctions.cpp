#include "foundation/GeoFunctions.h"

#include "foundation/ConfigControl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const char* const kRevisionSource = "%z% NavFcns QN3105 GeoFunctions.cpp $Revision: 1.21 $";

// Edge allowance of the abeam box test, degrees: a point computed onto a meridian or the
// equator lands a rounding error away from the corners' common value.
constexpr double kBoxTolerance = 1e-6;
// Below this a sine is taken as zero: the intersection distances are not defined.
constexpr double kSineEpsilon = 1e-9;

double ClampUnit(double v)
{
    return std::clamp(v, -1.0, 1.0);
}

// Smallest difference of two courses in radians, 0..pi.
double CourseDifference(double c1, double c2)
{
    double d = std::fmod(std::fabs(c1 - c2), kTwoPi);
    return d > std::numbers::pi ? kTwoPi - d : d;
}

bool IsInsideLatLonBoxInclusive(const GeoPosition* c1, const GeoPosition* c2, const GeoPosition* p)
{
    const double latLow = std::min(c1->latitude, c2->latitude) - kBoxTolerance;
    const double latHigh = std::max(c1->latitude, c2->latitude) + kBoxTolerance;
    const double lonLow = std::min(c1->longitude, c2->longitude) - kBoxTolerance;
    const double lonHigh = std::max(c1->longitude, c2->longitude) + kBoxTolerance;
    return p->latitude >= latLow && p->latitude <= latHigh && p->longitude >= lonLow && p->longitude <= lonHigh;
}

} // namespace

void NavGeogRevision()
{
    ReportRevisionString(kRevisionSource);
}

double ApproxAngularDistance(GeoPosition p1, GeoPosition p2)
{
    // Folded so that two positions either side of the antimeridian are near, not 358 degrees apart.
    const double dLon = NormaliseAngle180(p2.longitude - p1.longitude) * kDegToRad;
    const double dLat = (p2.latitude - p1.latitude) * kDegToRad;
    return std::sqrt(dLon * dLon * std::cos(p1.latitude * kDegToRad) * std::cos(p2.latitude * kDegToRad) +
                     dLat * dLat);
}

double ApproxDistanceMetres(const GeoPosition* p1, const GeoPosition* p2)
{
    return kEarthRadius * ApproxAngularDistance(*p1, *p2);
}

double CentralAngle(const GeoPosition* p1, const GeoPosition* p2)
{
    const double phi1 = p1->latitude * kDegToRad;
    const double phi2 = p2->latitude * kDegToRad;
    const double lam1 = p1->longitude * kDegToRad;
    const double lam2 = p2->longitude * kDegToRad;
    const double c = std::cos(phi1) * std::cos(phi2) * (std::cos(lam1) * std::cos(lam2) + std::sin(lam1) * std::sin(lam2)) +
                     std::sin(phi1) * std::sin(phi2);
    // Rounding takes the sum just past +-1 for identical or antipodal positions.
    return std::acos(ClampUnit(c));
}

double GreatCircleDistanceMetres(const GeoPosition* p1, const GeoPosition* p2)
{
    if (std::fabs(p1->latitude - p2->latitude) < 1e-7 && std::fabs(p1->longitude - p2->longitude) < 1e-7)
        return 0.0;
    return kEarthRadius * CentralAngle(p1, p2);
}

double CentralAngleOfCopies(GeoPosition p1, GeoPosition p2)
{
    return CentralAngle(&p1, &p2);
}

double DistanceMetres(const GeoPosition* p1, const GeoPosition* p2)
{
    return kEarthRadius * CentralAngleOfCopies(*p1, *p2);
}

double GreatCircleCourse(const GeoPosition* from, const GeoPosition* to, int /*unused*/)
{
    const double phi1 = from->latitude * kDegToRad;
    const double lam1 = from->longitude * kDegToRad;
    const double phi2 = to->latitude * kDegToRad;
    const double lam2 = to->longitude * kDegToRad;
    const double dLam = lam2 - lam1;
    const double y = std::sin(dLam) * std::cos(phi1);
    const double x = std::sin(phi1) * std::cos(phi2) - std::cos(phi1) * std::sin(phi2) * std::cos(dLam);
    // atan2 also when x is 0, so a westward leg on the equator gives 3pi/2; a leg of zero
    // length (both terms 0) keeps pi/2.
    const double theta = (x == 0.0 && y == 0.0) ? std::numbers::pi / 2.0 : std::atan2(y, x);
    return std::numbers::pi - theta;
}

// The reverse of the arrival course of the opposite leg.
double DepartureCourse(const GeoPosition* from, const GeoPosition* to)
{
    return std::fmod(GreatCircleCourse(to, from, 0) + std::numbers::pi, kTwoPi);
}

double CourseTo(const GeoPosition* from, const GeoPosition* to)
{
    return GreatCircleCourse(from, to, 1);
}

double CourseBetweenCopies(GeoPosition from, GeoPosition to)
{
    return GreatCircleCourse(&from, &to, 0);
}

bool PositionFromBearingDistance(const GeoPosition* start, double bearing, double distance, GeoPosition* out)
{
    // Written as negated ranges so that NaN is refused too.
    if (!(start->latitude >= -90.0 && start->latitude <= 90.0) ||
        !(start->longitude >= -180.0 && start->longitude <= 180.0) || !(bearing >= 0.0 && bearing <= 360.0))
        return false;

    // Same earth as the distances, so a point placed d metres away measures d metres.
    const double d = distance / kEarthRadius;
    const double phi1 = start->latitude * kDegToRad;
    const double lam1 = start->longitude * kDegToRad;
    const double theta = bearing * kDegToRad;

    const double phi2 = std::asin(ClampUnit(std::sin(phi1) * std::cos(d) + std::cos(phi1) * std::sin(d) * std::cos(theta)));
    const double y = std::sin(theta) * std::sin(d) * std::cos(phi1);
    const double x = std::cos(d) - std::sin(phi1) * std::sin(phi2);
    double lam2 = lam1 + std::atan2(y, x);
    if (lam2 > std::numbers::pi)
        lam2 -= kTwoPi;
    if (lam2 < -std::numbers::pi)
        lam2 += kTwoPi;

    out->longitude = lam2 * kRadToDeg;
    out->latitude = phi2 * kRadToDeg;
    return true;
}

bool PositionFromBearingDistanceCopy(const GeoPosition* start, double bearing, double distance, GeoPosition* out)
{
    const GeoPosition from = *start;
    GeoPosition result{};
    if (!PositionFromBearingDistance(&from, bearing, distance, &result))
        return false;
    *out = result;
    return true;
}

bool PositionTowards(const GeoPosition* from, const GeoPosition* to, double distance, GeoPosition* out)
{
    if (GreatCircleDistanceMetres(from, to) == 0.0)
        return false;
    return PositionFromBearingDistance(from, DepartureCourse(from, to) * kRadToDeg, distance, out);
}

void AbeamPosition(AbeamRecord* r)
{
    const GeoPosition none{-99.0, -99.0};
    // Departure courses: the arrival course of a long leg points well off the leg at its start.
    const double legCourse = DepartureCourse(&r->legStart, &r->legEnd);
    const double pointCourse = DepartureCourse(&r->legStart, &r->point);
    const double distance = GreatCircleDistanceMetres(&r->legStart, &r->point);

    const double delta = CourseDifference(legCourse, pointCourse);
    if (delta > 89.0 * kDegToRad) {
        r->abeam = none;
        return;
    }
    GeoPosition found{};
    if (!PositionFromBearingDistance(&r->legStart, legCourse * kRadToDeg, distance * std::cos(delta), &found) ||
        !IsInsideLatLonBoxInclusive(&r->legStart, &r->legEnd, &found)) {
        r->abeam = none;
        return;
    }
    r->abeam = found;
}

bool IsInsideLatLonBox(const GeoPosition* c1, const GeoPosition* c2, const GeoPosition* p)
{
    const double latLow = std::min(c1->latitude, c2->latitude);
    const double latHigh = std::max(c1->latitude, c2->latitude);
    const double lonLow = std::min(c1->longitude, c2->longitude);
    const double lonHigh = std::max(c1->longitude, c2->longitude);
    return p->latitude > latLow && p->latitude < latHigh && p->longitude > lonLow && p->longitude < lonHigh;
}

bool CourseIntersection(GeoPairRecord* r)
{
    const double a1 = NormaliseAngle180(r->angleOne);
    const double a2 = NormaliseAngle180(r->angleTwo);
    const double beta = CourseTo(&r->first, &r->second);

    const double angleA = beta - a1 * kDegToRad;
    double reverse = beta - std::numbers::pi;
    if (reverse < 0.0)
        reverse += kTwoPi;
    const double angleB = a2 * kDegToRad - reverse;

    const double distance = GreatCircleDistanceMetres(&r->first, &r->second);
    const double tanA = std::tan(angleA);
    const double tanB = std::tan(angleB);
    const double sinA = std::sin(angleA);
    const double sinB = std::sin(angleB);
    // A course pointing straight at (or away from) the other position leaves the triangle undefined.
    if (tanB == 0.0 || std::fabs(sinA) < kSineEpsilon || std::fabs(sinB) < kSineEpsilon)
        return false;
    const double k = tanA / tanB;
    // Parallel courses: k is -1 only up to rounding, and 1 + k would blow h up to any size.
    if (std::fabs(1.0 + k) < kSineEpsilon)
        return false;

    const double h = tanA * distance / (1.0 + k);
    const double d1 = h / sinA;
    const double d2 = h / sinB;
    // The second course is a track flown from its position: courses that met
    // only behind it do not meet, whichever side of the first line it is on.
    if (!(d2 >= 0.0))
        return false;

    GeoPosition x1{};
    GeoPosition x2{};
    if (!PositionFromBearingDistance(&r->first, r->angleOne, d1, &x1))
        return false;
    r->output = x1;
    // The mismatch needs the second end; without it the distance is left alone.
    if (PositionFromBearingDistance(&r->second, r->angleTwo, d2, &x2))
        r->outputDistance = GreatCircleDistanceMetres(&x1, &x2);
    return true;
}

bool CheckBearingSector(GeoPairRecord* r)
{
    const double c = NormaliseAngle180(GreatCircleCourse(&r->first, &r->second, 0) * kRadToDeg);
    const double s1 = NormaliseAngle180(r->angleTwo + 90.0);
    const double s2 = NormaliseAngle180(s1 + 180.0);
    // Differences taken the short way round (0..180).
    return std::fabs(NormaliseAngle180(c - s1)) < r->angleOne || std::fabs(NormaliseAngle180(c - s2)) < r->angleOne;
}

void PolarOffset(PolarRecord* r)
{
    const double rel = NormaliseAngle180(NormaliseAngle180(r->angleTwo) - NormaliseAngle180(r->angleOne)) * kDegToRad;
    r->outputAlong = r->range * std::cos(rel);
    r->outputAcross = r->range * std::sin(rel);
}

double MetresPerDegreeLongitudeAt(double latitude)
{
    return kTwoPi * kEarthRadius * std::cos(std::fabs(latitude) * kDegToRad) / 360.0;
}

double TwoDegreeArcMetres()
{
    return 40075016.68557849 / 180.0;
}

double SlantRange(double groundDistance, double heightOne, double heightTwo)
{
    if (heightOne < 0.0 || heightTwo < 0.0)
        return 0.0;
    if (groundDistance > -0.1 && groundDistance < 0.1)
        return heightOne - heightTwo;
    const double theta = groundDistance / kEarthRadius;
    const double r1 = heightOne + kEarthRadius;
    const double r2 = heightTwo + kEarthRadius;
    // r1^2 + r2^2 - 2 r1 r2 cos(theta) written without the cancellation of two 4e13 terms,
    // which loses centimetres at short range and can go negative.
    const double s = std::sin(theta / 2.0);
    return std::sqrt((r1 - r2) * (r1 - r2) + 4.0 * r1 * r2 * s * s);
}

bool RelativeRangeBearing(RangeBearingRecord* r)
{
    const double b1 = NormaliseAngle180(r->bearingOne);
    const double b2 = NormaliseAngle180(r->bearingTwo);
    const double delta = NormaliseAngle180(b1 - b2) * kDegToRad;
    const double s = std::sin(delta / 2.0);
    const double dr = r->rangeTwo - r->rangeOne;
    r->outputDistance = std::sqrt(std::max(0.0, 4.0 * r->rangeOne * r->rangeTwo * s * s + dr * dr));
    const double alpha = std::atan2(r->rangeTwo * std::sin(delta), r->rangeTwo * std::cos(delta) - r->rangeOne);
    double beta = b2 * kDegToRad + alpha;
    double degrees;
    if (beta > std::numbers::pi) {
        degrees = (beta - std::numbers::pi) * kRadToDeg;
    } else if (beta < -std::numbers::pi) {
        degrees = (beta + std::numbers::pi) * kRadToDeg;
    } else {
        degrees = beta * kRadToDeg;
        degrees += degrees < 0.0 ? 180.0 : -180.0;
    }
    r->outputBearing = degrees;
    return true;
}

int CourseQuadrant(const GeoPosition* from, const GeoPosition* to)
{
    const bool east = (from->longitude > 0.0 && to->longitude < 0.0) || from->longitude < to->longitude;
    if (from->latitude > to->latitude)
        return east ? 1 : 2;
    return east ? 0 : 3;
}

bool IsWestOf(const GeoPosition* from, const GeoPosition* to)
{
    return to->longitude < from->longitude;
}

double QuadrantBaseCourse(const GeoPosition* from, const GeoPosition* to)
{
    if (from->latitude > to->latitude)
        return IsWestOf(from, to) ? std::numbers::pi : std::numbers::pi / 2.0;
    return IsWestOf(from, to) ? 3.0 * std::numbers::pi / 2.0 : 0.0;
}

double CourseFromLatitudeOffset(const GeoPosition* from, const GeoPosition* to, double distance)
{
    if (distance <= 0.0)
        return 0.0;
    const double r = std::fabs(to->latitude - from->latitude) * kDegToRad * kEarthRadius / distance;
    if (r > 1.0 || r < -1.0)
        return 0.0;
    switch (CourseQuadrant(from, to)) {
    case 0:
        return std::acos(r);
    case 1:
        return std::asin(r) + std::numbers::pi / 2.0;
    case 2:
        return std::acos(r) + std::numbers::pi;
    default:
        return std::asin(r) + 3.0 * std::numbers::pi / 2.0;
    }
}
