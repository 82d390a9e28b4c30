#include "Common/Effects/BrightnessRamp.h"

#include <util.h>

#include <OgreHardwarePixelBuffer.h>
#include <OgreTextureManager.h>

#include <cstdint>
#include <vector>

namespace
{
constexpr int kRampSize = 256;
constexpr int kRampMipLevels = 8;
}

bool FillBrightnessRamp(Ogre::TexturePtr& texture, float start, float step, RampAlpha alpha)
{
    if (!texture)
        texture = Ogre::TextureManager::getSingleton().createManual(
            MakeUniqueName("bright_texture"), Ogre::RGN_DEFAULT, Ogre::TEX_TYPE_2D, kRampSize, kRampSize,
            kRampMipLevels, Ogre::PF_A8R8G8B8, Ogre::TU_STATIC_WRITE_ONLY);
    if (!texture)
        return false;
    for (int level = 0; level <= kRampMipLevels; ++level)
    {
        const int side = kRampSize >> level;
        const auto grey = static_cast<uint8_t>(static_cast<int>((start + static_cast<float>(level) * step) * 255.0f));
        const uint8_t opacity = alpha == RampAlpha::AsGrey ? grey : 255;
        std::vector<uint8_t> texels(static_cast<size_t>(side) * side * 4);
        for (size_t i = 0; i < texels.size(); i += 4)
        {
            texels[i] = texels[i + 1] = texels[i + 2] = grey;
            texels[i + 3] = opacity;
        }
        // Bytes in the order blue, green, red, alpha, whatever the texture's packing.
        texture->getBuffer(0, level)->blitFromMemory(Ogre::PixelBox(side, side, 1, Ogre::PF_BYTE_BGRA, texels.data()));
    }
    return true;
}
