#include "FogModeOf.h"

Ogre::FogMode FogModeOf(float mode)
{
    // In double precision: each threshold's float lies just above it, so a
    // tuned 0.99 already counts.
    const double value = mode;
    if (value < 0.99)
        return Ogre::FOG_NONE;
    if (value < 1.99)
        return Ogre::FOG_EXP;
    if (value < 2.99)
        return Ogre::FOG_EXP2;
    return Ogre::FOG_LINEAR;
}
