#include "OgreBASSSound.h"

#include <limits>

namespace OgreBASS
{
CSound::~CSound() = default;

float CSound::GetMaxDistance()
{
    return std::numeric_limits<float>::max();
}

Ogre::Vector3 CSound::Get3DPosition()
{
    return Ogre::Vector3::ZERO;
}

float CSound::Get3DMinDistance()
{
    return 0.0f;
}

float CSound::Get3DMaxDistance()
{
    return std::numeric_limits<float>::max();
}
}
