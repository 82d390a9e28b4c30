#pragma once

#include "Orbelline/StarrySky/Planet.h"

// The planets of the globe's sky, which differ only by name and by the
// rings of Saturn and Uranus; Uranus stands at half the sky radius.
namespace Orbelline3D
{
template <class Base, const char* Name>
class CNamedPlanet : public Base
{
public:
    const std::string& GetName() const override
    {
        static const std::string name = Name;
        return name;
    }
};

namespace PlanetNames
{
inline constexpr char kMercury[] = "Mercury";
inline constexpr char kVenus[] = "Venus";
inline constexpr char kMars[] = "Mars";
inline constexpr char kJupiter[] = "Jupiter";
inline constexpr char kSaturn[] = "Saturn";
inline constexpr char kUranus[] = "Uranus";
inline constexpr char kNeptune[] = "Neptune";
inline constexpr char kPluto[] = "Pluto";
}

class CMercury : public CNamedPlanet<CPlanet, PlanetNames::kMercury>
{
};
class CVenus : public CNamedPlanet<CPlanet, PlanetNames::kVenus>
{
};
class CMars : public CNamedPlanet<CPlanet, PlanetNames::kMars>
{
};
class CJupiter : public CNamedPlanet<CPlanet, PlanetNames::kJupiter>
{
};
class CSaturn : public CNamedPlanet<CPlanetWithRings, PlanetNames::kSaturn>
{
};
class CUranus : public CNamedPlanet<CPlanetWithRings, PlanetNames::kUranus>
{
public:
    void UpdatePosition(const CSun* sun, double sunLongitude, double sunDistance, double obliquity) override;
};
class CNeptune : public CNamedPlanet<CPlanet, PlanetNames::kNeptune>
{
};
class CPluto : public CNamedPlanet<CPlanet, PlanetNames::kPluto>
{
};

// Pluto's heliocentric place (ecliptic radians, AU) at day number d, from
// its trigonometric series.
void ComputePlutoPosition(double d, CSolarSystemObject& pluto);
}
