#include "Pellucine/Pellucine/PellucineSounds.h"

#include "Pellucine/ClockSystem/ClockSystem.h"
#include "Pellucine/Flip/CFlipClockPanels.h"

#include <BASSSoundManager.h>
#include <BaseApplication.h>

#include <OgreCamera.h>
#include <OgreSceneNode.h>

#include <algorithm>

namespace Pellucine3D
{
namespace
{
// The mechanical sound's and the flap's loudness at full speed.
const float kEffectLoudness = 0.3f;
const char* const kFlipSecondsBlock = "Dummy_sec_Flip01";

bool IsPlaying(OgreBASS::CSound* sound)
{
    return sound && sound->IsPlaying();
}
}

PellucineSounds::PellucineSounds(BaseApplication& app)
    : m_App(app)
{
}

bool PellucineSounds::Init(ClockSystem& clockSystem, CFlipClockPanels& flipPanels)
{
    if (!m_App.initSoundManager())
        return false;
    m_Music = m_App.LoadSound("Music", "Veltrane.ogg", true, false);
    m_MovingSound = m_App.LoadSound("clockmoving1", "clockmoving1.ogg", true, false);
    clockSystem.m_MoveCallback = [this](Ogre::SceneNode*, bool moving) { OnBlockMoving(moving); };
    for (ClockBlock& block : clockSystem.Blocks())
        block.m_MoveCallback = clockSystem.m_MoveCallback;
    m_FlipSound = m_App.LoadSound("Flipclock", "flipclock1.ogg", false, false);
    flipPanels.m_FlipCallback = [this] { OnFlip(); };
    if (m_Music)
        m_Music->SetMasterVolume(1.0f);
    if (m_MovingSound)
        m_MovingSound->SetMasterVolume(kEffectLoudness);
    return true;
}

bool PellucineSounds::OnBlockMoving(bool moving)
{
    if (!m_MovingEnabled)
        return false;
    if (moving)
        ++m_MovingCount;
    else if (m_MovingCount > 0)
        --m_MovingCount;
    if (m_MovingCount == 0)
    {
        if (!IsPlaying(m_MovingSound))
            return false;
        m_MovingSound->Pause();
        return true;
    }
    if (m_MovingSound && !m_MovingSound->IsPlaying())
        m_MovingSound->Play(true);
    return true;
}

void PellucineSounds::OnFlip()
{
    if (!m_FlipSound)
        return;
    if (m_FlipEnabled && !m_FlipSound->IsPlaying())
        m_FlipSound->Play(false);
    else if (!m_FlipEnabled && m_FlipSound->IsPlaying())
        m_FlipSound->Pause();
}

void PellucineSounds::Update(ClockSystem& clockSystem)
{
    CBASSSoundManager* manager = m_App.soundManager;
    if (!manager)
        return;
    if (m_MusicStartPending)
    {
        if (m_Music && m_MusicEnabled)
            m_Music->Play(true);
        m_MusicStartPending = false;
    }
    float loudest = 0.0f;
    float flipLoudest = 0.0f;
    bool flipMoving = false;
    for (const ClockBlock& block : clockSystem.Blocks())
    {
        const Ogre::SceneNode* node = block.m_Motion.m_Node;
        if (!block.IsBusy() || !node)
            continue;
        loudest = std::max(loudest, block.m_Motion.m_MotionFactor);
        if (node->getName() == kFlipSecondsBlock)
        {
            flipMoving = true;
            flipLoudest = std::max(flipLoudest, block.m_Motion.m_MotionFactor);
        }
    }
    if (m_MovingSound)
        m_MovingSound->SetMasterVolume(loudest * kEffectLoudness);
    if (flipMoving && m_FlipSound)
        m_FlipSound->SetMasterVolume(flipLoudest * kEffectLoudness);
    if (Ogre::Camera* camera = m_App.camera)
        manager->PlaceListener(camera->getDerivedPosition(), camera->getDerivedDirection(), camera->getDerivedUp());
    manager->Update();
}

void PellucineSounds::SetMusicVolume(float volume)
{
    if (m_Music)
        m_Music->SetVolume(volume * kMusicVolumeFactor);
}
}
