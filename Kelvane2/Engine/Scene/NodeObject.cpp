#include "NodeObject.h"

NodeObject::NodeObject(Ogre::SceneManager* sceneManager, Ogre::SceneNode* node)
    : Object(sceneManager)
    , m_Node(node)
{
}
