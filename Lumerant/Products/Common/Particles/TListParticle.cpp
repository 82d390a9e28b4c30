#include "Common/Particles/TListParticle.h"

#include "Common/Particles/TListParticleOptions.h"

#include <RandomGenerators.h>

void TListParticle::Begin(const TListParticleStart& start, const TListParticleOptions& options,
                          const ParticleAtlasLayout& atlas)
{
    position = start.position;
    renderPosition = start.position;
    velocity = start.velocity;
    size = start.size;
    angle = start.angle;
    angleSpeed = start.angleSpeed;
    dead = false;
    age = 0.0f;
    transparency = 0.0f;
    fadeInTime = options.startTransparenceTime;
    fadeOutTime = options.endTransparenceTime;
    lifetime = RandomFloat(options.lifeTimeFrom, options.lifeTimeTo);
    const uint64_t cell = static_cast<uint64_t>(RandomInt(0, static_cast<int>(atlas.Choices()) - 1));
    atlasColumn = cell % atlas.across;
    atlasRow = cell / atlas.across;
}

void TListParticle::Grow(float dt)
{
    age += dt;
    if (age > lifetime)
        dead = true;
}

void TListParticle::Age(float dt, float maxTransparence)
{
    Grow(dt);
    if (age < fadeInTime)
        transparency = age / fadeInTime;
    else if (age > lifetime - fadeOutTime)
        transparency = (lifetime - age) / fadeOutTime;
    else
        transparency = 1.0f;
    transparency *= maxTransparence;
}
