#pragma once

#include <OgreColourValue.h>
#include <OgreTexture.h>

#include <cstdint>
#include <string>

namespace Ogre
{
class Camera;
class RenderTarget;
}

// The small pictures the pond draws by hand (the caustic light, the shadow
// silhouettes): made and given their one viewport. Drawn by hand with the
// camera's own projection, a picture holds the top of the view in its first
// row, as the receivers read it: the render system turns a texture target's
// rows itself.
namespace Lotavane3D
{
// A render texture of 16 bits a texel (one alpha bit), or of 32 where the
// renderer refuses that format; empty (each refusal logged) when neither can
// be made.
Ogre::TexturePtr CreateManualRenderTexture(const std::string& name, int width, int height);
// One viewport over the whole target for the camera, drawn only by hand:
// no depth buffer, never cleared or updated by the engine, no overlays.
Ogre::Viewport* AddManualViewport(Ogre::RenderTarget* target, Ogre::Camera* camera,
                                  const Ogre::ColourValue& background, uint32_t visibilityMask);
}
