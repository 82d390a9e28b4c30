#include "Cottage/Snowfall/TSnowfallParticle.h"

#include "Cottage/Snowfall/CSnowfallParticleRenderer.h"
#include "Cottage/Snowfall/TSnowfallParticleOptions.h"

#include "Common/Effects/Snowfall/TSnowfallParticle.h"

#include <PerlinNoise.h>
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

// fmodf's value, computed in double: for quotients below 2^29 the quotient,
// its product with the side and the difference are all exact there, and this
// costs a fraction of fmodf's loop over a shifted position's many sides.
float Modulo(float value, float side)
{
    const double v = value;
    const double s = side;
    return static_cast<float>(v - std::trunc(v / s) * s);
}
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
    noisePhaseC = 0.0f;
}

void TSnowfallParticle::Update(float dt, const Ogre::Vector3& centre)
{
    Age(dt, options->maxTransparence);
    angle += dt * angleSpeed;
    position += velocity * dt;
    velocity += SnowfallAcceleration() * dt;

    const float width = options->windowWidth;
    const float height = width / 2.0f;
    const Ogre::Vector3 origin(centre.x - width / 2.0f, centre.y - width / 2.0f, centre.z - height / 2.0f);
    const float t = Modulo(position.x - origin.x + kWrapShift, width);
    const float s = Modulo(position.y - origin.y + kWrapShift, width);
    const float v = Modulo(position.z - origin.z + kWrapShift, height);

    const float edge = std::min({v, height - v, s, width - s, t, width - t});
    if (edge < Snow::kEdgeFade)
        transparency *= edge / Snow::kEdgeFade;

    renderPosition = origin + Ogre::Vector3(t, s, v);
    const double f = static_cast<double>(options->noiseMoveFrequency) * age;
    renderPosition.x += static_cast<float>(PerlinNoise(noisePhaseB, noisePhaseC, noisePhaseA + f) *
                                           options->noiseMoveStrength.x);
    renderPosition.y += static_cast<float>(PerlinNoise(noisePhaseC, noisePhaseA, noisePhaseB + f) *
                                           options->noiseMoveStrength.y);
}
}
