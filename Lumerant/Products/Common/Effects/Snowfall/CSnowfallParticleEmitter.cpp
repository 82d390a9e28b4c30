#include "Common/Effects/Snowfall/CSnowfallParticleEmitter.h"

#include "Common/Effects/Snowfall/TSnowfallParticle.h"
#include "Common/Effects/Snowfall/TSnowfallParticleOptions.h"

#include <RandomGenerators.h>

#include <cmath>

namespace Snow
{
void CSnowfallParticleEmitter::AddToTuningControl(const std::string& prefix, TuningControl* tuning)
{
    SetTuningControl(tuning);
    AddParameterLink(prefix + ".EmitterDispersionRadius", [this](float value) { dispersionRadius = value; });
}

void CSnowfallParticleEmitter::Emit(TSnowfallParticleStart& start) const
{
    const float half = options->windowWidth / 2.0f;
    const float x = RandomFloat(-half, half);
    const float y = RandomFloat(-half, half);
    start.position = Ogre::Vector3(x, y, options->topLevel);
    start.size = RandomFloat(options->startSizeFrom, options->startSizeTo);
    const float phi = RandomFloat(0.0f, 6.2831855f);
    const float r1 = RandomFloat(0.0f, 1.0f);
    const float r2 = RandomFloat(0.0f, 1.0f);
    Ogre::Vector3 heading(dispersionRadius * r1 * std::cos(phi), dispersionRadius * r2 * std::sin(phi), direction.z);
    if (heading.length() > 0.0f)
        heading.normalise();
    start.velocity = heading * RandomFloat(options->moveSpeedFrom, options->moveSpeedTo);
    start.angle = RandomFloat(options->startAngleFrom, options->startAngleTo);
    start.angleSpeed = RandomFloat(options->angleSpeedFrom, options->angleSpeedTo);
}
}
