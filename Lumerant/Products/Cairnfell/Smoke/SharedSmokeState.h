#pragma once

#include <OgrePrerequisites.h>
#include <OgreVector.h>

namespace Cairnfell3D::Smoke
{
// What every smoke system of the process shares: the pull on every puff
// (scene units per second squared), the camera the puffs measure their
// distance to, and the time left over by the fixed 0.01 s steps, which one
// system's update hands on to the next one's. Render and load thread in turn.
struct SharedSmokeState
{
    Ogre::Vector3 gravitation = Ogre::Vector3::ZERO;
    Ogre::Camera* camera = nullptr;
    float stepRemainder = 0.0f;
};

SharedSmokeState& SharedState();
}
