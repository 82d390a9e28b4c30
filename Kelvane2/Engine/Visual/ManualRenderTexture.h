#pragma once

#include <OgrePixelFormat.h>
#include <OgrePrerequisites.h>

#include <string>

// A manual 2D render-target texture (depth 1, no mipmaps, no gamma, no
// multisampling) without viewports. An empty pointer when the engine refuses
// it (the engine's message is logged and nothing of the attempt is left in the
// texture manager).
Ogre::TexturePtr CreateManualRenderTexture(const std::string& name, const std::string& group, unsigned int width,
                                           unsigned int height, Ogre::PixelFormat format);
