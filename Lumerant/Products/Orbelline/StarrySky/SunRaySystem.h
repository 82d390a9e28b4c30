#pragma once

#include "Orbelline/StarrySky/SunRay.h"

#include <CTuningControlListener.h>

#include <memory>
#include <vector>

namespace Orbelline3D
{
class COrbellineCameraManager;

// The rays around the sun's disc: one SunRay per scene entity Sunray01_01,
// Sunray01_02, ... and the "Sun.SunRays." tuning they share. The sun owns
// it. Render thread.
class SunRaySystem : public CTuningControlListener
{
public:
    // Takes the ray entities, links the tuning and starts each ray in a random phase.
    void Init(Ogre::SceneManager* sceneManager, TuningControl* tuning);
    // Updates every ray for the display just drawn and answers its sun
    // visibility: the share of enabled rays seen from some display, at most
    // the sun's own visibility (which stays as it is without rays).
    float UpdateRays(COrbellineCameraManager& cameras, const Ogre::Vector3& anchor, float radius, float sunVisibility,
                     float totalVisibility, float noiseTime);

    std::vector<std::unique_ptr<SunRay>> rays;
    SunRay::Settings settings;

private:
    void AddToTuning();
    // How much faster a hidden ray fades while the orbit camera turns.
    float FadeFactor(COrbellineCameraManager& cameras) const;
};
}
