#include "Common/Units/UnitShadowCasters.h"

#include "Common/Units/TUnitEntities.h"

#include <CUnit.h>

#include <OgreEntity.h>

std::vector<ProjectedShadowCaster> UnitShadowCasters(const std::vector<CUnit*>& units)
{
    std::vector<ProjectedShadowCaster> casters;
    for (CUnit* unit : units)
    {
        Ogre::Entity* entity = unit->GetEntity();
        Ogre::SceneNode* node = entity ? entity->getParentSceneNode() : nullptr;
        if (!node)
            continue;
        TUnitEntities below;
        below.CollectEntities(node);
        casters.push_back({below.entities, {}});
    }
    return casters;
}
