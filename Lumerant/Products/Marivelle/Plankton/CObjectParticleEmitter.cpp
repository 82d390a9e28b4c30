#include "Marivelle/Plankton/CObjectParticleEmitter.h"

#include "Common/Particles/DiscLaunch.h"
#include "Common/Particles/TParticle.h"
#include "Common/Particles/TParticleOptions.h"

#include <RandomGenerators.h>

#include <OgreSceneNode.h>

namespace Marivelle3D
{
void CObjectParticleEmitter::Emit(TParticle& particle) const
{
    const float bearing = RandomFloat(0.0f, 1.0f) * 6.2831855f;
    const float height = RandomFloat(0.0f, 1.0f);
    const float distance = RandomFloat(0.0f, 1.0f) * areaRadius;
    // The node's own place, relative to its parent.
    const Ogre::Vector3 centre = node ? node->getPosition() : Ogre::Vector3::ZERO;
    const DiscLaunch launch(centre, distance, bearing, dispersionRadius, direction.z, *options);
    particle.place = launch.position + Ogre::Vector3(0.0f, 0.0f, options->windowWidth * distance * height);
    particle.position = particle.place;
    particle.velocity = launch.velocity;
    particle.size = launch.size;
    particle.sizeSpeed = launch.sizeSpeed;
    particle.angle = launch.angle;
    particle.angleSpeed = launch.angleSpeed;
}
}
