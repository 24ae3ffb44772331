// Latitude/longitude search box of the database "in box" lookups.
#pragma once

struct LatLonBox {
    double maxLatitude;
    double minLatitude;
    double minLongitude;
    double maxLongitude;
};

// Strictly inside: a point on an edge is outside.
inline bool IsInsideBox(const LatLonBox& box, double latitude, double longitude)
{
    return latitude > box.minLatitude && latitude < box.maxLatitude && longitude > box.minLongitude &&
           longitude < box.maxLongitude;
}

// The same for a box that may reach past 180 degrees: its longitudes go on
// round the antimeridian, so a box from 176 to 184 E holds 179 W.
inline bool IsInsideBoxAcross180(const LatLonBox& box, double latitude, double longitude)
{
    return IsInsideBox(box, latitude, longitude) || IsInsideBox(box, latitude, longitude + 360.0) ||
           IsInsideBox(box, latitude, longitude - 360.0);
}
