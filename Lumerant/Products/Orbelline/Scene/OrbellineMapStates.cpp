#include "Orbelline/Scene/OrbellineMapStates.h"

#include "Orbelline/Scene/OrbellineMapKind.h"
#include "Orbelline/Scene/OrbellineSceneLoader.h"

#include <EngineLog.h>
#include <ManualTextureLoader.h>
#include <util.h>

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

#include <algorithm>
#include <map>
#include <regex>

namespace Orbelline3D
{
namespace
{
// The largest side a map texture is loaded with.
const uint32_t kMaxMapTextureSize = 2048;
}

void OrbellineMapStates::AddName(const std::string& name)
{
    if (std::find(m_Names.begin(), m_Names.end(), name) == m_Names.end())
        m_Names.push_back(name);
}

void OrbellineMapStates::RemoveMatching(const std::string& pattern)
{
    const std::regex expression(pattern);
    m_Names.erase(std::remove_if(m_Names.begin(), m_Names.end(),
                                 [&expression](const std::string& name) { return std::regex_match(name, expression); }),
                  m_Names.end());
}

void OrbellineMapStates::FindTextureUnits(const std::string& group, std::list<Ogre::TextureUnitState*>& units) const
{
    units.clear();
    const std::regex expression(group + kVariantSuffixPattern + "(\\..*)?");
    for (const auto& resource : Ogre::MaterialManager::getSingleton().getResourceIterator())
    {
        auto* material = static_cast<Ogre::Material*>(resource.second.get());
        for (Ogre::Technique* technique : material->getTechniques())
            for (Ogre::Pass* pass : technique->getPasses())
                for (Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
                {
                    const std::string& name = unit->getTextureName();
                    if (name.size() <= kLongestVariantName && std::regex_match(name, expression))
                        units.push_back(unit);
                }
    }
}

void OrbellineMapStates::SetMapKind(int mapKind)
{
    m_MapKind = mapKind;
    m_MapLetter = Orbelline3D::GetMapLetter(mapKind);
}

void OrbellineMapStates::Load(int mapKind)
{
    SetMapKind(mapKind);

    OrbellineSceneLoader loader;
    loader.SetMapLetter(m_MapLetter);
    loader.SetModeCode(m_ModeCode);
    if (ManualTextureLoader* textureLoader = ManualTextureLoader::getSingletonPtr())
    {
        textureLoader->shrinkLargeTextures = !m_HighTextures;
        textureLoader->maxTextureSize = kMaxMapTextureSize;
    }

    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    std::map<std::string, std::string> replaced;
    std::list<Ogre::TextureUnitState*> units;
    for (const std::string& group : m_Names)
    {
        FindTextureUnits(group, units);
        if (!units.empty())
            LogEngineMessage(FormatString("Found %d states for %s.", static_cast<int>(units.size()), group.c_str()));
        for (Ogre::TextureUnitState* unit : units)
        {
            const std::string name = unit->getTextureName();
            const Ogre::TexturePtr& current = unit->_getTexturePtr();
            loader.SetResourceGroup(current ? current->getGroup() : Ogre::RGN_DEFAULT);
            std::string resolved;
            if (!loader.LoadTexture(name, resolved))
                continue;
            replaced[name] = resolved;
            unit->setTexture(textures.load(resolved, Ogre::RGN_AUTODETECT));
        }
    }
    for (const auto& [old, resolved] : replaced)
        if (old != resolved)
            if (Ogre::TexturePtr texture = textures.getByName(old, Ogre::RGN_AUTODETECT))
            {
                texture->unload();
                textures.remove(texture);
            }
}
}
