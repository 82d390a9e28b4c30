#pragma once

#include "Common/Particles/TListParticle.h"

#include <Common/WaterParticles/TWaterParticleOptions.h>

#include <OgreVector.h>

namespace Wraithmoor3D
{
// The steam's settings are the water drops' (the same keys and defaults).
using TSteamParticleOptions = TWaterParticleOptions;

// One puff of steam, a plain record that the list stores by value and reuses
// when it dies: it rises, slows by air drag, falls by gravity, grows and turns.
class TSteamParticle : public TListParticle
{
public:
    // Birth from the emitter's start: a lifetime, a random atlas cell and a random unit normal.
    void Init(const TWaterParticleStart& start, const TSteamParticleOptions* particleOptions,
              const ParticleAtlasLayout& atlas);
    // One step of dt seconds.
    void Update(float dt);

    float sizeSpeed = 0.0f;
    Ogre::Vector3 normal = Ogre::Vector3::UNIT_Z;
    const TSteamParticleOptions* options = nullptr;
};
}
