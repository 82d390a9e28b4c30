#include "EntityObject.h"

EntityObject::EntityObject(Ogre::SceneManager* sceneManager, Ogre::Entity* entity)
    : Object(sceneManager)
    , m_Entity(entity)
{
}
