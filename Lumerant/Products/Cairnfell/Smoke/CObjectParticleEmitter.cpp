#include "Cairnfell/Smoke/CObjectParticleEmitter.h"

#include "Cairnfell/Smoke/CSmokeParticle.h"
#include "Cairnfell/Smoke/TParticleOptions.h"

#include "Common/Particles/DiscLaunch.h"
#include "Common/Particles/ParticleEmission.h"

#include <PerlinNoise.h>
#include <RandomGenerators.h>

#include <OgreMath.h>
#include <OgreSceneNode.h>

#include <algorithm>

namespace Cairnfell3D::Smoke
{
namespace
{
// A step that reaches the next interval but for float rounding still births
// it: equal appear times and step give one puff a step.
constexpr float kHair = 1e-6f;
}

void CObjectParticleEmitter::AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning)
{
    SetTuningControl(tuning);
    GetParameter(prefix + ".Color.r", 1.0f);
    GetParameter(prefix + ".Color.g", 1.0f);
    GetParameter(prefix + ".Color.b", 1.0f);
    GetParameter(prefix + ".ColorNoiseStrength", 0.0f);
    AddParameterLink(prefix + ".AreaRadius", [this](float value) { areaRadius = value; });
    AddParameterLink(prefix + ".DispersionRadius", [this](float value) { dispersionRadius = value; });
    AddParameterLink(prefix + ".Color.r", prefix + ".Color.g", prefix + ".Color.b",
                     [this](float r, float g, float b) { color = Ogre::Vector3(r, g, b); });
    AddParameterLink(prefix + ".ColorNoiseStrength", [this](float value) { colorNoiseStrength = value; });
    AddParameterLink(prefix + ".ActiveTime", prefix + ".InactiveTime", prefix + ".TimerInacuracy",
                     [this](float active, float pause, float inaccuracy) {
                         activeTime = active;
                         inactiveTime = pause;
                         timerInaccuracy = inaccuracy;
                     });
}

bool CObjectParticleEmitter::Pausing()
{
    if (activeTime <= 0.0f || inactiveTime <= 0.0f)
    {
        // Without both times the smoke runs on, also when they were cleared in a pause.
        inactive = false;
        return false;
    }
    m_PhaseClock.Advance();
    float& phase = m_PhaseClock.elapsed;
    if (phase > 0.0f)
    {
        const float spread = (2.0f * RandomFloat(0.0f, 1.0f) - 1.0f) * timerInaccuracy;
        inactive = !inactive;
        phase = -(inactive ? inactiveTime : activeTime) + spread;
        if (!inactive)
            accumulatedTime = 0.0f;
    }
    return inactive;
}

int CObjectParticleEmitter::EmissionCount(float step)
{
    if (Pausing())
        return 0;
    const float target = accumulatedTime + step;
    if (target + kHair < nextInterval)
    {
        accumulatedTime = target;
        return 0;
    }
    int count = 0;
    for (float sum = accumulatedTime; sum + kHair < target && count < room;)
    {
        sum += nextInterval;
        ++count;
        nextInterval = std::max(RandomFloat(options->appearTimeFrom, options->appearTimeTo),
                                ParticleEmission::kShortestInterval);
    }
    accumulatedTime = 0.0f;
    return count;
}

void CObjectParticleEmitter::Emit(CSmokeParticle& particle)
{
    const float bearing = RandomFloat(0.0f, Ogre::Math::TWO_PI);
    const float distance = RandomFloat(0.0f, 1.0f) * areaRadius;
    const Ogre::Vector3 centre = node ? node->_getDerivedPosition() : Ogre::Vector3::ZERO;
    const DiscLaunch launch(centre, distance, bearing, dispersionRadius, axis.z, *options);
    launch.Apply(particle);

    m_ColourClock.Advance();
    const float shade = 1.0f + static_cast<float>(PerlinNoise(m_ColourClock.elapsed, 0.3 * launch.velocity.x,
                                                              0.3 * launch.velocity.y)) *
                                   colorNoiseStrength;
    particle.brightness = 1.0f;
    particle.tint = Ogre::Vector3(std::clamp(color.x * shade, 0.0f, 1.0f), std::clamp(color.y * shade, 0.0f, 1.0f),
                                  std::clamp(color.z * shade, 0.0f, 1.0f));
}
}
