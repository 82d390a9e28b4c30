#pragma once

#include "Common/Particles/TParticle.h"

#include <OgreVector.h>

namespace Ogre
{
class Camera;
}

namespace Cairnfell3D::Smoke
{
class TParticleOptions;

// One puff of smoke: it fades in and out over its life, spins (the spin
// speeding up or running down to a stop), grows, drifts by a turbulence
// fixed at its birth, is slowed by air drag, pulled by the shared
// gravitation and carried by a wind it picks up at the options'
// acceleration. It shows one cell of the 2 x 2 smoke atlas in its emitter's
// colour. Seconds, scene units, radians.
struct CSmokeParticle : TParticle
{
    // After the emitter placed it: the shared birth (lifetime, fades), its
    // atlas cell, the turbulence of its start place and no wind yet.
    void Born(const TParticleOptions& particleOptions);
    // One step of dt seconds; the distance is measured to the shared smoke camera.
    void Update(float dt, Ogre::Camera* unused);

    Ogre::Vector3 noiseAcceleration = Ogre::Vector3::ZERO;
    float windSpeed = 0.0f;
    float cameraDistance = 0.0f;
    const TParticleOptions* smoke = nullptr;

private:
    void Spin(float dt);
    void Move(float dt);
    void Drift(float dt);
};

// The smoke's collision objects: nothing collides with smoke.
struct CSmokeCollisionObject
{
};
}
