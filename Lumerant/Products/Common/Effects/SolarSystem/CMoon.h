#pragma once

#include "Common/Effects/SolarSystem/CPlanet.h"

// The moon after Schlyter's elements and perturbations, seen from the tuned
// place on the ground, drawn by the scene's "PLANET_Moon" and lit from the
// sun's true direction through the "Moon" material's constants ("moonPos",
// "lightDir", "ambient", "power", "intensity", each only where declared).
class CMoon : public CPlanet
{
public:
    void Init(Ogre::SceneManager* sceneManager, TuningControl* tuning) override;
    void AddToTuning() override;
    void UpdatePosition(int unused, double sunLongitude, double sunDistance, double obliquity) override;
    void UpdateOrientation(int unused, const Ogre::Vector3& direction) override;
    void ComputeEquatorialCoordinates(double obliquity, double* rightAscension, double* declination,
                                      double* distanceAU) override;
    std::string GetName() const override { return "Moon"; }

    // Geocentric right ascension and declination (radians) and distance
    // (earth radii) from the ecliptic place.
    void ComputeGeocentricCoordinates(double obliquity, double* rightAscension, double* declination,
                                      double* range) const;

    // The mean distance in AU (384400 km).
    float meanDistance = 0.0025695485f;
    // Longitude of the ascending node in degrees.
    double ascendingNode = 0.0;
    // The observer's place in degrees ("StarrySky.GeoLocation.*").
    double observerLatitude = 0.0;
    double observerLongitude = 0.0;

private:
    void SetMaterialParameters(float r, float g, float b, float power, float intensity);
    // The first pass of the entity's material when it runs a fragment program.
    Ogre::Pass* ShadedPass() const;
};
