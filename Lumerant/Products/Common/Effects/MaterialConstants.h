#pragma once

#include <OgreGpuProgramParams.h>
#include <OgrePrerequisites.h>

// The parameters of the first pass's fragment (vertex) program; empty for a
// material without a pass or without such a program.
Ogre::GpuProgramParametersSharedPtr FirstPassFragmentParameters(const Ogre::MaterialPtr& material);
Ogre::GpuProgramParametersSharedPtr FirstPassVertexParameters(const Ogre::MaterialPtr& material);

// The light's node position and diffuse colour times the factor as
// "lightPosition" and "lightColor" of the first pass's fragment program,
// where it declares them.
void SetLightConstants(const Ogre::MaterialPtr& material, const Ogre::Light& light, float colourFactor = 1.0f);
