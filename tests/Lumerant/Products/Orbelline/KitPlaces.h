#pragma once

// Places on the globe kit's globe: the written kit's folder, and a point of
// the globe (x east at longitude 90, -y at Greenwich, z north) as the place
// on the Earth under it, and back.
#include <GeoPoint.h>
#include <TestPaths.h>

#include <OgreMath.h>
#include <OgreVector.h>

#include <cmath>
#include <string>

namespace KitPlaces
{
inline std::string KitFolder()
{
    return TestPaths::BinDir() + "/Resources/OrbellineLite";
}

inline EarthData::GeoPoint PlaceOf(const Ogre::Vector3& point)
{
    return {Ogre::Math::ATan2(point.x, -point.y).valueDegrees(),
            Ogre::Math::ASin(point.z / point.length()).valueDegrees()};
}

inline Ogre::Vector3 DirectionOf(const EarthData::GeoPoint& place)
{
    const float lat = Ogre::Math::DegreesToRadians(static_cast<float>(place.latitude));
    const float lon = Ogre::Math::DegreesToRadians(static_cast<float>(place.longitude));
    return {std::sin(lon) * std::cos(lat), -std::cos(lon) * std::cos(lat), std::sin(lat)};
}

// The arc between two places, in degrees.
inline float Apart(const EarthData::GeoPoint& a, const EarthData::GeoPoint& b)
{
    return DirectionOf(a).angleBetween(DirectionOf(b)).valueDegrees();
}
}
