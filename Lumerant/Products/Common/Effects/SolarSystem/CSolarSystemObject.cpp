#include "Common/Effects/SolarSystem/CSolarSystemObject.h"

namespace
{
const double kSolarSystemObjectPi = 3.14159265358979323846;
const double kSolarSystemObjectDegree = kSolarSystemObjectPi / 180.0;

// The first approximation of Kepler's equation, in degrees.
double FirstEccentricAnomaly(double M, double e)
{
    return M + e * (180.0 / kSolarSystemObjectPi) * std::sin(M * kSolarSystemObjectDegree) * (1.0 + e * std::cos(M * kSolarSystemObjectDegree));
}
}

void CSolarSystemObject::ComputeSunOrbit(double d)
{
    M = ReduceDegrees(356.047 + 0.9856002585 * d);
    w = ReduceDegrees(282.9404 + 4.70935e-5 * d);
    const double e = 0.016709 - 1.151e-9 * d;
    const double E = FirstEccentricAnomaly(M, e);
    const double xv = std::cos(E * kSolarSystemObjectDegree) - e;
    const double yv = std::sqrt(1.0 - e * e) * std::sin(E * kSolarSystemObjectDegree);
    distance = std::sqrt(xv * xv + yv * yv);
    M *= kSolarSystemObjectDegree;
    w *= kSolarSystemObjectDegree;
    longitude = std::atan2(yv, xv) + w;
}

void CSolarSystemObject::ComputeOrbitalPosition(double N, double i, double a, double e, double longitudeCorrection)
{
    M = ReduceDegrees(M);
    w = ReduceDegrees(w);
    const double node = ReduceDegrees(N) * kSolarSystemObjectDegree;
    const double inclination = i * kSolarSystemObjectDegree;

    double E = FirstEccentricAnomaly(M, e);
    // Newton's steps on Kepler's equation, in degrees; the nearly circular
    // orbits keep the first approximation.
    if (e > 0.05)
    {
        for (int step = 0; step < 100; ++step)
        {
            const double next =
                E - (E - e * (180.0 / kSolarSystemObjectPi) * std::sin(E * kSolarSystemObjectDegree) - M) / (1.0 - e * std::cos(E * kSolarSystemObjectDegree));
            const double change = std::fabs(next - E);
            E = next;
            if (change < 1e-6)
                break;
        }
    }
    const double xv = a * (std::cos(E * kSolarSystemObjectDegree) - e);
    const double yv = a * std::sqrt(1.0 - e * e) * std::sin(E * kSolarSystemObjectDegree);
    distance = std::sqrt(xv * xv + yv * yv);
    const double v = std::atan2(yv, xv);

    const double u = v + w * kSolarSystemObjectDegree;
    const double xh = distance * (std::cos(node) * std::cos(u) - std::sin(node) * std::sin(u) * std::cos(inclination));
    const double yh = distance * (std::sin(node) * std::cos(u) + std::cos(node) * std::sin(u) * std::cos(inclination));
    const double zh = distance * std::sin(u) * std::sin(inclination);
    latitude = std::atan2(zh, std::sqrt(xh * xh + yh * yh));
    longitude = std::atan2(yh, xh) + longitudeCorrection;
    w *= kSolarSystemObjectDegree;
    M *= kSolarSystemObjectDegree;
}

void CSolarSystemObject::AddLunarPerturbations(double N, double Ms, double ws)
{
    const double Mm = M;
    const double F = M + w;
    const double D = F + N - (Ms + ws);
    longitude += (-1.274 * std::sin(Mm - 2 * D) + 0.658 * std::sin(2 * D) - 0.186 * std::sin(Ms) -
                  0.059 * std::sin(2 * Mm - 2 * D) - 0.057 * std::sin(Mm - 2 * D + Ms) + 0.053 * std::sin(Mm + 2 * D) +
                  0.046 * std::sin(2 * D - Ms) + 0.041 * std::sin(Mm - Ms) - 0.035 * std::sin(D) -
                  0.031 * std::sin(Mm + Ms) - 0.015 * std::sin(2 * F - 2 * D) + 0.011 * std::sin(Mm - 4 * D)) *
                 kSolarSystemObjectDegree;
    latitude += (-0.173 * std::sin(F - 2 * D) - 0.055 * std::sin(Mm - F - 2 * D) - 0.046 * std::sin(Mm + F - 2 * D) +
                 0.033 * std::sin(F + 2 * D) + 0.017 * std::sin(2 * Mm + F)) *
                kSolarSystemObjectDegree;
    distance += -0.58 * std::cos(Mm - 2 * D) - 0.46 * std::cos(2 * D);
}

void CSolarSystemObject::EclipticToEquatorial(double x, double y, double z, double obliquity, double* rightAscension,
                                              double* declination, double* range)
{
    const double ye = y * std::cos(obliquity) - z * std::sin(obliquity);
    const double ze = y * std::sin(obliquity) + z * std::cos(obliquity);
    *rightAscension = std::atan2(ye, x);
    *declination = std::atan2(ze, std::sqrt(x * x + ye * ye));
    *range = std::sqrt(x * x + ye * ye + ze * ze);
}
