#include "Common/Effects/Shared/EffectTexture.h"

#include <EngineLog.h>

#include <OgreResourceGroupManager.h>
#include <OgreTextureManager.h>

Ogre::TexturePtr LoadEffectTexture(const std::string& name, const std::string& owner)
{
    if (!Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup(name))
    {
        LogEngineMessage(owner + " error: texture " + name + " not found.");
        return Ogre::TexturePtr();
    }
    return Ogre::TextureManager::getSingleton().load(name, Ogre::RGN_AUTODETECT, Ogre::TEX_TYPE_2D, Ogre::MIP_DEFAULT,
                                                     1.0f);
}
