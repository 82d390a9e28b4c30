#pragma once

#include <OgrePrerequisites.h>

// How the ramp's alpha is written: full everywhere, or as opaque as the texel is bright.
enum class RampAlpha
{
    Opaque,
    AsGrey
};

// The caustic light's brightness ramp: a 256x256 grey texture whose mip level n is one grey,
// start + n x step. Light that lands crowded is sampled at a smaller level and reads brighter. The
// byte keeps its low 8 bits, so greys past 1 wrap, as the ramp always has. Made on the first call
// (an empty pointer), refilled on later ones; false when the texture cannot be made.
bool FillBrightnessRamp(Ogre::TexturePtr& texture, float start, float step, RampAlpha alpha);
