// The sounds of CShoalmereApp: a looping ambient sound and music, started at
// the first frame, and five wave sounds taking turns, one at each fall of the
// main wave. They exist only when the host asks for sounds ("EnableSounds").
// The host's volume channels call the slots on the GUI thread under the frame
// mutex; updateSoundGroups runs in the frame update.
#include "Shoalmere/Shoalmere/CShoalmereApp.h"

#include "Common/Sound/SetSoundPlaying.h"

#include <BASSSoundManager.h>
#include <util.h>

#include <OgreCamera.h>

namespace
{
constexpr int kWaveSoundCount = 5;
// The share of the channel's volume the scene's sounds play at.
constexpr float kVolumeShare = 0.8f;
constexpr float kAmbientMasterVolume = 0.3f;
}

void CShoalmereApp::enableMusic(bool on)
{
    m_MusicEnabled = on;
    SetSoundPlaying(m_MusicSound, on);
}

void CShoalmereApp::setMusicVolume(float volume)
{
    if (m_MusicSound)
        m_MusicSound->SetVolume(kVolumeShare * volume);
}

void CShoalmereApp::enableSounds(bool on)
{
    m_AmbientEnabled = on;
    SetSoundPlaying(m_AmbientSound, on);
    m_WaveSoundsEnabled = on;
    if (on || !soundManager)
        return;
    for (int i = 1; i <= kWaveSoundCount; ++i)
    {
        OgreBASS::CSound* wave = soundManager->GetSound(FormatString("Wave%02i", i));
        if (wave && wave->IsPlaying())
            wave->Pause();
    }
}

void CShoalmereApp::setSoundsVolume(float volume)
{
    if (m_AmbientSound)
        m_AmbientSound->SetVolume(kVolumeShare * volume);
    for (OgreBASS::CSound* wave : m_WaveSounds.m_Items)
        wave->SetVolume(kVolumeShare * volume);
}

bool CShoalmereApp::initSoundManager()
{
    if (!BaseApplication::initSoundManager())
        return false;
    m_AmbientSound = LoadSound("Ambient", "ambient.ogg", true, false);
    m_MusicSound = LoadSound("Music", "shoalmere.ogg", true, false);
    // A wave sound that cannot be loaded is left out of the turns.
    for (int i = 1; i <= kWaveSoundCount; ++i)
    {
        if (OgreBASS::CSound* wave =
                LoadSound(FormatString("Wave%02i", i), FormatString("wavesound%02i.ogg", i), false, false))
            m_WaveSounds.Add(wave);
    }
    if (m_MusicSound)
        m_MusicSound->SetMasterVolume(1.0f);
    if (m_AmbientSound)
        m_AmbientSound->SetMasterVolume(kAmbientMasterVolume);
    return true;
}

void CShoalmereApp::updateSoundGroups()
{
    if (!soundManager)
        return;
    if (m_SoundStartPending)
    {
        if (m_AmbientSound && m_AmbientEnabled)
            m_AmbientSound->Play(true);
        if (m_MusicSound && m_MusicEnabled)
            m_MusicSound->Play(true);
        m_SoundStartPending = false;
    }
    if (m_Wave.FallStarted())
    {
        if (m_CurrentWaveSound)
            m_CurrentWaveSound->Pause();
        if (m_WaveSoundsEnabled && !m_WaveSounds.m_Items.empty())
        {
            m_CurrentWaveSound = m_WaveSounds.Next();
            m_CurrentWaveSound->Play(true);
        }
    }
    soundManager->PlaceListener(camera->getDerivedPosition(), camera->getDerivedDirection(), camera->getDerivedUp());
    soundManager->Update();
}
