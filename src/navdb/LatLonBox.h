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
