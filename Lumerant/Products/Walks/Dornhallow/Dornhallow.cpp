#include "Walks/Dornhallow/Dornhallow.h"

#include "Walks/Dornhallow/DornhallowCameraControl.h"
#include "Walks/Shared/WalkSoundGroups.h"

#include "Common/Effects/WaterfallSetup.h"
#include "Common/Starry Sky/StarrySky.h"
#include "Common/Starry Sky/StarrySkyOnSkyClock.h"

#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <EngineLog.h>
#include <MaterialCloning.h>
#include <OgreBASSSound.h>
#include <UnitController.h>

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

namespace
{
float FrameTime()
{
    const CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    return clock ? clock->delta : 0.0f;
}

// Every object drawn with the bump-lit snow template glitters.
void MakeSnowGlitter()
{
    CloneMaterial("SnowSparkles", "Diffuse-Lightmap-Bump-EnvironmentAlpha", "General");
}

const Walks::WaterSound kWaterSounds[] = {
    {"waterfall", "Waterfall_03_mono.ogg", "Dummy_sound_waterfall01", "Sounds.Waterfall."},
    {"river", "River_07_01_mono.ogg", "Dummy_sound_river01", "Sounds.River."},
};
}

Dornhallow::Dornhallow()
{
    perGroupNames = true;
    Snowfall::enabled = true;
    useColourTextures = true;
    colourTextureCount = 1;
    // The snow is lit by the scene's lights, never by the rabbits' own.
    m_LightMask = kSceneLights;
}

Dornhallow::~Dornhallow()
{
    m_ShadowCasters.clear();
    m_ShadowPass.reset();
    m_StarrySky.reset();
    // The script's destroy entry still sees the scene.
    m_UnitController.reset();
}

bool Dornhallow::createScene()
{
    MakeSnowGlitter();
    m_CameraControl = std::make_unique<DornhallowCameraControl>();
    SwitchLightingOff();
    return LMBaseApplication::createScene();
}

void Dornhallow::SwitchLightingOff()
{
    Ogre::MaterialManager& manager = Ogre::MaterialManager::getSingleton();
    // The engine's settings for new materials are left alone: every material
    // the scene files make later would start unlit.
    const Ogre::Material* defaults = manager.getDefaultSettings().get();
    Ogre::ResourceManager::ResourceMapIterator materials = manager.getResourceIterator();
    while (materials.hasMoreElements())
    {
        auto* material = static_cast<Ogre::Material*>(materials.getNext().get());
        // A material without a technique or a pass has no lighting to switch.
        if (material == defaults || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
            continue;
        material->getTechnique(0)->getPass(0)->setLightingEnabled(false);
    }
}

bool Dornhallow::LoadScene()
{
    MakeSnowGlitter();
    CSceneLoader loader;
    for (const char* file : {"Dornhallow.SSS", "Drifthollow.SSS", "Dornhallow_rabbit.SSS"})
        loader.Load(file, sceneManager);
    return true;
}

bool Dornhallow::InitScene()
{
    InitLightParameters();
    InitHalos();
    InitWaterfall();
    InitWaterParticles();
    InitStarrySky();
    InitParticleLights(sceneManager, &tuning);
    InitFlames(*this);
    InitSnowfall(sceneManager, &tuning, GetCurrentCamera());
    InitSnowSparkles(this);
    InitEnvSpecObjects();
    InitUnits();
    InitProjectionShadows();
    return true;
}

void Dornhallow::InitWaterfall()
{
    WaterfallSetup setup;
    setup.defines = {{"Watermill/WaterParticle", "STRETCH_PARTICLES=1"}};
    setup.surfaces = {{"Waterfall_01", "Waterfall."}};
    setup.underwaterFile = "UnderwaterObjects.txt";
    setup.hiddenPattern = "Underwater.*";
    setup.Apply(m_Waterfall, sceneManager, &tuning);
}

void Dornhallow::InitWaterParticles()
{
    m_WaterParticles.Create(sceneManager, &tuning);
}

void Dornhallow::InitStarrySky()
{
    // The sky keeps the positions of its set-up: it is never updated.
    if (!m_StarrySky)
        m_StarrySky = MakeStarrySkyOnSkyClock(*this, sceneManager, &tuning);
}

void Dornhallow::InitSounds()
{
    if (!initSoundManager())
        return;
    Walks::LoadMusicAndAmbient(*this, "ambient01.ogg");
    for (const Walks::WaterSound& water : kWaterSounds)
    {
        if (!sceneManager->hasSceneNode(water.node))
            continue;
        OgreBASS::CSound* sound = LoadSound(water.name, water.file, true, true);
        if (!sound)
            continue;
        sound->Set3DPosition(sceneManager->getSceneNode(water.node)->_getDerivedPosition());
        const std::string prefix = water.prefix;
        AddParameterLink(prefix + "MinDistance", prefix + "MaxDistance",
                         [sound](float minimum, float maximum) { sound->Set3DRange(minimum, maximum); });
        sounds.push_back(sound);
    }
}

bool Dornhallow::SetCurrentCamera(Ogre::Camera* camera)
{
    if (!LMBaseApplication::SetCurrentCamera(camera))
        return false;
    if (m_UnitController)
        m_UnitController->OnCameraChanged();
    return true;
}

void Dornhallow::PreUpdateScene(const Ogre::FrameEvent&)
{
    m_Waterfall.Update(m_CurrentCamera);
}

void Dornhallow::UpdateScene(const Ogre::FrameEvent&)
{
    m_Waterfall.Update(m_CurrentCamera);
    m_WaterParticleLines.Clear();
    m_WaterParticles.Update(m_CurrentCamera, FrameTime(), m_WaterParticleLines);
    UpdateSnowfall(m_CurrentCamera, FrameTime());
    if (m_UnitController)
        m_UnitController->Update();
    RenderProjectionShadows();
}
