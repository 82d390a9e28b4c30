#include "Yulemont/Snowfall/TSnowfallParticle.h"

#include "Yulemont/Snowfall/TSnowfallParticleOptions.h"

namespace Yulemont3D
{
void TSnowfallParticle::Init(const TListParticleStart& start, const TSnowfallParticleOptions* flakeOptions,
                             const ParticleAtlasLayout& atlas)
{
    options = flakeOptions;
    Begin(start, *flakeOptions, atlas);
}

void TSnowfallParticle::Update(float dt)
{
    Age(dt, options->maxTransparence);
    velocity.z += dt * options->gravity;
    velocity *= 1.0f - dt * options->airDragCoefficient;
    angle += dt * angleSpeed;
    position += velocity * dt;
    renderPosition = position;
}
}
