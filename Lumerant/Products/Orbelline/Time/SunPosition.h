#pragma once

#include <OgreVector.h>

namespace Orbelline3D
{
// Where the sun stands over the globe at the scene time plus extraDays: its
// apparent declination in degrees and the longitude in degrees where it
// culminates (right ascension minus Greenwich sidereal time; not wrapped, it
// lies in (-360, 360)). The sun, the sky and the terminator read it each frame.
void ComputeSunPosition(double extraDays, float& declination, float& subsolarLongitude);

// The unit normal of the ecliptic in the globe's frame at the scene time: the
// planets and the sky grid tilt their plane by it.
void GetEclipticNormal(Ogre::Vector3& normal);
}
