#pragma once

#include <OgrePrerequisites.h>
#include <OgreVector.h>

// The constants of the "WaterDepth" pass that writes how deep below the water
// a point lies: "eyePosition", "depthFactor" = (factor, 0, 0, 0) and
// "waterPosition", each where the pass's fragment program declares it.
void SetWaterDepthConstants(Ogre::Pass* pass, const Ogre::Vector3& eyePosition, float depthFactor,
                            const Ogre::Vector3& waterPosition);
