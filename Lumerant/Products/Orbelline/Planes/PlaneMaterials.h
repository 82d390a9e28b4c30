#pragma once

#include <OgreMaterial.h>
#include <OgreVector.h>

#include <string>

namespace Ogre
{
class Entity;
class Pass;
}

namespace Orbelline3D
{
// The first pass of the material's first technique; std::out_of_range when missing.
Ogre::Pass* FirstPass(const Ogre::MaterialPtr& material);
// The first pass of the material of the entity's first sub-entity; std::out_of_range when missing.
Ogre::Pass* FirstPass(Ogre::Entity* entity);
// Sets "alpha_params" (min, max, scale, power) of the pass's vertex program when it declares it.
void SetAlphaParams(Ogre::Pass* pass, const Ogre::Vector4& values);
}
