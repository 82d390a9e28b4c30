#include "Lotavane/Pond/PondRenderTextures.h"

#include <EngineLog.h>

#include <OgreCamera.h>
#include <OgreDepthBuffer.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreRenderTexture.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>

namespace Lotavane3D
{
Ogre::TexturePtr CreateManualRenderTexture(const std::string& name, int width, int height)
{
    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    if (width <= 0 || height <= 0)
        return {};
    for (Ogre::PixelFormat format : {Ogre::PF_A1R5G5B5, Ogre::PF_A8R8G8B8})
    {
        Ogre::TexturePtr texture;
        try
        {
            texture = textures.createManual(name, Ogre::RGN_DEFAULT, Ogre::TEX_TYPE_2D, width, height, 0, format,
                                            Ogre::TU_RENDERTARGET);
            if (texture->getBuffer()->getRenderTarget())
                return texture;
            LogEngineMessage("CreateManualRenderTexture: \"" + name + "\" has no render target");
        }
        catch (const Ogre::Exception& error)
        {
            LogEngineMessage("CreateManualRenderTexture: " + error.getDescription());
        }
        // A refused texture may stay registered under its name.
        if (textures.resourceExists(name, Ogre::RGN_DEFAULT))
            textures.remove(name, Ogre::RGN_DEFAULT);
    }
    return {};
}

Ogre::Viewport* AddManualViewport(Ogre::RenderTarget* target, Ogre::Camera* camera,
                                  const Ogre::ColourValue& background, uint32_t visibilityMask)
{
    target->setDepthBufferPool(Ogre::DepthBuffer::POOL_NO_DEPTH);
    Ogre::Viewport* viewport = target->addViewport(camera, 0, 0.0f, 0.0f, 1.0f, 1.0f);
    viewport->setClearEveryFrame(false);
    viewport->setBackgroundColour(background);
    viewport->setOverlaysEnabled(false);
    viewport->setVisibilityMask(visibilityMask);
    viewport->setAutoUpdated(false);
    target->setAutoUpdated(false);
    return viewport;
}
}
