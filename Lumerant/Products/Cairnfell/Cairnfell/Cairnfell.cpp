#include "Cairnfell/Cairnfell/Cairnfell.h"

#include "Cairnfell/Smoke/SharedSmokeState.h"

#include <Common/Effects/Snowfall/CSnowfallParticleCollection.h>
#include <Common/Effects/SunFlare.h>
#include <Common/Effects/WaterSetup.h>
#include <Common/Effects/WaterfallSetup.h>
#include <Common/Materials/AlphaBlendedMaterials.h>

#include <BASSSoundManager.h>
#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <MaterialCloning.h>
#include <OgreBASSSound.h>
#include <SceneGraphUtil.h>

#include <OgreLight.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>


using Cairnfell3D::Smoke::SharedState;

namespace
{
// The render-queue group after which the sun's flare is drawn.
constexpr Ogre::uint8 kFlareQueue = 49;
// The snowfall's warm-up: 400 steps of 0.1 s.
constexpr int kSnowWarmUpSteps = 400;
constexpr float kSnowWarmUpStep = 0.1f;
// Seconds of smoke a chimney has made before the first frame.
constexpr float kSmokeWarmUp = 10.0f;
}

const std::vector<std::string> Cairnfell::kOwnBlending = {
    "Materials/Fader", "SnowfallParticle", "KVSnowfallParticle", "Smoke", "Watermill/WaterParticle",
    "WaterfallAlpha",  "Water_high_01"};

Cairnfell::Cairnfell()
{
    m_SkyboxFile = "Skybox.SSS";
    m_UseFogController = true;
    Snowfall::enabled = true;
}

Cairnfell::~Cairnfell()
{
    // The smoke systems go with the scene, and so does what they shared: a
    // later scene of the process (a playlist's) starts with no pull, no step
    // remainder and no camera of this one.
    SharedState() = {};
}

bool Cairnfell::LoadScene()
{
    CSceneLoader loader;
    loader.Load("Cairnfell.SSS", sceneManager);
    loader.Load("Train_01.SSS", sceneManager);
    return true;
}

bool Cairnfell::InitScene()
{
    SetupBlendOperations();
    InitWaterfall();
    InitWater();
    InitWaterParticles();
    InitLensFlares();
    InitIce();
    InitSmoke();
    m_Trains.Create(sceneManager, &tuning);
    InitStates();
    InitSnowfall(sceneManager, &tuning, GetCurrentCamera());
    return true;
}

void Cairnfell::SetupBlendOperations()
{
    ForEachAlphaBlendedMaterial(kOwnBlending, [](Ogre::Pass& pass) { pass.setSceneBlendingOperation(Ogre::SBO_MAX); });
}

Ogre::Light* Cairnfell::FirstLight() const
{
    const Ogre::SceneManager::MovableObjectMap& lights = sceneManager->getMovableObjects("Light");
    return lights.empty() ? nullptr : static_cast<Ogre::Light*>(lights.begin()->second);
}

void Cairnfell::InitWaterfall()
{
    WaterfallSetup setup = WaterfallSetup::Cairnfell();
    setup.light = FirstLight();
    setup.Apply(m_Waterfall, sceneManager, &tuning);
}

void Cairnfell::InitWater()
{
    WaterSetup::Cairnfell().Apply(m_Water, sceneManager, GetCurrentCamera(), &tuning);
}

void Cairnfell::InitWaterParticles()
{
    m_WaterParticles.Create(sceneManager, &tuning);
    for (Ogre::Entity* entity : FindEntities("WaterParticle.*", sceneManager))
        m_Water.abovewaterObjects.push_back(entity);
}

void Cairnfell::InitLensFlares()
{
    SunFlare::DressBillboard(sceneManager, *this, SunFlare::BillboardSettings());
    m_LensFlares.reset();
    m_LensFlares = SunFlare::CreateFlare(sceneManager, &tuning);
}

void Cairnfell::InitIce()
{
    m_Ice.reset();
    m_Ice = std::make_unique<Ice>(&tuning, "Ice.", sceneManager);
    m_Ice->SetReflectionTexture(m_Water.GetReflectionTexture());
    m_Ice->AddIceMaterial("Water_Ice_01", "Ice2");
    m_Ice->light = FirstLight();
    for (const Ogre::MaterialPtr& material : m_Ice->GetMaterials())
        m_Ice->SetupSpecular(material);
}

void Cairnfell::InitSmoke()
{
    AddParameterLink("Smoke.Gravitation.x", "Smoke.Gravitation.y", "Smoke.Gravitation.z",
                     [](float x, float y, float z) { SharedState().gravitation = Ogre::Vector3(x, y, z); });
    for (Ogre::SceneNode* node : FindSceneNodes("Dummy_smoke.*", nullptr, sceneManager))
    {
        auto smoke = std::make_shared<Cairnfell3D::Smoke::CParticleSystem>();
        smoke->renderer.sceneManager = sceneManager;
        smoke->renderer.enabled = true;
        smoke->emitter.axis = Ogre::Vector3::UNIT_Z;
        smoke->emitter.node = node;
        smoke->AddParametersToTuningControl("Smoke", &tuning);
        m_ChimneySmokes.push_back(smoke);
        smoke->SetCamera(GetCurrentCamera());
        smoke->Advance(kSmokeWarmUp);
    }
}

void Cairnfell::InitStates()
{
    m_Weather.Create(&tuning, nullptr, [this](int rate) { particleSystem.options.particlesPerSecond = rate; });
}

void Cairnfell::InitSnowfall(Ogre::SceneManager* manager, TuningControl* tuningControl, Ogre::Camera* camera)
{
    CloneMaterialDefaultGroup("KVSnowfallParticle", "SnowfallParticle");
    Snowfall::InitSnowfall(manager, tuningControl, camera);
    // The shared snowfall links its own rate: the weather's goes over it again.
    m_Weather.rateDivisor = particleSystem.options.emissionDivisor;
    particleSystem.options.particlesPerSecond = m_Weather.GetRate();
    for (int step = 0; step < kSnowWarmUpSteps; ++step)
        particleSystem.collection->Update(kSnowWarmUpStep);
}

void Cairnfell::InitSounds()
{
    if (!initSoundManager())
        return;
    music = LoadSound("music", "music01.ogg", true, false);
    AddSoundAtNode("river1", "River_07_01_mono.ogg", "Dummy_sound_river01", "Sounds.River1.");
    AddSoundAtNode("waterfall", "Waterfall_03_mono.ogg", "Dummy_sound_waterfall01", "Sounds.Waterfall.");
    if (!sceneManager->hasSceneNode("Dummy_sound_train01"))
        return;
    m_TrainSound = LoadSound("train", "train.ogg", true, true);
    if (!m_TrainSound)
        return;
    m_TrainSound->SetNode(sceneManager->getSceneNode("Dummy_sound_train01"));
    sounds.push_back(m_TrainSound);
}

void Cairnfell::AddSoundAtNode(const std::string& name, const std::string& file, const std::string& node,
                               const std::string& prefix)
{
    if (!sceneManager->hasSceneNode(node))
        return;
    OgreBASS::CSound* loop = LoadSound(name, file, true, true);
    if (!loop)
        return;
    loop->Set3DPositionAndRange(sceneManager->getSceneNode(node)->_getDerivedPosition(),
                                GetParameter(prefix + "MinDistance", 0.0f), GetParameter(prefix + "MaxDistance", 0.0f));
    sounds.push_back(loop);
}

float Cairnfell::FrameTime()
{
    const CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    return clock ? clock->delta : 0.0f;
}

void Cairnfell::PreUpdateScene(const Ogre::FrameEvent&)
{
    m_Waterfall.Update(GetCurrentCamera());
    m_Water.Update();
    if (m_Ice)
        m_Ice->Follow(m_Water);
}

void Cairnfell::UpdateScene(const Ogre::FrameEvent&)
{
    Ogre::Camera* camera = GetCurrentCamera();
    m_Waterfall.Update(camera);
    m_Water.Update();
    m_WaterParticleLines.Clear();
    m_WaterParticles.Update(camera, FrameTime(), m_WaterParticleLines);
    if (m_Ice)
        m_Ice->Follow(m_Water);
    UpdateSmoke(camera);
    UpdateSnowfall(camera, FrameTime());
    m_Weather.Update();
    if (m_LensFlares)
        m_LensFlares->Update(camera);
}

void Cairnfell::UpdateSmoke(Ogre::Camera* camera)
{
    if (GetParameter("Smoke.Enable", 0.0f) > 0.0f)
    {
        for (const auto& smoke : m_ChimneySmokes)
        {
            smoke->SetCamera(camera);
            smoke->Update();
        }
    }
    m_Trains.Update(m_TrainSound);
    if (const Cairnfell3D::TrainRecord* train = m_Trains.GetCurrentTrain())
    {
        for (const auto& smoke : train->smokes)
        {
            smoke->SetCamera(camera);
            smoke->Update();
        }
    }
}

void Cairnfell::updateSoundGroups()
{
    LMBaseApplication::updateSoundGroups();
    if (soundManager && soundsEnabled)
        soundManager->Update();
}

bool Cairnfell::SetCurrentCamera(Ogre::Camera* camera)
{
    if (!LMBaseApplication::SetCurrentCamera(camera))
        return false;
    m_Water.camera = camera;
    return true;
}

void Cairnfell::renderQueueEnded(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& repeat)
{
    LMBaseApplication::renderQueueEnded(queueGroupId, invocation, repeat);
    SunFlare::DrawAfterQueue(m_LensFlares.get(), queueGroupId, kFlareQueue, GetCurrentCamera(),
                             sceneManager->getCurrentViewport());
}
