#pragma once

#include "Common/Modifiers/NodeModifierSet.h"

#include <CTuningControlListener.h>

class MaxNoiseModifier;

// A witches' cauldron: the surface "Liquid_cauldron01" billows by a noise
// modifier at a phase of its own each run, tuned as "Liquid.Noise." + "Scale"
// (0.02), "Frequency" (0.5), "Strength.x/y/z" (z 20), "UseDistFactor" and
// "UseFalloff" with "FalloffStartRadius" and "FalloffEndRadius" (flags above
// 0.5). The application's modifier list applies it every frame; it leaves
// the list before it goes. Set up once on the load thread. The haunted
// scenes (the garden and the walks) each hold one.
class CauldronLiquid : public CTuningControlListener
{
public:
    explicit CauldronLiquid(NodeModifierSet::ModifierList& applicationList) : m_Modifiers(applicationList) {}

    // Nothing without the surface's node.
    void Create(Ogre::SceneManager* sceneManager, TuningControl* tuning);

    // Null until made.
    MaxNoiseModifier* GetNoise() const { return m_Noise; }

private:
    NodeModifierSet m_Modifiers;
    MaxNoiseModifier* m_Noise = nullptr;
};
