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
    alpha = LifeFade(age, lifetime, fadeInTime, fadeOutTime) * options->maxTransparence;
}

float TParticle::LifeFade(float age, float lifetime, float fadeIn, float fadeOut)
{
    if (age < fadeIn)
        return age / fadeIn;
    if (age > lifetime - fadeOut)
        return (lifetime - age) / fadeOut;
    return 1.0f;
}
