#include "TextureLookup.h"

#include "EngineLog.h"

#include <util.h>

#include <OgreRenderSystem.h>
#include <OgreRenderSystemCapabilities.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreTextureManager.h>

#include <vector>

namespace
{
std::vector<std::string> CandidateExtensions()
{
    std::vector<std::string> extensions;
    Ogre::Root* root = Ogre::Root::getSingletonPtr();
    const Ogre::RenderSystem* renderSystem = root ? root->getRenderSystem() : nullptr;
    const Ogre::RenderSystemCapabilities* caps = renderSystem ? renderSystem->getCapabilities() : nullptr;
    if (caps)
    {
        const std::pair<Ogre::Capabilities, const char*> compressed[] = {
            {Ogre::RSC_TEXTURE_COMPRESSION_PVRTC, ".pvr"}, {Ogre::RSC_TEXTURE_COMPRESSION_ATC, ".atc"},
            {Ogre::RSC_TEXTURE_COMPRESSION_DXT, ".dds"},   {Ogre::RSC_TEXTURE_COMPRESSION_ETC2, ".ktx"},
            {Ogre::RSC_TEXTURE_COMPRESSION_ETC1, ".pkm"},
        };
        for (const auto& format : compressed)
        {
            if (caps->hasCapability(format.first))
                extensions.push_back(format.second);
        }
    }
    extensions.insert(extensions.end(), {".tga", ".png", ".jpg"});
    return extensions;
}
}

bool LookUpTexture(const std::string& name, std::string& resolved)
{
    resolved = name;
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    const std::string base = name.substr(0, dot);
    for (const std::string& extension : CandidateExtensions())
    {
        const std::string candidate = base + extension;
        if (!groups.resourceExistsInAnyGroup(candidate))
            continue;
        resolved = candidate;
        try
        {
            Ogre::TextureManager::getSingleton().createOrRetrieve(candidate,
                                                                  groups.findGroupContainingResource(candidate));
        }
        catch (const Ogre::Exception& e)
        {
            LogEngineMessage(FormatString("While loading %s:", candidate.c_str()));
            LogEngineMessage(e.getFullDescription());
        }
        return true;
    }
    return false;
}
