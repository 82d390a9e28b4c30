#pragma once

#include <OgrePrerequisites.h>

#include <string>

class BaseApplication;
class CNoiseRotation;
class CNoiseTranslation;
class CTuningControlListener;

// A node that rocks and drifts by noise (yachts, boats): a noise rotation and
// a noise translation on top of the node's pose, tuned below one prefix:
// prefix + ".Noise.Rotation.Strength.x/y/z", ".Noise.Rotation.Frequency.x/y/z",
// ".Noise.Translation.Strength.x/y/z" and ".Noise.Translation.Frequency.x/y/z"
// (a strength above 1e-6 switches its axis on for good). Each node samples a
// stretch of the noise of its own: its start phases lie in [T, T + 9000), T a
// running offset of the process that grows by 10000 a node, so a second scene
// of a playlist continues where the first left off. Scene thread.
namespace Villages
{
// Links the two modifiers' strengths and frequencies through the listener.
void LinkTransRotNoise(CTuningControlListener& listener, CNoiseRotation& rotation, CNoiseTranslation& translation,
                       const std::string& prefix);

// Gives both modifiers start phases from the running offset, one random draw
// each, and moves the offset on.
void TakeTransRotPhases(CNoiseRotation& rotation, CNoiseTranslation& translation);

// The running offset T that the next node starts from.
float TransRotPhaseOffset();

// The node's pose becomes its initial state; a new pair of modifiers, linked
// and phased as above, joins the application's node modifiers (which own
// them): first the rotation, then the translation.
void AddTransRotModifiers(BaseApplication& application, Ogre::SceneNode* node, const std::string& prefix);
}
