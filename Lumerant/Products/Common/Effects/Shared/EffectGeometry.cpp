#include "Common/Effects/Shared/EffectGeometry.h"

#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>

void DestroyEffectGeometry(Ogre::SceneManager* sceneManager, Ogre::Entity*& entity, Ogre::MeshPtr& mesh)
{
    if (entity)
    {
        entity->detachFromParent();
        sceneManager->destroyEntity(entity);
        entity = nullptr;
    }
    if (mesh)
    {
        Ogre::MeshManager::getSingleton().remove(mesh);
        mesh.reset();
    }
}
