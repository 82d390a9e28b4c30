#pragma once

#include <OgreVector.h>

// Cubic Hermite point between p0 (t = 0) and p1 (t = 1) with tangents m0 and m1.
void HermiteInterpolate(Ogre::Vector3& out, const Ogre::Vector3& p0, const Ogre::Vector3& m0, const Ogre::Vector3& p1,
                        const Ogre::Vector3& m1, double t);

// Uniform Catmull-Rom point of the segment from p1 (t = 0) to p2 (t = 1).
void CatmullRomInterpolate(Ogre::Vector3& out, const Ogre::Vector3& p0, const Ogre::Vector3& p1,
                           const Ogre::Vector3& p2, const Ogre::Vector3& p3, double t);
