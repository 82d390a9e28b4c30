#include "Common/SnowScenes/WindowGlows.h"

#include "Common/TextFiles/EntityListFile.h"

#include <CGlowOgre.h>
#include <CTuningControlListener.h>
#include <EngineLog.h>
#include <OffscreenRenderer.h>
#include <TruncateToInt.h>
#include <WindowRecord.h>

#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgrePass.h>
#include <OgreRectangle2D.h>
#include <OgreRenderTexture.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreViewport.h>

#include <algorithm>

namespace
{
Ogre::RenderTarget* TargetOf(const CGlowOgre& glow)
{
    return glow.GetTexture() ? glow.GetTexture()->getBuffer()->getRenderTarget() : nullptr;
}

void ShowQuads(const CGlowOgre& glow, bool visible)
{
    for (size_t i = 0; i < glow.GetNumAdds(); ++i)
        glow.GetAdditiveQuad(i)->setVisible(visible);
}

// Reads the glow's blur size from the scene's tuning.
class GlowTuning : public CTuningControlListener
{
public:
    explicit GlowTuning(TuningControl* tuning) { SetTuningControl(tuning); }
};
}

WindowGlows::WindowGlows(Ogre::SceneManager* sceneManager, TuningControl* tuning, Ogre::RenderTargetListener* listener,
                         uint32_t flag, bool enabled)
    : m_SceneManager(sceneManager)
    , m_Tuning(tuning)
    , m_Listener(listener)
    , m_Flag(flag)
    , m_Enabled(enabled && OffscreenRenderer::getSingletonPtr() != nullptr)
{
}

WindowGlows::~WindowGlows() = default;

void WindowGlows::MarkObjects(const std::string& objectsFile, const std::string& occludersFile)
{
    if (!m_Enabled)
        return;
    EntityListFile(objectsFile).ForEachEntity(m_SceneManager, [this](Ogre::Entity* entity, const std::string&) {
        entity->setVisibilityFlags(entity->getVisibilityFlags() | m_Flag);
        for (size_t i = 0; i < entity->getNumSubEntities(); ++i)
        {
            const Ogre::MaterialPtr& material = entity->getSubEntity(i)->getMaterial();
            if (std::find(m_Materials.begin(), m_Materials.end(), material) == m_Materials.end())
                m_Materials.push_back(material);
        }
    });
    if (occludersFile.empty())
        return;
    EntityListFile(occludersFile).ForEachEntity(m_SceneManager, [this](Ogre::Entity* entity, const std::string&) {
        m_Occluders.push_back(entity);
    });
}

void WindowGlows::CreateFor(WindowRecord* window, Ogre::Camera* camera)
{
    OffscreenRenderer* offscreen = OffscreenRenderer::getSingletonPtr();
    if (!m_Enabled || !offscreen || !offscreen->GetResultTexture(window))
        return;
    auto glow = std::make_shared<CGlowOgre>();
    const int32_t size = TruncateToInt(GlowTuning(m_Tuning).GetParameter("Glow.BlurSize", 1024.0f));
    if (!glow->Init(m_SceneManager, camera, window->width, window->height, size))
    {
        LogEngineMessage("Glow: cannot make the glow texture, glow switched off.");
        SwitchOff();
        return;
    }
    glow->AddToTuningControl(m_Tuning, "Glow");
    Ogre::RenderTarget* target = TargetOf(*glow);
    target->setAutoUpdated(false);
    target->addListener(m_Listener);
    Ogre::Viewport* viewport = target->getViewport(0);
    viewport->setClearEveryFrame(true, Ogre::FBT_COLOUR);
    glow->SetVisibilityMask(m_Flag);
    for (Ogre::Entity* occluder : m_Occluders)
        glow->AddOccluder(occluder);
    m_Glows[window] = glow;
}

void WindowGlows::Remove(WindowRecord* window)
{
    m_Glows.erase(window);
}

void WindowGlows::ClearAll()
{
    if (!m_Enabled)
        m_Glows.clear();
    for (auto& [window, glow] : m_Glows)
    {
        TargetOf(*glow)->getViewport(0)->clear(Ogre::FBT_COLOUR | Ogre::FBT_DEPTH, Ogre::ColourValue::Black, 1.0f, 0);
        ShowQuads(*glow, false);
    }
}

void WindowGlows::Select(WindowRecord* current)
{
    if (!m_Enabled)
        return;
    for (auto& [window, glow] : m_Glows)
        TargetOf(*glow)->setAutoUpdated(window == current);
}

void WindowGlows::ShowFor(WindowRecord* current)
{
    for (auto& [window, glow] : m_Glows)
    {
        if (window == current)
            glow->Update();
        ShowQuads(*glow, window == current);
    }
}

void WindowGlows::SetCamera(Ogre::Camera* camera)
{
    if (!m_Enabled)
        return;
    for (auto& [window, glow] : m_Glows)
        TargetOf(*glow)->getViewport(0)->setCamera(camera);
}

bool WindowGlows::BeforeTarget(Ogre::RenderTarget* target, WindowRecord* current)
{
    const auto found = m_Glows.find(current);
    if (found == m_Glows.end() || TargetOf(*found->second) != target)
        return false;
    OffscreenRenderer* offscreen = OffscreenRenderer::getSingletonPtr();
    if (offscreen && offscreen->GetResultTexture(current))
    {
        Ogre::RenderTarget* window = offscreen->GetResultTexture(current)->getBuffer()->getRenderTarget();
        Ogre::DepthBuffer* depth = window->getDepthBuffer();
        if (depth && depth != target->getDepthBuffer() && !target->attachDepthBuffer(depth))
        {
            LogEngineMessage("Glow: cannot share the window's depth, glow switched off.");
            // The glow's own target is being drawn: it goes before the next window.
            m_Enabled = false;
            return false;
        }
    }
    SetMaterialsDepthBias(30.0f);
    return true;
}

void WindowGlows::AfterTarget()
{
    SetMaterialsDepthBias(0.0f);
}

void WindowGlows::SwitchOff()
{
    m_Enabled = false;
    m_Glows.clear();
}

void WindowGlows::SetMaterialsDepthBias(float bias) const
{
    for (const Ogre::MaterialPtr& material : m_Materials)
        material->setDepthBias(bias, 0.0f);
}
