#include "OgreBASSSound.h"

#include <limits>

namespace OgreBASS
{
CSound::~CSound() = default;

float CSound::GetMaxDistance()
{
    return std::numeric_limits<float>::max();
}
}
