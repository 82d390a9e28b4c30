#pragma once

#include <OgreTexture.h>

#include <vector>

namespace Lotavane3D
{
// What casts one group's shadows: a picture of its silhouettes seen from the
// shadow camera, white where nothing is in the way.
class IShadowCaster
{
public:
    virtual ~IShadowCaster() = default;
    // False when the picture could not be made; the projector then stops.
    virtual bool IsValid() const = 0;
    // Draws the silhouettes when they are out of date; whether it drew.
    virtual bool Render() = 0;
    virtual Ogre::TexturePtr GetTexture() const = 0;
    // The colour the silhouettes are drawn in.
    virtual void SetColour(float r, float g, float b, float a) = 0;
    // The next Render draws again.
    virtual void Invalidate() = 0;
};
}
