#pragma once

#include "Orbelline/StarrySky/Planet.h"

namespace Orbelline3D
{
// The moon as an observer on the globe sees it (topocentric), drawn by
// "PLANET_Moon" with the material "OrbellineMoon", which shades its phase
// from "moonPos" and the tuned "ambient" and "power".
class CMoon : public CPlanet
{
public:
    const std::string& GetName() const override;
    // "StarrySky.Planets.Moon.size", "Ambient.r/g/b" (0) and "power" (1).
    void AddToTuning() override;
    void Init(Ogre::SceneManager* sceneManager, TuningControl* tuning) override;
    // Faces the node's Y axis towards the observer; the sun is not used.
    void UpdateOrientation(const CSun* sun, const Ogre::Vector3& p) override;
    // Also scales by the mean over the current distance and passes the
    // node's place to the material as "moonPos".
    void UpdatePosition(const CSun* sun, double sunLongitude, double sunDistance, double obliquity) override;
    void ComputeEquatorialCoordinates(double sunLongitude, double sunDistance, double obliquity,
                                      double& rightAscension, double& declination, double& range) override;
    // The lunar perturbations by the sun (M and w in radians) on the moon's
    // own elements.
    void ComputePerturbations(double sunMeanAnomaly, double sunPerihelion);
    // "ambient" and "power" of the material's fragment program, where it
    // declares them; nothing without an entity.
    void SetAmbientAndPower(float r, float g, float b, float power);

    // The mean distance from the globe in AU.
    float meanDistance = 0.0025695486f;
    // The node's longitude in radians.
    double nodeLongitude = 0.0;
    // The observer's place in degrees, written by the scene before each update.
    double observerLatitude = 0.0;
    double observerLongitude = 0.0;

private:
    Ogre::Pass* MaterialPass() const;
};
}
