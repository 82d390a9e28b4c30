#include "Lotavane/Waterfall/CSmokeParticle.h"

#include "Lotavane/Waterfall/TParticleOptions.h"

#include <RandomGenerators.h>

namespace Lotavane3D
{
void CSmokeParticle::Born(const TParticleOptions& particleOptions)
{
    options = &particleOptions;
    lifetime = RandomFloat(particleOptions.lifeTimeFrom, particleOptions.lifeTimeTo);
    startTransparencyTime = particleOptions.startTransparenceTime;
    endTransparencyTime = particleOptions.endTransparenceTime;
    age = 0.0f;
    alpha = 0.0f;
    dead = false;
}

float CSmokeParticle::FadeAt(float atAge) const
{
    if (atAge < startTransparencyTime)
        return atAge / startTransparencyTime;
    if (atAge > lifetime - endTransparencyTime)
        return (lifetime - atAge) / endTransparencyTime;
    return 1.0f;
}

void CSmokeParticle::Update(float dt, Ogre::Camera*)
{
    age += dt;
    dead = age > lifetime;
    alpha = FadeAt(age) * (options ? options->maxTransparence : 1.0f);
    angle += dt * angleSpeed;
    position += velocity * dt;
    const Ogre::Vector3 pull = gravity ? *gravity : Ogre::Vector3::ZERO;
    velocity = (velocity + pull * dt) * (1.0f - dt * (options ? options->airDragCoefficient : 0.0f));
    size += dt * sizeSpeed;
}
}
