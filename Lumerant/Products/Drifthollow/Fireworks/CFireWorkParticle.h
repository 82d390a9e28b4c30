#pragma once

#include "Common/Particles/CParticleRenderer.h"

#include <OgreVector.h>

namespace Drifthollow3D
{
struct TFireWorkParticleOptions;
}

// What an emitter hands to a new firework particle.
struct TFireWorkParticleTemplate
{
    Ogre::Vector3 velocity = Ogre::Vector3::ZERO;
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    float size = 0.0f;
    float sizeSpeed = 0.0f;
    float brightness = 1.0f;
};

// A smoke puff of a rocket trail or a spark of an explosion: it fades in,
// grows, slows by air drag, is pulled down by the weighted gravity and fades
// out before its life ends. Seconds and scene units; z is up.
struct CFireWorkParticle : CParticleRenderer::Particle
{
    // The program-wide pull that GravitationFractor weighs.
    static const Ogre::Vector3 kGravity;

    // Alive at age 0, unseen, with the options' fade times and a life drawn from their range.
    void Init(const TFireWorkParticleTemplate& from, const Drifthollow3D::TFireWorkParticleOptions& particleOptions);
    // One step of dt seconds; dead once the age passes the life. Alpha is kept
    // within 0..1, so an opacity factor above 1 saturates rather than wraps.
    void Update(float dt);

    Ogre::Vector3 velocity = Ogre::Vector3::ZERO;
    float age = 0.0f;
    float startTransparenceTime = 0.0f;
    float endTransparenceTime = 0.0f;
    float lifeTime = 0.0f;
    const Drifthollow3D::TFireWorkParticleOptions* options = nullptr;
    float sizeSpeed = 0.0f;
};
