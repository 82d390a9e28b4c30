#include "ManualRenderTexture.h"

#include "EngineLog.h"

#include <OgreTextureManager.h>

#include <exception>

Ogre::TexturePtr CreateManualRenderTexture(const std::string& name, const std::string& group, unsigned int width,
                                           unsigned int height, Ogre::PixelFormat format)
{
    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    try
    {
        return textures.createManual(name, group, Ogre::TEX_TYPE_2D, width, height, 1, 0, format,
                                     Ogre::TU_RENDERTARGET, nullptr, false, 0);
    }
    catch (const std::exception& e)
    {
        LogEngineMessage(e.what());
        // A texture whose hardware part failed stays registered by its name.
        if (textures.resourceExists(name, group))
            textures.remove(name, group);
        return Ogre::TexturePtr();
    }
}
