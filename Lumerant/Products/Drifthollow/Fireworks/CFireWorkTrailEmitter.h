#pragma once

#include "Drifthollow/Fireworks/CFireWorkParticle.h"

#include <OgreVector.h>

#include <vector>

namespace Drifthollow3D
{
struct TFireWorkParticleOptions;
}

// Turns the places the rockets left behind into sinking smoke puffs.
class CFireWorkTrailEmitter
{
public:
    // A puff at the last pending place, jittered by up to the smallest size,
    // sinking at a speed of the options' range; the place is consumed.
    // Draws: the jitter x, y, z, the size, the speed.
    TFireWorkParticleTemplate EmitOne();

    const Drifthollow3D::TFireWorkParticleOptions* options = nullptr;
    // Appended by the rockets as they fly.
    std::vector<Ogre::Vector3> pendingPositions;
};
