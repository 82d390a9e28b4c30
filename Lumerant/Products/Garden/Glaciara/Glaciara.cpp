#include "Garden/Glaciara/Glaciara.h"

#include <LensFlaresSystem.h>
#include <MaterialCloning.h>
#include <util.h>

#include <OgreRenderSystem.h>
#include <OgreRenderSystemCapabilities.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

namespace
{
// The flares are drawn after this render-queue group.
constexpr Ogre::uint8 kFlareQueue = 49;
constexpr int kFlareCount = 9;
}

Glaciara::Glaciara() = default;

Glaciara::~Glaciara()
{
    m_lensFlares.reset();
}

bool Glaciara::LoadScene()
{
    // The pack and the shared effects load the garden's own variants under the common names.
    CloneMaterialDefaultGroup("KZSnowSparkles", "Diffuse-Lightmap-Bump-EnvironmentAlpha");
    CloneMaterialDefaultGroup("KZSnowfallParticle", "SnowfallParticle");
    return GardenBase::LoadScene();
}

bool Glaciara::InitScene()
{
    SetGentleRefraction();
    GardenBase::InitScene();
    InitLensFlares();
    InitSnowSparkles(this);
    return true;
}

void Glaciara::InitLensFlares()
{
    const Ogre::RenderSystem* renderSystem = Ogre::Root::getSingleton().getRenderSystem();
    const bool queries = occlusionQueriesAllowed && renderSystem &&
                         renderSystem->getCapabilities()->hasCapability(Ogre::RSC_HWOCCLUSION);
    if (!queries || !sceneManager->hasSceneNode("bb_Sun01"))
        return;
    m_lensFlares = std::make_unique<LensFlaresSystem>(
        sceneManager, sceneManager->getSceneNode("bb_Sun01")->_getDerivedPosition(), 0.0f, 0.0f);
    for (int i = 1; i <= kFlareCount; ++i)
        m_lensFlares->AddFlare(FormatString("Flares/Flare%02i.png", i), 0.0f, static_cast<float>(i) * 0.1f);
    m_lensFlares->sizeFactor = 1.1111112f;
    m_lensFlares->AddToTuningControl("LensFlares.", &tuning);
}

void Glaciara::UpdateScene(const Ogre::FrameEvent& event)
{
    GardenBase::UpdateScene(event);
    if (m_lensFlares)
        m_lensFlares->Update(GetCurrentCamera());
}

void Glaciara::renderQueueEnded(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& repeat)
{
    LMBaseApplication::renderQueueEnded(queueGroupId, invocation, repeat);
    if (queueGroupId != kFlareQueue || !m_lensFlares)
        return;
    Ogre::Viewport* viewport = sceneManager->getCurrentViewport();
    m_lensFlares->TestOcclusion(GetCurrentCamera(), viewport);
    m_lensFlares->Render(GetCurrentCamera(), viewport);
}
