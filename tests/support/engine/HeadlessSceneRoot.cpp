#include "HeadlessSceneRoot.h"

#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgreRoot.h>

HeadlessSceneRoot::HeadlessSceneRoot()
{
    Ogre::MaterialManager::getSingleton().initialise();
    m_SceneManager = Ogre::Root::getSingleton().createSceneManager();
}

HeadlessSceneRoot::~HeadlessSceneRoot()
{
    // Everything that holds buffers goes before the buffer manager that made them.
    Ogre::Root& root = Ogre::Root::getSingleton();
    while (!root.getSceneManagers().empty())
        root.destroySceneManager(root.getSceneManagers().begin()->second);
    Ogre::MeshManager::getSingleton().removeAll();
}
