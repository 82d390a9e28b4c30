#include "Town/Impostors/ImpostorGroupSet.h"

#include <SceneGraphUtil.h>

#include <OgreEntity.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>

#include <map>

namespace Town3D
{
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
    for (Ogre::Entity* entity : entities)
    {
        entity->detachFromParent();
        sceneManager->destroyEntity(entity);
    }
    Ogre::MeshManager::getSingleton().removeUnreferencedResources(false);
}
}
