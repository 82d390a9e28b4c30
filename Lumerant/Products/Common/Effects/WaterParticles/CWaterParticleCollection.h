#pragma once

#include <OgreAxisAlignedBox.h>
#include <OgreHardwareVertexBuffer.h>

#include <cstddef>

// The water drops' store: emission and simulation, and the vertex fill.
class CWaterParticleCollection
{
public:
    virtual ~CWaterParticleCollection() = default;
    // Emits and advances by dt seconds (one fixed step).
    virtual void Update(float dt) = 0;
    // Rewrites the whole vertex buffer from the live drops.
    virtual void Render(Ogre::HardwareVertexBuffer& buffer) = 0;
    // The world box the live drops' quads reach, each with room for
    // sizeScale times its size and margin on every side; null when none lives.
    virtual Ogre::AxisAlignedBox Reach(float sizeScale, float margin) const = 0;
    // Stored drops, dead ones included.
    virtual size_t Size() const = 0;
};
