#pragma once

#include <OgrePrerequisites.h>

// One rotor: a node that turns about its local -Z axis at a speed that
// wanders by noise. All three values are radians (per second for speed and
// maxSpeedChange); the scene's tuning gives them in degrees.
struct TRotationObject
{
    Ogre::SceneNode* node = nullptr;
    float speed = 0.34906584f;
    float speedChangeFrequency = 0.0f;
    float maxSpeedChange = 0.0f;
};
