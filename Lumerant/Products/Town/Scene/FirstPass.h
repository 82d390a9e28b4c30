#pragma once

#include <OgrePrerequisites.h>

#include <string>

namespace Town3D
{
// The material of that name in any group; empty when there is none.
Ogre::MaterialPtr MaterialNamed(const std::string& name);
// The first pass of the material's first technique; null when it has none.
Ogre::Pass* FirstPass(const Ogre::MaterialPtr& material);
}
