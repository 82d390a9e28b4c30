#pragma once

#include "Villages/Verdancy/Verdancy.h"

#include <LMSceneHost.h>

// The Verdancy host: the lake village with its yachts, on the village
// templates, shadows asked for.
class VerdancyWallpaper : public LMSceneHost<Verdancy>
{
public:
    VerdancyWallpaper(const std::string& name, const std::filesystem::path& content,
                      const std::map<std::string, std::string>& options)
        : LMSceneHost(name, content, options, {"Resources/Base/Materials/Village"})
    {
    }
};
