#pragma once

// The sun's apparent place after Meeus: the abridged VSOP87 earth series,
// IAU 1980 nutation and aberration. Pure arithmetic; render thread callers.

struct ApparentSun
{
    // Heliocentric longitude of the earth in degrees [0, 360), latitude in
    // radians and radius vector in AU, for the dynamical time.
    double earthLongitude = 0.0;
    double earthLatitude = 0.0;
    double radius = 0.0;
    // Nutation in longitude and obliquity in arcseconds; true obliquity in radians.
    double nutationLongitude = 0.0;
    double nutationObliquity = 0.0;
    double obliquity = 0.0;
    // Apparent right ascension and declination in degrees, and the Greenwich
    // mean sidereal time in degrees.
    double rightAscension = 0.0;
    double declination = 0.0;
    double siderealTime = 0.0;
};

// The sun for a Julian date (UT; the dynamical time is 67.184 s later).
ApparentSun ComputeApparentSun(double julianDate);

// The sun now on the sky clock: its declination in degrees and its right
// ascension minus the Greenwich sidereal time in degrees (-360..360).
void ComputeSunPosition(float* declination, float* greenwichAngle);
