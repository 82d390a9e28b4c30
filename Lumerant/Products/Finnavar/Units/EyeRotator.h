#pragma once

#include <OgrePrerequisites.h>
#include <OgreQuaternion.h>

namespace Finnavar3D
{
// The darting of one shark eye: after a random interval the eye jumps to a
// new random turn within its angle limits around its base orientation and
// holds it until the next jump. Reads the engine clock; stepped once a frame
// by its shark on the scene's update thread.
struct EyeRotator
{
    // When the interval has run out: a new interval and a new turn of the tag
    // point (the first call always turns, as the first interval is 0).
    void Apply(Ogre::Node* eye);

    // Radians about the eye's X, Y and Z axes.
    float limitX = 0.0f;
    float limitY = 0.0f;
    float limitZ = 0.0f;
    // Seconds between two jumps: a value drawn from from to to.
    float from = 0.0f;
    float to = 0.0f;
    float interval = 0.0f;
    float accumulated = 0.0f;
    float lastTime = 0.0f;
    bool started = false;
    float speed = 1.0f;
    Ogre::Quaternion base = Ogre::Quaternion::IDENTITY;
};
}
