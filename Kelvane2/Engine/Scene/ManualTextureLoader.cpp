#include "ManualTextureLoader.h"

#include "CompressedTextureFile.h"

#include <EngineException.h>
#include <util.h>

#include <OgreImage.h>
#include <OgreResourceGroupManager.h>
#include <OgreStringConverter.h>
#include <OgreTexture.h>

#include <algorithm>
#include <new>

template <>
ManualTextureLoader* Ogre::Singleton<ManualTextureLoader>::msSingleton = nullptr;

namespace
{
std::string UpperExtension(const std::string& name)
{
    const size_t dot = name.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    Ogre::StringUtil::toUpperCase(extension);
    return extension;
}

bool IsDDS(const std::string& extension)
{
    return extension == "DDS" || extension == "ATC";
}

bool IsContainer(const std::string& extension)
{
    return IsDDS(extension) || extension == "PVR" || extension == "KTX" || extension == "ASTC";
}

void ReadContainerSize(const std::string& extension, Ogre::DataStreamPtr& stream, uint32_t& width, uint32_t& height)
{
    const bool read = (IsDDS(extension) && readDDSDimensions(stream, width, height)) ||
                      (extension == "PVR" && readPVR3Dimensions(stream, width, height)) ||
                      (extension == "KTX" && readKTXDimensions(stream, width, height));
    if (!read)
        width = height = 0;
}

Ogre::DataStreamPtr DropLevels(const std::string& extension, Ogre::DataStreamPtr stream, uint32_t levels)
{
    Ogre::DataStreamPtr rewritten;
    if (IsDDS(extension))
        rewritten = removeTopMipMapsFromDDS(stream, levels);
    else if (extension == "PVR")
        rewritten = removeTopMipMapsFromPVR3(stream, levels);
    else if (extension == "KTX")
        rewritten = removeTopMipMapsFromKTX(stream, levels);
    if (!rewritten)
        stream->seek(0);
    return rewritten ? rewritten : stream;
}
}

ManualTextureLoader::~ManualTextureLoader()
{
    mipMapsToSkip.clear();
}

void ManualTextureLoader::SetMipMapsToSkip(const std::string& pattern, int count)
{
    mipMapsToSkip.emplace_back(MakeTextRegex(pattern), count);
}

uint32_t ManualTextureLoader::LevelsToDrop(const std::string& textureName, uint32_t width, uint32_t height) const
{
    uint32_t levels = 0;
    if (shrinkLargeTextures && width >= shrinkMinWidth)
    {
        levels = 1;
        width /= 2;
        height /= 2;
    }
    if (maxTextureSize != 0)
    {
        while (maxTextureSize < width || maxTextureSize < height)
        {
            width /= 2;
            height /= 2;
            ++levels;
        }
    }
    if (levels == 0)
    {
        for (const auto& [pattern, count] : mipMapsToSkip)
        {
            if (std::regex_match(textureName, pattern))
                return uint32_t(std::clamp(count, 0, 255));
        }
    }
    return levels;
}

void ManualTextureLoader::loadResource(Ogre::Resource* resource)
{
    auto* texture = static_cast<Ogre::Texture*>(resource);
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    const std::string& name = texture->getName();
    Ogre::DataStreamPtr stream = groups.openResource(name, groups.findGroupContainingResource(name));
    Ogre::Image image;
    loadReducedImage(*this, stream, image, name);
    if (Ogre::PixelUtil::isCompressed(image.getFormat()))
        texture->setNumMipmaps(image.getNumMipmaps());
    // loadImage would return at once: the texture is in its loading state here.
    texture->_loadImages({&image});
}

void loadReducedImage(const ManualTextureLoader& loader, Ogre::DataStreamPtr stream, Ogre::Image& image,
                      const std::string& textureName)
{
    const std::string extension = UpperExtension(textureName);
    if (IsContainer(extension))
    {
        uint32_t width = 0;
        uint32_t height = 0;
        ReadContainerSize(extension, stream, width, height);
        const uint32_t levels = loader.LevelsToDrop(textureName, width, height);
        stream->seek(0);
        if (levels > 0 && extension != "ASTC")
            stream = DropLevels(extension, stream, levels);
    }

    CheckContainerFile(extension, stream, textureName);
    std::string codec = extension == "ATC" ? "dds" : extension;
    Ogre::StringUtil::toLowerCase(codec);
    try
    {
        image.load(stream, codec);
        // An ordinary image's size is only known once it is decoded: the size
        // rules then look at the decoded picture.
        const uint32_t levels =
            IsContainer(extension) ? 0 : loader.LevelsToDrop(textureName, image.getWidth(), image.getHeight());
        if (levels > 0)
        {
            // Never scale to nothing, however many levels a rule drops.
            const auto scaled = [levels](uint32_t side) {
                return std::max<uint32_t>(1, levels < 32 ? side >> levels : 0);
            };
            image.resize(Ogre::ushort(scaled(image.getWidth())), Ogre::ushort(scaled(image.getHeight())),
                         Ogre::Image::FILTER_BILINEAR);
        }
    }
    catch (const std::bad_alloc&)
    {
        ENGINE_EXCEPT(ENGINE_ERR_INVALIDPARAMS,
                      FormatString("Texture '%s' needs more memory than there is to load.", textureName.c_str()),
                      "loadReducedImage");
    }
}
