#include "Common/SnowScenes/SnowSceneApplication.h"

#include "Common/Effects/NoiseSmoke/NoiseSmoke.h"
#include "Common/Effects/PlanarIceReflection.h"
#include "Common/SnowScenes/WindowGlows.h"

SnowSceneApplication::SnowSceneApplication() = default;

SnowSceneApplication::~SnowSceneApplication() = default;

Ogre::Camera* SnowSceneApplication::SceneCamera() const
{
    return m_CurrentCamera ? m_CurrentCamera : camera;
}

void SnowSceneApplication::InitSmoke(bool enabled)
{
    if (enabled)
        NoiseSmoke::Init(*this, NoiseSmoke::Opacity::Linked);
    else
        NoiseSmoke::Hide(sceneManager);
}

bool SnowSceneApplication::selectWindow(unsigned long nativeWindow)
{
    if (m_Glows && !windowsChanged)
        m_Glows->ClearAll();
    if (!LMBaseApplication::selectWindow(nativeWindow))
        return false;
    if (m_Glows)
        m_Glows->Select(currentWindow);
    return true;
}

void SnowSceneApplication::postUpdateRenderTextures()
{
    if (m_Glows)
        m_Glows->ShowFor(currentWindow);
}

void SnowSceneApplication::onWindowAdded(WindowRecord* record)
{
    if (m_Glows && sceneLoaded)
        m_Glows->CreateFor(record, SceneCamera());
}

void SnowSceneApplication::onWindowRemoved(WindowRecord* record)
{
    if (m_Glows)
        m_Glows->Remove(record);
}

bool SnowSceneApplication::SetCurrentCamera(Ogre::Camera* newCamera)
{
    if (!LMBaseApplication::SetCurrentCamera(newCamera))
        return false;
    if (m_Glows)
        m_Glows->SetCamera(newCamera);
    if (m_Ice)
        m_Ice->SetCamera(newCamera);
    return true;
}

void SnowSceneApplication::preRenderTargetUpdate(const Ogre::RenderTargetEvent& event)
{
    if (m_Glows && m_Glows->BeforeTarget(event.source, currentWindow))
        m_FirLamps.BringLitLampsForward(m_GlowFlag);
}

void SnowSceneApplication::postRenderTargetUpdate(const Ogre::RenderTargetEvent&)
{
    if (m_Glows)
        m_Glows->AfterTarget();
}
