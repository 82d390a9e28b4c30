#include "TextureReload.h"

#include "CSceneLoader.h"
#include "EngineLog.h"
#include "ManualTextureLoader.h"
#include "SceneFileParser.h"
#include "TFile.h"

#include <util.h>

#include "Scene.pb.h"

#include <OgreImage.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

#include <regex>

namespace
{
// Every texture unit of every material that shows the texture.
std::vector<Ogre::TextureUnitState*> UnitsShowing(const Ogre::TexturePtr& texture)
{
    std::vector<Ogre::TextureUnitState*> units;
    for (const auto& [handle, resource] : Ogre::MaterialManager::getSingleton().getResourceIterator())
    {
        auto* material = static_cast<Ogre::Material*>(resource.get());
        for (Ogre::Technique* technique : material->getTechniques())
            for (Ogre::Pass* pass : technique->getPasses())
                for (Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
                    if (unit->_getTexturePtr() == texture || unit->getTextureName() == texture->getName())
                        units.push_back(unit);
    }
    return units;
}

// A texture the scene loader made from an image packed in a scene file
// remembers the file (one of a file's name is looked up by its name first).
bool IsPacked(const Ogre::Texture& texture)
{
    return !texture.getOrigin().empty();
}

// Decodes the texture's image from its scene file again and loads it into
// the same texture, so every unit keeps showing it.
bool ReloadPacked(Ogre::Texture& texture)
{
    const ManualTextureLoader* loader = ManualTextureLoader::getSingletonPtr();
    const TFile file(texture.getOrigin(), true);
    if (!loader || !file.data || file.size == 0)
        return false;
    try
    {
        ScenePack::Scene scene;
        ParseSceneFile(scene, file.data, file.size);
        for (const ScenePack::TextureImage& image : scene.textureimage())
        {
            if (image.name() != texture.getName())
                continue;
            auto* bytes = reinterpret_cast<Ogre::uchar*>(const_cast<char*>(image.data().data()));
            Ogre::DataStreamPtr stream(
                new Ogre::MemoryDataStream(image.name(), bytes, image.data().size(), false, true));
            Ogre::Image decoded;
            loadReducedImage(*loader, stream, decoded, image.name());
            texture.unload();
            texture.loadImage(decoded);
            return true;
        }
    }
    catch (const Ogre::Exception& e)
    {
        LogEngineMessage(FormatString("While reloading %s from %s:", texture.getName().c_str(),
                                      texture.getOrigin().c_str()));
        LogEngineMessage(FormatString("%s", e.getFullDescription().c_str()));
    }
    return false;
}

// Loads the texture's file (or another format of its name) as a new texture
// of the same group, at once, and hands it to the units.
bool ReloadFromFile(const Ogre::TexturePtr& texture, CSceneLoader& loader)
{
    const std::vector<Ogre::TextureUnitState*> units = UnitsShowing(texture);
    const std::string name = texture->getName();
    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    loader.SetResourceGroup(texture->getGroup());
    texture->unload();
    textures.remove(texture);
    std::string resolved;
    if (!loader.LoadTexture(name, resolved))
        return false;
    Ogre::TexturePtr reloaded = textures.getByName(resolved, Ogre::RGN_AUTODETECT);
    reloaded->load();
    for (Ogre::TextureUnitState* unit : units)
        unit->setTexture(reloaded);
    return true;
}
}

std::vector<Ogre::TexturePtr> TexturesToReload(const std::set<std::string>& always, uint32_t minimumWidth)
{
    static const std::regex kept(".*(Font|Outline|Arrow).*", std::regex::ECMAScript);
    std::vector<Ogre::TexturePtr> textures;
    for (const auto& [handle, resource] : Ogre::TextureManager::getSingleton().getResourceIterator())
    {
        Ogre::TexturePtr texture = Ogre::static_pointer_cast<Ogre::Texture>(resource);
        if (always.count(texture->getName()) != 0 ||
            (texture->getWidth() >= minimumWidth && !std::regex_match(texture->getName(), kept)))
            textures.push_back(texture);
    }
    return textures;
}

bool ReloadTexture(const Ogre::TexturePtr& texture, const std::string& signature)
{
    CSceneLoader loader;
    std::string resolved;
    // A file of the name wins over a packed image, as when the scene was loaded.
    const bool reloaded = loader.FindTextureImage(texture->getName(), resolved) ? ReloadFromFile(texture, loader)
                          : IsPacked(*texture)                                  ? ReloadPacked(*texture)
                                                                                : false;
    if (!reloaded)
        LogEngineMessage(FormatString("%s: Cannot reload %s, texture not found.", signature.c_str(),
                                      texture->getName().c_str()));
    return reloaded;
}
