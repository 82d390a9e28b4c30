#include "Common/Effects/SolarSystem/LunarParallax.h"

#include "Common/Astronomy/AstronomicalSeries.h"
#include "Common/Effects/Astronomy/AstronomicalTime.h"

#include <cmath>

namespace
{
const double kLunarParallaxDegree = 3.14159265358979323846 / 180.0;
}

void ApplyLunarParallax(double julianDate, double observerLatitude, double observerLongitude, double range,
                        double* rightAscension, double* declination)
{
    const double ra = *rightAscension;
    const double dec = *declination;
    // The observer's geocentric latitude (degrees) and distance from the centre.
    const double gclat = observerLatitude - 0.1924 * std::sin(2.0 * observerLatitude * kLunarParallaxDegree);
    const double rho = 0.99833 + 0.00167 * std::cos(2.0 * observerLatitude * kLunarParallaxDegree);
    const double hourAngle =
        (GreenwichSiderealTime(julianDate, JulianCenturiesFromJ2000(julianDate)) + observerLongitude) * kLunarParallaxDegree - ra;
    const double parallax = std::asin(1.0 / range);

    const double gclatRadians = gclat * kLunarParallaxDegree;
    *rightAscension = ra - parallax * rho * std::cos(gclatRadians) * std::sin(hourAngle) / std::cos(dec);
    if (std::fabs(gclat) >= 0.001)
    {
        const double g = std::atan(std::tan(gclatRadians) / std::cos(hourAngle));
        *declination = dec - parallax * rho * std::sin(gclatRadians) * std::sin(g - dec) / std::sin(g);
    }
    else
    {
        *declination = dec - parallax * rho * std::sin(-dec) * std::cos(hourAngle);
    }
}
