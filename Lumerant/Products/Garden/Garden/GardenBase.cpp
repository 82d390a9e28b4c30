#include "Garden/Garden/GardenBase.h"

#include "Common/Effects/WaterSetup.h"
#include "Common/Effects/WaterfallSetup.h"
#include "Common/Fish/CFishBoidArea.h"

#include <BASSSoundManager.h>
#include <Boid.h>
#include <BoidFactory.h>
#include <CGlobalTimer.h>
#include <EngineLookups.h>
#include <OgreBASSSound.h>
#include <ProgramDefines.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

namespace Garden
{
namespace
{
const char* const kWaterfallPrefix = "Waterfall.";
const char* const kWaterfallSoundNode = "Dummy_sound_waterfall01";
// "NumBoids_5" under a group's prefix gives its number of fish.
constexpr int kFishCountIndex = 4;

bool ResourceExists(const std::string& file)
{
    return Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup(file);
}
}

GardenBase::GardenBase()
{
    // A garden loads a skybox pack only when its host names one.
    m_SkyboxFile.clear();
}

GardenBase::~GardenBase()
{
    // The schools registered the fish kind; it goes with the garden.
    BoidFactory::Unregister("Fish");
}

bool GardenBase::LoadScene()
{
    if (m_sceneFile.empty())
        return false;
    CSceneLoader loader;
    loader.delegate = this;
    loader.Load(m_sceneFile.c_str(), sceneManager);
    return true;
}

bool GardenBase::NeedsTangents(const std::string& materialName)
{
    return materialName.rfind("Waterfall01", 0) == 0;
}

bool GardenBase::InitScene()
{
    // Only their defaults matter here: the waterfall reads them.
    GetParameter("Waterfall.ReflectDepthFadeFactor", 1.0f);
    GetParameter("Waterfall.RefractFadeEndDistance", 10000.0f);
    InitWaterfall();
    InitWater();
    InitBoids();
    return true;
}

void GardenBase::SetGentleRefraction()
{
    tuning.SetParameter("Waterfall.RefractIntensity", 0.03f);
    tuning.SetParameter("Waterfall.DepthAttenuation", 0.5f);
}

void GardenBase::InitWaterfall()
{
    WaterfallSetup setup;
    if (m_useRefractionDefines)
        setup.defines.push_back({"Waterfall", "REFRACTION_FADE=1,INVERT_CUBEMAP_AXES=1"});
    setup.surfaces.push_back({"Waterfall01", kWaterfallPrefix});
    setup.foams.push_back({"WaterfallFoam01", kWaterfallPrefix, true});
    setup.foams.push_back({"WaterfallFoam02", kWaterfallPrefix, false});
    setup.Apply(m_waterfall, sceneManager, &tuning);
    // The walls behind the falling water go into its depth texture.
    for (const char* wall : {"Stonewall01", "Stone_wall02"})
        for (Ogre::Entity* entity : FindEntities(wall, sceneManager))
            m_waterfall.refractionObjects.push_back(entity);
}

void GardenBase::InitWater()
{
    WaterSetup setup = WaterSetup::Gardens();
    setup.skyObjects = GetSkyboxEntities();
    setup.Apply(m_water, sceneManager, GetCurrentCamera(), &tuning);
    // Nothing but the pond shows its reflection: it is drawn only where the pond reads it.
    m_water.SetReflectionShownByWaterOnly(true);
}

void GardenBase::InitBoids()
{
    if (!m_boidsEnabled)
        return;
    {
        CSceneLoader loader;
        loader.Load("Fish01.SSS", sceneManager);
    }
    m_fishTemplates = FindEntities("Fish\\d+", sceneManager);
    // The fish are lit by the ambient term alone and drawn opaque.
    for (Ogre::Entity* fish : m_fishTemplates)
    {
        for (unsigned int i = 0; i < fish->getNumSubEntities(); ++i)
        {
            const Ogre::MaterialPtr& material = fish->getSubEntity(i)->getMaterial();
            AddMaterialProgramDefines(material, "ENABLE_AMBIENT=1", "", "");
            if (Ogre::Pass* pass = FindFirstPass(material))
            {
                pass->setLightingEnabled(true);
                pass->setLightMask(0);
                pass->setSceneBlending(Ogre::SBT_REPLACE);
            }
        }
    }
    GetParameter("Boids.NumGroups", 5.0f);
    AddParameterLink("Boids.NumGroups", [this](float count) { SetFishGroupCount(count); });
    const float step = CGlobalTimer::getSingletonPtr() ? CGlobalTimer::getSingleton().delta : 0.0f;
    for (const std::shared_ptr<CFishBoidArea>& area : m_fishAreas)
        area->Update(step);
}

void GardenBase::SetFishGroupCount(float count)
{
    int groups = static_cast<int>(m_fishAreas.size());
    while (static_cast<float>(groups) < count)
        CreateFishGroup(FormatString("FishGroup%02i", ++groups));
}

void GardenBase::CreateFishGroup(const std::string& name)
{
    auto area = std::make_shared<CFishBoidArea>(sceneManager, &tuning, kFishCountIndex, "Boids." + name + ".",
                                                m_fishTemplates);
    m_fishAreas.push_back(area);
    // The fish show only through the pond's surface.
    for (const std::shared_ptr<Boid>& fish : area->GetBoids())
    {
        Ogre::Entity* entity = fish->GetEntity();
        if (!entity)
            continue;
        entity->setVisible(false);
        m_water.underwaterObjects.push_back(entity);
    }
}

void GardenBase::InitSounds()
{
    if (!initSoundManager())
        return;
    music = CreateGardenSound("music", "music01.ogg", false);
    if (OgreBASS::CSound* ambient = CreateGardenSound("ambient", "ambient01.ogg", false))
    {
        ambient->SetMasterVolume(GetParameter("Sounds.Ambient.MaxVolume", 100.0f) * 0.01f);
        sounds.push_back(ambient);
    }
    if (m_waterfallSoundFile.empty() || !sceneManager->hasSceneNode(kWaterfallSoundNode))
        return;
    if (OgreBASS::CSound* waterfall = CreateGardenSound("waterfall", m_waterfallSoundFile, true))
    {
        const float maxDistance = GetParameter("Sounds.Waterfall.MaxDistance", 0.0f);
        const float minDistance = GetParameter("Sounds.Waterfall.MinDistance", 0.0f);
        waterfall->Set3DPositionAndRange(sceneManager->getSceneNode(kWaterfallSoundNode)->_getDerivedPosition(),
                                         minDistance, maxDistance);
        sounds.push_back(waterfall);
    }
}

OgreBASS::CSound* GardenBase::CreateGardenSound(const std::string& name, const std::string& file, bool positioned)
{
    if (!soundManager || !ResourceExists(file) || !soundManager->CreateSound(name, file, true, false, positioned))
        return nullptr;
    return soundManager->GetSound(name);
}

void GardenBase::UpdateScene(const Ogre::FrameEvent&)
{
    UpdateWaterTextures();
    const float step = CGlobalTimer::getSingletonPtr() ? CGlobalTimer::getSingleton().delta : 0.0f;
    for (const std::shared_ptr<CFishBoidArea>& area : m_fishAreas)
        area->Update(step);
}

void GardenBase::PreUpdateScene(const Ogre::FrameEvent&)
{
    UpdateWaterTextures();
}

void GardenBase::UpdateWaterTextures()
{
    m_waterfall.Update(GetCurrentCamera());
    m_water.Update();
}

bool GardenBase::SetCurrentCamera(Ogre::Camera* camera)
{
    if (!LMBaseApplication::SetCurrentCamera(camera))
        return false;
    m_water.camera = camera;
    return true;
}
}
