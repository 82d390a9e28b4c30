#pragma once

#include <OgreQuaternion.h>

namespace Orbelline3D
{
// Turns a world-space vector into the frame of the stars: the sky's frame
// update sets it to the turn about +Z by minus the sky's current angle (the
// inverse of the sky nodes' orientation); the sky's pick objects turn rays
// with it. Identity until the sky first turns. Render thread.
extern Ogre::Quaternion SkyFrameRotation;
}
