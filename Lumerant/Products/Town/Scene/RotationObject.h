#pragma once

#include <OgrePrerequisites.h>

namespace Town3D
{
// A node the town turns about its local +Z every frame (a rotor): at its
// speed plus noise of the scene time scaled by the change frequency, times
// the largest change. Radians and radians per second.
struct RotationObject
{
    Ogre::SceneNode* node = nullptr;
    // 20 degrees a second.
    float speed = 0.3490658f;
    float speedChangeFrequency = 0.0f;
    float maxSpeedChange = 0.0f;
};
}
