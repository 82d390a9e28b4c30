#include "Orbelline/Fog/PassFog.h"

#include <SetNamedConstantIfExists.h>

#include <OgrePass.h>

namespace Orbelline3D
{
void ApplyPassFog(Ogre::Pass* pass, float start, float end, const Ogre::ColourValue& colour)
{
    if (pass->hasVertexProgram())
    {
        const float reciprocal = end > start ? 1.0f / (end - start) : 0.0f;
        Ogre::GpuProgramParametersSharedPtr parameters = pass->getVertexProgramParameters();
        parameters->clearNamedAutoConstant("fogParameters");
        SetNamedConstantIfExists(parameters, "fogParameters", Ogre::Vector4(0.0f, start, end, reciprocal));
    }
    else
        pass->setFog(true, Ogre::FOG_LINEAR, colour, 0.0f, start, end);
}
}
