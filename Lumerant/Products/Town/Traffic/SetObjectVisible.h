#pragma once

#include <OgrePrerequisites.h>

namespace Town3D
{
// Shows or hides the node with its children and stores the same bool as its
// user value "Visible", which the scripts' SetVisible and visibility query
// share. Nothing for a null node.
void SetObjectVisible(Ogre::SceneNode* node, bool visible);
}
