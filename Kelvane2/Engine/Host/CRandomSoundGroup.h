#pragma once

#include <CRandomSelector.h>
#include <CTimedModifier.h>

#include <utility>
#include <vector>

namespace OgreBASS
{
class CSound;
}
namespace Ogre
{
class SceneNode;
}

// One-shot 3D samples played at random places of a scene at random moments:
// each voice waits a random delay between m_minTime and m_maxTime seconds of
// engine time, then plays the least-used sample at the least-used place
// (never the previous pick while another is free) m_minLoops to m_maxLoops
// times in a row; a playing sample follows its node until it ends. A scene
// fills the places and samples, sets the four timing fields, then the voice
// count, and returns the group from getSoundGroups: the application updates
// it once a frame and sets the volume of its samples. The group owns neither
// nodes nor sounds and must go, or stop being updated, before they do.
// Render thread.
class CRandomSoundGroup
{
public:
    // n voices (none below 0), every one waiting a fresh random delay.
    void SetVoiceCount(int n);
    void AddPosition(Ogre::SceneNode* node);
    // A null sound (a failed load) is left out.
    void AddSound(OgreBASS::CSound* sound);
    // Once a frame; nothing, and no random draw, without places or samples.
    void Update();

    float m_minTime = 0.0f;
    float m_maxTime = 0.0f;
    int m_minLoops = 1;
    // Below m_minLoops: a sample plays once.
    int m_maxLoops = 1;
    int m_numVoices = 0;
    // Each voice's time is minus the delay still to wait.
    std::vector<CTimedModifier> m_voices;
    // The samples started that were still playing at the last update, with their nodes.
    std::vector<std::pair<OgreBASS::CSound*, Ogre::SceneNode*>> m_playing;
    CRandomSelector<Ogre::SceneNode*> m_positions;
    CRandomSelector<OgreBASS::CSound*> m_sounds;

private:
    // Minus a delay between the bounds.
    float NextWait() const;
    void Play();
};
