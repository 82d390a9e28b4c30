#include "SoundResource.h"

#include "EngineException.h"

#include <OgreResourceGroupManager.h>

namespace
{
const char* const kSource = "CBASSSoundManager::CreateSound()";
}

Ogre::DataStreamPtr OpenSoundResource(const std::string& resourceName)
{
    Ogre::ResourceGroupManager* groups = Ogre::ResourceGroupManager::getSingletonPtr();
    if (!groups)
        ENGINE_EXCEPT(ENGINE_ERR_ITEM_NOT_FOUND, "Unable to find Ogre::ResourceGroupManager", kSource);
    try
    {
        const Ogre::String& group = groups->findGroupContainingResource(resourceName);
        return groups->openResource(resourceName, group);
    }
    catch (const Ogre::Exception& e)
    {
        ENGINE_EXCEPT(ENGINE_ERR_ITEM_NOT_FOUND, e.getFullDescription(), kSource);
    }
}
