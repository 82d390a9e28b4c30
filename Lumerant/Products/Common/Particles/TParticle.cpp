#include "Common/Particles/TParticle.h"

#include "Common/Particles/TParticleOptions.h"

#include <RandomGenerators.h>

void TParticle::Born(const TParticleOptions& particleOptions)
{
    options = &particleOptions;
    dead = false;
    age = 0.0f;
    alpha = 0.0f;
    fadeInTime = options->startTransparenceTime;
    fadeOutTime = options->endTransparenceTime;
    lifetime = RandomFloat(options->lifeTimeFrom, options->lifeTimeTo);
}

void TParticle::Age(float dt)
{
    age += dt;
    if (age > lifetime)
        dead = true;
    float fade = 1.0f;
    if (age < fadeInTime)
        fade = age / fadeInTime;
    else if (age > lifetime - fadeOutTime)
        fade = (lifetime - age) / fadeOutTime;
    alpha = fade * options->maxTransparence;
}
