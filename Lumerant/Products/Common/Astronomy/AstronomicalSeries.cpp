#include "Common/Astronomy/AstronomicalSeries.h"

#include <cmath>

double SumPeriodicTerms(const double* terms, int count, double t)
{
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
    {
        const double* term = terms + 3 * i;
        sum += term[0] * std::cos(term[1] + term[2] * t);
    }
    return sum;
}

double GreenwichSiderealTime(double julianDate, double T)
{
    // 280.46061837 + 360.98564736629 (jd - J2000) + 0.000387933 T^2 - T^3 / 38710000 degrees, in turns.
    const double turns = (1.0775916666666667e-6 - T * 7.175866127041535e-11) * T * T +
                         ((julianDate - 2451545.0) * 1.0027379093508055 + 0.7790572732500001);
    // Beyond 2^63 a double holds no fraction (and the time means nothing).
    const double fraction = std::fabs(turns) >= 9.2233720368547758e18 ? 0.0 : turns - std::floor(turns);
    const double degrees = 360.0 * fraction;
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}
