// The pond's koi: the fish set-up, their values, the underwater picture the
// water shows them through, and each frame the koi and the waves they raise.
#include "Lotavane/Lotavane/Lotavane.h"

#include "Lotavane/Fish/CFishObjectControl.h"
#include "Lotavane/Lotavane/LotavaneEditions.h"

#include <CGlobalTimer.h>
#include <EngineLog.h>
#include <TuningBranch.h>
#include <WindowRecord.h>
#include <OgreBASSSound.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderTexture.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <regex>

namespace Lotavane3D
{
namespace
{
constexpr float kLotavaneFishColourByte = 0.00392156886f;
// The visible rectangle's widths are given for a 4:3 view (1 / 1.333).
constexpr float kWidthPerAspect = 0.750187576f;

Ogre::Pass* FirstPassOf(Ogre::SubEntity* sub)
{
    Ogre::Technique* technique = sub->getMaterial() ? sub->getMaterial()->getBestTechnique() : nullptr;
    return technique && technique->getNumPasses() > 0 ? technique->getPass(0) : nullptr;
}

float LotavaneFishBetween(float low, float high)
{
    return low + FishUniform() * (high - low);
}

std::vector<std::string> NameComponents(const std::string& name)
{
    std::vector<std::string> components;
    size_t start = 0;
    for (size_t dot = name.find('.'); dot != std::string::npos; start = dot + 1, dot = name.find('.', start))
        components.push_back(name.substr(start, dot - start));
    components.push_back(name.substr(start));
    return components;
}
}

std::vector<float> CLotavane::ArrayParameter(const std::string& name)
{
    // Reading it creates a missing table with the single value 0 and marks it used.
    GetParameter(name, 0.0f);
    std::vector<float> values;
    if (TuningControl::CLeaf* leaf = tuning.GetRoot().FindLeaf(NameComponents(name)))
        for (const TuningControl::TValue& value : leaf->Values)
            values.push_back(value.Value);
    return values;
}

void CLotavane::CollectEntities(const std::string& expression, std::vector<Ogre::Entity*>& entities) const
{
    const std::regex pattern(expression);
    for (const auto& [name, object] : sceneManager->getMovableObjects("Entity"))
        if (std::regex_match(name, pattern))
            entities.push_back(static_cast<Ogre::Entity*>(object));
}

void CLotavane::CollectQueuedEntities(const std::string& expression, std::vector<Ogre::Entity*>& entities,
                                      uint8_t queue)
{
    const size_t first = entities.size();
    CollectEntities(expression, entities);
    for (size_t i = first; i < entities.size(); ++i)
    {
        entities[i]->setVisibilityFlags(m_underwaterVisibilityMask);
        entities[i]->setRenderQueueGroup(queue);
    }
}

void CLotavane::InitUnderwater()
{
    for (auto& list : m_underwaterEntities)
        list.clear();
    CollectQueuedEntities("Underwater01.*", m_underwaterEntities[0], 10);
    CollectQueuedEntities("Underwater02.*", m_underwaterEntities[1], 20);
    // The floor and the sunken stones catch the caustic light, and the light
    // is drawn while they are in view: a koi is seen only through the water,
    // with the floor behind it in the same view.
    for (const auto& list : m_underwaterEntities)
        for (Ogre::Entity* entity : list)
        {
            m_caustic.AddEntity(entity);
            m_caustic.WatchPlace(entity);
        }
    for (int list = 0; list < 2; ++list)
        for (Ogre::Entity* entity : m_underwaterEntities[list])
            for (size_t i = 0; i < entity->getNumSubEntities(); ++i)
            {
                Ogre::SubEntity* sub = entity->getSubEntity(i);
                if (Ogre::Pass* pass = FirstPassOf(sub))
                {
                    if (list == 0)
                    {
                        pass->setDepthFunction(Ogre::CMPF_ALWAYS_PASS);
                        pass->setTransparentSortingForced(true);
                    }
                    pass->setDepthWriteEnabled(true);
                }
                if (sub->getMaterial())
                {
                    sub->getMaterial()->setAmbient(Ogre::ColourValue::White);
                    sub->getMaterial()->setSelfIllumination(Ogre::ColourValue::White);
                }
            }
}

void CLotavane::CreateUnderwaterTexture()
{
    static std::atomic<int> counter{0};
    char name[64];
    std::snprintf(name, sizeof(name), "underwater_texture%i", ++counter);
    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    // The water samples the picture once per screen pixel, so a picture wider
    // than the widest window adds only fill: drawn every frame at 4096 wide it
    // is most of a frame on a software renderer. (The camera's own last
    // viewport may be a render texture's, such as the shadow blur's.)
    unsigned int widestWindow = 0;
    for (const WindowRecord* record : windows)
    {
        if (record->viewport)
            widestWindow = std::max(widestWindow, static_cast<unsigned int>(record->viewport->getActualWidth()));
    }
    unsigned int width = underwaterTextureWidth;
    if (widestWindow > 0)
        width = std::min(width, std::max(256u, widestWindow));
    const unsigned int height = width / 2;
    // A renderer that refuses the 16-bit format gets an 8-bit one.
    for (Ogre::PixelFormat format : {Ogre::PF_A1R5G5B5, Ogre::PF_A8R8G8B8})
    {
        try
        {
            m_underwaterTexture = textures.createManual(name, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME,
                                                        Ogre::TEX_TYPE_2D, width, height, 1, 0, format,
                                                        Ogre::TU_RENDERTARGET);
            if (m_underwaterTexture && m_underwaterTexture->getBuffer()->getRenderTarget())
                break;
        }
        catch (const Ogre::Exception& error)
        {
            LogEngineMessage(std::string("CLotavane::CreateUnderwaterTexture: ") + error.getDescription());
        }
        if (m_underwaterTexture)
            textures.remove(m_underwaterTexture);
        m_underwaterTexture.reset();
    }
    if (!m_underwaterTexture || !m_currentCamera)
        return;
    // The pond camera keeps the view's aspect (not the picture's): the water
    // looks up the picture at its own place on the screen.
    Ogre::RenderTarget* target = m_underwaterTexture->getBuffer()->getRenderTarget();
    Ogre::Viewport* viewport = target->addViewport(m_currentCamera, 0);
    viewport->setClearEveryFrame(false);
    viewport->setBackgroundColour(Ogre::ColourValue(0.0f, 0.0f, 0.0f, 1.0f));
    viewport->setOverlaysEnabled(false);
    viewport->setVisibilityMask(m_underwaterVisibilityMask);
    target->setAutoUpdated(false);
    if (Ogre::Entity* water = m_water.WaterEntity())
    {
        // The water shows the picture; it is not in it.
        water->setVisibilityFlags(water->getVisibilityFlags() & ~m_underwaterVisibilityMask);
        if (Ogre::Pass* pass = FirstPassOf(water->getSubEntity(0)))
            if (Ogre::TextureUnitState* unit = pass->getTextureUnitState("Diffuse"))
                unit->setTexture(m_underwaterTexture);
    }
}

void CLotavane::UpdateUnderwaterTexture()
{
    if (m_underwaterTexture)
        m_underwaterTexture->getBuffer()->getRenderTarget()->update();
}

void CLotavane::InitFish()
{
    const float regionSize = Parameter("Fish.AquaSystem.STATIC.RegionSizeY");
    const float aspect = camera->getAspectRatio();
    m_aquaSystem.reset();
    const auto count = options.find("FishCount");
    const int fishCount = count == options.end() ? 0 : ParseWholeNumber(count->second);
    const float cage = Parameter("Fish.AquaSystem.STATIC.CageSize");
    const TFishGoalSettings goals = GetFishGoalSettings();
    m_aquaSystem = std::make_unique<CAquaSystem>(regionSize * aspect, regionSize, Ogre::Vector3(cage, cage, cage));
    m_aquaSystem->BuildVolumes(m_pondCameras, sceneManager);
    m_aquaSystem->AddGroup(std::make_unique<CFishGroup>(sceneManager, &m_aquaSystem->volumes.front(),
                                                        m_aquaSystem.get(), goals, fishCount));
    for (auto& fish : m_aquaSystem->groups.front()->koi)
    {
        CKoiFish::CFishObjectControl& object = fish->ObjectControl();
        object.Body()->setVisibilityFlags(m_underwaterVisibilityMask);
        for (int eye = 0; eye < 2; ++eye)
            if (object.Eye(eye)->numAttachedObjects() > 0)
                object.Eye(eye)->getAttachedObject(0)->setVisibilityFlags(m_underwaterVisibilityMask);
    }
    SetFishParameters();
    if (m_isLite)
        for (int skin = 0; skin < 4; ++skin)
            m_aquaSystem->RegisterFishSkin(skin);
}

TFishGoalSettings CLotavane::GetFishGoalSettings()
{
    TFishGoalSettings goals;
    goals.researchPoints = {{0.5f, 0.5f, 0.5f}, {0.7f, 0.5f, 0.5f}, {0.5f, 0.4f, 0.6f}, {0.3f, 0.4f, 0.6f},
                            {0.35f, 0.6f, 0.3f}};
    const char* kinds[3] = {"Air", "Bottom", "Research"};
    for (int type = 0; type < 3; ++type)
    {
        const std::string kind = kinds[type];
        goals.probabilities.push_back(std::max(Parameter("Fish.Goals.Probabilities." + kind), 0.01f));
        goals.table[type] = {Parameter("Fish.Goals.MaxAttain." + kind), Parameter("Fish.Goals.Lengths." + kind)};
    }
    return goals;
}

void CLotavane::SetFishParameters()
{
    if (!m_aquaSystem)
        return;
    TFishSpeedSettings speed;
    speed.min = Parameter("Fish.Speed.Min");
    speed.max = Parameter("Fish.Speed.Max");
    speed.unvisible = Parameter("Fish.Speed.Unvisible");
    speed.airPreFactor = Parameter("Fish.Speed.Acts.Air.PreFactor");
    speed.airMinFactor = Parameter("Fish.Speed.Acts.Air.MinFactor");
    speed.airAcelFactor = Parameter("Fish.Speed.Acts.Air.AcelFactor");
    speed.researchNoiseFactor = Parameter("Fish.Speed.Acts.Research.NoiseFactor");
    speed.researchNoiseScale = Parameter("Fish.Speed.Acts.Research.NoiseScale");
    speed.bottomMinFactor = Parameter("Fish.Speed.Acts.Bottom.MinFactor");
    speed.liftingFactorDown = Parameter("Fish.Speed.Lifting.FactorDown");
    speed.liftingFactorUp = Parameter("Fish.Speed.Lifting.FactorUp");

    TFishAnimationSettings animation;
    animation.accelTime = Parameter("Fish.Animation.Speed.AccelTime");
    animation.speedFactors = ArrayParameter("Fish.Animation.Speed.SpeedFactors");
    animation.bodySpeedBase = Parameter("Fish.Animation.Body.Speed.Base");
    animation.maxAbsAccel = Parameter("Fish.Animation.Speed.MaxAbsAccel");
    animation.accelFactors = ArrayParameter("Fish.Animation.Speed.AccelFactors");
    animation.gillAirAnimFactor = Parameter("Fish.Animation.Gills.AnimAirFactor");
    animation.gillAirNoiseFactor = Parameter("Fish.Animation.Gills.AirNoiseFactor");
    animation.gillAirNoiseScale = Parameter("Fish.Animation.Gills.AirNoiseScale");
    animation.bodyBaseAmplitude = Parameter("Fish.Animation.Body.BaseAmplitude");
    animation.speedFactorsAmplitude = ArrayParameter("Fish.Animation.Body.SpeedFactorsAmplitude");
    animation.accelFactorsAmplitude = ArrayParameter("Fish.Animation.Body.AccelFactorsAmplitude");

    const float aspect = camera->getAspectRatio();
    TFishTrajectorySettings trajectory;
    trajectory.maxTurnA = Parameter("Fish.Trajectory.MaxAngles.A");
    trajectory.maxTurnB = Parameter("Fish.Trajectory.MaxAngles.B");
    trajectory.left = static_cast<int>(Parameter("Fish.Trajectory.VisibleRect.left") * aspect * kWidthPerAspect);
    trajectory.right = static_cast<int>(Parameter("Fish.Trajectory.VisibleRect.right") * aspect * kWidthPerAspect);
    trajectory.top = static_cast<int>(Parameter("Fish.Trajectory.VisibleRect.top"));
    trajectory.bottom = static_cast<int>(Parameter("Fish.Trajectory.VisibleRect.bottom"));

    TFishMaterialSettings materials;
    const auto colour = [this](const std::string& prefix) {
        return Ogre::ColourValue(Parameter(prefix + "r"), Parameter(prefix + "g"), Parameter(prefix + "b"), 1.0f);
    };
    materials.diffuseColour = colour("Bump.Fish.DiffuseColor.");
    materials.specularColour = colour("Bump.Fish.SpecularColor.");
    materials.levels = Ogre::Vector4(Parameter("Bump.Fish.SpecularLevel"), Parameter("Bump.Fish.DiffuseLevel"), 0, 0);
    materials.specularPower = Parameter("Bump.Fish.SpecularPower");
    materials.causticFactor = GetParameter("Fish.CausticFactor", 1.0f);
    materials.fresnelPower = GetParameter("Bump.Fish.FresnelPower", 5.0f);
    materials.ambientColour = colour("Ambient.");
    materials.fogParameters = Ogre::Vector4(0.0f, Parameter("Fog.Fish.Start"), Parameter("Fog.Fish.End"), 0.0f);
    materials.fixedFogStart = Parameter("Fog.FishWithoutShader.Start");
    materials.fixedFogEnd = Parameter("Fog.FishWithoutShader.End");
    materials.fixedFogColour = Ogre::ColourValue(Parameter("FogColorR") * kLotavaneFishColourByte,
                                                 Parameter("FogColorG") * kLotavaneFishColourByte,
                                                 Parameter("FogColorB") * kLotavaneFishColourByte, 1.0f);
    materials.fixedAmbientColour = colour("Ambient.WithoutShader.");

    m_aquaSystem->SetFishParameters(speed, animation, trajectory, GetFishGoalSettings(), materials);
}

void CLotavane::UpdateFish()
{
    if (m_aquaSystem)
        m_aquaSystem->Update(m_currentCameraIndex);
}

void CLotavane::UpdateFishWaves()
{
    CFishGroup* group = m_aquaSystem ? m_aquaSystem->CurrentGroup() : nullptr;
    if (!group)
        return;
    // Kept per scene and sized to the swimming group, so a larger group in a
    // later scene still has a timer for each source.
    if (m_fishWaveTimers.size() != group->waveSources.size())
        m_fishWaveTimers.assign(group->waveSources.size(), CFishWaveTimer());
    if (!m_fishWaveRangesRead)
    {
        const char* kinds[3] = {"Emerge", "Dive", "Touch"};
        for (int type = 0; type < 3; ++type)
        {
            const std::string prefix = std::string("FishWave") + kinds[type];
            m_fishWaveWeights[type][0] = Parameter(prefix + "WeightFrom");
            m_fishWaveWeights[type][1] = Parameter(prefix + "WeightTo");
            m_fishWaveTimes[type][0] = Parameter(prefix + "TimeFrom");
            m_fishWaveTimes[type][1] = Parameter(prefix + "TimeTo");
        }
        m_fishWaveRangesRead = true;
    }
    CGlobalTimer* timer = CGlobalTimer::getSingletonPtr();
    const double now = timer ? timer->total : 0.0;
    for (size_t i = 0; i < group->waveSources.size(); ++i)
    {
        const TFishWaveSource& source = group->waveSources[i];
        if (!source.active)
            continue;
        if (source.type == 1 && !m_splashSounds.m_Items.empty() && m_splashesOn)
        {
            const int pick = m_splashSounds.PickIndex();
            ++m_splashSounds.m_UseCounts[pick];
            m_splashSounds.m_Items[pick]->Play(true);
        }
        CFishWaveTimer& waveTimer = m_fishWaveTimers[i];
        if (!waveTimer.Expired(now))
            continue;
        const int type = std::clamp(source.type, 0, 2);
        const float weight = LotavaneFishBetween(m_fishWaveWeights[type][0], m_fishWaveWeights[type][1]);
        waveTimer.Restart(LotavaneFishBetween(m_fishWaveTimes[type][0], m_fishWaveTimes[type][1]));
        m_water.AddDrop(source.position.x, source.position.y, weight);
    }
}
}
