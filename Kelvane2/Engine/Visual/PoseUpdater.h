#pragma once

#include <OgrePrerequisites.h>
#include <OgreRenderQueue.h>

// Brings an entity's animation and skinning up to date as the engine does when
// it queues the entity for a frame, for a draw of the effect's own outside the
// frame (ManualDraw.h). The queue that the entity is put into is never drawn
// and is emptied at once; its groups stay, so that once every entity has been
// through it an update allocates nothing. Render thread.
class PoseUpdater
{
public:
    void Update(Ogre::Entity* entity);

private:
    Ogre::RenderQueue m_Queue;
};
