#pragma once

#include "Nightharrow/Interactions/TInteractionSound.h"

#include <Common/CameraInteraction/RotateToCameraAction.h>

#include <map>

namespace Nightharrow3D
{
// A turn toward the camera that plays its object's sound once per turn,
// when the turn has got past the object's sound delay (a share of the turn:
// 0.5 halfway, above 1 after it faces the camera). The object's node name
// finds its entry in the action's own copy of the sound table; an object
// without an entry turns silently. Every delay key of the table is linked to
// this action's delay, so the key changed last sets it. Render thread.
class RotateToCameraWithSoundsAction : public CameraInteractionSystem::RotateToCameraAction
{
public:
    RotateToCameraWithSoundsAction(const nlohmann::json& object, Ogre::SceneManager* sceneManager,
                                   const TInteractionSoundMap& sounds);

    bool Update(bool active) override;
    void Reset(Ogre::Camera* camera) override;
    void AddToTuning(TuningControl* tuning, const std::string& prefix) override;

    // The delay of the node, 0 when it has none.
    float GetSoundDelay(const Ogre::Node* node) const;
    bool IsSoundPlayed() const { return m_SoundPlayed; }
    const TInteractionSoundMap& GetSounds() const { return m_Sounds; }

private:
    void PlaySound(TInteractionSound& entry);

    TInteractionSoundMap m_Sounds;
    std::map<const Ogre::Node*, float> m_SoundDelays;
    bool m_SoundPlayed = false;
};
}
