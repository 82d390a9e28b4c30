#pragma once

#include <OgrePrerequisites.h>
#include <OgreTexture.h>

#include <string>

// A 2D texture of the resource groups, loaded with its mipmaps at gamma 1;
// scene data may lack it: then empty, and one line "<owner> error: texture
// <name> not found." in the engine log rather than an exception.
Ogre::TexturePtr LoadEffectTexture(const std::string& name, const std::string& owner);
