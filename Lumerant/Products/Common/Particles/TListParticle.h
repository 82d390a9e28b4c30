#pragma once

#include "Common/Particles/ParticleAtlasLayout.h"

#include <OgreVector.h>

#include <cstdint>

class TListParticleOptions;

// What an emitter hands to a new list-based particle.
struct TListParticleStart
{
    Ogre::Vector3 velocity = Ogre::Vector3::ZERO;
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    float size = 0.0f;
    float angle = 0.0f;
    float angleSpeed = 0.0f;
};

// What every list-based particle (snow flake, water drop) keeps: a plain
// record that its list stores by value and reuses when it dies. Seconds,
// scene units, radians.
class TListParticle
{
public:
    bool dead = true;
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    float size = 0.0f;
    Ogre::Vector3 velocity = Ogre::Vector3::ZERO;
    float age = 0.0f;
    float transparency = 0.0f;
    float fadeInTime = 0.0f;
    float fadeOutTime = 0.0f;
    float lifetime = 0.0f;
    float angle = 0.0f;
    float angleSpeed = 0.0f;
    // Where the particle is drawn this frame.
    Ogre::Vector3 renderPosition = Ogre::Vector3::ZERO;
    uint64_t atlasColumn = 0;
    uint64_t atlasRow = 0;

protected:
    // Birth: alive at age 0 and unseen, the start's place, motion and turn,
    // the fade times of the options, a random lifetime and atlas cell.
    void Begin(const TListParticleStart& start, const TListParticleOptions& options, const ParticleAtlasLayout& atlas);
    // Ages by dt (dead past the lifetime) and fades in and out: rising over
    // the fade-in time, falling over the fade-out time before the end.
    void Age(float dt, float maxTransparence);
    // Ages by dt only (dead past the lifetime): the fade waits for the next Age.
    void Grow(float dt);
};
