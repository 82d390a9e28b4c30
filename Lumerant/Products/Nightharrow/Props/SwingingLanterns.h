#pragma once

#include "Common/Modifiers/NodeModifierSet.h"

#include <CNoiseRotation.h>
#include <CTuningControlListener.h>

#include <vector>

namespace Nightharrow3D
{
// The hanging lanterns: "Lantern_noise_dummy_01", "_02", ... (up to the first
// missing number) each swing by a noise rotation of their own, tuned as
// "Lanterns.NoiseRotation.<nn>." + "Frequency.x/y/z" and "Strength.x/y/z"
// (an axis whose strength rises above 1e-6 stays switched on). The
// application's modifier list applies them every frame; they leave it
// before they go. Set up once on the load thread.
class SwingingLanterns : public CTuningControlListener
{
public:
    explicit SwingingLanterns(NodeModifierSet::ModifierList& applicationList) : m_Modifiers(applicationList) {}

    void Create(Ogre::SceneManager* sceneManager, TuningControl* tuning);

    // Lantern i (from 1) at index i - 1.
    const std::vector<CNoiseRotation*>& GetRotations() const { return m_Rotations; }

private:
    NodeModifierSet m_Modifiers;
    std::vector<CNoiseRotation*> m_Rotations;
};
}
