#pragma once

#include "Villages/Watermill/Crowmantle.h"
#include "Villages/Watermill/WatermillWallpaper.h"

// The host of the haunted watermill ("Crowmantle.SSS"): the watermill's
// folders and the starry sky's. GUI thread.
class CrowmantleWallpaper : public WatermillWallpaper<Crowmantle>
{
public:
    static const std::vector<std::string>& SkyFolders()
    {
        static const std::vector<std::string> folders = {"Resources/Effects/StarrySky"};
        return folders;
    }

    CrowmantleWallpaper(const std::string& name, const std::filesystem::path& content,
                        const std::map<std::string, std::string>& options)
        : WatermillWallpaper(name, content, options, SkyFolders())
    {
    }
};
