#pragma once

#include <OgreVector.h>

#include <string>

namespace Finnavar3D
{
// A vector kept in the tuning tree as three keys "<key>.x", "<key>.y" and
// "<key>.z", each read (and created when missing) with 0. `read` takes a key
// suffix and a default, as the schools' readers do.
template <typename Read>
Ogre::Vector3 ReadTuningVector(const Read& read, const std::string& key)
{
    return {read((key + ".x").c_str(), 0.0f), read((key + ".y").c_str(), 0.0f), read((key + ".z").c_str(), 0.0f)};
}
}
