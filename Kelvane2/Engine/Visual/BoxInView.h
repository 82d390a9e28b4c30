#pragma once

#include <OgreAxisAlignedBox.h>
#include <OgreMatrix4.h>
#include <OgrePrerequisites.h>

// Whether the box reaches into the view of the combined view and projection:
// not wholly outside its side, bottom, top or near planes (a draw clips at the
// far plane itself). A null box never does, an infinite one always. For the
// draws of an effect of its own, whose view is no engine camera's.
bool BoxReachesIntoView(const Ogre::Matrix4& viewProjection, const Ogre::AxisAlignedBox& box);

// The box around everything the camera sees, from its near to its far plane:
// what a picture drawn through it can show or shade.
Ogre::AxisAlignedBox CameraViewBox(const Ogre::Camera& camera);

// Whether the box reaches into the view of the camera of some render window's
// viewport: what a user may see of it. Render thread; allocates nothing.
bool BoxInSomeWindowView(const Ogre::AxisAlignedBox& box);
