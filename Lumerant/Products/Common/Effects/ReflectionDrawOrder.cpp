#include "Common/Effects/ReflectionDrawOrder.h"

#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <algorithm>

namespace
{
struct DrawKey
{
    Ogre::Entity* entity;
    // 0 opaque, 1 transparent with a node, 2 transparent without.
    int rank;
    float squaredDistance;
};
}

bool IsTransparentEntity(Ogre::Entity* entity)
{
    for (Ogre::SubEntity* subEntity : entity->getSubEntities())
    {
        const Ogre::MaterialPtr& material = subEntity->getMaterial();
        if (!material)
            continue;
        for (Ogre::Technique* technique : material->getTechniques())
        {
            if (technique->isTransparent())
                return true;
        }
    }
    return false;
}

void SortForReflection(std::vector<Ogre::Entity*>& entities, const Ogre::Vector3& eye)
{
    std::vector<DrawKey> keys;
    keys.reserve(entities.size());
    for (Ogre::Entity* entity : entities)
    {
        DrawKey key{entity, 0, 0.0f};
        if (IsTransparentEntity(entity))
        {
            const Ogre::SceneNode* node = entity->getParentSceneNode();
            key.rank = node ? 1 : 2;
            if (node)
                key.squaredDistance = eye.squaredDistance(node->_getDerivedPosition());
        }
        keys.push_back(key);
    }
    // A strict weak ordering, so that the sort is defined for every mix.
    std::stable_sort(keys.begin(), keys.end(), [](const DrawKey& a, const DrawKey& b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        return a.rank == 1 && a.squaredDistance > b.squaredDistance;
    });
    for (size_t i = 0; i < keys.size(); ++i)
        entities[i] = keys[i].entity;
}
