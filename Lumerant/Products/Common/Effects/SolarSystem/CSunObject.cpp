#include "Common/Effects/SolarSystem/CSunObject.h"

#include "Common/Effects/Astronomy/AstronomicalTime.h"

#include <cmath>

namespace
{
const double kSunObjectPi = 3.14159265358979323846;
const double kSunObjectDegree = kSunObjectPi / 180.0;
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
    ComputeSunOrbit(d);

    m_Moon.julianDate = julianDate;
    m_Moon.ascendingNode = 125.1228 - 0.0529538083 * d;
    m_Moon.w = 318.0634 + 0.1643573223 * d;
    m_Moon.M = 115.3654 + 13.0649929509 * d;
    m_Moon.ComputeOrbitalPosition(m_Moon.ascendingNode, 5.1454, 60.2666, 0.0549, 0.0);
    m_Moon.AddLunarPerturbations(m_Moon.ascendingNode * kSunObjectDegree, M, w);
    return 0.4090929593627069 - 6.218608124855796e-9 * d;
}

void CSunObject::Update()
{
    const double obliquity = ComputeElements(GetAstronomicalTime().GetJulianDate());
    for (CPlanet* body : m_Bodies)
        body->UpdatePosition(0, longitude, distance, obliquity);
}
