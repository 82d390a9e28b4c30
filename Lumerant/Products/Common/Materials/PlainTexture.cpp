#include "Common/Materials/PlainTexture.h"

#include <util.h>

#include <OgreHardwarePixelBuffer.h>
#include <OgreResourceGroupManager.h>
#include <OgreTextureManager.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace
{
// Rounded as a render target's clear rounds a colour, so that the texel equals
// the clear of a picture not drawn yet (0.5 is 128, where truncating gives 127).
uint32_t Channel(float value, int shift)
{
    return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)) << shift;
}
}

Ogre::TexturePtr PlainTexture(const Ogre::ColourValue& colour)
{
    const uint32_t packed = Channel(colour.a, 24) | Channel(colour.r, 16) | Channel(colour.g, 8) | Channel(colour.b, 0);
    const std::string name = FormatString("PlainTexture_%08X", packed);
    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    if (Ogre::TexturePtr made = textures.getByName(name, Ogre::RGN_INTERNAL))
        return made;
    Ogre::TexturePtr texture = textures.createManual(name, Ogre::RGN_INTERNAL, Ogre::TEX_TYPE_2D, 1, 1, 0,
                                                     Ogre::PF_A8R8G8B8, Ogre::TU_STATIC_WRITE_ONLY);
    std::array<uint32_t, 1> texel{packed};
    texture->getBuffer()->blitFromMemory(Ogre::PixelBox(1, 1, 1, Ogre::PF_A8R8G8B8, texel.data()));
    return texture;
}
