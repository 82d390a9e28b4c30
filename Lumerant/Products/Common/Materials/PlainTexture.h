#pragma once

#include <OgreColourValue.h>
#include <OgreTexture.h>

// A texture of one texel in the colour (8 bits a channel), made at its first
// use and shared by every caller asking for that colour: what a texture unit
// shows before the picture it is meant for has been drawn, so that no pass
// ever samples a unit without a texture. Render thread or load thread.
Ogre::TexturePtr PlainTexture(const Ogre::ColourValue& colour);
