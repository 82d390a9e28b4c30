#include "Object.h"

#include "ObjectManager.h"

Object::Object(Ogre::SceneManager* sceneManager)
    : m_SceneManager(sceneManager)
{
}

Object::~Object()
{
    if (ObjectManager* manager = ObjectManager::getSingletonPtr())
        manager->RemoveObject(this);
}
