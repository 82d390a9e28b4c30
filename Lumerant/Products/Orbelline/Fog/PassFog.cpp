#include "Orbelline/Fog/PassFog.h"

#include <SetNamedConstantIfExists.h>

#include <OgrePass.h>

namespace Orbelline3D
{
void ApplyPassFog(Ogre::Pass* pass, float start, float end, const Ogre::ColourValue& colour)
{
    const bool fogged = end > start;
    if (pass->hasVertexProgram())
    {
        const float reciprocal = fogged ? 1.0f / (end - start) : 0.0f;
        Ogre::GpuProgramParametersSharedPtr parameters = pass->getVertexProgramParameters();
        parameters->clearNamedAutoConstant("fogParameters");
        SetNamedConstantIfExists(parameters, "fogParameters", Ogre::Vector4(0.0f, start, end, reciprocal));
    }
    else
        pass->setFog(true, fogged ? Ogre::FOG_LINEAR : Ogre::FOG_NONE, colour, 0.0f, start, end);
}
}
