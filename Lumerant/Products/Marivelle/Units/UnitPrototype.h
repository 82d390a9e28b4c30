#pragma once

#include <OgrePrerequisites.h>

#include <string>

namespace Marivelle3D
{
// What one unit is made from: the "<name>Dummy01" node that carries its
// position, its "rot_Dummy01" child that carries its orientation and its
// skinned entity, with the name it was registered under (clones keep it).
struct UnitPrototype
{
    Ogre::SceneNode* node = nullptr;
    Ogre::SceneNode* rotationNode = nullptr;
    Ogre::Entity* entity = nullptr;
    std::string objectName;
};
}
