// The village's glows, one per display window, and the scripts' part in a camera change.
#include "Drifthollow/Drifthollow/Drifthollow.h"

#include "Common/Events/EventManager.h"
#include "Common/SnowScenes/WindowGlows.h"

void Drifthollow::InitGlow()
{
    m_Glows = std::make_unique<WindowGlows>(sceneManager, &tuning, this, m_GlowFlag, m_GlowEnabled);
    // Without "glow_objects.txt" nothing glows but the lit lamps.
    m_Glows->MarkObjects("glow_objects.txt", "");
    for (WindowRecord* window : windows)
        m_Glows->CreateFor(window, SceneCamera());
}

bool Drifthollow::SetCurrentCamera(Ogre::Camera* newCamera)
{
    if (!SnowSceneApplication::SetCurrentCamera(newCamera))
        return false;
    if (EventManager::getSingletonPtr())
        EventManager::getSingleton().FireEvent(EventManager::ET_CAMERA_CHANGED);
    return true;
}
