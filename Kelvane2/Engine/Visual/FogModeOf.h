#pragma once

#include <OgreCommon.h>

// The fog mode a tuned value stands for: below 0.99 none, below 1.99
// exponential, below 2.99 exponential squared, else linear.
Ogre::FogMode FogModeOf(float mode);
