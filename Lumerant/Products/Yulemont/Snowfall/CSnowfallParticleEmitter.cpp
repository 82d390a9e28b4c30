#include "Yulemont/Snowfall/CSnowfallParticleEmitter.h"

#include "Yulemont/Snowfall/TSnowfallParticleOptions.h"

#include "Common/Particles/DiscLaunch.h"
#include "Common/Particles/ParticleEmission.h"
#include "Common/Particles/TListParticle.h"

#include <RandomGenerators.h>

#include <OgreSceneNode.h>

#include <cmath>

namespace Yulemont3D
{
void CSnowfallParticleEmitter::AddToTuningControl(const std::string& prefix, TuningControl* tuning)
{
    SetTuningControl(tuning);
    GetParameter(prefix + "AreaRadius", 1000.0f);
    AddParameterLink(prefix + "AreaRadius", [this](float value) { areaRadius = value; });
    AddParameterLink(prefix + "DispersionRadius", [this](float value) { dispersionRadius = value; });
    AddParameterLink(prefix + "DrawDebug", [this](float value) { drawDebug = value > 0.5f; });
}

int CSnowfallParticleEmitter::Count(float step, int limit)
{
    return ParticleEmission::Count(accumulated, interval, step, options->appearTimeFrom, options->appearTimeTo, limit);
}

void CSnowfallParticleEmitter::Emit(TListParticleStart& start) const
{
    const float bearing = RandomFloat(0.0f, 1.0f) * 6.2831855f;
    const float distance = std::sqrt(RandomFloat(0.0f, 1.0f)) * areaRadius;
    const Ogre::Vector3 centre = node ? node->_getDerivedPosition() : Ogre::Vector3::ZERO;
    const DiscLaunch launch(centre, distance, bearing, dispersionRadius, direction.z, *options);
    start.position = launch.position;
    start.velocity = launch.velocity;
    start.size = launch.size;
    start.angle = launch.angle;
    start.angleSpeed = launch.angleSpeed;
}
}
