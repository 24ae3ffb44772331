// Positions on a spherical earth and angle helpers.
// Angles handed in are degrees unless a name says radians; great-circle courses come back in
// radians, 0..2*pi clockwise from true north; distances are metres.
#pragma once

#include "foundation/Units.h"

// Longitude first: several callers keep a spare third double after the two.
struct GeoPosition {
    double longitude; // degrees, east positive
    double latitude;  // degrees, north positive
};

struct AbeamRecord {
    GeoPosition legStart;
    GeoPosition legEnd;
    GeoPosition point;
    GeoPosition abeam; // written; (-99, -99) when there is none
};

struct GeoPairRecord {
    GeoPosition first;
    double firstSpare;
    GeoPosition second;
    double secondSpare;
    double angleTwo; // degrees
    double angleOne; // degrees
    GeoPosition output;
    double outputSpare;
    double outputDistance; // metres
};

struct RangeBearingRecord {
    double rangeOne;
    double rangeTwo;
    double bearingOne; // degrees
    double bearingTwo; // degrees
    double outputDistance;
    double outputBearing; // degrees
};

struct PolarRecord {
    double range;
    double angleOne; // degrees
    double angleTwo; // degrees
    double outputAlong;
    double outputAcross;
};

constexpr double kEarthRadius = 6378137.0;

// Angle functions, degrees in and out.
double NormaliseAngle180(double a);
double Normalise360(double a);
double Angle180To360(double a);
double ReciprocalBearing(double a);
double SignedAngleDifference(double a, double b);
double AbsAngleDifference(double a, double b);
double LatitudeDifference(double a, double b);
double NormaliseLatitude(double a);

// Position functions.
double ApproxAngularDistance(GeoPosition p1, GeoPosition p2);
double ApproxDistanceMetres(const GeoPosition* p1, const GeoPosition* p2);
double CentralAngle(const GeoPosition* p1, const GeoPosition* p2);
double GreatCircleDistanceMetres(const GeoPosition* p1, const GeoPosition* p2);
double DistanceMetres(const GeoPosition* p1, const GeoPosition* p2);
double CentralAngleOfCopies(GeoPosition p1, GeoPosition p2);
// Course on arrival at `to` along the great circle from `from`.
double GreatCircleCourse(const GeoPosition* from, const GeoPosition* to, int unused);
// Initial course leaving `from` along the great circle towards `to`.
double DepartureCourse(const GeoPosition* from, const GeoPosition* to);
double CourseTo(const GeoPosition* from, const GeoPosition* to);
double CourseBetweenCopies(GeoPosition from, GeoPosition to);
bool PositionFromBearingDistance(const GeoPosition* start, double bearing, double distance, GeoPosition* out);
bool PositionFromBearingDistanceCopy(const GeoPosition* start, double bearing, double distance, GeoPosition* out);
// The point `distance` from `from` on the great circle through `to` (beyond `to`
// when farther, behind `from` when negative); false when the two coincide.
bool PositionTowards(const GeoPosition* from, const GeoPosition* to, double distance, GeoPosition* out);
void AbeamPosition(AbeamRecord* record);
bool IsInsideLatLonBox(const GeoPosition* corner1, const GeoPosition* corner2, const GeoPosition* point);
// Where the line through `first` along angleOne meets the track flown from
// `second` along angleTwo; false when they do not meet ahead on that track.
bool CourseIntersection(GeoPairRecord* record);
bool CheckBearingSector(GeoPairRecord* record);
void PolarOffset(PolarRecord* record);
double MetresPerDegreeLongitudeAt(double latitude);
double TwoDegreeArcMetres();
double SlantRange(double groundDistance, double heightOne, double heightTwo);
bool RelativeRangeBearing(RangeBearingRecord* record);
int CourseQuadrant(const GeoPosition* from, const GeoPosition* to);
bool IsWestOf(const GeoPosition* from, const GeoPosition* to);
double QuadrantBaseCourse(const GeoPosition* from, const GeoPosition* to);
double CourseFromLatitudeOffset(const GeoPosition* from, const GeoPosition* to, double distance);

// Report the revision strings of the two function libraries.
void NavGeogRevision();
void AngleFunctionsRevision();
