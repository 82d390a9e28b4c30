#include "PassAlphaRejection.h"

#include "SetNamedConstantIfExists.h"

#include <OgrePass.h>

void SetPassAlphaRejection(Ogre::Pass& pass, Ogre::CompareFunction function, unsigned char value)
{
    pass.setAlphaRejectSettings(function, value);
    if (pass.hasFragmentProgram())
        SetNamedConstantIfExists(pass.getFragmentProgramParameters(), "alphaRef",
                                 function == Ogre::CMPF_ALWAYS_PASS ? 0.0f : static_cast<float>(value) / 255.0f);
}
