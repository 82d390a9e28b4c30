#include "Cottage/Snowfall/SnowfallStepShared.h"

#include "Cottage/Snowfall/TSnowfallParticle.h"
#include "Cottage/Snowfall/TSnowfallParticleOptions.h"

namespace Cottage3D
{
SnowfallStepShared::SnowfallStepShared(const Ogre::Vector3& centre, const TSnowfallParticleOptions& options)
    : acceleration(SnowfallAcceleration())
    , maxTransparence(options.maxTransparence)
    , width(options.windowWidth)
    , height(width / 2.0f)
    , origin(centre.x - width / 2.0f, centre.y - width / 2.0f, centre.z - height / 2.0f)
    , acrossRemainder(width)
    , upRemainder(height)
    , noiseFrequency(static_cast<double>(options.noiseMoveFrequency))
    , noiseStrengthX(options.noiseMoveStrength.x)
    , noiseStrengthY(options.noiseMoveStrength.y)
{
}
}
