#pragma once

#include <OgreGpuProgramParams.h>
#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <string>

// The parameters of the first pass's fragment (vertex) program; empty for a
// material without a pass or without such a program.
Ogre::GpuProgramParametersSharedPtr FirstPassFragmentParameters(const Ogre::MaterialPtr& material);
Ogre::GpuProgramParametersSharedPtr FirstPassVertexParameters(const Ogre::MaterialPtr& material);

// The light's node position and diffuse colour times the factor as
// "lightPosition" and "lightColor" of the first pass's fragment program,
// where it declares them.
void SetLightConstants(const Ogre::MaterialPtr& material, const Ogre::Light& light, float colourFactor = 1.0f);

// Sets a constant of the program of the given kind (vertex or fragment) on
// the first pass of the material's first technique. A pass without such a
// program is skipped; a constant the program does not declare is logged as
// "Can't set vertex program parameter %s." or "Can't set fragment program
// parameter %s.".
void SetMaterialProgramParameter(const Ogre::MaterialPtr& material, const std::string& name,
                                 const Ogre::Vector4& value, bool vertex = false);
