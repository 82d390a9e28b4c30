#pragma once

#include "Object.h"

// The scene object of a scene node.
class NodeObject : public Object
{
public:
    NodeObject(Ogre::SceneManager* sceneManager, Ogre::SceneNode* node);

    Ogre::SceneNode* GetNode() const { return m_Node; }

private:
    Ogre::SceneNode* m_Node;
};
