#include "Common/Units/TUnitEntityList.h"

#include <CUnit.h>

#include <OgreEntity.h>
#include <OgreSceneNode.h>

void TUnitEntityList::CollectEntities(Ogre::SceneNode* node)
{
    Collect(node, true);
}

Ogre::SceneNode* TUnitEntityList::StartNode(const CUnit& unit)
{
    Ogre::SceneNode* node = unit.GetEntity() ? unit.GetEntity()->getParentSceneNode() : nullptr;
    if (!node)
        return nullptr;
    Ogre::SceneNode* parent = node->getParentSceneNode();
    return parent && parent->getParentSceneNode() ? parent : node;
}
