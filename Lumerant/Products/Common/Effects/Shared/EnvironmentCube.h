#pragma once

#include <OgreTexture.h>

// The water's and the waterfall's programs look their environment up as a
// cube map in the Z-up world; a flat picture bound there would read black.
// A cube texture is returned as it is (null too). A flat one gives a cube
// made once and kept under its name with "/Cube" appended: a cube file that
// was loaded flat becomes the cube it holds, a flat picture is taken as a
// panorama, its width once round the up axis, its top row straight up and
// its bottom row straight down. A compressed picture is returned unchanged.
Ogre::TexturePtr EnvironmentCube(const Ogre::TexturePtr& texture);
