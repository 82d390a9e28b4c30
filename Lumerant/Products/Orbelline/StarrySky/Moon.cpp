#include "Orbelline/StarrySky/Moon.h"

#include "Common/Effects/SolarSystem/LunarParallax.h"

#include <EngineLookups.h>
#include <SetNamedConstantIfExists.h>

#include <OgreEntity.h>
#include <OgrePass.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

#include <cmath>

namespace Orbelline3D
{
namespace
{
const double kAUPerGlobeRadius = 4.25875044705683e-5;
}

const std::string& CMoon::GetName() const
{
    static const std::string name = "Moon";
    return name;
}

void CMoon::AddToTuning()
{
    CPlanet::AddToTuning();
    const std::string prefix = TuningPrefix();
    const float defaults[] = {0.0f, 0.0f, 0.0f, 1.0f};
    const char* names[] = {"Ambient.r", "Ambient.g", "Ambient.b", "power"};
    for (int i = 0; i < 4; ++i)
        GetParameter(prefix + names[i], defaults[i]);
    AddParameterLink(prefix + names[0], prefix + names[1], prefix + names[2], prefix + names[3],
                     [this](float r, float g, float b, float power) { SetAmbientAndPower(r, g, b, power); });
}

void CMoon::Init(Ogre::SceneManager* sceneManager, TuningControl* tuning)
{
    SetTuningControl(tuning);
    TakeEntity(sceneManager, "OrbellineMoon", false);
    entity->setRenderQueueGroupAndPriority(47, 70);
    AddToTuning();
}

Ogre::Pass* CMoon::MaterialPass() const
{
    return entity ? FindFirstPass(entity->getSubEntity(0)->getMaterial()) : nullptr;
}

void CMoon::SetAmbientAndPower(float r, float g, float b, float power)
{
    Ogre::Pass* pass = MaterialPass();
    if (!pass || !pass->hasFragmentProgram())
        return;
    const Ogre::GpuProgramParametersSharedPtr parameters = pass->getFragmentProgramParameters();
    SetNamedConstantIfExists(parameters, "ambient", Ogre::Vector3(r, g, b));
    SetNamedConstantIfExists(parameters, "power", power);
}

void CMoon::ComputePerturbations(double sunMeanAnomaly, double sunPerihelion)
{
    AddLunarPerturbations(nodeLongitude, sunMeanAnomaly, sunPerihelion);
}

void CMoon::ComputeEquatorialCoordinates(double, double, double obliquity, double& rightAscension,
                                         double& declination, double& range)
{
    const double x = distance * std::cos(latitude) * std::cos(longitude);
    const double y = distance * std::cos(latitude) * std::sin(longitude);
    const double z = distance * std::sin(latitude);
    double globeRadii = 0.0;
    EclipticToEquatorial(x, y, z, obliquity, &rightAscension, &declination, &globeRadii);
    ApplyLunarParallax(julianDate, observerLatitude, observerLongitude, globeRadii, &rightAscension, &declination);
    range = globeRadii * kAUPerGlobeRadius;
}

void CMoon::UpdatePosition(const CSun* sun, double sunLongitude, double sunDistance, double obliquity)
{
    if (!node)
        return;
    CPlanet::UpdatePosition(sun, sunLongitude, sunDistance, obliquity);
    distanceFactor = static_cast<float>(meanDistance / distance);
    node->setScale(Ogre::Vector3(distanceFactor * size * scaleFactor));
    if (Ogre::Pass* pass = MaterialPass(); pass && pass->hasVertexProgram())
        SetNamedConstantIfExists(pass->getVertexProgramParameters(), "moonPos", node->getPosition());
}

void CMoon::UpdateOrientation(const CSun*, const Ogre::Vector3&)
{
    OrientAlong(-node->getPosition().normalisedCopy());
}
}
