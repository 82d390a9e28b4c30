#include "Cottage/Rimeholt/Rimeholt.h"

#include "Cottage/Rimeholt/ShadowVolumeGroups.h"
#include "Cottage/Snowfall/CottageSnowfall.h"

#include "Common/Boids/BirdFlock.h"
#include "Common/Effects/Ice.h"
#include "Common/Effects/MaterialConstants.h"
#include "Common/Effects/NoiseSmoke/NoiseSmoke.h"
#include "Common/Effects/Snowfall/TSnowfallParticle.h"
#include "Common/Shadows/CShadowVolumes.h"
#include "Common/Tuning/OncePerProcess.h"

#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <EngineLog.h>
#include <EngineLookups.h>
#include <SceneGraphUtil.h>
#include <FogModeOf.h>
#include <MaterialCloning.h>
#include <OgreBASSSound.h>
#include <ProgramDefines.h>
#include <SetNamedConstantIfExists.h>
#include <CUnit.h>
#include <UnitController.h>
#include <UnitManager.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

namespace
{
const char* const kOnce = "Rimeholt";
constexpr Ogre::uint8 kSkyQueue = 40;
constexpr Ogre::uint8 kRimeholtFrontQueue = 60;
// A snow amount strictly between these starts a cross-fade.
constexpr float kTransitionLow = 0.001f;
constexpr float kTransitionHigh = 0.999f;

Ogre::Pass* FirstPassOf(Ogre::Entity* entity)
{
    return entity && entity->getNumSubEntities() > 0 ? FindFirstPass(entity->getSubEntity(0)->getMaterial()) : nullptr;
}

Ogre::Vector4 Splat(float s)
{
    return Ogre::Vector4(s, s, s, s);
}
}

Rimeholt::Rimeholt()
{
    m_sceneFile = "Rimeholt.SSS";
    m_LightParameterPrefix = "Scene.Rimeholt_SSS";
    m_UpperCaseLightColourNames = true;
    m_starrySkyEnabled = false;
    m_boatEnabled = false;
    m_unitMaterial = "ZBDiffuseSkin";
}

Rimeholt::~Rimeholt()
{
    m_flock.reset();
    // The flakes' camera is the process's: it must not outlive the scene.
    Snow::SnowfallCamera() = nullptr;
}

bool Rimeholt::LoadScene()
{
    if (!CloneMaterial("ZBLeaves", "Leaves", ""))
        LogEngineMessage("Material ZBLeaves not found.");
    return CottageBase::LoadScene();
}

bool Rimeholt::InitScene()
{
    if (!CottageBase::InitScene())
        return false;
    for (const auto& [name, light] : sceneManager->getMovableObjects("Light"))
    {
        if (name != "Omni01")
            static_cast<Ogre::Light*>(light)->setLightMask(1);
    }
    InitShadowVolumesControl();
    InitSkyLayers();
    InitIce();
    NoiseSmoke::Init(*this, NoiseSmoke::Opacity::Full);
    InitSnowfall();
    InitStates();
    if (m_snowfallEnabled)
        m_snowfall.WarmUp();
    InitBoids();
    for (const char* hidden : {"Snowsparkle01", "Snowsparkle02", "Landscape_shadow01"})
    {
        if (sceneManager->hasEntity(hidden))
            sceneManager->getEntity(hidden)->setVisible(false);
    }
    for (Ogre::Entity* hidden : FindEntities("(Shadow_[bB]ox\\d+)|(.*mirror)", sceneManager))
        hidden->setVisible(false);
    PutRoadsInFront();
    return true;
}

void Rimeholt::InitShadowVolumesControl()
{
    m_shadowVolumes = std::make_unique<CShadowVolumes>(sceneManager);
    for (Ogre::Entity* box : FindEntities("Shadow_[bB]ox\\d+", sceneManager))
        m_shadowVolumes->AddShadowVolume(0, box->getName());
    UnitManager* units = m_unitController ? m_unitController->GetUnitManager() : nullptr;
    for (CUnit* unit : units ? units->GetUnits() : std::vector<CUnit*>())
    {
        Ogre::Entity* entity = unit->GetEntity();
        Ogre::SceneNode* node = unit->GetSceneNode();
        if (!entity || !node)
            continue;
        m_shadowVolumes->AddShadowedObject(entity->getName(), node->getName());
        for (TUnitEntities& caster : m_shadowCasters)
        {
            if (caster.unit == unit)
                caster.shadowVolumeRecord = m_shadowVolumes->FindShadowedObject(entity->getName());
        }
    }
    Cottage::LinkShadowVolumeGroups(*this, *m_shadowVolumes);
}

void Rimeholt::InitSkyLayers()
{
    {
        CSceneLoader loader;
        loader.Load("Skybox2048.SSS", sceneManager);
    }
    if (sceneManager->hasEntity("Skybox01"))
    {
        m_skyLayer1 = sceneManager->getEntity("Skybox01");
        m_skyLayer1->setRenderQueueGroupAndPriority(kSkyQueue, 10);
        for (unsigned i = 0; i < m_skyLayer1->getNumSubEntities(); ++i)
        {
            Ogre::Pass* pass = FindFirstPass(m_skyLayer1->getSubEntity(i)->getMaterial());
            if (!pass)
                continue;
            pass->setFog(true, Ogre::FOG_NONE);
            pass->setDepthWriteEnabled(false);
            pass->setLightingEnabled(false);
            if (pass->getNumTextureUnitStates() > 0)
                pass->getTextureUnitState(0)->setTextureAddressingMode(Ogre::TAM_MIRROR);
        }
        m_water.skyObjects.push_back(m_skyLayer1);
    }
    if (sceneManager->hasEntity("Skybox02"))
    {
        m_skyLayer2 = sceneManager->getEntity("Skybox02");
        m_skyLayer2->setRenderQueueGroupAndPriority(kSkyQueue, 100);
        if (m_skyLayer2->getNumSubEntities() > 0)
            CloneMaterial("Sky", m_skyLayer2->getSubEntity(0)->getMaterialName(), "");
        m_water.skyObjects.push_back(m_skyLayer2);
    }
}

void Rimeholt::InitIce()
{
    m_ice = MakeIce();
    if (m_ice->GetMaterials().empty())
        return;
    const std::string bump = "Ice.Bump.";
    GetParameter(bump + "SpecularPower", 10.0f);
    GetParameter(bump + "SpecularLevelSnow", 1.0f);
    GetParameter(bump + "SpecularLevelNoSnow", 1.0f);
    AddParameterLink(bump + "SpecularPower", [this](float power) { m_iceSpecularPower = power; });
    AddParameterLink(bump + "SpecularLevelSnow", bump + "SpecularLevelNoSnow", [this](float snow, float noSnow) {
        m_iceSpecularLevelSnow = snow;
        m_iceSpecularLevelNoSnow = noSnow;
    });
}

void Rimeholt::InitSnowfall()
{
    if (m_snowfallEnabled)
        Cottage3D::SetUpCottageSnowfall(m_snowfall, sceneManager, &tuning, m_CurrentCamera ? m_CurrentCamera : camera);
}

void Rimeholt::InitStates()
{
    if (Ogre::Pass* pass = FirstPassOf(m_skyLayer2))
    {
        AddMaterialProgramDefines(m_skyLayer2->getSubEntity(0)->getMaterial(), "USE_OPACITY=1", "", "");
        pass->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
        pass->setDepthWriteEnabled(false);
    }
    InitMultiLightmapMaterials();
    InitFogParameters();
    m_waterSpecularLevelSnow = m_water.GetSpecularLevel();
    m_waterSpecularLevelNoSnow = m_water.GetSpecularLevel();
    m_states.rateDivisor = m_snowfall.options.rateDivisor;
    m_states.Create(
        &tuning, [this](float s) { SetSnowAmount(s); },
        [this](int rate) { m_snowfall.options.particlesPerSecond = rate; });
}

void Rimeholt::InitMultiLightmapMaterials()
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    for (const std::string& name : LoadStringsFromFile("MultiLightmapMaterials.txt"))
    {
        Ogre::MaterialPtr material = materials.getByName(name, Ogre::RGN_AUTODETECT);
        if (!material)
            continue;
        Ogre::Pass* pass = FindFirstPass(material);
        Ogre::TextureUnitState* lightmap = pass ? pass->getTextureUnitState("Lightmap") : nullptr;
        if (lightmap && lightmap->getNumFrames() > 1)
        {
            const std::string secondFrame = lightmap->getFrameTextureName(1);
            if (CloneMaterial(material->getTechnique(0)->getName() + "_Multilight", name, ""))
            {
                material = materials.getByName(name, Ogre::RGN_AUTODETECT);
                Ogre::Pass* clonePass = FindFirstPass(material);
                if (Ogre::TextureUnitState* second = clonePass ? clonePass->getTextureUnitState("Lightmap2") : nullptr)
                    second->setTextureName(secondFrame);
            }
        }
        m_multiLightmapMaterials.push_back(material);
    }
}

void Rimeholt::InitFogParameters()
{
    AddParameterLink("Fog.Color1.r", "Fog.Color1.g", "Fog.Color1.b",
                     [this](float r, float g, float b) { m_fogColourNoSnow = Ogre::ColourValue(r, g, b, 1.0f); });
    AddParameterLink("Fog.Color2.r", "Fog.Color2.g", "Fog.Color2.b",
                     [this](float r, float g, float b) { m_fogColourSnow = Ogre::ColourValue(r, g, b, 1.0f); });
    AddParameterLink("Fog.Density1", "Fog.Density2", [this](float noSnow, float snow) {
        m_fogDensityNoSnow = noSnow;
        m_fogDensitySnow = snow;
    });
    AddParameterLink("Fog.WaterDensity1", "Fog.WaterDensity2", [this](float noSnow, float snow) {
        m_waterFogDensityNoSnow = noSnow;
        m_waterFogDensitySnow = snow;
    });
}

void Rimeholt::SetSnowAmount(float s)
{
    m_shadowFade = s;
    if (Ogre::Pass* pass = FirstPassOf(m_skyLayer2))
    {
        if (pass->getNumTextureUnitStates() > 0)
            pass->getTextureUnitState(0)->setAlphaOperation(Ogre::LBX_SOURCE1, Ogre::LBS_MANUAL, Ogre::LBS_CURRENT, s);
        if (pass->hasFragmentProgram())
            SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "opacity", s);
    }
    for (const Ogre::MaterialPtr& material : m_multiLightmapMaterials)
        SetMaterialProgramParameter(material, "LightmapFactor", Splat(s));
    m_water.SetFogDensity(s * m_waterFogDensitySnow + (1.0f - s) * m_waterFogDensityNoSnow);
    m_water.SetSpecularLevel(s * m_waterSpecularLevelSnow + (1.0f - s) * m_waterSpecularLevelNoSnow);
    if (m_ice && !m_ice->GetMaterials().empty())
    {
        const Ogre::MaterialPtr& ice = m_ice->GetMaterials().front();
        SetMaterialProgramParameter(ice, "LightmapFactor", Splat(s));
        SetMaterialProgramParameter(ice, "SpecularParams",
                                    Ogre::Vector4(m_iceSpecularPower,
                                                  s * m_iceSpecularLevelSnow + (1.0f - s) * m_iceSpecularLevelNoSnow,
                                                  0.0f, 0.0f));
    }
    for (const Ogre::MaterialPtr& glass : m_lampGlassMaterials)
        SetMaterialProgramParameter(glass, "EnvSelFactor", Splat(s));
}

void Rimeholt::UpdateFogAndAmbient()
{
    const float s = m_shadowFade;
    const Ogre::ColourValue clearAmbient(ReadOncePerProcess(kOnce, *this, "Ambient.r", 0.0f),
                                         ReadOncePerProcess(kOnce, *this, "Ambient.g", 0.0f),
                                         ReadOncePerProcess(kOnce, *this, "Ambient.b", 0.0f), 1.0f);
    sceneManager->setAmbientLight(Ogre::ColourValue::White * s + clearAmbient * (1.0f - s));
    const Ogre::ColourValue colour = m_fogColourSnow * s + m_fogColourNoSnow * (1.0f - s);
    const float density = (1.0f - s) * m_fogDensityNoSnow + s * m_fogDensitySnow;
    sceneManager->setFog(FogModeOf(GetParameter("Fog.Mode", 0.0f)), colour, density,
                         GetParameter("Fog.LinearStart", 0.0f), GetParameter("Fog.LinearEnd", 0.0f));
}

void Rimeholt::InitBoids()
{
    m_flock = std::make_unique<BirdFlock>(sceneManager, &tuning);
    UpdateBoids();
}

void Rimeholt::UpdateBoids()
{
    if (m_flock)
        m_flock->Update(FrameTime());
}

void Rimeholt::PutRoadsInFront()
{
    Ogre::ushort priority = 100;
    for (const char* name : {"Land_road02", "Land_road01"})
    {
        if (sceneManager->hasEntity(name))
            sceneManager->getEntity(name)->setRenderQueueGroupAndPriority(kRimeholtFrontQueue, priority++);
    }
}

void Rimeholt::UpdateScene(const Ogre::FrameEvent& event)
{
    m_states.Update();
    if (m_shadowVolumes)
        m_shadowVolumes->Update();
    UpdateFogAndAmbient();
    CottageBase::UpdateScene(event);
    if (m_ice)
        m_ice->Follow(m_water);
    UpdateBoids();
    if (m_snowfallEnabled)
    {
        m_snowfall.renderer.camera = m_CurrentCamera;
        Snow::SnowfallCamera() = m_CurrentCamera;
        m_snowfall.Update();
    }
}

void Rimeholt::PreUpdateScene(const Ogre::FrameEvent& event)
{
    CottageBase::PreUpdateScene(event);
    if (m_ice)
        m_ice->Follow(m_water);
}

void Rimeholt::InitSounds()
{
    if (!initSoundManager())
        return;
    m_music1 = LoadSound("music1", "music01.ogg", true, false);
    m_music2 = LoadSound("music2", "music02.ogg", true, false);
    if (OgreBASS::CSound* birds = LoadSound("birds", "birds01.ogg", true, false))
    {
        birds->SetMasterVolume(GetParameter("Sounds.Birds.MaxVolume", 0.0f) * 0.01f);
        sounds.push_back(birds);
    }
    m_currentTrack = static_cast<int>(m_shadowFade + 0.5f);
    m_fadePhase = Idle;
}

void Rimeholt::enableMusic(bool on)
{
    musicEnabled = on;
    if (!m_music1 || !m_music2)
        return;
    if (!on)
    {
        m_music1->Pause();
        m_music2->Pause();
        return;
    }
    OgreBASS::CSound* current = GetTrack(m_currentTrack);
    if (!current->IsPlaying())
        current->Play(true);
}

void Rimeholt::setMusicVolume(float volume)
{
    for (OgreBASS::CSound* track : {m_music1, m_music2})
    {
        if (track)
            track->SetVolume(volume);
    }
}

void Rimeholt::updateSoundGroups()
{
    const float s = m_shadowFade;
    if (m_fadePhase == Idle)
    {
        if (!(s > kTransitionLow && s < kTransitionHigh))
            return;
        m_musicClock.Restart(0.0f, 1.0f);
        m_fadePhase = FadeOut;
    }
    if (!m_music1 || !m_music2)
        return;
    const float T = ReadOncePerProcess(kOnce, *this, "States.TransitionTime", 0.0f);
    const float P = ReadOncePerProcess(kOnce, *this, "Sounds.MusicFadeInOutPeriod", 10.0f);
    m_musicClock.Advance();
    const float c = m_musicClock.elapsed;
    OgreBASS::CSound* current = GetTrack(m_currentTrack);
    OgreBASS::CSound* other = GetTrack(1 - m_currentTrack);
    switch (m_fadePhase)
    {
    case FadeOut:
        if (c > T / 2.0f - P)
        {
            if (c >= T / 2.0f)
            {
                current->SetMasterVolume(0.0f);
                other->SetMasterVolume(0.0f);
                m_fadePhase = Switch;
            }
            else
            {
                current->SetMasterVolume(1.0f - (c - (T / 2.0f - P)) / P);
            }
        }
        break;
    case Switch:
        current->Pause();
        // With the music off the new track waits for the music to be switched on.
        if (musicEnabled)
            other->Play(true);
        m_fadePhase = FadeIn;
        break;
    case FadeIn:
        if (c >= T / 2.0f + P)
        {
            other->SetMasterVolume(1.0f);
            m_fadePhase = Settle;
        }
        else
        {
            other->SetMasterVolume(1.0f - (T / 2.0f + P - c) / P);
        }
        break;
    case Settle:
        if (c > T)
        {
            m_currentTrack = static_cast<int>(s + 0.5f);
            m_fadePhase = Idle;
        }
        break;
    default:
        break;
    }
}
