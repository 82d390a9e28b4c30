#pragma once

#include "Common/Particles/TParticle.h"

#include <OgreVector.h>

namespace Ogre
{
class Camera;
}

namespace Vantscroft3D
{
class TParticleOptions;

// One puff of chimney smoke: it fades in and out over its life, turns,
// grows more slowly as it ages, drifts by a noise offset fixed at its birth,
// is slowed by air drag, pulled by the scene's gravitation and carried by a
// wind it picks up at the options' acceleration. Its shade (grey) is the
// emitter's. Seconds, scene units, radians.
struct CSmokeParticle : TParticle
{
    // After the emitter placed it: the shared birth (lifetime, fades), the
    // noise offset of its start place, and no wind yet.
    void Born(const TParticleOptions& particleOptions);
    void Update(float dt, Ogre::Camera* camera);

    Ogre::Vector3 noiseOffset = Ogre::Vector3::ZERO;
    float windSpeed = 0.0f;
    const TParticleOptions* smoke = nullptr;
};
}
