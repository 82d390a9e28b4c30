#include "Common/Units/UnitShadowCasters.h"

#include "Common/Units/TUnitEntities.h"

#include <CUnit.h>

#include <OgreEntity.h>

std::vector<ProjectedShadowCaster> UnitShadowCasters(const std::vector<CUnit*>& units,
                                                     const std::function<float(CUnit*)>& strength)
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
        std::function<float()> unitStrength;
        if (strength)
            unitStrength = [strength, unit] { return strength(unit); };
        casters.push_back({below.entities, unitStrength});
    }
    return casters;
}
