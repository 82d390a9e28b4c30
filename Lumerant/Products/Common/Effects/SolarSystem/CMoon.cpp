#include "Common/Effects/SolarSystem/CMoon.h"

#include "Common/Astronomy/AstronomicalSeries.h"
#include "Common/Effects/Astronomy/AstronomicalTime.h"
#include "Common/Effects/Astronomy/SunPosition.h"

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
const double kPi = 3.14159265358979323846;
const double kDegree = kPi / 180.0;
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

void CMoon::ComputeOrbit(double N)
{
    const double e = 0.0549;
    const double a = 60.2666;
    const double cosI = 0.995970314711613;
    const double sinI = 0.08968351137890643;
    M = ReduceDegrees(M);
    w = ReduceDegrees(w);
    const double ascending = ReduceDegrees(N) * kDegree;
    const double meanAnomaly = M * kDegree;

    double E = M + e * (180.0 / kPi) * std::sin(meanAnomaly) * (1.0 + e * std::cos(meanAnomaly));
    // Newton's steps on Kepler's equation, in degrees; at most 100.
    for (int step = 0; step < 100; ++step)
    {
        const double next = E - (E - e * (180.0 / kPi) * std::sin(E * kDegree) - M) / (1.0 - e * std::cos(E * kDegree));
        const double change = std::fabs(next - E);
        E = next;
        if (change < 1e-6)
            break;
    }
    const double xv = a * (std::cos(E * kDegree) - e);
    const double yv = 60.175709394486006 * std::sin(E * kDegree);
    const double r = std::sqrt(xv * xv + yv * yv);
    const double v = std::atan2(yv, xv);
    M = meanAnomaly;
    w *= kDegree;

    const double vw = v + w;
    const double xh = r * (std::cos(ascending) * std::cos(vw) - std::sin(ascending) * std::sin(vw) * cosI);
    const double yh = r * (std::sin(ascending) * std::cos(vw) + std::cos(ascending) * std::sin(vw) * cosI);
    const double zh = r * std::sin(vw) * sinI;
    longitude = std::atan2(yh, xh);
    latitude = std::atan2(zh, std::sqrt(xh * xh + yh * yh));
    distance = r;
}

void CMoon::ComputePerturbations(double Ms, double ws)
{
    const double N = ascendingNode * kDegree;
    const double Ls = Ms + ws;
    const double Lm = M + w + N;
    const double D = Lm - Ls;
    const double F = Lm - N;
    const double Mm = M;
    longitude += (-1.274 * std::sin(Mm - 2 * D) + 0.658 * std::sin(2 * D) - 0.186 * std::sin(Ms) -
                  0.059 * std::sin(2 * Mm - 2 * D) - 0.057 * std::sin(Mm - 2 * D + Ms) + 0.053 * std::sin(Mm + 2 * D) +
                  0.046 * std::sin(2 * D - Ms) + 0.041 * std::sin(Mm - Ms) - 0.035 * std::sin(D) -
                  0.031 * std::sin(Mm + Ms) - 0.015 * std::sin(2 * F - 2 * D)) *
                     kDegree +
                 0.011 * kDegree * std::sin(Mm - 4 * D);
    latitude += (-0.173 * std::sin(F - 2 * D) - 0.055 * std::sin(Mm - F - 2 * D) - 0.046 * std::sin(Mm + F - 2 * D) +
                 0.033 * std::sin(F + 2 * D) + 0.017 * std::sin(2 * Mm + F)) *
                kDegree;
    distance -= 0.58 * std::cos(Mm - 2 * D) + 0.46 * std::cos(2 * D);
}

void CMoon::ComputeGeocentricCoordinates(double obliquity, double* rightAscension, double* declination,
                                         double* range) const
{
    const double x = distance * std::cos(longitude) * std::cos(latitude);
    const double y = distance * std::sin(longitude) * std::cos(latitude);
    const double z = distance * std::sin(latitude);
    const double ye = y * std::cos(obliquity) - z * std::sin(obliquity);
    const double ze = y * std::sin(obliquity) + z * std::cos(obliquity);
    *rightAscension = std::atan2(ye, x);
    *declination = std::atan2(ze, std::sqrt(x * x + ye * ye));
    *range = std::sqrt(x * x + ye * ye + ze * ze);
}

void CMoon::ComputeEquatorialCoordinates(double obliquity, double* rightAscension, double* declination,
                                         double* distanceAU)
{
    double ra = 0.0;
    double dec = 0.0;
    double range = 0.0;
    ComputeGeocentricCoordinates(obliquity, &ra, &dec, &range);

    // The observer's geocentric latitude (degrees) and distance from the centre.
    const double gclat = observerLatitude - 0.1924 * std::sin(2.0 * observerLatitude * kDegree);
    const double rho = 0.99833 + 0.00167 * std::cos(2.0 * observerLatitude * kDegree);
    const double hourAngle =
        (GreenwichSiderealTime(julianDate, JulianCenturiesFromJ2000(julianDate)) + observerLongitude) * kDegree - ra;
    const double parallax = std::asin(1.0 / range);

    const double gclatRadians = gclat * kDegree;
    ra -= parallax * rho * std::cos(gclatRadians) * std::sin(hourAngle) / std::cos(dec);
    // The general formula holds for southern observers too; only on the
    // equator, where g is undefined, the special one takes over.
    if (std::fabs(gclat) >= 0.001)
    {
        const double g = std::atan(std::tan(gclatRadians) / std::cos(hourAngle));
        dec -= parallax * rho * std::sin(gclatRadians) * std::sin(g - dec) / std::sin(g);
    }
    else
    {
        dec -= parallax * rho * std::sin(-dec) * std::cos(hourAngle);
    }
    *rightAscension = ra;
    *declination = dec;
    *distanceAU = range * kAUPerEarthRadius;
}
