#include "Common/Effects/Steam/CSteamParticleEmitter.h"

#include <Common/Particles/DiscLaunch.h>
#include <Common/Particles/ParticleEmission.h>

#include <RandomGenerators.h>

#include <OgreSceneNode.h>

#include <cmath>

namespace Wraithmoor3D
{
void CSteamParticleEmitter::AddToTuningControl(const std::string& prefix, TuningControl* tuning)
{
    SetTuningControl(tuning);
    GetParameter(prefix + "AreaRadius", 1000.0f);
    AddParameterLink(prefix + "AreaRadius", [this](float value) { areaRadius = value; });
    AddParameterLink(prefix + "DispersionRadius", [this](float value) { dispersionRadius = value; });
    AddParameterLink(prefix + "DrawDebug", [this](float value) { drawDebug = value > 0.5f; });
}

int CSteamParticleEmitter::GetEmitCount(float dt, int limit)
{
    return ParticleEmission::Count(accumulated, interval, dt, options->appearTimeFrom, options->appearTimeTo, limit);
}

void CSteamParticleEmitter::Emit(TWaterParticleStart& start) const
{
    const float bearing = RandomFloat(0.0f, 6.2831855f);
    const float distance = std::sqrt(RandomFloat(0.0f, 1.0f)) * areaRadius;
    const DiscLaunch launch(node->_getDerivedPosition(), distance, bearing, dispersionRadius, direction.z, *options);
    start.position = launch.position;
    start.velocity = launch.velocity;
    start.size = launch.size;
    start.sizeSpeed = launch.sizeSpeed;
    start.angle = launch.angle;
    start.angleSpeed = launch.angleSpeed;
}
}
