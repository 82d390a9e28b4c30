#include "Common/Effects/SolarSystem/CPlanet.h"

#include "Common/Astronomy/AstronomicalSeries.h"

#include <GeometryHelpers.h>

#include <OgreQuaternion.h>
#include <OgreSceneNode.h>

#include <cmath>

namespace
{
const double kPlanetPi = 3.14159265358979323846;
const float kSkySphereRadius = 300000000.0f;
}

std::string CPlanet::TuningPrefix() const
{
    return "StarrySky.Planets." + GetName() + ".";
}

void CPlanet::AddToTuning()
{
    const std::string name = TuningPrefix() + "size";
    GetParameter(name, 1.0f);
    AddParameterLink(name, [this](float size) { sizeFactor = size * 100000.0f; });
}

void CPlanet::PlaceNode(double obliquity)
{
    double rightAscension = 0.0;
    double declination = 0.0;
    ComputeEquatorialCoordinates(obliquity, &rightAscension, &declination, &distance);
    if (rightAscension < 0.0)
        rightAscension += 2.0 * kPlanetPi;
    const double siderealTime = GreenwichSiderealTime(julianDate, 0.0);
    float latitudeDegrees = static_cast<float>(declination * 180.0 / kPlanetPi);
    float longitudeDegrees = static_cast<float>(rightAscension * 180.0 / kPlanetPi - siderealTime);
    Ogre::Vector3 position;
    SphericalToCartesian(position, latitudeDegrees, longitudeDegrees, kSkySphereRadius);
    position = observerTurn * position;
    node->setPosition(position);
    node->setScale(Ogre::Vector3(distanceFactor * sizeFactor));
    UpdateOrientation(0, position * static_cast<float>(distance));
}
