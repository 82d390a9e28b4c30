#pragma once

#include <cmath>

namespace EarthData
{
// A place on the Earth in degrees: longitude east of Greenwich (-180..180),
// latitude north of the equator (-90..90).
struct GeoPoint
{
    double longitude;
    double latitude;
};

// How far apart two nearby places are, in degrees of latitude (the east-west
// part shortened by the cosine of their mean latitude).
inline double DegreesApart(const GeoPoint& a, const GeoPoint& b)
{
    const double east = (b.longitude - a.longitude) * std::cos((a.latitude + b.latitude) * 3.14159265358979 / 360.0);
    return std::hypot(east, b.latitude - a.latitude);
}
}
