// The open sea's sounds: looping music and bubbles, a group of short unit
// samples played at the units at random, and a call when a unit opens its
// mouth inside the static camera's view. They exist only when the host asks
// for sounds ("EnableSounds"). The host's channels switch and set them from
// the GUI thread; the frame plays them.
#include "Marivelle/Marivelle/CMarivelle.h"

#include "Marivelle/Units/Unit.h"

#include <BASSSoundManager.h>
#include <OgreBASSSound.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

namespace
{
// The group's sample families and how many samples each has, then the calls.
struct SoundFamily
{
    int number;
    int count;
};
constexpr SoundFamily kSampleFamilies[] = {{2, 3}, {3, 1}, {4, 2}, {5, 3}, {6, 5}};
constexpr SoundFamily kCallFamily = {1, 8};
constexpr float kFarthest = 1000000.0f;
constexpr float kUnitVolume = 0.6f;

std::string SoundName(const SoundFamily& family, int n)
{
    return FormatString("Dolphin%i_%i", family.number, n);
}

void PlayFromStartWhen(OgreBASS::CSound* sound, bool on)
{
    if (sound && on)
        sound->Play(true);
}
}

bool CMarivelle::initSoundManager()
{
    if (!BaseApplication::initSoundManager())
        return false;
    LoadSound("Music", "Delf_f(ogg).ogg", true, false);
    LoadSound("Bubbles", "ambient01.ogg", true, false);
    for (const SoundFamily& family : kSampleFamilies)
    {
        for (int n = 1; n <= family.count; ++n)
        {
            if (OgreBASS::CSound* sample = LoadSound(SoundName(family, n), SoundName(family, n) + ".ogg", false, true))
                m_soundGroup.AddSound(sample);
        }
    }
    for (int n = 1; n <= kCallFamily.count; ++n)
    {
        if (OgreBASS::CSound* call = LoadSound(SoundName(kCallFamily, n), SoundName(kCallFamily, n) + ".ogg", false, true))
            m_callSounds.Add(call);
    }
    for (const auto& unit : m_unitManager.GetUnits())
    {
        m_soundGroup.AddPosition(unit->GetNode());
        m_callPlayed[unit->GetNode()->getName()] = false;
    }
    InitSoundParameters();
    return true;
}

void CMarivelle::InitSoundParameters()
{
    if (OgreBASS::CSound* bubbles = soundManager->GetSound("Bubbles"))
        bubbles->SetMasterVolume(0.65f);
    if (OgreBASS::CSound* music = soundManager->GetSound("Music"))
        music->SetMasterVolume(0.7f);
    const float callDistance = GetParameter("Sounds.Marivelle.Chirping.MinDistance", 0.0f);
    for (size_t i = 0; i < m_callSounds.m_Items.size(); ++i)
    {
        m_callSounds.m_Items[i]->Set3DRange(callDistance, kFarthest);
        m_callSounds.m_Items[i]->SetMasterVolume(kUnitVolume);
        m_callSounds.m_LastIndex = static_cast<int>(i);
    }
    const float sampleDistance = GetParameter("Sounds.Marivelle.MinDistance", 0.0f);
    for (OgreBASS::CSound* sample : m_soundGroup.m_sounds.m_Items)
    {
        sample->Set3DRange(sampleDistance, kFarthest);
        sample->SetMasterVolume(kUnitVolume);
    }
    m_soundGroup.m_maxTime = GetParameter("Sounds.Marivelle.MaxTime", 0.0f);
    m_soundGroup.m_minTime = GetParameter("Sounds.Marivelle.MinTime", 0.0f);
    m_soundGroup.SetVoiceCount(static_cast<int>(GetParameter("Sounds.Marivelle.NumSimultaneousSounds", 0.0f)));
}

void CMarivelle::updateSoundGroups()
{
    if (!soundManager)
        return;
    if (m_startSoundsPending)
    {
        PlayFromStartWhen(soundManager->GetSound("Bubbles"), m_bubblesOn);
        PlayFromStartWhen(soundManager->GetSound("Music"), m_musicOn);
        m_startSoundsPending = false;
    }
    // The listener's front is the camera's up and its top the view, as the
    // scene's sounds were placed for.
    soundManager->PlaceListener(camera->getDerivedPosition(), camera->getDerivedUp(), camera->getDerivedDirection());
    soundManager->Update();
    if (!m_callSoundsOn)
        return;
    m_soundGroup.Update();
    UpdateCalls();
}

void CMarivelle::UpdateCalls()
{
    // Heard or not, a call is spent at the first frame of a mouth opening.
    const Ogre::Camera* view = sceneManager->getCamera("Camera02");
    for (const auto& unit : m_unitManager.GetUnits())
    {
        Ogre::SceneNode* node = unit->GetNode();
        bool& played = m_callPlayed[node->getName()];
        if (unit->m_OpenMouthTimeLeft <= 0.0f)
        {
            played = false;
            continue;
        }
        if (played)
            continue;
        played = true;
        if (!view->isVisible(node->_getDerivedPosition()))
            continue;
        // Without call sounds a unit stays silent.
        if (OgreBASS::CSound* call = m_callSounds.Next())
        {
            call->SetNode(node);
            call->Play(true);
        }
    }
}

void CMarivelle::EnableCallSounds(bool on)
{
    m_callSoundsOn = on;
    if (!soundManager || on)
        return;
    for (const SoundFamily& family : kSampleFamilies)
    {
        for (int n = 1; n <= family.count; ++n)
        {
            OgreBASS::CSound* sound = soundManager->GetSound(SoundName(family, n));
            if (sound && sound->IsPlaying())
                sound->Pause();
        }
    }
    for (int n = 1; n <= kCallFamily.count; ++n)
    {
        OgreBASS::CSound* sound = soundManager->GetSound(SoundName(kCallFamily, n));
        if (sound && sound->IsPlaying())
            sound->Pause();
    }
}

void CMarivelle::SetBubblesVolume(float volume)
{
    if (soundManager)
    {
        if (OgreBASS::CSound* bubbles = soundManager->GetSound("Bubbles"))
            bubbles->SetVolume(volume);
    }
}

void CMarivelle::setMusicVolume(float volume)
{
    if (soundManager)
    {
        if (OgreBASS::CSound* music = soundManager->GetSound("Music"))
            music->SetVolume(volume);
    }
}
