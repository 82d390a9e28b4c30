#include "SolidImage.h"

#include "PatternImage.h"

Ogre::Image SolidImage(const Ogre::ColourValue& colour, uint32_t side)
{
    return PatternImage(side, [&colour](float, float) { return colour; });
}
