#pragma once

#include "Common/Particles/TListParticle.h"

namespace Yulemont3D
{
class TSnowfallParticleOptions;

// One flake of the village snowfall: a plain record the list reuses when it dies.
class TSnowfallParticle : public TListParticle
{
public:
    void Init(const TListParticleStart& start, const TSnowfallParticleOptions* flakeOptions,
              const ParticleAtlasLayout& atlas);
    // One step of dt seconds: ages and fades, falls by gravity slowed by the
    // air, turns and moves; no wrapping, a flake flies until its life ends.
    void Update(float dt);

    const TSnowfallParticleOptions* options = nullptr;
};
}
