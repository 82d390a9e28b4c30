#pragma once

#include "Object.h"

// The scene object of an entity.
class EntityObject : public Object
{
public:
    EntityObject(Ogre::SceneManager* sceneManager, Ogre::Entity* entity);

    Ogre::Entity* GetEntity() const { return m_Entity; }

private:
    Ogre::Entity* m_Entity;
};
