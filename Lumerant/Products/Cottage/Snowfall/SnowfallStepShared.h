#pragma once

#include "Cottage/Snowfall/SideRemainder.h"

#include <OgreVector.h>

namespace Cottage3D
{
class TSnowfallParticleOptions;

// What every cottage flake of one step shares, worked out once for the step:
// the W x W x W/2 box around the centre that the drawn positions wrap into,
// with the remainders by its sides, and the settings the step reads (fade
// factor, drift frequency and strength, the process's acceleration). Each
// value is computed as a flake's own step would compute it, so that a step
// with it is, to the last bit, the step that reads everything itself.
class SnowfallStepShared
{
public:
    SnowfallStepShared(const Ogre::Vector3& centre, const TSnowfallParticleOptions& options);

    Ogre::Vector3 acceleration;
    float maxTransparence;
    float width;
    float height;
    // The box's lowest corner.
    Ogre::Vector3 origin;
    SideRemainder acrossRemainder;
    SideRemainder upRemainder;
    double noiseFrequency;
    float noiseStrengthX;
    float noiseStrengthY;
};
}
