#include "Common/Effects/Shared/EffectGeometry.h"

#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSubMesh.h>

Ogre::SubMesh* CreateEffectSubMesh(Ogre::Mesh& mesh, size_t vertexCount)
{
    Ogre::SubMesh* subMesh = mesh.createSubMesh();
    subMesh->useSharedVertices = false;
    subMesh->operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
    subMesh->vertexData = new Ogre::VertexData();
    subMesh->vertexData->vertexCount = vertexCount;
    return subMesh;
}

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
