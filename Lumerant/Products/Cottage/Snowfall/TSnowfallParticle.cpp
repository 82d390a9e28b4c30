#include "Cottage/Snowfall/TSnowfallParticle.h"

#include "Cottage/Snowfall/CSnowfallParticleRenderer.h"
#include "Cottage/Snowfall/SnowfallStepShared.h"
#include "Cottage/Snowfall/TSnowfallParticleOptions.h"

#include "Common/Effects/Snowfall/TSnowfallParticle.h"

#include <RandomGenerators.h>

#include <algorithm>
#include <cmath>

namespace Cottage3D
{
namespace
{
// Added before the modulo so that positions left of the box stay positive.
constexpr float kWrapShift = 1000000.0f;
constexpr float kNoisePhaseRange = 30.0f;
}

Ogre::Vector3& SnowfallAcceleration()
{
    static Ogre::Vector3 acceleration = Ogre::Vector3::ZERO;
    return acceleration;
}

void TSnowfallParticle::Init(const TListParticleStart& start, const TSnowfallParticleOptions* particleOptions)
{
    options = particleOptions;
    Begin(start, *options, options->renderer ? options->renderer->AtlasChoices() : ParticleAtlasLayout{1, 1, 1});
    noisePhaseB = RandomFloat(0.0f, kNoisePhaseRange);
    noisePhaseA = RandomFloat(0.0f, kNoisePhaseRange);
    driftX = PerlinNoiseColumn(noisePhaseB, 0.0);
    driftY = PerlinNoiseColumn(0.0, noisePhaseA);
}

void TSnowfallParticle::Update(float dt, const SnowfallStepShared& step)
{
    Age(dt, step.maxTransparence);
    angle += dt * angleSpeed;
    position += velocity * dt;
    velocity += step.acceleration * dt;

    const float width = step.width;
    const float height = step.height;
    const Ogre::Vector3& origin = step.origin;
    const float t = step.acrossRemainder(position.x - origin.x + kWrapShift);
    const float s = step.acrossRemainder(position.y - origin.y + kWrapShift);
    const float v = step.upRemainder(position.z - origin.z + kWrapShift);

    // The nearest face: the first smallest distance, as std::min over the list gives it, without its loop.
    const float edge =
        std::min(std::min(std::min(std::min(std::min(v, height - v), s), width - s), t), width - t);
    if (edge < Snow::kEdgeFade)
        transparency *= edge / Snow::kEdgeFade;

    renderPosition = origin + Ogre::Vector3(t, s, v);
    const double f = step.noiseFrequency * age;
    renderPosition.x += static_cast<float>(driftX.At(noisePhaseA + f) * step.noiseStrengthX);
    renderPosition.y += static_cast<float>(driftY.At(noisePhaseB + f) * step.noiseStrengthY);
}
}
