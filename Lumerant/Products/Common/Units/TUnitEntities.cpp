#include "Common/Units/TUnitEntities.h"

#include <OgreEntity.h>
#include <OgreSceneNode.h>

void TUnitEntities::CollectEntities(Ogre::SceneNode* node)
{
    Collect(node, false);
}

void TUnitEntities::Collect(Ogre::SceneNode* node, bool visibleOnly)
{
    for (Ogre::MovableObject* object : node->getAttachedObjects())
    {
        if (object->getMovableType() == "Entity" && (!visibleOnly || object->isVisible()))
            entities.push_back(static_cast<Ogre::Entity*>(object));
    }
    for (Ogre::Node* child : node->getChildren())
        Collect(static_cast<Ogre::SceneNode*>(child), visibleOnly);
}
