#pragma once

#include "Common/Modifiers/NodeModifierSet.h"

#include <CNoiseRotation.h>
#include <CTuningControlListener.h>

#include <string>
#include <vector>

// Props that sway by noise (fans, signs): each added node turns away from
// its pose by a noise rotation tuned below "NoiseObjects." + its tuning name
// + ".": "Frequency", "Scale" and "Strength", each a value for all three axes
// followed by ".x", ".y", ".z" for each (set in that order, so the per-axis
// values win); a strength above 1e-6 switches its axes on for good, the one
// for all three axes all of them. The scene makes it a member with its
// application's modifier list, adds the nodes while it sets up, and the
// application applies the rotations every frame. Scene thread.
class NoiseObjects : public CTuningControlListener
{
public:
    explicit NoiseObjects(NodeModifierSet::ModifierList& applicationList) : m_Modifiers(applicationList) {}

    // Logs "Error: Failed to add noise object. "<node>"" and adds nothing
    // when the scene has no such node. The tuning name is the node's when empty.
    void Add(Ogre::SceneManager* sceneManager, TuningControl* tuning, const std::string& nodeName,
             const std::string& tuningName = std::string());

    const std::vector<CNoiseRotation*>& GetRotations() const { return m_Rotations; }

private:
    NodeModifierSet m_Modifiers;
    std::vector<CNoiseRotation*> m_Rotations;
};
