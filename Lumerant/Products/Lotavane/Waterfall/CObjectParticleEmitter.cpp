#include "Lotavane/Waterfall/CObjectParticleEmitter.h"

#include "Lotavane/Waterfall/CSmokeParticle.h"
#include "Lotavane/Waterfall/TParticleOptions.h"

#include <RandomGenerators.h>

#include <OgreQuaternion.h>
#include <OgreSceneNode.h>

#include <algorithm>

namespace Lotavane3D
{
void CObjectParticleEmitter::AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning)
{
    SetTuningControl(tuning);
    AddParameterLink(prefix + ".EmitterAreaRadius", [this](float radius) { areaRadius = radius; });
    AddParameterLink(prefix + ".EmitterDispersionAngle", [this](float angle) { dispersionAngle = angle; });
}

int CObjectParticleEmitter::EmissionCount(float dt)
{
    const float due = accumulator + dt;
    if (due <= interval)
    {
        accumulator = due;
        return 0;
    }
    int count = 0;
    do
    {
        ++count;
        accumulator += interval;
        interval = 1.0f / std::max(RandomFloat(options->particlesPerSecondFrom, options->particlesPerSecondTo), 1e-6f);
    } while (accumulator < due);
    accumulator = 0.0f;
    return count;
}

void CObjectParticleEmitter::Emit(CSmokeParticle& particle) const
{
    const float across = RandomFloat(-areaRadius, areaRadius);
    particle.position = (node ? node->getPosition() : Ogre::Vector3::ZERO) + Ogre::Vector3(across, 0.0f, 0.0f);
    particle.size = RandomFloat(options->startSizeFrom, options->startSizeTo);
    particle.sizeSpeed = RandomFloat(options->sizeSpeedFrom, options->sizeSpeedTo);
    // Without an area every particle leaves along the base direction.
    const float turn = areaRadius != 0.0f ? across / areaRadius * dispersionAngle : 0.0f;
    const Ogre::Vector3 direction = Ogre::Quaternion(Ogre::Radian(turn), Ogre::Vector3::UNIT_Z) * baseDirection;
    particle.velocity = direction * RandomFloat(options->moveSpeedFrom, options->moveSpeedTo);
    particle.angle = RandomFloat(options->startAngleFrom, options->startAngleTo);
    particle.angleSpeed = RandomFloat(options->angleSpeedFrom, options->angleSpeedTo);
    particle.gravity = &gravity;
}
}
