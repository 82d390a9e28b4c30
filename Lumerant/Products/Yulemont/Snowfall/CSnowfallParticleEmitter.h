#pragma once

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <string>

struct TListParticleStart;

namespace Yulemont3D
{
class TSnowfallParticleOptions;

// Lets flakes appear one interval after another (drawn from the appear-time
// range) on an evenly covered disk of AreaRadius around the emission node,
// heading along the direction's Z and outward by up to DispersionRadius.
class CSnowfallParticleEmitter : public CTuningControlListener
{
public:
    // Links prefix + "AreaRadius" (1000), "DispersionRadius" (no default) and "DrawDebug".
    void AddToTuningControl(const std::string& prefix, TuningControl* tuning);
    // The flakes due in a step of step seconds, at most limit.
    int Count(float step, int limit);
    void Emit(TListParticleStart& start) const;

    const TSnowfallParticleOptions* options = nullptr;
    // The disk's centre; without one the disk lies around the origin.
    Ogre::SceneNode* node = nullptr;
    // Only its Z is used.
    Ogre::Vector3 direction = Ogre::Vector3(0.0f, 0.0f, 1.0f);
    float areaRadius = 1000.0f;
    float dispersionRadius = 0.0f;
    float accumulated = 0.0f;
    float interval = 0.0f;
    bool drawDebug = false;
};
}
