#pragma once

#include <OgreHardwareVertexBuffer.h>

#include <cstddef>

namespace Snow
{
// The snowfall's particle store: emission and simulation, and the vertex fill.
class CSnowfallParticleCollection
{
public:
    virtual ~CSnowfallParticleCollection() = default;
    // Emits and advances by dt seconds.
    virtual void Update(float dt) = 0;
    // Rewrites the vertex buffer with the live flakes from its start and
    // returns their count: the quads to draw (nothing past them is written).
    virtual size_t Render(Ogre::HardwareVertexBuffer& buffer) = 0;
    // Stored flakes, dead ones included.
    virtual size_t Size() const = 0;
};
}
