#pragma once

#include "Common/Particles/CParticleRenderer.h"

#include <OgreVector.h>

namespace Ogre
{
class Camera;
}

namespace Lotavane3D
{
struct TParticleOptions;

// A drop, bubble or fleck of foam of the waterfall: it fades in, moves under
// its system's gravity with air drag, turns and grows, and fades out before
// its end. The renderer reads dead, position, size, alpha and angle.
struct CSmokeParticle : CParticleRenderer::Particle
{
    // After the emitter placed and launched it: its life drawn, unseen, age 0.
    void Born(const TParticleOptions& particleOptions);
    void Update(float dt, Ogre::Camera* camera);
    // The fade at an age: in over the start time, out over the end time.
    float FadeAt(float atAge) const;

    Ogre::Vector3 velocity = Ogre::Vector3::ZERO;
    float age = 0.0f;
    float startTransparencyTime = 0.0f;
    float endTransparencyTime = 0.0f;
    float lifetime = 0.0f;
    float angleSpeed = 0.0f;
    float sizeSpeed = 0.0f;
    const TParticleOptions* options = nullptr;
    // The pull that every system of the scene shares; none when null.
    const Ogre::Vector3* gravity = nullptr;
};
}
