#pragma once

#include "GLRenderRoot.h"

#include <OgreColourValue.h>
#include <OgrePixelFormat.h>
#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <cstdint>
#include <string>
#include <vector>

// A render root for the image effects: the base materials, ordinary objects
// with visibility flag 1 (as the scene application makes them) and a camera
// at the origin looking down -Z with a 90 degree field of view, so that a
// square of side 2d at distance d fills the picture.
class EffectTestScene : public GLRenderRoot
{
public:
    explicit EffectTestScene(unsigned int width = 128, unsigned int height = 128);
    ~EffectTestScene();

    // A square of the given side facing the camera (+Z), centred on centre,
    // in a clone of "Solid" of the given colour.
    Ogre::Entity* AddSquare(const Ogre::Vector3& centre, float side, const Ogre::ColourValue& colour);
    // A 2D texture of the given pixels (bytes of the format, red, green, blue
    // unless told, rows from the top).
    Ogre::TexturePtr MakeTexture(unsigned int width, unsigned int height, const std::vector<uint8_t>& pixels,
                                 Ogre::PixelFormat format = Ogre::PF_BYTE_RGB);
    // The picture of a render texture, rows from the top.
    std::vector<uint8_t> ReadTexture(const Ogre::TexturePtr& texture) const;
};

// Red, green, blue bytes of a one-pixel checkerboard of black and white.
std::vector<uint8_t> CheckerboardPixels(unsigned int width, unsigned int height);

// The variance of the red channel of a read-back picture (red, green, blue, alpha bytes).
double RedVariance(const std::vector<uint8_t>& pixels);

// The red byte of a read-back picture at (x, y).
uint8_t RedAt(const std::vector<uint8_t>& pixels, unsigned int width, unsigned int x, unsigned int y);
