#pragma once

#include "Villages/Brightholm/Brightholm.h"

#include <LMSceneHost.h>

// The Brightholm host: the sunny harbour with its boats, on the village
// templates, shadows asked for.
class BrightholmWallpaper : public LMSceneHost<Brightholm>
{
public:
    BrightholmWallpaper(const std::string& name, const std::filesystem::path& content,
                        const std::map<std::string, std::string>& options)
        : LMSceneHost(name, content, options, {"Resources/Base/Materials/Village"})
    {
    }
};
