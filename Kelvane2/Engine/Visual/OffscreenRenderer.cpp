#include "OffscreenRenderer.h"
#include "OffscreenRendererEffect.h"

#include "EngineLog.h"

#include <WindowRecord.h>
#include <util.h>

#include <OgreHardwarePixelBuffer.h>
#include <OgreRenderSystem.h>
#include <OgreRenderTexture.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>

#include <exception>

template <> OffscreenRenderer* Ogre::Singleton<OffscreenRenderer>::msSingleton = nullptr;

const char* const OffscreenRenderer::kResourceGroup = "ORRG";

namespace
{
// Window viewports draw ordinary objects (mask 3); while the offscreen texture
// carries the scene they draw only the full-screen quad (mask 4).
const Ogre::uint32 kSceneMask = 3;
const Ogre::uint32 kScreenQuadMask = 4;
const unsigned int kClearAll = Ogre::FBT_COLOUR | Ogre::FBT_DEPTH | Ogre::FBT_STENCIL;
}

OffscreenRenderer::OffscreenRenderer() = default;

OffscreenRenderer::~OffscreenRenderer()
{
    Ogre::ResourceGroupManager* groups = Ogre::ResourceGroupManager::getSingletonPtr();
    if (groups && groups->resourceGroupExists(kResourceGroup))
        groups->destroyResourceGroup(kResourceGroup);
    m_Effect.reset();
    m_Targets.clear();
}

void OffscreenRenderer::SetSceneManager(Ogre::SceneManager* sceneManager)
{
    m_SceneManager = sceneManager;
    if (m_Camera)
        return;
    m_Camera = sceneManager->createCamera(MakeUniqueName("OSRCamera"));
    sceneManager->getRootSceneNode()->attachObject(m_Camera);
}

void OffscreenRenderer::SetEffect(Effect* effect)
{
    m_Effect.reset(effect);
    if (!m_Effect)
        return;
    if (m_TuningControl)
        m_Effect->AddToTuning(m_TuningControl, m_Prefix);
    for (const auto& target : m_Targets)
        m_Effect->Init(target.first);
}

void OffscreenRenderer::AddToTuning(TuningControl* control, const std::string& prefix)
{
    SetTuningControl(control);
    m_Prefix = prefix;
    if (m_Effect)
        m_Effect->AddToTuning(control, prefix);
}

Ogre::TexturePtr OffscreenRenderer::CreateTexture(WindowRecord* record) const
{
    // A render texture's GL frame buffer belongs to the context current when
    // the texture is made, and the texture is drawn in that context, with a
    // depth buffer made there. Made in the window's context, it is drawn, and
    // its depth buffer taken off and deleted at the teardown, in the same
    // context as the window and the scene's own render textures. Made in the
    // primary window's (current while the windows are added), its depth
    // buffer would be deleted at the teardown from the window's context and
    // keep its storage in the GL driver (3.6 MB for a 1280x720 window, at
    // every scene start).
    if (record->renderWindow)
        Ogre::Root::getSingleton().getRenderSystem()->_setRenderTarget(record->renderWindow);
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    if (!groups.resourceGroupExists(kResourceGroup))
        groups.createResourceGroup(kResourceGroup, true);
    return Ogre::TextureManager::getSingleton().createManual(
        MakeUniqueName("RT_"), kResourceGroup, Ogre::TEX_TYPE_2D, record->width, record->height, 1, 0,
        m_PixelFormat, Ogre::TU_RENDERTARGET, nullptr, false, 0);
}

void OffscreenRenderer::AddTarget(WindowRecord* record)
{
    if (!record->viewport || !record->viewport->getCamera() || IsTarget(record))
        return;
    Target& target = m_Targets[record];

    Ogre::TexturePtr texture;
    try
    {
        texture = CreateTexture(record);
        Ogre::RenderTarget* renderTarget = texture->getBuffer()->getRenderTarget();
        Ogre::Viewport* viewport = renderTarget->addViewport(record->viewport->getCamera());
        viewport->setVisibilityMask(kSceneMask);
        viewport->setClearEveryFrame(true, kClearAll);
        viewport->setBackgroundColour(record->viewport->getBackgroundColour());
        renderTarget->setAutoUpdated(false);
        // The window changes last, so that a failure above leaves it drawing the scene itself.
        record->viewport->setVisibilityMask(kScreenQuadMask);
        record->viewport->setClearEveryFrame(true, Ogre::FBT_COLOUR);
        target.offscreenTexture = texture;
    }
    catch (const std::exception& e)
    {
        LogEngineMessage("Offscreen renderer could not create render texture.");
        LogEngineMessage(e.what());
        if (texture)
            Ogre::TextureManager::getSingleton().remove(texture);
    }
    if (m_Effect)
        m_Effect->Init(record);
}

void OffscreenRenderer::RemoveTarget(WindowRecord* record)
{
    const auto it = m_Targets.find(record);
    if (it == m_Targets.end())
        return;
    if (m_Effect)
        m_Effect->RemoveTarget(record);
    if (record->viewport)
    {
        record->viewport->setClearEveryFrame(true, kClearAll);
        record->viewport->setVisibilityMask(kSceneMask);
    }
    if (it->second.offscreenTexture)
        Ogre::TextureManager::getSingleton().remove(it->second.offscreenTexture->getName(),
                                                    Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
    m_Targets.erase(it);
}

bool OffscreenRenderer::Render(WindowRecord* record)
{
    const auto it = m_Targets.find(record);
    if (it == m_Targets.end() || !it->second.offscreenTexture)
        return false;

    Ogre::RenderTarget* renderTarget = it->second.offscreenTexture->getBuffer()->getRenderTarget();
    m_CurrentViewport = renderTarget->getViewport(0);
    // The scene may have switched cameras since the window was registered.
    if (record->viewport && record->viewport->getCamera())
        m_CurrentViewport->setCamera(record->viewport->getCamera());
    renderTarget->update(true);
    m_CurrentViewport = nullptr;

    if (m_Effect)
        it->second.resultTexture = m_Effect->Apply(record, it->second.offscreenTexture);
    else
        it->second.resultTexture.reset();
    return true;
}

const Ogre::TexturePtr& OffscreenRenderer::GetResultTexture(WindowRecord* record) const
{
    static const Ogre::TexturePtr s_None;
    const auto it = m_Targets.find(record);
    if (it == m_Targets.end())
        return s_None;
    return it->second.resultTexture ? it->second.resultTexture : it->second.offscreenTexture;
}
