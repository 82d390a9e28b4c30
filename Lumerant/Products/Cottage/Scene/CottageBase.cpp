#include "Cottage/Scene/CottageBase.h"

#include "Common/Effects/FlipbookFlames.h"
#include "Common/Effects/Ice.h"
#include "Common/Modifiers/NoiseStrength.h"
#include "Common/Starry Sky/StarrySky.h"
#include "Common/Starry Sky/StarrySkyOnSkyClock.h"
#include "Common/Tuning/OncePerProcess.h"

#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <EngineLookups.h>
#include <MaterialCloning.h>
#include <NodeObject.h>
#include <ObjectManager.h>
#include <OgreBASSSound.h>
#include <RandomGenerators.h>
#include <SceneGraphUtil.h>
#include <SetNamedConstantIfExists.h>
#include <UnitController.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreStringConverter.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

namespace Cottage
{
namespace
{
constexpr Ogre::uint8 kSkyQueue = 40;
constexpr Ogre::uint8 kLampGlassQueue = 60;
constexpr Ogre::uint8 kIceQueue = 53;
// The frames of the dog's jaw animation at which it barks.
constexpr int kBarkFrames[] = {420, 436, 452};

const char* const kLampGlassMaterials[] = {"Lamp_glass 01", "Lamp_glass 02", "Lamp_glass 03", "Glass_glass 01"};
}

CottageBase::CottageBase()
{
    // The cottages draw a starry sky of their own unless a scene names a sky pack.
    m_SkyboxFile.clear();
    m_SkyboxRenderQueue = kSkyQueue;
}

CottageBase::~CottageBase()
{
    m_starrySky.reset();
    // The script's destroy entry still sees the scene.
    m_unitController.reset();
    m_shadowVolumes.reset();
    m_shadowPass.reset();
}

float CottageBase::FrameTime() const
{
    const CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    return clock ? clock->delta : 0.0f;
}

void CottageBase::setSoundsVolume(float volume)
{
    LMBaseApplication::setSoundsVolume(volume);
    if (m_dogSound)
        m_dogSound->SetVolume(volume);
}

bool CottageBase::LoadScene()
{
    CSceneLoader loader;
    loader.Load(m_sceneFile.c_str(), sceneManager);
    return true;
}

bool CottageBase::InitScene()
{
    const auto option = options.find("EnableShadows");
    m_unitShadowsEnabled = option != options.end() && Ogre::StringConverter::parseBool(option->second, false);

    InitEnvSpecObjects();
    InitRopeNoiseRotation();
    InitFlames();
    InitBoat();
    InitUnits();
    InitProjectionShadows();
    InitWater();
    if (m_SkyboxFile.empty())
        InitStarrySky();

    if (sceneManager->hasEntity("Landscape_shadow01"))
        sceneManager->getEntity("Landscape_shadow01")->setVisible(false);
    for (Ogre::Entity* hidden : FindEntities("(Shadow_[bB]ox\\d+)|(.*mirror)", sceneManager))
        hidden->setVisible(false);
    return true;
}

void CottageBase::InitEnvSpecObjects()
{
    // Read first so that the links below start from these defaults.
    GetParameter("LampGlass.FresnelPow", 3.0f);
    GetParameter("LampGlass.MinReflect", 0.5f);
    GetParameter("LampGlass.ReflectFactor", 0.9f);
    for (const char* name : kLampGlassMaterials)
    {
        CloneMaterial("Glass", name, Ogre::RGN_DEFAULT);
        Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(name);
        if (!material)
            continue;
        m_lampGlassMaterials.push_back(material);
        for (Ogre::Entity* entity : FindEntities(".*", sceneManager))
        {
            if (entity->getNumSubEntities() > 0 && entity->getSubEntity(0)->getMaterialName() == name)
                entity->setRenderQueueGroup(kLampGlassQueue);
        }
        AddParameterLink("LampGlass.FresnelPow", "LampGlass.MinReflect", "LampGlass.ReflectFactor",
                         [material](float power, float minimum, float factor) {
                             Ogre::Pass* pass = FindFirstPass(material);
                             if (!pass)
                                 return;
                             pass->setSceneBlending(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE_MINUS_SOURCE_ALPHA);
                             if (pass->hasFragmentProgram())
                                 SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "fresnelParams",
                                                          Ogre::Vector3(power, minimum, factor));
                         });
    }
}

void CottageBase::InitRopeNoiseRotation()
{
    if (!sceneManager->hasSceneNode("Rope02"))
        return;
    Ogre::SceneNode* rope = sceneManager->getSceneNode("Rope02");
    rope->setInitialState();
    m_ropeRotation = &m_ropeModifiers.Add<CNoiseRotation>(rope);
    CNoiseRotation* rotation = m_ropeRotation;
    AddParameterLink("RopeRotation.Strength", "RopeRotation.Speed", [rotation](float strength, float speed) {
        rotation->m_Strength = Ogre::Vector3(strength, 0.0f, 0.0f);
        rotation->m_EnabledX = std::fabs(strength) > 1e-6f;
        rotation->m_Frequency = Ogre::Vector3(speed, speed, speed);
        rotation->m_Signed = true;
        rotation->m_StartPhase = Ogre::Vector3(RandomFloat(-1000.0f, 1000.0f), RandomFloat(-1000.0f, 1000.0f),
                                               RandomFloat(-1000.0f, 1000.0f));
    });
}

void CottageBase::InitFlames()
{
    FlipbookFlames(sceneManager, *this, FlipbookFlames::CottageFires());
}

void CottageBase::InitBoat()
{
    if (m_boatEnabled && sceneManager->hasSceneNode("Boat01"))
        m_boat.Create(sceneManager, &tuning, BoatRocking::Setup::Cottages());
}

void CottageBase::InitWater()
{
    MakeWaterSetup().Apply(m_water, sceneManager, camera, &tuning);
    // Until ice takes the reflection (MakeIce), the water alone shows it.
    m_water.SetReflectionShownByWaterOnly(true);
}

std::unique_ptr<Ice> CottageBase::MakeIce()
{
    Ice::Options options;
    options.specular = false;
    options.projectionScale = true;
    options.logMissingConstants = true;
    auto ice = std::make_unique<Ice>(&tuning, "Ice.", sceneManager, options);
    const std::pair<const char*, float> blurDefaults[] = {{"Ice.Blur_UseAdvancedSettings", 1.0f},
                                                          {"Ice.Blur_IterNum", 2.0f},
                                                          {"Ice.Blur_StepNum", 8.0f},
                                                          {"Ice.Blur_Disp", 0.0006f},
                                                          {"Ice.BlurFactor", 0.0f}};
    for (const auto& [name, value] : blurDefaults)
        GetParameter(name, value);
    ice->SetReflectionTexture(m_water.GetReflectionTexture());
    // The ice shows the reflection where the water does not read it.
    m_water.SetReflectionShownByWaterOnly(false);

    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    for (const char* name : {"Ice 01_Ice01", "Ice 01"})
    {
        if (materials.getByName(name, Ogre::RGN_AUTODETECT))
        {
            ice->AddIceMaterial(name, "Ice");
            for (Ogre::Entity* entity : FindEntities("Ice.*", sceneManager))
                entity->setRenderQueueGroup(kIceQueue);
            break;
        }
    }
    // The water draws its reflection where it and the ice read it; the scene
    // that keeps the ice keeps the water.
    ice->FindSurfaces();
    m_water.SetOtherReflectionReader(
        [reader = ice.get()](const Ogre::Matrix4& viewProjection) { return reader->ReadReflection(viewProjection); });
    return ice;
}

void CottageBase::InitStarrySky()
{
    if (m_starrySky || !m_starrySkyEnabled)
        return;
    CSceneLoader loader;
    loader.Load("Space.SSS", sceneManager);
    m_starrySky = MakeStarrySkyOnSkyClock(*this, sceneManager, &tuning);
    const std::vector<Ogre::Entity*> mirrored = m_starrySky->MirroredEntities();
    m_water.skyObjects.insert(m_water.skyObjects.end(), mirrored.begin(), mirrored.end());

    if (sceneManager->hasEntity("Moon01"))
    {
        Ogre::Entity* moon = sceneManager->getEntity("Moon01");
        moon->getMesh()->_setBounds(Ogre::AxisAlignedBox::BOX_INFINITE);
        if (moon->getParentSceneNode())
            moon->getParentSceneNode()->needUpdate();
        if (moon->getNumSubEntities() > 0)
        {
            if (Ogre::Pass* pass = FindFirstPass(moon->getSubEntity(0)->getMaterial()))
            {
                pass->setFog(true, Ogre::FOG_NONE);
                pass->setDepthCheckEnabled(false);
                pass->setDepthWriteEnabled(false);
                pass->setCullingMode(Ogre::CULL_NONE);
            }
        }
        moon->setRenderQueueGroupAndPriority(kSkyQueue, 101);
        m_water.skyObjects.push_back(moon);
    }
    if (sceneManager->hasEntity("Skygradient01"))
    {
        Ogre::Entity* gradient = sceneManager->getEntity("Skygradient01");
        gradient->setRenderQueueGroupAndPriority(kSkyQueue, 100);
        if (gradient->getNumSubEntities() > 0)
        {
            if (Ogre::Pass* pass = FindFirstPass(gradient->getSubEntity(0)->getMaterial()))
                pass->setDepthWriteEnabled(false);
        }
        m_water.skyObjects.push_back(gradient);
    }
}

void CottageBase::InitSounds()
{
    if (!initSoundManager())
        return;
    music = LoadSound("music", "music01.ogg", true, false);
    m_dogSound = LoadSound("dog", "Dog_Barking_mono.ogg", false, true);
    // The jaw's node is part of every cottage: a scene without it is not one.
    NodeObject* jaw = ObjectManager::getSingleton().GetNodeObject(sceneManager->getSceneNode("Dog_standJaw"));
    // The jaw's loop runs from the start; the dog barks as it opens.
    if (!jaw->IsAnimationStarted(false))
        jaw->StartAnimation(0, jaw->GetAnimationEnd(), 0.0f, 1.0f, -1, true, false);
    if (m_dogSound)
    {
        for (int frame : kBarkFrames)
        {
            jaw->AddTimedCallback(static_cast<float>(frame) * jaw->GetFrameDuration(), [this](void*, Object*, float) {
                if (!soundsEnabled || !sceneManager->hasEntity("Dog_stand") ||
                    !sceneManager->getEntity("Dog_stand")->isVisible())
                    return;
                if (sceneManager->hasSceneNode("Dummy_Dog_stand"))
                    m_dogSound->Set3DPosition(sceneManager->getSceneNode("Dummy_Dog_stand")->_getDerivedPosition());
                m_dogSound->Play(true);
            });
        }
    }
    const float maxDistance = GetParameter("Sounds.BarkingDog.MaxDistance", 0.0f);
    const float minDistance = GetParameter("Sounds.BarkingDog.MinDistance", 0.0f);
    if (m_dogSound)
        m_dogSound->Set3DRange(minDistance, maxDistance);
}

void CottageBase::InitCameras()
{
    m_cameraControl.CollectCameras(sceneManager);
    m_cameraNode = m_cameraControl.m_mainCamera->getParentSceneNode();

    float percentage = 50.0f;
    const auto option = options.find("CameraRockingPercentage");
    if (option != options.end())
    {
        try
        {
            size_t used = 0;
            percentage = std::stof(option->second, &used);
        }
        catch (const std::exception&)
        {
            percentage = 50.0f;
        }
    }
    const float rocking = percentage * 0.01f;
    for (const auto& noise : {std::pair<CNoiseCoord*, const char*>{&m_cameraTranslationNoise, "Camera.Translation."},
                              std::pair<CNoiseCoord*, const char*>{&m_cameraRotationNoise, "Camera.Rotation."}})
    {
        CNoiseCoord* coord = noise.first;
        const std::string prefix = noise.second;
        AddParameterLink(prefix + "Strength.x", prefix + "Strength.y", prefix + "Strength.z",
                         [coord, rocking](float x, float y, float z) {
                             SetNoiseStrength(*coord, Ogre::Vector3(x, y, z) * rocking);
                         });
        AddParameterLink(prefix + "Frequency.x", prefix + "Frequency.y", prefix + "Frequency.z",
                         [coord](float x, float y, float z) { coord->m_Frequency = Ogre::Vector3(x, y, z); });
    }
    for (CNoiseCoord* coord : {static_cast<CNoiseCoord*>(&m_cameraTranslationNoise),
                               static_cast<CNoiseCoord*>(&m_cameraRotationNoise)})
        coord->m_StartPhase = Ogre::Vector3(RandomFloat(-10.0f, 10.0f), RandomFloat(-10.0f, 10.0f),
                                            RandomFloat(-10.0f, 10.0f));
    m_cameraControl.LoadParameters(*this);
    m_cameraControl.Start();
}

void CottageBase::beginFrame()
{
    // Read once per process, on the first frame any cottage shows.
    const float nearPlane = ReadOncePerProcess("Cottage", *this, "ControlledCamera.NearPlane", 0.0f);
    const float farPlane = ReadOncePerProcess("Cottage", *this, "ControlledCamera.FarPlane", 0.0f);
    transitionBrightness = m_cameraControl.Brightness();
    Ogre::Camera* shown = m_cameraControl.m_currentCamera;
    if (!shown)
        return;
    SetCurrentCamera(shown);
    // The engine refuses a near distance of 0 or less: the camera keeps its own then.
    if (nearPlane > 0.0f)
        shown->setNearClipDistance(nearPlane);
    shown->setFarClipDistance(farPlane);
    m_cameraControl.Update(FrameTime());
    // A main camera without a node of its own does not rock.
    if (m_cameraNode)
    {
        m_cameraTranslationNoise.Modify(m_cameraNode);
        m_cameraRotationNoise.Modify(m_cameraNode);
    }
}

bool CottageBase::SetCurrentCamera(Ogre::Camera* newCamera)
{
    if (!LMBaseApplication::SetCurrentCamera(newCamera))
        return false;
    m_water.camera = newCamera;
    if (m_unitController)
        m_unitController->OnCameraChanged();
    return true;
}

void CottageBase::SetCameraTransitionType(int type)
{
    m_cameraControl.SetTransitionType(type);
    LMBaseApplication::SetCameraTransitionType(type);
}

void CottageBase::UpdateWater()
{
    ++m_waterUpdates;
    m_water.Update();
}

void CottageBase::UpdateScene(const Ogre::FrameEvent&)
{
    UpdateUnits();
    if (m_unitShadowsEnabled)
        UpdateProjectionShadows();
    if (m_starrySky)
        m_starrySky->Update(FrameTime(), m_CurrentCamera);
    UpdateWater();
}

void CottageBase::PreUpdateScene(const Ogre::FrameEvent&)
{
    UpdateWater();
}
}
