#include "Monuments/Duskaran/Duskaran.h"

#include "Common/Effects/Astronomy/AstronomicalTime.h"
#include "Common/Effects/SunFlare.h"
#include "Common/Starry Sky/StarrySky.h"
#include "Common/Starry Sky/StarrySkyOnSkyClock.h"

#include <CGlowManual.h>
#include <CSceneLoader.h>
#include <EngineLookups.h>
#include <LensFlaresSystem.h>

#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgrePass.h>
#include <OgreRenderTexture.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreViewport.h>

#include <cstdio>
#include <utility>

namespace
{
const char* const kMoon = "PLANET_Moon";
constexpr int kFlares = 9;

// A sun that glows over what lies behind it: added by its alpha, out of the fog, writing no depth.
void MakeGlowingSun(Ogre::Pass* pass)
{
    pass->setFog(true, Ogre::FOG_NONE, Ogre::ColourValue::White, 0.001f, 0.0f, 1.0f);
    pass->setSceneBlending(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE);
    pass->setDepthWriteEnabled(false);
}
}

Duskaran::Duskaran(std::string scenePack)
    : MonumentsBase(std::move(scenePack))
{
}

Duskaran::~Duskaran() = default;

bool Duskaran::InitScene()
{
    InitBackgrounds();
    InitLandscapeLightmapTiling();
    InitStarrySky();
    InitMoonGlow();
    InitSkyGradient();
    InitSunBillboards();
    InitLensFlares();
    m_FallingStar.Create(sceneManager, &tuning, FallingStar::Setup::Monuments());
    return true;
}

void Duskaran::InitStarrySky()
{
    if (m_StarrySky)
        return;
    GetParameter("TimeSpeed", 0.0f);
    AddParameterLink("TimeSpeed", [](float speed) { GetAstronomicalTime().SetClockSpeed(speed); });
    {
        CSceneLoader loader;
        loader.Load("Space.SSS", sceneManager);
        loader.Load("planets.SSS", sceneManager);
    }
    m_StarrySky = MakeStarrySkyOnSkyClock(*this, sceneManager, &tuning, true);
}

void Duskaran::InitMoonGlow()
{
    m_MoonGlow.reset();
    if (!sceneManager->hasEntity(kMoon))
        return;
    m_MoonGlow = std::make_unique<CGlowManual>();
    const int blurSize = static_cast<int>(GetParameter("Glow.BlurSize", 1024.0f));
    const int height = static_cast<int>(GetParameter("Glow.Height", 1024.0f));
    const int width = static_cast<int>(GetParameter("Glow.Width", 1024.0f));
    if (!m_MoonGlow->Init(sceneManager, GetCurrentCamera(), static_cast<unsigned int>(width),
                          static_cast<unsigned int>(height), blurSize))
        return;
    m_MoonGlow->AddGlowObject(sceneManager->getEntity(kMoon));
    m_MoonGlow->AddToTuningControl(&tuning, "Glow");
    m_MoonGlow->SetRenderQueueGroup(kGlowQueue);
    for (Ogre::MovableObject* object : m_MoonGlow->GetGlowObjects())
        object->setRenderQueueGroup(kGlowQueue);
}

void Duskaran::InitSkyGradient()
{
    if (sceneManager->hasEntity("Skygradient01"))
    {
        Ogre::Entity* gradient = sceneManager->getEntity("Skygradient01");
        gradient->setRenderQueueGroup(kGradientQueue);
        if (Ogre::Pass* pass = FindFirstPass(gradient->getSubEntity(0)->getMaterial()))
            pass->setDepthWriteEnabled(false);
    }
    if (m_StarrySky)
        m_StarrySky->SetRenderQueueGroup(kStarQueue);
    if (sceneManager->hasEntity(kMoon))
        sceneManager->getEntity(kMoon)->setRenderQueueGroup(kGradientQueue);
    // The sky box adds its colour over the night behind it, which shows through by its alpha.
    for (Ogre::Entity* sky : m_SkyboxEntities)
    {
        for (unsigned int i = 0; i < sky->getNumSubEntities(); ++i)
        {
            if (Ogre::Pass* pass = FindFirstPass(sky->getSubEntity(i)->getMaterial()))
                pass->setSceneBlending(Ogre::SBF_ONE, Ogre::SBF_SOURCE_ALPHA);
        }
    }
}

void Duskaran::InitSunBillboards()
{
    for (const char* name : {"bb_Sun01", "bb_Sun02"})
    {
        if (!sceneManager->hasEntity(name))
            continue;
        Ogre::Entity* sun = sceneManager->getEntity(name);
        for (unsigned int i = 0; i < sun->getNumSubEntities(); ++i)
        {
            if (Ogre::Pass* pass = FindFirstPass(sun->getSubEntity(i)->getMaterial()))
                MakeGlowingSun(pass);
        }
    }
}

void Duskaran::InitLensFlares()
{
    if (!sceneManager->hasSceneNode("bb_Sun01") || !SunFlare::OcclusionQueriesAvailable())
        return;
    m_LensFlares = std::make_unique<LensFlaresSystem>(
        sceneManager, sceneManager->getSceneNode("bb_Sun01")->_getDerivedPosition(), 0.0f, 0.0f);
    for (int i = 1; i <= kFlares; ++i)
    {
        char texture[32];
        std::snprintf(texture, sizeof(texture), "Flares/Flare%02i.png", i);
        SunFlare::LoadPicture(texture);
        m_LensFlares->AddFlare(texture, 0.0f, static_cast<float>(i) * 0.1f);
    }
    m_LensFlares->sizeFactor = 1.1111112f;
    m_LensFlares->AddToTuningControl("LensFlares.", &tuning);
}

void Duskaran::UpdateGlow()
{
    if (!m_MoonGlow || !m_MoonGlow->IsInitialised())
        return;
    Ogre::RenderTarget* target = m_MoonGlow->GetTexture()->getBuffer()->getRenderTarget();
    if (target->getNumViewports() > 0)
        target->getViewport(0)->setCamera(m_CurrentCamera);
    m_MoonGlow->Update();
}

void Duskaran::PreUpdateScene(const Ogre::FrameEvent&)
{
    UpdateGlow();
}

void Duskaran::UpdateScene(const Ogre::FrameEvent& event)
{
    UpdateGlow();
    if (m_LensFlares)
        m_LensFlares->Update(m_CurrentCamera);
    if (m_StarrySky)
        m_StarrySky->Update(event.timeSinceLastFrame, m_CurrentCamera);
    m_FallingStar.Update();
}

void Duskaran::renderQueueEnded(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& repeat)
{
    MonumentsBase::renderQueueEnded(queueGroupId, invocation, repeat);
    // Also while a render texture draws the group: the flares always go into the selected window.
    if (currentWindow)
        SunFlare::DrawAfterQueue(m_LensFlares.get(), queueGroupId, kFlareQueue, m_CurrentCamera,
                                 currentWindow->viewport);
}
