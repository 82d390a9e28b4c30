#include "PatternImage.h"

Ogre::Image PatternImage(uint32_t side, const std::function<Ogre::ColourValue(float u, float v)>& colour)
{
    Ogre::Image image(Ogre::PF_BYTE_RGBA, side, side);
    const auto at = [side](uint32_t texel) { return (static_cast<float>(texel) + 0.5f) / static_cast<float>(side); };
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x)
            image.setColourAt(colour(at(x), at(y)), x, y, 0);
    return image;
}
