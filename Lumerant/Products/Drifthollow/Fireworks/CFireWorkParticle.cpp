#include "Drifthollow/Fireworks/CFireWorkParticle.h"

#include "Drifthollow/Fireworks/TFireWorkParticleOptions.h"

#include "Common/Particles/TParticle.h"

#include <RandomGenerators.h>

#include <algorithm>

const Ogre::Vector3 CFireWorkParticle::kGravity(0.0f, 0.0f, -2.0f);

void CFireWorkParticle::Init(const TFireWorkParticleTemplate& from,
                             const Drifthollow3D::TFireWorkParticleOptions& particleOptions)
{
    position = from.position;
    size = from.size;
    velocity = from.velocity;
    brightness = from.brightness;
    sizeSpeed = from.sizeSpeed;
    age = 0.0f;
    alpha = 0.0f;
    startTransparenceTime = particleOptions.ParticleStartTransparenceTime;
    endTransparenceTime = particleOptions.ParticleEndTransparenceTime;
    lifeTime = RandomFloat(particleOptions.ParticleLifeTimeFrom, particleOptions.ParticleLifeTimeTo);
    options = &particleOptions;
    dead = false;
}

void CFireWorkParticle::Update(float dt)
{
    age += dt;
    if (age > lifeTime)
        dead = true;
    const float fade = TParticle::LifeFade(age, lifeTime, startTransparenceTime, endTransparenceTime);
    alpha = std::clamp(fade * options->ParticleMaxTransparence, 0.0f, 1.0f);

    size = std::max(size + dt * sizeSpeed, 0.0f);
    position += velocity * dt;
    // A drag that would reverse a fast particle in a long step keeps a tenth instead.
    const float drag = velocity.length() * dt * options->AirDragCoefficient * 0.7f;
    if (velocity.length() > (velocity * drag).length())
        velocity -= velocity * drag;
    else
        velocity *= 0.1f;
    velocity += kGravity * dt * options->GravitationFractor;
}
