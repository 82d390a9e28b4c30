// The stargazing scene's switch between full and reduced textures: the
// sky's artwork and the large textures are loaded again at the other size,
// and every texture unit that showed one shows the new one.
#include "Astrolind/Astrolind/Astrolind.h"

#include "Orbelline/StarrySky/StarrySkyOrbelline.h"

#include <CSceneLoader.h>
#include <EngineLog.h>
#include <util.h>

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

#include <regex>
#include <set>
#include <vector>

namespace
{
// Every texture unit of technique 0 of every material that shows the texture.
std::vector<Ogre::TextureUnitState*> UnitsShowing(const Ogre::TexturePtr& texture)
{
    std::vector<Ogre::TextureUnitState*> units;
    for (const auto& [handle, resource] : Ogre::MaterialManager::getSingleton().getResourceIterator())
    {
        auto* material = static_cast<Ogre::Material*>(resource.get());
        if (material->getNumTechniques() == 0)
            continue;
        for (Ogre::Pass* pass : material->getTechnique(0)->getPasses())
            for (Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
                if (unit->_getTexturePtr() == texture)
                    units.push_back(unit);
    }
    return units;
}

// The textures to load again: the sky's artwork, and every texture at
// least limit wide but for fonts, outlines and arrows, in the manager's order.
std::vector<Ogre::TexturePtr> TexturesToReload(const std::set<std::string>& skyTextures, uint32_t limit)
{
    static const std::regex kept(".*(Font|Outline|Arrow).*", std::regex::ECMAScript);
    std::vector<Ogre::TexturePtr> textures;
    for (const auto& [handle, resource] : Ogre::TextureManager::getSingleton().getResourceIterator())
    {
        Ogre::TexturePtr texture = Ogre::static_pointer_cast<Ogre::Texture>(resource);
        if (skyTextures.count(texture->getName()) != 0 ||
            (texture->getWidth() >= limit && !std::regex_match(texture->getName(), kept)))
            textures.push_back(texture);
    }
    return textures;
}

void LogCannotReload(const std::string& name)
{
    LogEngineMessage(FormatString("%s: Cannot reload %s, texture not found.",
                                  "void __cdecl Astrolind::SetHighResTexturesEnabled(bool)", name.c_str()));
}
}

void Astrolind::SetHighResTexturesEnabled(bool on)
{
    if (on == highResTextures)
        return;
    highResTextures = on;
    const uint32_t limit = on ? 1024 : 2048;
    const std::set<std::string> skyTextures = starrySky ? starrySky->GetTextureNames() : std::set<std::string>();

    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    for (const Ogre::TexturePtr& texture : TexturesToReload(skyTextures, limit))
    {
        const std::string name = texture->getName();
        // Without its file (or made by code) the texture stays as it is:
        // unloaded, it would draw nothing.
        if (!Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup(name))
        {
            LogCannotReload(name);
            continue;
        }
        const std::vector<Ogre::TextureUnitState*> units = UnitsShowing(texture);
        CSceneLoader loader;
        loader.SetResourceGroup(texture->getGroup());
        texture->unload();
        textures.remove(name, Ogre::RGN_AUTODETECT);
        SetTextureReduction(!on, skyTextures.count(name) != 0 ? 0 : 2048);
        std::string resolved;
        if (!loader.LoadTexture(name, resolved))
        {
            LogCannotReload(name);
            continue;
        }
        // Loaded at once, under the reduction set for it: the next texture
        // sets another, and a texture no material shows would not load at all.
        Ogre::TexturePtr reloaded = textures.getByName(resolved, Ogre::RGN_AUTODETECT);
        reloaded->load();
        for (Ogre::TextureUnitState* unit : units)
            unit->setTexture(reloaded);
    }
}
