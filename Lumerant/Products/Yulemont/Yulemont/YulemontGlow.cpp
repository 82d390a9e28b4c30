// The village's glows, one per display window, and the callbacks around the
// render textures they share with the frame.
#include "Yulemont/Yulemont/Yulemont.h"

#include "Common/Effects/PlanarIceReflection.h"
#include "Common/SnowScenes/WindowGlows.h"

bool Yulemont::selectWindow(unsigned long nativeWindow)
{
    if (m_Glows && !windowsChanged)
        m_Glows->RenderAll();
    if (!LMBaseApplication::selectWindow(nativeWindow))
        return false;
    if (m_Glows)
        m_Glows->Select(currentWindow);
    return true;
}

void Yulemont::postUpdateRenderTextures()
{
    if (m_Glows)
        m_Glows->ShowFor(currentWindow);
}

void Yulemont::onWindowAdded(WindowRecord* record)
{
    if (m_Glows && sceneLoaded)
        m_Glows->CreateFor(record, SceneCamera());
}

void Yulemont::onWindowRemoved(WindowRecord* record)
{
    if (m_Glows)
        m_Glows->Remove(record);
}

bool Yulemont::SetCurrentCamera(Ogre::Camera* newCamera)
{
    if (!LMBaseApplication::SetCurrentCamera(newCamera))
        return false;
    if (m_Glows)
        m_Glows->SetCamera(newCamera);
    if (m_Ice)
        m_Ice->SetCamera(newCamera);
    return true;
}

void Yulemont::preRenderTargetUpdate(const Ogre::RenderTargetEvent& event)
{
    if (m_Glows && m_Glows->BeforeTarget(event.source, currentWindow))
        m_FirLamps.BringLitLampsForward(m_GlowFlag);
}

void Yulemont::postRenderTargetUpdate(const Ogre::RenderTargetEvent&)
{
    if (m_Glows)
        m_Glows->AfterTarget();
}
