#pragma once

#include <cmath>

// The orbital elements of one body of the sky. Angles w and M hold degrees
// while they are computed and radians afterwards; longitude and latitude are
// ecliptic radians; the distance is in AU for the sun and in earth radii, then
// AU, for the moon.
class CSolarSystemObject
{
public:
    virtual ~CSolarSystemObject() = default;

    // Argument of perihelion and mean anomaly.
    double w = 0.0;
    double M = 0.0;
    double longitude = 0.0;
    double latitude = 0.0;
    double distance = 0.0;

protected:
    // x - trunc(x / 360) * 360, then into [0, 360).
    static double ReduceDegrees(double x)
    {
        x -= std::trunc(x / 360.0) * 360.0;
        return x < 0.0 ? x + 360.0 : x;
    }
};
