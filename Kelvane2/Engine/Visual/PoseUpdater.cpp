#include "PoseUpdater.h"

#include <OgreEntity.h>
#include <OgreRenderQueueSortingGrouping.h>

void PoseUpdater::Update(Ogre::Entity* entity)
{
    entity->_updateRenderQueue(&m_Queue);
    for (const auto& group : m_Queue._getQueueGroups())
    {
        // Empties every priority group and keeps them.
        if (group)
            group->clear(false);
    }
}
