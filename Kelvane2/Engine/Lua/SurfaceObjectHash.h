#pragma once

#include <OgrePrerequisites.h>

#include <cstdint>

// Ties a navigation-surface cache file to the mesh it was made from: the bit
// patterns of the mesh's vertex positions folded together with XOR.
struct SurfaceObjectHash
{
    // The hash of an entity: with one sub-entity, the start words XORed with
    // every x, y and z of the first sub-mesh's vertices (its own vertex data,
    // or the mesh's shared data when it draws from that); with two or more
    // sub-entities, three zero words.
    static SurfaceObjectHash Of(const Ogre::Entity* entity);

    bool operator==(const SurfaceObjectHash& other) const
    {
        return X == other.X && Y == other.Y && Z == other.Z;
    }
    bool operator!=(const SurfaceObjectHash& other) const { return !(*this == other); }

    uint32_t X = 0xAAAAAAAAu;
    uint32_t Y = 0xBBBBBBBBu;
    uint32_t Z = 0xCCCCCCCCu;
};
