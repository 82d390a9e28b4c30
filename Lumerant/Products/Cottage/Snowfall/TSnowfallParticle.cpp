#include "Cottage/Snowfall/TSnowfallParticle.h"

#include "Cottage/Snowfall/CSnowfallParticleRenderer.h"
#include "Cottage/Snowfall/TSnowfallParticleOptions.h"

#include "Common/Effects/Snowfall/TSnowfallParticle.h"

#include <PerlinNoise.h>
#include <RandomGenerators.h>

#include <OgreCamera.h>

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
    noisePhaseC = 0.0f;
}

void TSnowfallParticle::Update(float dt)
{
    Age(dt, options->maxTransparence);
    angle += dt * angleSpeed;
    position += velocity * dt;
    velocity += SnowfallAcceleration() * dt;

    const Ogre::Camera* camera = Snow::SnowfallCamera();
    const Ogre::Vector3 centre = camera ? camera->getDerivedPosition() : Ogre::Vector3::ZERO;
    const float width = options->windowWidth;
    const float height = width / 2.0f;
    const Ogre::Vector3 origin(centre.x - width / 2.0f, centre.y - width / 2.0f, centre.z - height / 2.0f);
    const float t = std::fmod(position.x - origin.x + kWrapShift, width);
    const float s = std::fmod(position.y - origin.y + kWrapShift, width);
    const float v = std::fmod(position.z - origin.z + kWrapShift, height);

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
