#pragma once

#include "Nightharrow/Interactions/AmbientModifier.h"
#include "Nightharrow/Interactions/RotateToCameraWithSoundsAction.h"

namespace Nightharrow3D
{
// A pumpkin that turns toward the camera with its sound ("RotatePumpkin")
// and lights up from inside once it has turned: the ambient colour of its
// "inside" child's material follows the glow, never below MinAmbient, and
// its "Halo" child's follows the glow alone. Each pumpkin draws its inside
// and halo with copies of their materials of its own. A turn refused or
// ended darkens it. Render thread; made on the load thread.
class RotatePumpkinAction : public RotateToCameraWithSoundsAction, public AmbientModifier
{
public:
    RotatePumpkinAction(const nlohmann::json& object, Ogre::SceneManager* sceneManager,
                        const TInteractionSoundMap& sounds);

    bool Start(bool active) override;
    // Runs while turning and, after that, while the glow fades out.
    bool Update(bool active) override;
    void Reset(Ogre::Camera* camera) override;
    // The turn's and the glow's keys, and ".MinHaloStrength".
    void AddToTuning(TuningControl* tuning, const std::string& prefix) override;
    void ApplyAmbient(float level) override;

    Ogre::Entity* GetInside() const { return m_Inside; }
    Ogre::Entity* GetHalo() const { return m_Halo; }
    float GetMinHaloStrength() const { return m_MinHaloStrength; }

private:
    float m_MinHaloStrength = 0.0f;
    Ogre::Entity* m_Inside = nullptr;
    Ogre::Entity* m_Halo = nullptr;
};
}
