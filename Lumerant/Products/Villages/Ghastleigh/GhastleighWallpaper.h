#pragma once

#include "Villages/Ghastleigh/Ghastleigh.h"

#include <LMSceneHost.h>

// The Ghastleigh host: the haunted village on the village templates, shadows asked for.
class GhastleighWallpaper : public LMSceneHost<Ghastleigh>
{
public:
    GhastleighWallpaper(const std::string& name, const std::filesystem::path& content,
                        const std::map<std::string, std::string>& options)
        : LMSceneHost(name, content, options, {"Resources/Base/Materials/Village"})
    {
    }
};
