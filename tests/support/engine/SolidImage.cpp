#include "SolidImage.h"

Ogre::Image SolidImage(const Ogre::ColourValue& colour, uint32_t side)
{
    Ogre::Image image(Ogre::PF_BYTE_RGBA, side, side);
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x)
            image.setColourAt(colour, x, y, 0);
    return image;
}
