#pragma once

#include <OgreAxisAlignedBox.h>
#include <OgreMatrix4.h>
#include <OgrePrerequisites.h>

// Whether the box reaches into the view of the combined view and projection:
// not wholly outside its side, bottom, top or near planes (a draw clips at the
// far plane itself). A null box never does, an infinite one always. For the
// draws of an effect of its own, whose view is no engine camera's.
bool BoxReachesIntoView(const Ogre::Matrix4& viewProjection, const Ogre::AxisAlignedBox& box);

// The rectangle, in normalised device coordinates, that the part of a box in
// front of the eye projects to, and the farthest of its depths (z over w).
struct ProjectedBox
{
    float left, right, bottom, top, far;
};

// The box projected through the combined view and projection: its corners in
// front of the eye's plane, and where its edges cross that plane. A box that
// reaches behind the eye reaches the picture's edges there, on the sides its
// part in front lies. False for a null or infinite box, or one wholly at or
// behind the eye's plane, whose projection says nothing of where it shows.
bool ProjectBox(const Ogre::Matrix4& viewProjection, const Ogre::AxisAlignedBox& box, ProjectedBox& out);

// The box around everything the camera sees, from its near to its far plane:
// what a picture drawn through it can show or shade.
Ogre::AxisAlignedBox CameraViewBox(const Ogre::Camera& camera);

// Whether the box reaches into the view of the camera of some render window's
// viewport: what a user may see of it. Render thread; allocates nothing.
bool BoxInSomeWindowView(const Ogre::AxisAlignedBox& box);
