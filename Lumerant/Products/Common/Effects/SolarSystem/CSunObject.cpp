#include "Common/Effects/SolarSystem/CSunObject.h"

#include "Common/Effects/Astronomy/AstronomicalTime.h"

#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;
const double kDegree = kPi / 180.0;
}

CSunObject::CSunObject(bool withMoon)
{
    if (withMoon)
        m_Bodies.push_back(&m_Moon);
}

double CSunObject::ComputeElements(double julianDate)
{
    // Days since 2000 January 0.0.
    const double d = julianDate - 2451543.5;
    M = ReduceDegrees(356.047 + 0.9856002585 * d);
    w = ReduceDegrees(282.9404 + 4.70935e-5 * d);
    const double e = 0.016709 - 1.151e-9 * d;
    const double E = M + e * (180.0 / kPi) * std::sin(M * kDegree) * (1.0 + e * std::cos(M * kDegree));
    const double xv = std::cos(E * kDegree) - e;
    const double yv = std::sqrt(1.0 - e * e) * std::sin(E * kDegree);
    distance = std::sqrt(xv * xv + yv * yv);
    M *= kDegree;
    w *= kDegree;
    longitude = std::atan2(yv, xv) + w;

    m_Moon.julianDate = julianDate;
    m_Moon.ascendingNode = 125.1228 - 0.0529538083 * d;
    m_Moon.w = 318.0634 + 0.1643573223 * d;
    m_Moon.M = 115.3654 + 13.0649929509 * d;
    m_Moon.ComputeOrbit(m_Moon.ascendingNode);
    m_Moon.ComputePerturbations(M, w);
    return 0.4090929593627069 - 6.218608124855796e-9 * d;
}

void CSunObject::Update()
{
    const double obliquity = ComputeElements(GetAstronomicalTime().GetJulianDate());
    for (CPlanet* body : m_Bodies)
        body->UpdatePosition(0, longitude, distance, obliquity);
}
