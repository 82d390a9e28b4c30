#pragma once

#include <OgreHardwarePixelBuffer.h>
#include <OgrePixelFormat.h>
#include <OgreTexture.h>

#include <cstdint>
#include <vector>

// The share of a colour render texture's texels that are black: what a pass
// that clears its picture to black before drawing left undrawn. Render thread.
inline double ClearedTexelShare(const Ogre::TexturePtr& texture)
{
    const size_t width = texture->getWidth();
    const size_t height = texture->getHeight();
    if (width == 0 || height == 0)
        return 0.0;
    std::vector<uint8_t> rgba(width * height * 4);
    texture->getBuffer()->blitToMemory(Ogre::PixelBox(width, height, 1, Ogre::PF_BYTE_RGBA, rgba.data()));
    size_t black = 0;
    for (size_t i = 0; i < rgba.size(); i += 4)
        black += rgba[i] == 0 && rgba[i + 1] == 0 && rgba[i + 2] == 0 ? 1 : 0;
    return static_cast<double>(black) / static_cast<double>(width * height);
}
