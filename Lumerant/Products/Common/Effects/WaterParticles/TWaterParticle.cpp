#include "Common/Effects/WaterParticles/TWaterParticle.h"

#include "Common/Effects/WaterParticles/CWaterParticleRenderer.h"

#include <Common/WaterParticles/TWaterParticleOptions.h>

#include <algorithm>

void TWaterParticle::Init(const TWaterParticleStart& start, const TWaterParticleOptions* particleOptions)
{
    options = particleOptions;
    Begin(start, *options, options->renderer ? options->renderer->atlas : ParticleAtlasLayout{1, 1, 1});
    sizeSpeed = start.sizeSpeed;
}

void TWaterParticle::Update(float dt)
{
    Age(dt, options->maxTransparence);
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
