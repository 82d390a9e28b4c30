#pragma once

#include "Common/Particles/CParticleRenderer.h"

#include <OgreVector.h>

class TParticleOptions;

// A particle of CParticleSystem: what the renderer draws (its position is
// where the particle shows this frame) and how it moves. Kept by value in
// the system's list. Seconds, scene units, radians.
struct TParticle : CParticleRenderer::Particle
{
    // Where the particle is; Update derives the drawn position from it.
    Ogre::Vector3 place = Ogre::Vector3::ZERO;
    Ogre::Vector3 velocity = Ogre::Vector3::ZERO;
    float sizeSpeed = 0.0f;
    float angleSpeed = 0.0f;
    float age = 0.0f;
    float fadeInTime = 0.0f;
    float fadeOutTime = 0.0f;
    float lifetime = 0.0f;
    const TParticleOptions* options = nullptr;

    // After the emitter placed it: alive at age 0 and unseen, the options'
    // fade times and a lifetime drawn from their range.
    void Born(const TParticleOptions& particleOptions);
    // Ages by dt (dead once past the lifetime, still stepped in that update)
    // and fades in over the fade-in time and out over the fade-out time
    // before the end, times the options' maximum transparence.
    void Age(float dt);
    // The opacity share at an age: rising over the fade-in, falling over the
    // fade-out before the end, 1 between; the fade-in is asked first, so a
    // life shorter than both fades never reaches 1.
    static float LifeFade(float age, float lifetime, float fadeIn, float fadeOut);
};
