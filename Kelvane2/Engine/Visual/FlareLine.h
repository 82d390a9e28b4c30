#pragma once

#include <OgreVector.h>

// The line lens flares lie on: from the light's point on the screen (pixels
// from the top-left corner) through the centre of a width x height picture
// to the light's mirror point.
namespace FlareLine
{
// The point at position along the line: 0 at the light, 1 at its mirror.
Ogre::Vector2 PointAt(const Ogre::Vector2& light, float width, float height, float position);
// The sprites' turn about the screen normal (radians) that points them
// along the line from the centre towards the light.
float Angle(const Ogre::Vector2& light, int width, int height);
}
