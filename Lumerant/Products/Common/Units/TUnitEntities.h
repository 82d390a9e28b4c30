#pragma once

#include "Common/Shadows/CShadowVolumes.h"

#include <OgrePrerequisites.h>

#include <vector>

class CUnit;

// One unit (or, without unit, a prop such as a rope) with the entities that
// make it up, for the passes that draw or fade a unit as a whole: its
// silhouette in a shadow texture, its fading along a path. Nothing is owned:
// the unit belongs to its unit manager, the entities to the scene manager.
// Scene thread.
struct TUnitEntities
{
    // Appends every entity attached to the node, then those of each child
    // node in turn, depth first.
    void CollectEntities(Ogre::SceneNode* node);

    CUnit* unit = nullptr;
    std::vector<Ogre::Entity*> entities;
    // The unit's record among the shadowed objects of the scene's shadow volumes, if any.
    CShadowVolumes::ShadowedObject* shadowVolumeRecord = nullptr;

protected:
    // The one traversal; visibleOnly keeps the entities that show now.
    void Collect(Ogre::SceneNode* node, bool visibleOnly);
};
