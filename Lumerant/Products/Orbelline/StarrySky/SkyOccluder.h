#pragma once

#include <OgreVector.h>

namespace Orbelline3D
{
// A sphere that may cover the sun seen from a display (the moon in the
// stargazing sky); the scene builds one for every display before the sun's
// visibility update. A zero radius covers nothing.
struct SkyOccluder
{
    float radius = 0.0f;
    Ogre::Vector3 centre = Ogre::Vector3::ZERO;
};
}
