#include "Common/Effects/Steam/TSteamParticle.h"

#include <RandomGenerators.h>

namespace Wraithmoor3D
{
void TSteamParticle::Init(const TWaterParticleStart& start, const TSteamParticleOptions* particleOptions,
                          const ParticleAtlasLayout& atlas)
{
    options = particleOptions;
    Begin(start, *options, atlas);
    sizeSpeed = start.sizeSpeed;
    const float x = RandomFloat(-1.0f, 1.0f);
    const float y = RandomFloat(-1.0f, 1.0f);
    const float z = RandomFloat(-1.0f, 1.0f);
    normal = Ogre::Vector3(x, y, z);
    if (normal.length() > 0.0f)
        normal.normalise();
    else
        normal = Ogre::Vector3::UNIT_Z;
}

void TSteamParticle::Update(float dt)
{
    Age(dt, options->maxTransparence);
    velocity.z += dt * options->gravity;
    velocity *= 1.0f - dt * options->airDragCoefficient;
    position += velocity * dt;
    renderPosition = position;
    size += dt * sizeSpeed;
    angle += dt * angleSpeed;
}
}
