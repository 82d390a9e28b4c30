#pragma once

#include <OgreColourValue.h>
#include <OgreImage.h>

#include <cstdint>

// A side x side RGBA image of one colour, to save or encode as a test's texture.
Ogre::Image SolidImage(const Ogre::ColourValue& colour, uint32_t side = 4);
