#include "CSceneLoader.h"

#include "EngineLog.h"
#include "ManualTextureLoader.h"
#include "MaterialCloning.h"
#include "MaterialMetadataStorage.h"

#include <util.h>

#include "Scene.pb.h"

#include <OgreImage.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgrePixelFormat.h>
#include <OgreResourceGroupManager.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

#include <algorithm>

namespace
{
const char* const kDefaultTemplate = "Diffuse";
const char* const kFallbackExtensions[] = {".tga", ".png", ".jpg"};

bool IsPowerOfTwo(uint32_t value)
{
    return value != 0 && (value & (value - 1)) == 0;
}

Ogre::TextureAddressingMode AddressingMode(int bits)
{
    static const Ogre::TextureAddressingMode modes[] = {Ogre::TAM_WRAP, Ogre::TAM_MIRROR, Ogre::TAM_CLAMP,
                                                         Ogre::TAM_BORDER};
    return modes[bits & 3];
}

void SetPassColours(Ogre::Pass& pass, const ScenePack::Material& material)
{
    pass.setAmbient(material.ambient().r(), material.ambient().g(), material.ambient().b());
    pass.setDiffuse(material.diffuse().r(), material.diffuse().g(), material.diffuse().b(), material.diffuse().a());
    pass.setSpecular(material.specular().r(), material.specular().g(), material.specular().b(),
                     material.specular().a());
    pass.setSelfIllumination(material.emissive().r(), material.emissive().g(), material.emissive().b());
    if (material.has_alpharef())
    {
        const auto value = static_cast<unsigned char>(material.alpharef());
        pass.setAlphaRejectSettings(value != 0 ? Ogre::CMPF_GREATER : Ogre::CMPF_ALWAYS_PASS, value);
    }
    pass.setCullingMode(material.twosided() ? Ogre::CULL_NONE : Ogre::CULL_ANTICLOCKWISE);
}

void SetUnitSampling(Ogre::TextureUnitState& unit, const ScenePack::TextureMap& map)
{
    unit.setTextureCoordSet(static_cast<unsigned char>(map.texcoordchannel()));
    Ogre::Sampler::UVWAddressingMode addressing = unit.getTextureAddressingMode();
    addressing.u = AddressingMode(map.addressmodes() >> 2);
    addressing.v = AddressingMode(map.addressmodes() >> 4);
    unit.setTextureAddressingMode(addressing);
    unit.setTextureFiltering(Ogre::TFO_TRILINEAR);
}
}

// A name has an extension when it holds a dot and no line break; its base is
// everything before the last dot. Texture names come from scene files and may
// be of any length, so plain string operations take them apart.
bool CSceneLoader::FindTextureImage(const std::string& name, std::string& resolved)
{
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && name.find_first_of("\r\n") == std::string::npos)
    {
        const std::string base = name.substr(0, dot);
        Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
        std::vector<std::string> extensions = m_TextureExtensions;
        extensions.insert(extensions.end(), std::begin(kFallbackExtensions), std::end(kFallbackExtensions));
        for (const std::string& extension : extensions)
        {
            if (groups.resourceExistsInAnyGroup(base + extension))
            {
                resolved = base + extension;
                return true;
            }
        }
    }
    resolved = name;
    return false;
}

bool CSceneLoader::LoadTexture(const std::string& name, std::string& resolved)
{
    if (!FindTextureImage(name, resolved))
        return false;
    try
    {
        Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
        if (!textures.getByName(resolved, Ogre::RGN_AUTODETECT))
            textures.create(resolved, resourceGroup, true, ManualTextureLoader::getSingletonPtr());
        return true;
    }
    catch (const Ogre::Exception& e)
    {
        // The texture does not exist then: callers must not bind the name.
        LogEngineMessage(FormatString("While loading %s:", resolved.c_str()));
        LogEngineMessage(FormatString("%s", e.getFullDescription().c_str()));
        return false;
    }
}

Ogre::TexturePtr CSceneLoader::CreateEmbeddedTexture(const ScenePack::TextureImage& image)
{
    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    if (Ogre::TexturePtr existing = textures.getByName(image.name(), Ogre::RGN_AUTODETECT))
        return existing;

    // The parsed file outlives the stream: no copy of the bytes.
    auto* bytes = reinterpret_cast<Ogre::uchar*>(const_cast<char*>(image.data().data()));
    Ogre::DataStreamPtr stream(new Ogre::MemoryDataStream(image.name(), bytes, image.data().size(), false, true));
    Ogre::Image decoded;
    loadReducedImage(ManualTextureLoader::getSingleton(), stream, decoded, image.name());

    const uint32_t mipmaps = decoded.getNumMipmaps();
    if ((!IsPowerOfTwo(decoded.getWidth()) || !IsPowerOfTwo(decoded.getHeight())) && mipmaps > 0)
        LogEngineMessage(FormatString("Warning: Non power of two texture %s has %i pregenerated mipmaps. Some layers "
                                      "may be blank.",
                                      image.name().c_str(), static_cast<int>(mipmaps)));
    const bool compressed = Ogre::PixelUtil::isCompressed(decoded.getFormat());
    const int levels = compressed && mipmaps == 0 ? 0 : Ogre::MIP_UNLIMITED;
    return textures.loadImage(image.name(), resourceGroup, decoded, Ogre::TEX_TYPE_2D, levels, 1.0f, false,
                              Ogre::PF_UNKNOWN, false);
}

std::string CSceneLoader::GetTemplateMaterialName(const std::vector<std::string>& typeNames) const
{
    unsigned mask = 0;
    for (const TypeNameRow& row : m_TypeNames)
    {
        if (std::find(typeNames.begin(), typeNames.end(), row.typeName) != typeNames.end())
            mask |= row.bit;
    }
    if (mask <= 1)
        return kDefaultTemplate;

    std::string name;
    for (const TypeNameRow& row : m_TypeNames)
    {
        if ((mask & row.bit) == 0)
            continue;
        if (!name.empty())
            name += '-';
        name += m_TemplateWords.at(row.bit);
    }
    return name;
}

void CSceneLoader::CreateMaterial(const ScenePack::Material& material, const ImageTable& images)
{
    Ogre::MaterialManager& manager = Ogre::MaterialManager::getSingleton();
    const std::string& name = material.name();
    if (manager.getByName(name, Ogre::RGN_AUTODETECT))
        return;

    std::vector<std::string> typeNames;
    for (const ScenePack::TextureMap& map : material.texturemap())
        typeNames.push_back(map.typename_());
    const std::string templateName = GetTemplateMaterialName(typeNames);

    Ogre::MaterialPtr clone;
    if (manager.getByName(templateName, Ogre::RGN_AUTODETECT) && CloneMaterial(templateName, name, resourceGroup))
        clone = manager.getByName(name, resourceGroup);
    if (!clone)
    {
        LogEngineMessage(FormatString("FAILED to find material %s (%s)", templateName.c_str(), name.c_str()));
        for (const ScenePack::TextureMap& map : material.texturemap())
            LogEngineMessage(FormatString("\tMaterialMapID: %s (%s)", map.typename_().c_str(),
                                          map.texture_size() > 0 ? map.texture(0).c_str() : ""));
        return;
    }
    materials.push_back(clone);

    for (Ogre::Technique* technique : clone->getTechniques())
    {
        for (Ogre::Pass* pass : technique->getPasses())
        {
            SetPassColours(*pass, material);
            for (const ScenePack::TextureMap& map : material.texturemap())
            {
                const std::string unitName = UnitNameFor(map.typename_());
                Ogre::TextureUnitState* unit = pass->getTextureUnitState(unitName);
                // Appended, so that the template's programs keep their samplers.
                if (!unit && IsCarriedMap(map.typename_()))
                {
                    unit = pass->createTextureUnitState();
                    unit->setName(unitName);
                }
                if (unit)
                    FillTextureUnit(*unit, map, images);
            }
        }
    }

    if (!material.metadata().empty())
    {
        MaterialMetadataStorage::Instance().Entries().insert_or_assign(name, material.metadata());
        MaterialMetadataStorage::ProcessMaterialMetadata(clone);
    }
}

bool CSceneLoader::IsCarriedMap(const std::string& typeName) const
{
    return std::any_of(m_TypeNames.begin(), m_TypeNames.end(),
                       [&typeName](const TypeNameRow& row) { return row.bit == 0 && typeName == row.typeName; });
}

std::string CSceneLoader::UnitNameFor(const std::string& typeName) const
{
    for (const TypeNameRow& row : m_TypeNames)
    {
        if (typeName == row.typeName)
            return row.unitName;
    }
    return typeName;
}

bool CSceneLoader::FindTextureFrame(const std::string& name, const ImageTable& images, std::string& frame)
{
    if (LoadTexture(name, frame))
        return true;
    const auto image = images.find(name);
    if (image == images.end())
    {
        LogEngineMessage(FormatString("ERROR: Can't find texture %s", name.c_str()));
        frame = name;
        return false;
    }
    CreateEmbeddedTexture(*image->second);
    frame = name;
    return true;
}

void CSceneLoader::FillTextureUnit(Ogre::TextureUnitState& unit, const ScenePack::TextureMap& map,
                                   const ImageTable& images)
{
    SetUnitSampling(unit, map);
    if (map.texture_size() == 1)
    {
        std::string texture;
        if (FindTextureFrame(map.texture(0), images, texture))
            unit.setTextureName(texture);
    }
    else if (map.texture_size() > 1)
    {
        std::vector<std::string> frames(map.texture_size());
        for (int index = 0; index < map.texture_size(); ++index)
            FindTextureFrame(map.texture(index), images, frames[index]);
        unit.setAnimatedTextureName(frames, 0);
    }
}
