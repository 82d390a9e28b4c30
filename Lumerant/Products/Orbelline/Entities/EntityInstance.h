#pragma once

#include <OgreAxisAlignedBox.h>
#include <OgreMatrix4.h>

#include <cstdint>
#include <vector>

namespace Orbelline3D
{
// One source object inside a merged entity of an entity manager: where it
// stood when it was merged and, per level of detail, its triangles inside
// the vertex buffer of that level's merged entity.
struct EntityInstance
{
    // Index of the merged entity in the manager's level lists.
    uint64_t group = 0;
    // The source was named with "_noLOD": the tree manager never thins it.
    bool noReduction = false;
    // The source's full world transform (translation in the fourth column).
    Ogre::Matrix4 transform = Ogre::Matrix4::IDENTITY;
    // The source's bounds in its own space and in the world.
    Ogre::AxisAlignedBox localBox;
    Ogre::AxisAlignedBox worldBox;
    // Per level, three indices a triangle.
    std::vector<std::vector<uint16_t>> indexLists;
};
}
