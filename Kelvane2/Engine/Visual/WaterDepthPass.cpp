#include "WaterDepthPass.h"

#include "SetNamedConstantIfExists.h"

#include <OgrePass.h>

void SetWaterDepthConstants(Ogre::Pass* pass, const Ogre::Vector3& eyePosition, float depthFactor,
                            const Ogre::Vector3& waterPosition)
{
    if (!pass->hasFragmentProgram())
        return;
    const Ogre::GpuProgramParametersSharedPtr parameters = pass->getFragmentProgramParameters();
    SetNamedConstantIfExists(parameters, "eyePosition", eyePosition);
    SetNamedConstantIfExists(parameters, "depthFactor", Ogre::Vector4(depthFactor, 0.0f, 0.0f, 0.0f));
    SetNamedConstantIfExists(parameters, "waterPosition", waterPosition);
}
