#include "Common/Effects/SolarSystem/CMoon.h"

#include "Common/Astronomy/AstronomicalSeries.h"
#include "Common/Effects/Astronomy/AstronomicalTime.h"
#include "Common/Effects/Astronomy/SunPosition.h"
#include "Common/Effects/SolarSystem/LunarParallax.h"

#include <EngineLog.h>
#include <EngineLookups.h>
#include <GeometryHelpers.h>
#include <MaterialCloning.h>
#include <SetNamedConstantIfExists.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <cmath>

namespace
{
const double kMoonPi = 3.14159265358979323846;
const double kMoonDegree = kMoonPi / 180.0;
const double kAUPerEarthRadius = 4.25875044705683e-5;
const char* const kMaterial = "Moon";
}

void CMoon::Init(Ogre::SceneManager* sceneManager, TuningControl* tuning)
{
    SetTuningControl(tuning);
    const std::string entityName = "PLANET_" + GetName();
    if (!sceneManager->hasEntity(entityName))
    {
        LogEngineMessage("Moon error: the scene has no entity \"" + entityName + "\".");
        return;
    }
    entity = sceneManager->getEntity(entityName);
    node = entity->getParentSceneNode();
    ReapplyCloneProperties(entity->getSubEntity(0)->getMaterialName(), kMaterial);
    entity->setMaterialName(kMaterial);
    entity->getMesh()->_setBounds(Ogre::AxisAlignedBox::BOX_INFINITE, true);
    entity->setRenderQueueGroupAndPriority(47, 70);
    // Without the template the entity shows the engine's default material, which stays as it is.
    Ogre::SubEntity* subEntity = entity->getSubEntity(0);
    Ogre::Pass* pass = subEntity->getMaterialName() == kMaterial ? FindFirstPass(subEntity->getMaterial()) : nullptr;
    if (pass)
    {
        pass->setDepthCheckEnabled(false);
        pass->setDepthWriteEnabled(false);
        pass->setCullingMode(Ogre::CULL_CLOCKWISE);
    }
    AddToTuning();
}

void CMoon::AddToTuning()
{
    CPlanet::AddToTuning();
    const std::string prefix = TuningPrefix();
    const char* names[] = {"Ambient.r", "Ambient.g", "Ambient.b", "power", "intensity"};
    const float defaults[] = {0.0f, 0.0f, 0.0f, 1.0f, 1.0f};
    for (int i = 0; i < 5; ++i)
        GetParameter(prefix + names[i], defaults[i]);
    AddParameterLink(prefix + names[0], prefix + names[1], prefix + names[2], prefix + names[3], prefix + names[4],
                     [this](float r, float g, float b, float power, float intensity) {
                         SetMaterialParameters(r, g, b, power, intensity);
                     });
}

Ogre::Pass* CMoon::ShadedPass() const
{
    Ogre::Pass* pass = entity ? FindFirstPass(entity->getSubEntity(0)->getMaterial()) : nullptr;
    return pass && pass->hasFragmentProgram() ? pass : nullptr;
}

void CMoon::SetMaterialParameters(float r, float g, float b, float power, float intensity)
{
    Ogre::Pass* pass = ShadedPass();
    if (!pass)
        return;
    const Ogre::GpuProgramParametersSharedPtr parameters = pass->getFragmentProgramParameters();
    SetNamedConstantIfExists(parameters, "ambient", Ogre::Vector3(r, g, b));
    SetNamedConstantIfExists(parameters, "power", power);
    SetNamedConstantIfExists(parameters, "intensity", intensity);
}

void CMoon::UpdatePosition(int, double, double, double obliquity)
{
    if (!node)
        return;
    // The distance is still in earth radii here.
    distanceFactor = static_cast<float>(meanDistance / distance);
    PlaceNode(obliquity);

    Ogre::Pass* pass = ShadedPass();
    if (!pass)
        return;
    float sunDeclination = 0.0f;
    float sunAngle = 0.0f;
    ComputeSunPosition(&sunDeclination, &sunAngle);
    Ogre::Vector3 sun;
    SphericalToCartesian(sun, sunDeclination, sunAngle, 300000.0f);
    SetNamedConstantIfExists(pass->getVertexProgramParameters(), "moonPos", node->_getDerivedPosition());
    SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "lightDir", -(observerTurn * sun).normalisedCopy());
}

void CMoon::UpdateOrientation(int, const Ogre::Vector3& direction)
{
    const Ogre::Vector3 back = -direction.normalisedCopy();
    // The equinox and the solstice directions give the ecliptic's pole, in
    // the earth-fixed frame of the date as the moon's place, then turned as
    // the observer sees it.
    float equinoxLatitude = 0.0f;
    float equinoxLongitude = -static_cast<float>(GreenwichSiderealTime(julianDate, 0.0));
    float solsticeLongitude = 90.0f + equinoxLongitude;
    const double T = JulianCenturiesFromJ2000(julianDate);
    float obliquity = static_cast<float>(23.43929111111111 - (0.013004166666666666 * T +
                                                              1.638888888888889e-7 * T * T -
                                                              5.036111111111111e-7 * T * T * T));
    Ogre::Vector3 equinox;
    Ogre::Vector3 solstice;
    SphericalToCartesian(equinox, equinoxLatitude, equinoxLongitude, 1.0f);
    SphericalToCartesian(solstice, obliquity, solsticeLongitude, 1.0f);
    const Ogre::Vector3 pole = observerTurn * equinox.crossProduct(solstice).normalisedCopy();
    const Ogre::Vector3 across = back.crossProduct(pole).normalisedCopy();
    const Ogre::Vector3 up = across.crossProduct(back).normalisedCopy();
    node->setOrientation(Ogre::Quaternion(across, back, up));
}

void CMoon::ComputeGeocentricCoordinates(double obliquity, double* rightAscension, double* declination,
                                         double* range) const
{
    const double x = distance * std::cos(longitude) * std::cos(latitude);
    const double y = distance * std::sin(longitude) * std::cos(latitude);
    const double z = distance * std::sin(latitude);
    EclipticToEquatorial(x, y, z, obliquity, rightAscension, declination, range);
}

void CMoon::ComputeEquatorialCoordinates(double obliquity, double* rightAscension, double* declination,
                                         double* distanceAU)
{
    double ra = 0.0;
    double dec = 0.0;
    double range = 0.0;
    ComputeGeocentricCoordinates(obliquity, &ra, &dec, &range);

    ApplyLunarParallax(julianDate, observerLatitude, observerLongitude, range, &ra, &dec);
    *rightAscension = ra;
    *declination = dec;
    *distanceAU = range * kAUPerEarthRadius;
}
