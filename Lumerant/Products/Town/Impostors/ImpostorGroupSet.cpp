#include "Town/Impostors/ImpostorGroupSet.h"

#include <SceneGraphUtil.h>

#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>

#include <map>

namespace Town3D
{
namespace
{
// Frees the meshes that only the resource system still holds, the given ones
// too when their group lies outside the global pool, where the manager's own
// sweep does not look.
void FreeUnusedMeshes(std::map<Ogre::ResourceHandle, Ogre::MeshPtr> candidates)
{
    Ogre::MeshManager& manager = Ogre::MeshManager::getSingleton();
    manager.removeUnreferencedResources(false);
    for (auto& [handle, mesh] : candidates)
    {
        // The resource system's references and this one.
        if (mesh.use_count() == Ogre::ResourceGroupManager::RESOURCE_SYSTEM_NUM_REFERENCE_COUNTS + 1)
            manager.remove(mesh);
        mesh.reset();
    }
}
}

void ImpostorGroupSet::Init(Ogre::SceneManager* sceneManager, const std::string& expression)
{
    const std::vector<Ogre::Entity*> entities = FindEntities(expression, sceneManager);
    // In the order the materials are first met.
    std::vector<Ogre::MaterialPtr> atlases;
    std::map<Ogre::ResourceHandle, std::vector<ImpostorGroup::Card>> cards;
    for (Ogre::Entity* entity : entities)
    {
        for (size_t i = 0; i < entity->getNumSubEntities(); ++i)
        {
            const Ogre::MaterialPtr& material = entity->getSubEntity(i)->getMaterial();
            if (!material)
                continue;
            auto& list = cards[material->getHandle()];
            if (list.empty())
                atlases.push_back(material);
            list.emplace_back(entity, i);
        }
    }
    for (const Ogre::MaterialPtr& atlas : atlases)
        m_Groups.push_back(std::make_unique<ImpostorGroup>(sceneManager, atlas, cards[atlas->getHandle()]));
    std::map<Ogre::ResourceHandle, Ogre::MeshPtr> sourceMeshes;
    for (Ogre::Entity* entity : entities)
    {
        sourceMeshes.emplace(entity->getMesh()->getHandle(), entity->getMesh());
        entity->detachFromParent();
        sceneManager->destroyEntity(entity);
    }
    FreeUnusedMeshes(std::move(sourceMeshes));
}
}
