#pragma once

#include <CTuningControlListener.h>

#include <Common/WaterParticles/TWaterParticleOptions.h>

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <string>

namespace Wraithmoor3D
{
// Births steam on a horizontal disc around a scene node (uniform over the
// disc's area), rising along the direction's Z and leaning outwards on the
// bearing of its place by the dispersion radius. Made with its system, set up
// on the load thread, run on the render thread.
class CSteamParticleEmitter : public CTuningControlListener
{
public:
    // Links prefix + "AreaRadius" (default 1000), "DispersionRadius" and
    // "DrawDebug" (above 0.5: on; the steam draws nothing with it).
    void AddToTuningControl(const std::string& prefix, TuningControl* tuning);
    // The puffs due in dt seconds (ParticleEmission), at most limit.
    int GetEmitCount(float dt, int limit);
    // A new puff's start; draws the bearing, the distance, the size, the
    // growth, the two dispersion shares, the speed, the angle and the turn.
    void Emit(TWaterParticleStart& start) const;

    const TWaterParticleOptions* options = nullptr;
    // The disc's centre (its world position); not owned.
    Ogre::SceneNode* node = nullptr;
    // Only the Z component is used.
    Ogre::Vector3 direction = Ogre::Vector3::UNIT_Z;
    float areaRadius = 0.0f;
    float dispersionRadius = 0.0f;
    float interval = 0.0f;
    float accumulated = 0.0f;
    bool drawDebug = false;
};
}
