#include "Common/Particles/CObjectParticleEmitter.h"

#include "Common/Particles/DiscLaunch.h"
#include "Common/Particles/ParticleEmission.h"
#include "Common/Particles/TParticle.h"
#include "Common/Particles/TParticleOptions.h"

#include <RandomGenerators.h>

#include <OgreSceneNode.h>


void CObjectParticleEmitter::AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning)
{
    SetTuningControl(tuning);
    AddParameterLink(prefix + ".EmitterAreaRadius", [this](float value) { areaRadius = value; });
    AddParameterLink(prefix + ".EmitterDispersionRadius", [this](float value) { dispersionRadius = value; });
}

int CObjectParticleEmitter::EmissionCount(float dt, int limit)
{
    if (stopped)
        return 0;
    return ParticleEmission::Count(accumulated, interval, dt, options->appearTimeFrom, options->appearTimeTo, limit);
}

void CObjectParticleEmitter::Emit(TParticle& particle) const
{
    const float bearing = RandomFloat(0.0f, 6.2831855f);
    const float distance = RandomFloat(0.0f, 1.0f) * areaRadius;
    const Ogre::Vector3 centre = node ? node->_getDerivedPosition() : Ogre::Vector3::ZERO;
    const DiscLaunch launch(centre, distance, bearing, dispersionRadius, direction.z, *options);
    launch.Apply(particle);
}
