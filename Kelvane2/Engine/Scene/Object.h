#pragma once

#include <OgrePrerequisites.h>

// A scene object: one node or entity of the scene graph that plays the
// animation the scene file gave it. ObjectManager owns every object; an
// object leaves the manager's maps when it is deleted.
class Object
{
public:
    explicit Object(Ogre::SceneManager* sceneManager);
    virtual ~Object();

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

protected:
    Ogre::SceneManager* m_SceneManager;
};
