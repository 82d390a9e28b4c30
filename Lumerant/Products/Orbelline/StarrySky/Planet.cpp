#include "Orbelline/StarrySky/Planet.h"

#include "Orbelline/StarrySky/Planets.h"

#include "Orbelline/StarrySky/Sun.h"
#include "Orbelline/Time/SunPosition.h"

#include "Common/Astronomy/AstronomicalSeries.h"
#include "Common/Effects/Astronomy/AstronomicalTime.h"

#include <EngineLookups.h>
#include <GeometryHelpers.h>
#include <MaterialCloning.h>

#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

#include <cmath>

namespace Orbelline3D
{
namespace
{
const double kPlanetPi = 3.14159265358979323846;
const double kDegreesPerRadian = 180.0 / kPlanetPi;
}

std::string CPlanet::TuningPrefix() const
{
    return "StarrySky.Planets." + GetName() + ".";
}

void CPlanet::AddToTuning()
{
    const std::string name = TuningPrefix() + "size";
    GetParameter(name, 1.0f);
    AddParameterLink(name, [this](float value) { size = value * 100000.0f; });
}

void CPlanet::TakeEntity(Ogre::SceneManager* sceneManager, const std::string& material, bool depth)
{
    entity = sceneManager->getEntity("PLANET_" + GetName());
    node = entity->getParentSceneNode();
    ReapplyCloneProperties(entity->getSubEntity(0)->getMaterialName(), material);
    entity->setMaterialName(material);
    entity->getMesh()->_setBounds(Ogre::AxisAlignedBox::BOX_INFINITE, true);
    if (Ogre::Pass* pass = FindFirstPass(entity->getSubEntity(0)->getMaterial()))
    {
        pass->setDepthCheckEnabled(depth);
        pass->setDepthWriteEnabled(depth);
    }
}

void CPlanet::InitFrom(Ogre::SceneManager* sceneManager, TuningControl* tuning, const std::string& baseMaterial,
                       bool depth)
{
    SetTuningControl(tuning);
    const std::string material = GetName() + "_material";
    CloneMaterialDefaultGroup(baseMaterial, material);
    TakeEntity(sceneManager, material, depth);
    entity->setRenderQueueGroupAndPriority(46, renderPriorityBase);
    AddToTuning();
}

void CPlanet::Init(Ogre::SceneManager* sceneManager, TuningControl* tuning)
{
    InitFrom(sceneManager, tuning, "Planets", false);
}

void CPlanetWithRings::Init(Ogre::SceneManager* sceneManager, TuningControl* tuning)
{
    InitFrom(sceneManager, tuning, "PlanetsWithRings", true);
}

void CPlanet::ComputeEquatorialCoordinates(double sunLongitude, double sunDistance, double obliquity,
                                           double& rightAscension, double& declination, double& range)
{
    const double x = distance * std::cos(latitude) * std::cos(longitude) + sunDistance * std::cos(sunLongitude);
    const double y = distance * std::cos(latitude) * std::sin(longitude) + sunDistance * std::sin(sunLongitude);
    const double z = distance * std::sin(latitude);
    EclipticToEquatorial(x, y, z, obliquity, &rightAscension, &declination, &range);
}

void CPlanet::UpdatePosition(const CSun* sun, double sunLongitude, double sunDistance, double obliquity)
{
    if (!node)
        return;
    double rightAscension = 0.0;
    double declination = 0.0;
    ComputeEquatorialCoordinates(sunLongitude, sunDistance, obliquity, rightAscension, declination, distance);
    if (rightAscension < 0.0)
        rightAscension += 2.0 * kPlanetPi;
    // Right ascension counts in the frame of the stars; the globe's frame has
    // turned by the sidereal time since.
    const double theta = GreenwichSiderealTime(julianDate, JulianCenturiesFromJ2000(julianDate));
    float latitudeDegrees = static_cast<float>(declination * kDegreesPerRadian);
    float longitudeDegrees = static_cast<float>(rightAscension * kDegreesPerRadian - theta);
    Ogre::Vector3 position;
    SphericalToCartesian(position, latitudeDegrees, longitudeDegrees, CSun::kDistance);
    node->setPosition(position);
    distanceFactor = 1.0f;
    node->setScale(Ogre::Vector3(size * scaleFactor));
    UpdateOrientation(sun, position * static_cast<float>(distance));
}

void CPlanet::OrientAlong(const Ogre::Vector3& y)
{
    Ogre::Vector3 normal;
    GetEclipticNormal(normal);
    const Ogre::Vector3 x = y.crossProduct(normal).normalisedCopy();
    node->setOrientation(Ogre::Quaternion(x, y, x.crossProduct(y)));
}

void CPlanet::UpdateOrientation(const CSun* sun, const Ogre::Vector3& p)
{
    const Ogre::SceneNode* sunNode = sun ? sun->GetNode() : nullptr;
    const Ogre::Vector3 towardsSun = sunNode ? sunNode->getPosition().normalisedCopy() : Ogre::Vector3::UNIT_Y;
    OrientAlong((p - CSun::kDistance * towardsSun).normalisedCopy());
}

void CUranus::UpdatePosition(const CSun* sun, double sunLongitude, double sunDistance, double obliquity)
{
    CPlanet::UpdatePosition(sun, sunLongitude, sunDistance, obliquity);
    if (node)
        node->setPosition(node->getPosition().normalisedCopy() * CSun::kDistance * 0.5f);
}

void ComputePlutoPosition(double d, CSolarSystemObject& pluto)
{
    const double degree = kPlanetPi / 180.0;
    const double S = (50.03 + 0.033459652 * d) * degree;
    const double P = (238.95 + 0.003968789 * d) * degree;
    const double longitude = 238.9508 + 0.00400703 * d - 19.799 * std::sin(P) + 19.848 * std::cos(P) +
                             0.897 * std::sin(2 * P) - 4.956 * std::cos(2 * P) + 0.610 * std::sin(3 * P) +
                             1.211 * std::cos(3 * P) - 0.341 * std::sin(4 * P) - 0.190 * std::cos(4 * P) +
                             0.128 * std::sin(5 * P) - 0.034 * std::cos(5 * P) - 0.038 * std::sin(6 * P) +
                             0.031 * std::cos(6 * P) + 0.020 * std::sin(S - P) - 0.010 * std::cos(S - P);
    const double latitude = -3.9082 - 5.453 * std::sin(P) - 14.975 * std::cos(P) + 3.527 * std::sin(2 * P) +
                            1.673 * std::cos(2 * P) - 1.051 * std::sin(3 * P) + 0.328 * std::cos(3 * P) +
                            0.179 * std::sin(4 * P) - 0.292 * std::cos(4 * P) + 0.019 * std::sin(5 * P) +
                            0.100 * std::cos(5 * P) - 0.031 * std::sin(6 * P) - 0.026 * std::cos(6 * P) +
                            0.011 * std::cos(S - P);
    pluto.longitude = longitude * degree;
    pluto.latitude = latitude * degree;
    pluto.distance = 40.72 + 6.68 * std::sin(P) + 6.90 * std::cos(P) - 1.18 * std::sin(2 * P) -
                     0.03 * std::cos(2 * P) + 0.15 * std::sin(3 * P) - 0.14 * std::cos(3 * P);
}
}
