#include "Nightharrow/Interactions/RotateToCameraWithSoundsAction.h"

#include <OgreBASSSound.h>

#include <OgreSceneNode.h>

namespace Nightharrow3D
{
RotateToCameraWithSoundsAction::RotateToCameraWithSoundsAction(const nlohmann::json& object,
                                                               Ogre::SceneManager* sceneManager,
                                                               const TInteractionSoundMap& sounds)
    : RotateToCameraAction(object, sceneManager)
    , m_Sounds(sounds)
{
}

bool RotateToCameraWithSoundsAction::Update(bool active)
{
    const bool running = RotateToCameraAction::Update(active);
    const auto entry = m_Node ? m_Sounds.find(m_Node->getName()) : m_Sounds.end();
    if (!running || entry == m_Sounds.end())
    {
        m_SoundPlayed = false;
        return running;
    }
    if (m_SoundPlayed)
        return running;
    if (ReadTurnRamp() > GetSoundDelay(m_Node))
    {
        PlaySound(entry->second);
        // An empty group counts as played too: the turn stays silent.
        m_SoundPlayed = true;
    }
    return running;
}

void RotateToCameraWithSoundsAction::PlaySound(TInteractionSound& entry)
{
    if (entry.sounds.m_Items.empty())
        return;
    OgreBASS::CSound* sound = entry.sounds.m_Items[entry.sounds.NextIndex()];
    if (!sound)
        return;
    sound->Set3DPosition(m_Node->_getDerivedPosition());
    sound->Play(false);
}

void RotateToCameraWithSoundsAction::Reset(Ogre::Camera* camera)
{
    RotateToCameraAction::Reset(camera);
    m_SoundPlayed = false;
}

void RotateToCameraWithSoundsAction::AddToTuning(TuningControl* tuning, const std::string& prefix)
{
    RotateToCameraAction::AddToTuning(tuning, prefix);
    // Through the action's own listener, so the links go with the action.
    for (const auto& [node, entry] : m_Sounds)
        AddParameterLink(entry.delayKey, [this](float delay) { m_SoundDelays[m_Node] = delay; });
}

float RotateToCameraWithSoundsAction::GetSoundDelay(const Ogre::Node* node) const
{
    const auto found = m_SoundDelays.find(node);
    return found == m_SoundDelays.end() ? 0.0f : found->second;
}
}
