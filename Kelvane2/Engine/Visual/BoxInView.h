#pragma once

#include <OgreAxisAlignedBox.h>
#include <OgreMatrix4.h>
#include <OgrePrerequisites.h>

// Whether the box reaches into the view of the combined view and projection:
// not wholly outside its side, bottom, top or near planes (a draw clips at the
// far plane itself). A null box never does, an infinite one always. For the
// draws of an effect of its own, whose view is no engine camera's.
bool BoxReachesIntoView(const Ogre::Matrix4& viewProjection, const Ogre::AxisAlignedBox& box);

// The rectangle, in normalised device coordinates, that a box's corners
// project to, and the farthest of their depths (z over w).
struct ProjectedBox
{
    float left, right, bottom, top, far;
};

// The box's corners projected through the combined view and projection.
// False for a null or infinite box, or one with a corner at or behind the
// eye's plane, whose projection says nothing of where it shows.
bool ProjectBox(const Ogre::Matrix4& viewProjection, const Ogre::AxisAlignedBox& box, ProjectedBox& out);

// The box around everything the camera sees, from its near to its far plane:
// what a picture drawn through it can show or shade.
Ogre::AxisAlignedBox CameraViewBox(const Ogre::Camera& camera);

// Whether the box reaches into the view of the camera of some render window's
// viewport: what a user may see of it. Render thread; allocates nothing.
bool BoxInSomeWindowView(const Ogre::AxisAlignedBox& box);
