#pragma once

#include "Drifthollow/Fireworks/CFireWorkParticle.h"

#include <OgreVector.h>

#include <cstddef>
#include <vector>

namespace Drifthollow3D
{
struct TFireWorkParticleOptions;
}

// The burst of an explosion: fragments fly out from the origin in random
// directions, slowing down and falling more and more, and leave sparks
// along their way for the time length. The firework sets every parameter
// and calls InitFragments at each explosion. Seconds and scene units.
class CFireWorkFragmentEmitter
{
public:
    // Every fragment at the origin with a fresh direction (draws z, y, x
    // shares per fragment); elapsed and fall speed 0; the next update is the first.
    void InitFragments();
    // The sparks due in dt seconds, at most `most` (what is due beyond it is
    // dropped); only the rest of the time length counts, nothing once it is
    // used up. The fragments move, except on the first frame.
    int Update(float dt, size_t most);
    // A spark somewhere along a random fragment's last move, sized by how
    // late in the time length it comes.
    TFireWorkParticleTemplate EmitOne();

    Ogre::Vector3 origin = Ogre::Vector3::ZERO;
    const Drifthollow3D::TFireWorkParticleOptions* options = nullptr;
    bool firstFrame = true;
    float elapsed = 0.0f;
    // The last update's share of the time length.
    float dt = 0.0f;
    float speed = 1000.0f;
    float deceleration = 200.0f;
    float timeLength = 2.0f;
    float gravityAcceleration = 200.0f;
    float fallSpeed = 0.0f;
    int fragments = 20;
    int particlesPerFragment = 50;
    std::vector<Ogre::Vector3> directions;
    std::vector<Ogre::Vector3> positions;
};
