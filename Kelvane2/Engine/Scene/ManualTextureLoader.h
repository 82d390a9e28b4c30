#pragma once

#include <OgreDataStream.h>
#include <OgreResource.h>
#include <OgreSingleton.h>

#include <cstdint>
#include <regex>
#include <string>
#include <utility>
#include <vector>

// Loads the textures that scene files name, dropping the largest levels of
// pre-compressed files (or scaling other images down) by its settings.
class ManualTextureLoader : public Ogre::ManualResourceLoader, public Ogre::Singleton<ManualTextureLoader>
{
public:
    ManualTextureLoader() = default;
    ~ManualTextureLoader() override;

    void loadResource(Ogre::Resource* resource) override;

    // A texture whose whole name matches pattern drops count levels.
    void SetMipMapsToSkip(const std::string& pattern, int count);

    // Levels to drop for a texture of this name and size (0 when no rule applies).
    uint32_t LevelsToDrop(const std::string& textureName, uint32_t width, uint32_t height) const;

    bool shrinkLargeTextures = false;
    uint32_t shrinkMinWidth = 2048;
    uint32_t maxTextureSize = 16384;
    std::vector<std::pair<std::regex, int>> mipMapsToSkip;
};

// Applies the loader's reduction rules to the file in stream and decodes it into image.
void loadReducedImage(const ManualTextureLoader& loader, Ogre::DataStreamPtr stream, Ogre::Image& image,
                      const std::string& textureName);
