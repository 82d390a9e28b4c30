#pragma once

#include "Common/Effects/SolarSystem/CMoon.h"
#include "Common/Effects/SolarSystem/CSolarSystemObject.h"

#include <vector>

class CPlanet;

// The sun's elements after Schlyter, computed every frame together with the
// moon's, and the bodies that then place themselves: the moon when built
// with it. Render thread only.
class CSunObject : public CSolarSystemObject
{
public:
    explicit CSunObject(bool withMoon);

    // The elements for the sky clock's date, then every body's placement.
    void Update();
    // The sun's and the moon's elements for a Julian date (UT); the obliquity
    // of the ecliptic in radians.
    double ComputeElements(double julianDate);

    CMoon& Moon() { return m_Moon; }
    const std::vector<CPlanet*>& Bodies() const { return m_Bodies; }

private:
    CMoon m_Moon;
    std::vector<CPlanet*> m_Bodies;
};
