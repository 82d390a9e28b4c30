#pragma once

#include <OgreMaterial.h>
#include <OgreVector.h>

#include <string>

namespace Cottage
{
// Sets a constant of the program of the given kind (vertex or fragment) on
// the first pass of the material's first technique. A pass without such a
// program is skipped; a constant the program does not declare is logged as
// "Can't set vertex program parameter %s." or "Can't set fragment program
// parameter %s.".
void SetMaterialProgramParameter(const Ogre::MaterialPtr& material, const std::string& name,
                                 const Ogre::Vector4& value, bool vertex = false);
}
