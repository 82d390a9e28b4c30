#pragma once

#include <cmath>

// The orbital elements of one body of the sky. Angles w and M hold degrees
// while they are computed and radians afterwards; longitude and latitude are
// ecliptic radians; the distance is in AU for the sun and in earth radii, then
// AU, for the moon. The steps below are Schlyter's and serve every sky that
// places the sun, the moon or the planets.
class CSolarSystemObject
{
public:
    virtual ~CSolarSystemObject() = default;

    // The sun's elements for day number d (days since 2000 January 0.0): its
    // M and w (radians), distance (AU) and ecliptic longitude, from the first
    // approximation of Kepler's equation.
    void ComputeSunOrbit(double d);
    // The orbit step for the node N, inclination i (degrees), semi-major axis
    // a and eccentricity e, with w and M set in degrees: reduces and keeps
    // them, solves Kepler's equation (iterating only above e 0.05, at most 100
    // times), stores the radius and the ecliptic place (the longitude plus
    // correction, radians) and turns w and M into radians.
    void ComputeOrbitalPosition(double N, double i, double a, double e, double longitudeCorrection);
    // The moon's largest perturbations by the sun: its node N and the sun's
    // mean anomaly and argument of perihelion, all in radians, after the
    // moon's orbit step.
    void AddLunarPerturbations(double N, double sunMeanAnomaly, double sunPerihelion);

    // The equatorial place (right ascension, declination in radians, and
    // range) of ecliptic rectangular coordinates under the obliquity (radians).
    static void EclipticToEquatorial(double x, double y, double z, double obliquity, double* rightAscension,
                                     double* declination, double* range);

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
