#pragma once

#include "Common/Modifiers/CRotateToCameraModifier.h"

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <memory>
#include <string>
#include <vector>

class TuningControl;

// A head that turns toward a near camera: its modifier (owned), the head's
// scene node and the skeleton bone that copies the node's orientation (null
// when the node stands for no bone).
struct THeadModifier
{
    std::unique_ptr<CRotateToCameraModifier> modifier;
    Ogre::SceneNode* head = nullptr;
    Ogre::Bone* bone = nullptr;
};

// Appends a head for every scene node whose whole name matches the pattern,
// turning its head axis toward the camera with its forward axis kept level,
// tuned under the prefix. Load thread.
void AddHeadModifiers(std::vector<THeadModifier>& heads, Ogre::SceneManager* sceneManager, TuningControl* tuning,
                      const std::string& nodePattern, const Ogre::Vector3& headAxis, const Ogre::Vector3& forward,
                      const std::string& prefix);

// One frame of every head: the modifier looks for the camera and turns the
// node, and the bone follows. Render thread, after the figures' animations.
void UpdateHeadModifiers(std::vector<THeadModifier>& heads, Ogre::Camera* camera);
