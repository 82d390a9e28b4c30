#pragma once

#include <OgrePrerequisites.h>

namespace Town3D
{
// A billboard halo: its node, the node's parent when it was collected (the
// frame its authored direction is measured in) and its entity, whose first
// sub-entity draws with a material of its own.
struct HaloAngleItem
{
    Ogre::SceneNode* node = nullptr;
    Ogre::Node* parent = nullptr;
    Ogre::Entity* entity = nullptr;
};
}
