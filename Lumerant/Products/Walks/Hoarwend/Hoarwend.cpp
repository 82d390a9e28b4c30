#include "Walks/Hoarwend/Hoarwend.h"

#include "Walks/Shared/WalkMaterials.h"
#include "Walks/Shared/WalkOptions.h"
#include "Walks/Shared/WalkUnits.h"

#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <EngineLog.h>
#include <UnitController.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreTextureManager.h>

namespace
{
// A glittering snow surface: its carrier, tuning prefix, mask and grid.
struct SparkleSurface
{
    const char* carrier;
    const char* prefix;
    const char* mask;
    int blocksPerSide;
};

const SparkleSurface kFieldSparkles = {"Snowsparkle01", "SnowSparkles", "SnowSparklesMask.tga", 4};
const SparkleSurface kBankSparkles = {"Snowsparkle02", "SnowSparkles2", "SnowSparklesMask2.tga", 2};
const char* const kSparkleTexture = "SnowSparkle.tga";
const char* const kSnowNode = "Dummy_snow01";
// Seconds of snow fallen before the first frame, in steps of one second.
constexpr int kPrewarmSteps = 20;

bool TextureLoads(const std::string& name)
{
    std::string resolved;
    return CSceneLoader().LoadTexture(name, resolved);
}

// Gives a linked sparkle surface its texture, its mask when the kit has it and
// its carrier; false (logged) when the pack lacks the carrier.
bool SetUpSparkles(Walks::CSnowSparkles& sparkles, const SparkleSurface& surface, Ogre::SceneManager* sceneManager,
                   const Ogre::TexturePtr& texture)
{
    sparkles.SetTexture(texture);
    if (TextureLoads(surface.mask))
        sparkles.LoadMask(surface.mask);
    if (!sceneManager->hasEntity(surface.carrier))
    {
        LogEngineMessage(std::string("Failed to find entity ") + surface.carrier + ".");
        return false;
    }
    Ogre::Entity* carrier = sceneManager->getEntity(surface.carrier);
    sparkles.Init(carrier);
    // The carrier only marks where the glints go.
    carrier->setVisible(false);
    return true;
}

// The surface's values under its prefix, and its grid.
void LinkSparkles(Walks::CSnowSparkles& sparkles, const SparkleSurface& surface, Ogre::SceneManager* sceneManager,
                  TuningControl& tuning)
{
    sparkles.sceneManager = sceneManager;
    sparkles.AddToTuningControl(&tuning, surface.prefix);
    sparkles.blocksPerSide = surface.blocksPerSide;
}
}

Hoarwend::Hoarwend() = default;

Hoarwend::~Hoarwend()
{
    // The script's destroy entry still sees the scene.
    m_unitController.reset();
}

bool Hoarwend::createScene()
{
    m_enableUnits = Walks::OptionOn(options, "EnableUnits");
    m_enableSnowSparkles = Walks::OptionOn(options, "EnableSnowSparkles");
    m_enableSnowfall = Walks::OptionOn(options, "EnableSnowfall");
    m_SunRaysEnabled = Walks::OptionOn(options, "EnableSunRays");
    if (!LMBaseApplication::createScene())
        return false;
    Walks::ExcludePanoramasFromFog(sceneManager);
    Walks::HideEntities(sceneManager, {"Line002", "Plane001"});
    // The snow's flakes and glints blend over the scene.
    Walks::MakeAlphaBlendedMaterialsOpaque({"Fader", "Snow"});
    return true;
}

bool Hoarwend::LoadScene()
{
    CSceneLoader().Load("Hoarwend.SSS", sceneManager);
    return true;
}

bool Hoarwend::InitScene()
{
    m_unitController = Walks::SetUpWoodlandUnits(sceneManager, tuning, m_enableUnits);
    InitSnowSparkles();
    InitSnowfall();
    return true;
}

void Hoarwend::InitSnowSparkles()
{
    LinkSparkles(m_sparkles, kFieldSparkles, sceneManager, tuning);
    if (!TextureLoads(kSparkleTexture))
    {
        LogEngineMessage(std::string("Failed to load snow sparkle texture ") + kSparkleTexture + ".");
        return;
    }
    const Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().getByName(kSparkleTexture, Ogre::RGN_AUTODETECT);
    // Without the field's carrier the bank is not set up either.
    if (!SetUpSparkles(m_sparkles, kFieldSparkles, sceneManager, texture))
        return;
    LinkSparkles(m_sparkles2, kBankSparkles, sceneManager, tuning);
    SetUpSparkles(m_sparkles2, kBankSparkles, sceneManager, texture);
}

void Hoarwend::InitSnowfall()
{
    if (!sceneManager->hasSceneNode(kSnowNode))
        return;
    m_snowfall.sceneManager = sceneManager;
    m_snowfall.rendererEnabled = true;
    m_snowfall.emitter.direction = Ogre::Vector3(0.0f, 0.0f, -1.0f);
    m_snowfall.emitter.node = sceneManager->getSceneNode(kSnowNode);
    m_snowfall.AddParametersToTuningControl("Snow", &tuning);
    m_snowfall.camera = camera;
    for (int step = 0; step < kPrewarmSteps; ++step)
    {
        m_snowfall.Update(1.0f);
        // Flakes that melted before the first frame are not kept.
        m_snowfall.RemoveDead();
    }
    m_snowfallStarted = true;
}

bool Hoarwend::SetCurrentCamera(Ogre::Camera* newCamera)
{
    if (!LMBaseApplication::SetCurrentCamera(newCamera))
        return false;
    if (m_unitController)
        m_unitController->OnCameraChanged();
    return true;
}

void Hoarwend::InitSounds()
{
    // Winter: the music, woodpeckers, cuckoo and birds; no ambient loop, river or crickets.
    InitSoundGroups(*this, {false, false});
}

std::vector<CRandomSoundGroup*> Hoarwend::getSoundGroups()
{
    return SoundGroups();
}

void Hoarwend::UpdateScene(const Ogre::FrameEvent&)
{
    if (m_enableUnits && m_unitController)
        m_unitController->Update();
    if (m_enableSnowSparkles)
    {
        m_sparkles.Update(m_CurrentCamera);
        m_sparkles2.Update(m_CurrentCamera);
    }
    if (m_enableSnowfall && m_snowfallStarted)
    {
        m_snowfall.camera = m_CurrentCamera;
        m_snowfall.Update(CGlobalTimer::getSingleton().delta * m_snowfall.timeScale);
        m_snowfall.Draw();
    }
}
