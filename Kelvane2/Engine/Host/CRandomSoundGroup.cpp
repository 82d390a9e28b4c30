#include "CRandomSoundGroup.h"

#include <OgreBASSSound.h>
#include <RandomGenerators.h>

#include <OgreSceneNode.h>

#include <algorithm>

void CRandomSoundGroup::SetVoiceCount(int n)
{
    m_numVoices = std::max(n, 0);
    m_voices.resize(static_cast<size_t>(m_numVoices));
    for (CTimedModifier& voice : m_voices)
        voice.m_Clock.Restart(NextWait());
}

void CRandomSoundGroup::AddPosition(Ogre::SceneNode* node)
{
    m_positions.Add(node);
}

void CRandomSoundGroup::AddSound(OgreBASS::CSound* sound)
{
    if (sound)
        m_sounds.Add(sound);
}

float CRandomSoundGroup::NextWait() const
{
    return -RandomFloat(m_minTime, m_maxTime);
}

void CRandomSoundGroup::Play()
{
    OgreBASS::CSound* sound = m_sounds.Next();
    Ogre::SceneNode* node = m_positions.Next();
    m_playing.emplace_back(sound, node);
    sound->Set3DPosition(node->_getDerivedPosition());
    sound->PlayLoops(m_maxLoops < m_minLoops ? 1 : RandomInt(m_minLoops, m_maxLoops));
}

void CRandomSoundGroup::Update()
{
    if (m_positions.m_Items.empty() || m_sounds.m_Items.empty())
        return;
    for (CTimedModifier& voice : m_voices)
    {
        voice.m_Clock.Advance();
        if (voice.m_Clock.elapsed <= 0.0f)
            continue;
        voice.m_Clock.Restart(NextWait());
        Play();
    }
    // Playing samples follow their nodes; those that ended leave the list.
    for (auto entry = m_playing.begin(); entry != m_playing.end();)
    {
        if (!entry->first->IsPlaying())
        {
            entry = m_playing.erase(entry);
            continue;
        }
        entry->first->Set3DPosition(entry->second->_getDerivedPosition());
        ++entry;
    }
}
