#include "Yulemont/Yulemont/Yulemont.h"

#include "Common/Effects/PlanarIceReflection.h"
#include "Common/Lights/LightSystem.h"
#include "Common/Shadows/ProjectedShadowPass.h"
#include "Common/SnowScenes/RedStar.h"
#include "Common/SnowScenes/WindowGlows.h"
#include "Common/TextFiles/EntityListFile.h"

#include <CGlobalTimer.h>
#include <CRotationModifier.h>
#include <CSceneLoader.h>
#include <EngineLog.h>
#include <GlowVisibilityMask.h>
#include <MaterialCloning.h>
#include <NodeObject.h>
#include <ObjectManager.h>
#include <OffscreenRenderer.h>
#include <OgreBASSSound.h>
#include <ProgramDefines.h>
#include <SceneGraphUtil.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

#include <cmath>
#include <limits>

namespace
{
const char* const kSceneFile = "Yulemont.SSS";

void SetCullingNone(Ogre::Entity* entity)
{
    for (size_t i = 0; i < entity->getNumSubEntities(); ++i)
        entity->getSubEntity(i)->getMaterial()->setCullingMode(Ogre::CULL_NONE);
}
}

Yulemont::Yulemont(bool createOffscreenRenderer)
{
    // The lights take their tuning from the light groups.
    m_LinkLightSettings = false;
    if (createOffscreenRenderer && !OffscreenRenderer::getSingletonPtr())
        new OffscreenRenderer();
    m_GlowFlag = TakeGlowVisibilityFlag();
}

Yulemont::~Yulemont()
{
    m_Glows.reset();
    m_Ice.reset();
    m_Walkers.reset();
    m_ShadowPass.reset();
    ReleaseGlowVisibilityFlags(m_GlowFlag);
}

bool Yulemont::OptionOn(const std::string& name)
{
    const auto found = options.find(name);
    return found == options.end() || found->second != "False";
}

void Yulemont::ReadOptions()
{
    const bool offscreen = OffscreenRenderer::getSingletonPtr() != nullptr;
    m_GlowEnabled = OptionOn("EnableGlow") && offscreen;
    m_IceEnabled = OptionOn("EnableIce") && offscreen;
    m_SmokeEnabled = OptionOn("EnableSmoke");
    m_SnowfallEnabled = OptionOn("EnableSnowfall");
    m_ShadowsEnabled = OptionOn("EnableShadows");
}

bool Yulemont::IsGlowEnabled() const
{
    return m_Glows ? m_Glows->IsEnabled() : m_GlowEnabled;
}

bool Yulemont::canPauseWhenStopped()
{
    return transitionBrightness >= 0.99f;
}

bool Yulemont::LoadScene()
{
    CSceneLoader().Load(kSceneFile, sceneManager);
    return true;
}

bool Yulemont::InitScene()
{
    ReadOptions();
    AddProgramDefinesToMaterials("DiffuseSkin", "COMPLETE_MAP=1", "", "");
    m_LightSystem = std::make_unique<LightSystem>(&tuning, sceneManager, true);
    m_LightSystem->ValidateLights();
    InitSnowfall();
    InitSmoke(m_SmokeEnabled);
    m_FirLamps.Create(sceneManager, FirLamps::Settings(), GetParameter("FirLightmapAnimation.FPS", 0.5f));
    m_ClockHands.Create(sceneManager);
    InitIce();
    InitUnits();
    InitGlow();
    InitProjectionShadows();
    m_Deer.Create(sceneManager);
    InitSleighCharacter();
    InitWindmill();
    InitTwoSidedObjects();
    AnimateRedStar(*this);
    InitLamps();
    return true;
}

void Yulemont::InitSnowfall()
{
    if (!m_SnowfallEnabled)
        return;
    if (!sceneManager->hasSceneNode("Dummy_snow01"))
    {
        LogEngineMessage("Yulemont: no scene node Dummy_snow01; the scene runs without snowfall.");
        m_SnowfallEnabled = false;
        return;
    }
    CloneMaterial("QDSnowfallParticle", "SnowfallParticle", "General");
    std::string resolved;
    if (!CSceneLoader().LoadTexture("SnowParticle.tga", resolved))
    {
        LogEngineMessage("Yulemont: no SnowParticle.tga; the scene runs without snowfall.");
        m_SnowfallEnabled = false;
        return;
    }
    m_Snowfall.renderer.SetTexture(Ogre::TextureManager::getSingleton().getByName(resolved, Ogre::RGN_AUTODETECT));
    m_Snowfall.renderer.DestroyGeometry();
    m_Snowfall.renderer.sceneManager = sceneManager;
    m_Snowfall.emitter.direction = Ogre::Vector3(0.0f, 0.0f, -1.0f);
    m_Snowfall.emitter.node = sceneManager->getSceneNode("Dummy_snow01");
    m_Snowfall.AddToTuningControl("Snowfall", &tuning);
    // Snow is already falling when the scene shows.
    for (int i = 0; i < 50; ++i)
        m_Snowfall.Update(1.0f);
}

void Yulemont::InitIce()
{
    if (!m_IceEnabled)
        return;
    m_Ice = std::make_unique<PlanarIceReflection>();
    m_Ice->Create(sceneManager, SceneCamera(), &tuning, GetSkyboxEntities(), PlanarIceReflection::Setup::Yulemont());
}

void Yulemont::InitGlow()
{
    m_Glows = std::make_unique<WindowGlows>(sceneManager, &tuning, this, m_GlowFlag, m_GlowEnabled);
    m_Glows->MarkObjects("glow_objects.txt", "glow_occluders.txt");
    for (WindowRecord* window : windows)
        m_Glows->CreateFor(window, SceneCamera());
}

void Yulemont::InitUnits()
{
    m_Walkers = std::make_unique<Yulemont3D::Walkers>(&tuning);
    m_Walkers->Create(sceneManager, m_LightSystem.get());
    // The ice was made before the walkers: those it lists join its mirror now.
    if (m_Ice)
        m_Ice->MirrorListedEntities();
}

void Yulemont::UpdateUnits()
{
    if (m_Walkers)
        m_Walkers->Update();
}

void Yulemont::InitProjectionShadows()
{
    if (m_Walkers && m_ShadowCasters.empty())
        m_ShadowCasters = m_Walkers->ShadowCasters();
    if (!m_ShadowsEnabled)
        return;
    ProjectedShadowPass::Settings settings;
    settings.colourScope = "Yulemont";
    m_ShadowPass = std::make_unique<ProjectedShadowPass>(sceneManager, camera, &tuning, settings);
    m_ShadowReceivers.MakeTwins(sceneManager, "shadowed.txt", ProjectedShadowReceivers::Visibility::AsReceiver);
}

void Yulemont::InitWindmill()
{
    if (!sceneManager->hasSceneNode("Windmill Fan"))
        return;
    auto* fan = new CRotationModifier();
    fan->m_Axis = CRotationModifier::AxisY;
    fan->m_Space = CRotationModifier::Local;
    fan->m_Clock.speed = GetParameter("Windmill.Speed", 0.0f);
    fan->m_Paused = std::fabs(fan->m_Clock.speed) < std::numeric_limits<float>::epsilon();
    nodeModifiers.emplace_back(sceneManager->getSceneNode("Windmill Fan"), fan);
}

void Yulemont::InitTwoSidedObjects()
{
    EntityListFile("TwoSidedObjects.txt").ForEachEntity(sceneManager, [](Ogre::Entity* entity, const std::string&) {
        SetCullingNone(entity);
    });
}

void Yulemont::InitLamps()
{
    for (Ogre::Entity* lamp : FindEntities("(House_lamp.*)|(Windmill_lamp01)", sceneManager))
    {
        for (size_t i = 0; i < lamp->getNumSubEntities(); ++i)
            CloneMaterial("Lamp", lamp->getSubEntity(i)->getMaterialName(), "General");
        SetCullingNone(lamp);
    }
}

void Yulemont::UpdateScene(const Ogre::FrameEvent&)
{
    if (m_SnowfallEnabled)
    {
        m_Snowfall.Update(CGlobalTimer::getSingleton().delta * m_Snowfall.time.m_Clock.speed);
        m_Snowfall.Render();
    }
    m_FirLamps.Update(*this, m_GlowFlag);
    m_ClockHands.Update(localTime);
    UpdateUnits();
    if (m_ShadowsEnabled && !windowsChanged)
        RenderProjectionShadows();
    m_Deer.Update(m_FirstUpdate);
    m_FirstUpdate = false;
}

void Yulemont::InitSleighCharacter()
{
    if (sceneManager->hasEntity("Brask_01"))
        Yulemont3D::RemakeMaterials(sceneManager->getEntity("Brask_01"), "DiffuseSkin", false);
    if (!sceneManager->hasSceneNode("Brask_01_Bip01"))
        return;
    NodeObject* sleigh = ObjectManager::getSingleton().GetNodeObject(sceneManager->getSceneNode("Brask_01_Bip01"));
    if (!sleigh)
        return;
    const auto end = static_cast<uint32_t>(sleigh->GetFrameDuration() * 500000.0f);
    sleigh->StartAnimation(0, end, 0.0f, 1.0f, -1, true, false);
}

void Yulemont::RenderProjectionShadows()
{
    if (!m_ShadowPass || !m_ShadowPass->IsActive())
        return;
    m_ShadowPass->Render(m_ShadowCasters);
    m_ShadowReceivers.Project({m_ShadowPass.get()});
}

void Yulemont::InitSounds()
{
    if (!initSoundManager())
        return;
    music = LoadSound("music", "music01.ogg", true, false);
    if (OgreBASS::CSound* birds = LoadSound("birds", "birds01.ogg", true, false))
    {
        birds->SetMasterVolume(GetParameter("Sounds.Birds.MaxVolume", 0.0f) * 0.01f);
        sounds.push_back(birds);
    }
}
