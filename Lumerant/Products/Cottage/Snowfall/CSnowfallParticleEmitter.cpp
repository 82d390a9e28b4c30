#include "Cottage/Snowfall/CSnowfallParticleEmitter.h"

#include "Cottage/Snowfall/CSnowfallParticleRenderer.h"
#include "Cottage/Snowfall/TSnowfallParticleOptions.h"

#include "Common/Particles/TListParticle.h"

#include <RandomGenerators.h>

#include <OgreSceneNode.h>

#include <cmath>

namespace Cottage3D
{
void CSnowfallParticleEmitter::AddToTuningControl(const std::string& prefix, TuningControl* tuning)
{
    options->AddParametersToTuningControl(prefix, tuning);
    if (options->renderer)
        options->renderer->AddParametersToTuningControl(prefix, tuning);
    SetTuningControl(tuning);
    AddParameterLink(prefix + ".EmitterAreaRadius", [this](float value) { areaRadius = value; });
    AddParameterLink(prefix + ".EmitterDispersionRadius", [this](float value) { dispersionRadius = value; });
}

int CSnowfallParticleEmitter::GetEmitCount(float dt)
{
    // A snowfall whose set-up stopped short (no flake texture) has no centre to emit around.
    if (stopped || !node)
        return 0;
    emissionRemainder += dt;
    const int32_t perSecond = options->particlesPerSecond;
    const int count = static_cast<int>(std::trunc(static_cast<float>(perSecond) * emissionRemainder));
    if (perSecond > 0)
        emissionRemainder -= static_cast<float>(count) / static_cast<float>(perSecond);
    else
        emissionRemainder = 0.0f;
    return perSecond > 0 ? count : 0;
}

void CSnowfallParticleEmitter::EmitParticle(TListParticleStart& start) const
{
    constexpr float kFullTurn = 6.2831855f;
    const float theta = RandomFloat(0.0f, 1.0f) * kFullTurn;
    const float r = RandomFloat(0.0f, 1.0f) * areaRadius;
    start.position = node->getPosition() + Ogre::Vector3(r * std::cos(theta), r * std::sin(theta), 0.0f);
    start.size = RandomFloat(options->startSizeFrom, options->startSizeTo);
    // Drawn for the record's sake: the list does not grow its flakes.
    RandomFloat(options->sizeSpeedFrom, options->sizeSpeedTo);
    const float u1 = RandomFloat(0.0f, 1.0f);
    const float u2 = RandomFloat(0.0f, 1.0f);
    Ogre::Vector3 heading(u1 * dispersionRadius * std::cos(theta), u2 * dispersionRadius * std::sin(theta),
                          direction.z);
    if (heading.length() > 0.0f)
        heading.normalise();
    start.velocity = heading * RandomFloat(options->moveSpeedFrom, options->moveSpeedTo);
    start.angle = RandomFloat(options->startAngleFrom, options->startAngleTo);
    start.angleSpeed = RandomFloat(options->angleSpeedFrom, options->angleSpeedTo);
}
}
