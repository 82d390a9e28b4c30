#pragma once

#include "Nightharrow/Interactions/AmbientModifier.h"

#include <Common/CameraInteraction/SimpleAnimationAction.h>

#include <OgreColourValue.h>

namespace Nightharrow3D
{
// A skeleton's animation played for the camera ("SkeletonAnimation"): the
// objects' animations as a simple animation, with a glow ramp that starts
// with it and the scene's ambient colour ("Ambient.r", ".g", ".b") at hand;
// the skeleton shows neither. Between its plays, and after a camera change,
// the skeleton goes back to looping its whole animation as the garden set it
// up. Render thread.
class SkeletonAnimationAction : public CameraInteractionSystem::SimpleAnimationAction, public AmbientModifier
{
public:
    SkeletonAnimationAction(const nlohmann::json& object, Ogre::SceneManager* sceneManager);

    bool Start(bool active) override;
    bool Update(bool active) override;
    void Reset(Ogre::Camera* camera) override;
    void AddToTuning(TuningControl* tuning, const std::string& prefix) override;
    void ApplyAmbient(float) override {}

    const Ogre::ColourValue& GetColour() const { return m_Colour; }

private:
    // Every object loops its whole animation without end.
    void LoopAll();

    Ogre::ColourValue m_Colour = Ogre::ColourValue::White;
};
}
