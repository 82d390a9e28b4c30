#include "Orbelline/StarrySky/ConstellationScene.h"

#include <CSceneLoader.h>

#include <OgreEntity.h>
#include <OgreMeshManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>

namespace Orbelline3D
{
CConstellationScene::CConstellationScene() : m_SceneManager(Ogre::Root::getSingleton().createSceneManager())
{
    CSceneLoader loader;
    loader.SetResourceGroup("Sky Map");
    loader.Load("constellations.SSS", m_SceneManager);
}

CConstellationScene::~CConstellationScene()
{
    std::vector<Ogre::MeshPtr> meshes;
    for (const auto& [name, object] : m_SceneManager->getMovableObjects("Entity"))
        meshes.push_back(static_cast<Ogre::Entity*>(object)->getMesh());
    Ogre::Root::getSingleton().destroySceneManager(m_SceneManager);
    for (const Ogre::MeshPtr& mesh : meshes)
        Ogre::MeshManager::getSingleton().remove(mesh);
}
}
