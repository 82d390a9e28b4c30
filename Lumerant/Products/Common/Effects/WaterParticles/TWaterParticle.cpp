#include "Common/Effects/WaterParticles/TWaterParticle.h"

#include "Common/Effects/WaterParticles/CWaterParticleRenderer.h"

#include <Common/WaterParticles/TWaterParticleOptions.h>
#include <RandomGenerators.h>

#include <algorithm>

void TWaterParticle::Init(const TWaterParticleStart& start, const TWaterParticleOptions* particleOptions)
{
    options = particleOptions;
    position = start.position;
    renderPosition = start.position;
    velocity = start.velocity;
    size = start.size;
    sizeSpeed = start.sizeSpeed;
    angle = start.angle;
    angleSpeed = start.angleSpeed;
    dead = false;
    age = 0.0f;
    transparency = 0.0f;
    fadeInTime = options->startTransparenceTime;
    fadeOutTime = options->endTransparenceTime;
    lifetime = RandomFloat(options->lifeTimeFrom, options->lifeTimeTo);
    const ParticleAtlasLayout atlas = options->renderer ? options->renderer->atlas : ParticleAtlasLayout{1, 1, 1};
    const uint64_t cell = static_cast<uint64_t>(RandomInt(0, static_cast<int>(atlas.Choices()) - 1));
    atlasColumn = cell % atlas.across;
    atlasRow = cell / atlas.across;
}

void TWaterParticle::Update(float dt)
{
    age += dt;
    if (age > lifetime)
        dead = true;
    transparency = ParticleFadeTransparency(age, fadeInTime, fadeOutTime, lifetime) * options->maxTransparence;
    if (position.z <= kWaterLevel)
    {
        velocity.z *= 0.9f;
        velocity.x += 5.0f * dt;
    }
    else
    {
        velocity.z += options->gravity * dt;
    }
    const float drag = std::min(velocity.squaredLength() * options->airDragCoefficient * dt, 1.0f);
    velocity *= 1.0f - drag;
    angle += angleSpeed * dt;
    size += sizeSpeed * dt;
    position += velocity * dt;
    renderPosition = position;
}
