#include "Tickerand/Tickerand/Tickerand.h"

#include "Tickerand/Clock/ClockMaterials.h"

#include <BASSSoundManager.h>
#include <CSceneLoader.h>
#include <MaterialCloning.h>

#include <OgreFrameListener.h>
#include <OgreMaterialManager.h>
#include <OgreResourceGroupManager.h>

namespace
{
const char* const kSceneFiles[] = {"clock.sss", "clock_silver.sss"};
const char* const kSounds[][2] = {{"Stroke", "bell.ogg"}, {"Music", "music.ogg"}, {"Pendulum", "pendulum.ogg"}};
}

Tickerand::Tickerand(int colorScheme)
    : BaseApplication("en")
    , m_sceneFile(kSceneFiles[colorScheme == 0 ? 0 : 1])
    , m_colorScheme(colorScheme)
    , m_SetUp(*this)
    , m_Pendulum(*this)
    , m_Chimes(*this)
{
    transitionBrightness = 0.0f;
}

Tickerand::~Tickerand() = default;

void Tickerand::UseOwnDigitMaterial()
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    if (materials.getByName("Diffuse-Alpha", Ogre::RGN_AUTODETECT))
        materials.remove("Diffuse-Alpha", Ogre::RGN_AUTODETECT);
    CloneMaterial("Tickerand_Diffuse-Alpha", "Diffuse-Alpha", Ogre::RGN_DEFAULT);
}

bool Tickerand::createScene()
{
    UseOwnDigitMaterial();
    ClockSceneSetUp::StopBaseMaterialsWritingDepth();
    CSceneLoader loader;
    loader.Load(m_sceneFile.c_str(), sceneManager);
    m_SetUp.FrameScene(loader);
    now = ElapsedTimeNow();

    using namespace Tickerand3D;
    SetEntityTextureScroll(sceneManager, "Cifra_glow[0-9]{2}", GetParameter("TextureCifraGlowSpeedX", 0.0f),
                           -GetParameter("TextureCifraGlowSpeedY", 0.0f));
    SetEntityTextureScroll(sceneManager, "Cifra[0-9]{2}", GetParameter("TextureCifraSpeedX", 0.0f),
                           -GetParameter("TextureCifraSpeedY", 0.0f));
    BlendShadowMaterials();
    DrawArrowsLast(sceneManager);
    m_Hands.SetUp(sceneManager, previousLocalTime, now);
    m_Wheels.SetUp(sceneManager, *this);
    m_Pendulum.Start();
    DrawOccludersFirst(sceneManager);
    m_Digits.SetUp(sceneManager);

    const auto sounds = options.find("EnableSounds");
    if (sounds != options.end() && sounds->second == "True")
        initSoundManager();
    return true;
}

void Tickerand::frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event)
{
    m_SetUp.ApplyWideScreenFix();
    if (!firstWindowOfFrame)
        return;
    m_SetUp.FadeIn(event.timeSinceLastFrame);
    m_Hands.Update(localTime, previousLocalTime, now);
    m_Pendulum.SyncTick();
    m_Wheels.Update(now);
    m_Digits.Update(now);
    m_Chimes.Update(localTime, previousLocalTime);
}

bool Tickerand::initSoundManager()
{
    if (!BaseApplication::initSoundManager())
        return false;
    for (const auto& [name, file] : kSounds)
        LoadSound(name, file, false, false);
    m_Pendulum.ApplyTickingVolume();
    m_Chimes.ApplyVolume();
    return true;
}

void Tickerand::pauseSound()
{
    if (!soundManager)
        return;
    for (const auto& [name, file] : kSounds)
    {
        OgreBASS::CSound* sound = soundManager->GetSound(name);
        if (sound && sound->IsPlaying())
            sound->Pause();
    }
    BaseApplication::pauseSound();
}

void Tickerand::SetChimesEnabled(bool enabled)
{
    m_Chimes.SetEnabled(enabled);
}

void Tickerand::SetChimesVolume(float volume)
{
    m_Chimes.SetVolume(volume);
}

void Tickerand::SetTickingVolume(float volume)
{
    m_Pendulum.SetTickingVolume(volume);
}
