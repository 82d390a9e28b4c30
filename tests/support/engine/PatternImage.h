#pragma once

#include <OgreColourValue.h>
#include <OgreImage.h>

#include <cstdint>
#include <functional>

// A side x side RGBA image whose texels take the colour of their centre's
// texture point (u to the right, v down from the first row).
Ogre::Image PatternImage(uint32_t side, const std::function<Ogre::ColourValue(float u, float v)>& colour);
