#include "Town/Traffic/SetObjectVisible.h"

#include <OgreSceneNode.h>

namespace Town3D
{
void SetObjectVisible(Ogre::SceneNode* node, bool visible)
{
    if (!node)
        return;
    node->setVisible(visible, true);
    node->getUserObjectBindings().setUserAny("Visible", Ogre::Any(visible));
}
}
