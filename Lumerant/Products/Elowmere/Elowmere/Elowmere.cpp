#include "Elowmere/Elowmere/Elowmere.h"

#include <Common/Effects/SunFlare.h>
#include <Common/Effects/WaterSetup.h>
#include <Common/Effects/WaterfallSetup.h>
#include <Common/Materials/AlphaBlendedMaterials.h>

#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <ProgramDefines.h>
#include <SceneGraphUtil.h>

#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>


namespace
{
// The render-queue group after which the sun's flare is drawn.
constexpr Ogre::uint8 kFlareQueue = 49;
}

const std::vector<std::string> Elowmere::kStillBlended = {"Materials/Fader", "Watermill/WaterParticle",
                                                          "WaterfallAlpha", "Water_high_01"};

Elowmere::Elowmere()
    : m_Boat(nodeModifiers)
    , m_NoiseObjects(nodeModifiers)
{
    m_SkyboxFile = "Skybox.SSS";
    m_UseFogController = true;
}

Elowmere::~Elowmere() = default;

bool Elowmere::LoadScene()
{
    // The lightmapped ground reads its lightmap from the third coordinate set.
    AddProgramDefinesToMaterials("Diffuse-Diffuse2-Lightmap", "USE_THIRD_TEXCOORD=1", "", "");
    CSceneLoader().Load("Elowmere.SSS", sceneManager);
    return true;
}

bool Elowmere::InitScene()
{
    DisableAlphaBlending();
    InitBoat();
    InitWaterfall();
    InitWater();
    InitWaterParticles();
    InitFlock();
    InitLensFlares();
    InitEnvSpecObjects();
    InitRotationObjects();
    AddNoiseObject("Sarai_fan03");
    InitButterflies();
    HideUnderwaterNodes();
    return true;
}

void Elowmere::InitSounds()
{
    m_Sounds.Load(*this);
}

void Elowmere::DisableAlphaBlending()
{
    ForEachAlphaBlendedMaterial(kStillBlended, [](Ogre::Pass& pass) { pass.setSceneBlending(Ogre::SBT_REPLACE); });
}

void Elowmere::InitBoat()
{
    m_Boat.Create(sceneManager, &tuning);
}

void Elowmere::InitWaterfall()
{
    WaterfallSetup::Elowmere().Apply(m_Waterfall, sceneManager, &tuning);
}

void Elowmere::InitWater()
{
    WaterSetup::Elowmere().Apply(m_Water, sceneManager, GetCurrentCamera(), &tuning);
    // No other surface of the valley shows what the river mirrors.
    m_Water.SetReflectionShownByWaterOnly(true);
}

void Elowmere::InitWaterParticles()
{
    WaterParticleSystems::Setup setup;
    setup.tuningPrefix = "WaterParticles%02i";
    m_WaterParticles.Create(sceneManager, &tuning, setup);
}

void Elowmere::InitFlock()
{
    m_Flock.reset();
    m_Flock = std::make_unique<BirdFlock>(sceneManager, &tuning);
}

void Elowmere::InitLensFlares()
{
    SunFlare::DressBillboard(sceneManager, *this, SunFlare::BillboardSettings());
    m_LensFlares = SunFlare::CreateFlare(sceneManager, &tuning);
}

void Elowmere::InitEnvSpecObjects()
{
    EnvSpecGroups::Settings settings;
    settings.prefixes = {"Lamp", "Glass"};
    m_EnvSpecGroups.Init(&tuning, sceneManager, settings);
}

void Elowmere::InitRotationObjects()
{
    m_Rotors.Create(sceneManager, &tuning);
}

void Elowmere::AddNoiseObject(const std::string& nodeName)
{
    m_NoiseObjects.Add(sceneManager, &tuning, nodeName);
}

void Elowmere::InitButterflies()
{
    m_Butterflies.Create(sceneManager, &tuning);
}

void Elowmere::HideUnderwaterNodes()
{
    for (Ogre::SceneNode* node : FindSceneNodes(".*underwater.*", nullptr, sceneManager))
        node->setVisible(false, true);
}

float Elowmere::FrameTime()
{
    const CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    return clock ? clock->delta : 0.0f;
}

void Elowmere::PreUpdateScene(const Ogre::FrameEvent&)
{
    m_Waterfall.Update(GetCurrentCamera());
    m_Water.Update();
}

void Elowmere::UpdateScene(const Ogre::FrameEvent&)
{
    Ogre::Camera* current = GetCurrentCamera();
    m_Waterfall.Update(current);
    m_Water.Update();
    m_WaterParticleLines.Clear();
    m_WaterParticles.Update(current, FrameTime(), m_WaterParticleLines);
    if (m_Flock)
        m_Flock->Update(FrameTime());
    m_Rotors.Update();
    m_Butterflies.Update();
    if (m_LensFlares)
        m_LensFlares->Update(current);
}

bool Elowmere::SetCurrentCamera(Ogre::Camera* camera)
{
    if (!LMBaseApplication::SetCurrentCamera(camera))
        return false;
    m_Water.camera = camera;
    return true;
}

void Elowmere::renderQueueEnded(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& repeat)
{
    LMBaseApplication::renderQueueEnded(queueGroupId, invocation, repeat);
    SunFlare::DrawAfterQueue(m_LensFlares.get(), queueGroupId, kFlareQueue, GetCurrentCamera(),
                             sceneManager->getCurrentViewport());
}
