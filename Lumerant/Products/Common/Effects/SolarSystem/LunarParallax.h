#pragma once

// Moves the moon's geocentric right ascension and declination (radians) to
// where an observer at latitude and longitude (degrees) on the globe sees it,
// for a moon range in earth radii at the Julian date. On the equator, where
// the general declination formula is undefined, its special form takes over.
void ApplyLunarParallax(double julianDate, double observerLatitude, double observerLongitude, double range,
                        double* rightAscension, double* declination);
