#include "Common/Effects/Astronomy/SunPosition.h"

#include "Common/Astronomy/AstronomicalSeries.h"
#include "Common/Effects/Astronomy/AstronomicalTime.h"
#include "Common/Effects/Astronomy/AstronomyTables.h"

#include <cmath>

namespace
{
const double kSunPositionPi = 3.14159265358979323846;
const double kDegree = kSunPositionPi / 180.0;
const double kArcsecond = 4.84813681109536e-6;

// x - floor(x) in turns as degrees [0, 360).
double TurnsToDegrees(double turns)
{
    const double degrees = (turns - std::floor(turns)) * 360.0;
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

double Sum(const PeriodicSeries& series, double tau)
{
    return SumPeriodicTerms(series.terms, series.count, tau);
}

// Sum of series[k] * tau^k, the powers taken in pairs.
double PowerSeries(const PeriodicSeries* series, int count, double tau)
{
    double total = 0.0;
    for (int k = 0; k < count; k += 2)
    {
        total += Sum(series[k], tau) * std::pow(tau, k);
        if (k + 1 < count)
            total += Sum(series[k + 1], tau) * std::pow(tau, k + 1);
    }
    return total;
}
}

ApparentSun ComputeApparentSun(double julianDate)
{
    ApparentSun sun;
    const double centuriesUT = JulianCenturiesFromJ2000(julianDate);
    // Dynamical time: 67.184 s after UT.
    const double days = julianDate - 2451544.9992224076;
    const double T = days / 36525.0;
    const double tau = T / 10.0;

    const double longitude = PowerSeries(kEarthLongitudeSeries, 6, tau);
    sun.earthLongitude = TurnsToDegrees(longitude * 1.5915494309189535e-9);
    const double latitude = Sum(kEarthLatitudeSeries[0], tau) + Sum(kEarthLatitudeSeries[1], tau) * tau;
    sun.earthLatitude = latitude * 1e-8;
    const double tau2 = days * days * 7.495826932599868e-12;
    const double tau4 = days * days * days * days * 5.618742140348954e-23;
    const double radius = Sum(kEarthRadiusSeries[0], tau) + Sum(kEarthRadiusSeries[1], tau) * tau +
                          Sum(kEarthRadiusSeries[2], tau) * tau2 + Sum(kEarthRadiusSeries[3], tau) * tau2 * tau +
                          Sum(kEarthRadiusSeries[4], tau) * tau4;
    sun.radius = radius * 1e-8;

    // Geocentric longitude in degrees.
    const double theta = sun.earthLongitude >= 180.0 ? sun.earthLongitude - 180.0 : sun.earthLongitude + 180.0;

    const double T2 = T * T;
    const double T3 = T2 * T;
    const double D = 297.85036 + 445267.11148 * T - 0.0019142 * T2 + T3 / 189474.0;
    const double M = 357.52772 + 35999.05034 * T - 0.0001603 * T2 - T3 / 300000.0;
    const double Mp = 134.96298 + 477198.867398 * T + 0.0086972 * T2 + T3 / 56250.0;
    const double F = 93.27191 + 483202.017538 * T - 0.0036825 * T2 + T3 / 327270.0;
    const double Omega = 125.04452 - 1934.136261 * T + 0.0020708 * T2 + T3 / 450000.0;
    double deltaPsi = 0.0;
    double deltaEpsilon = 0.0;
    for (int i = 0; i < kNutationTermCount; ++i)
    {
        const NutationTerm& term = kNutationTerms[i];
        const double argument = (term.D * D + term.M * M + term.Mp * Mp + term.F * F + term.Omega * Omega) * kDegree;
        deltaPsi += std::sin(argument) * (term.psi + term.psiT * T);
        deltaEpsilon += std::cos(argument) * (term.eps + term.epsT * T);
    }
    sun.nutationLongitude = deltaPsi * 1e-4;
    sun.nutationObliquity = deltaEpsilon * 1e-4;

    sun.siderealTime = GreenwichSiderealTime(julianDate, centuriesUT);

    const double U = tau / 10.0;
    const double obliquity =
        0.40909280422232897 +
        U * (-4680.93 +
             U * (-1.55 +
                  U * (1999.25 +
                       U * (-51.38 + U * (-249.67 + U * (-39.05 + U * (7.12 + U * (27.87 + U * (5.79 + U * 2.45))))))))) *
            kArcsecond +
        deltaEpsilon * kArcsecond * 1e-4;
    sun.obliquity = obliquity;

    // Nutation, and the aberration 20.4898" / R with R in 1e-8 AU.
    const double lambda = (theta + deltaPsi / 36000000.0 - 569161.1111111111 / radius) * kDegree;
    const double beta = -latitude * 1e-8;
    const double alpha = std::atan2(std::sin(lambda) * std::cos(obliquity) - std::tan(beta) * std::sin(obliquity),
                                    std::cos(lambda));
    sun.rightAscension = TurnsToDegrees(alpha / (2.0 * kSunPositionPi));
    sun.declination = std::asin(std::sin(beta) * std::cos(obliquity) +
                                std::cos(beta) * std::sin(obliquity) * std::sin(lambda)) /
                      kDegree;
    return sun;
}

void ComputeSunPosition(float* declination, float* greenwichAngle)
{
    const ApparentSun sun = ComputeApparentSun(GetAstronomicalTime().GetJulianDate());
    *greenwichAngle = static_cast<float>(sun.rightAscension - sun.siderealTime);
    *declination = static_cast<float>(sun.declination);
}
