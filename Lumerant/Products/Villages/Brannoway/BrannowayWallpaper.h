#pragma once

#include "Villages/Brannoway/Brannoway.h"

#include <LMSceneHost.h>

// The Brannoway host: the festive lake village, on the village templates,
// shadows asked for.
class BrannowayWallpaper : public LMSceneHost<Brannoway>
{
public:
    BrannowayWallpaper(const std::string& name, const std::filesystem::path& content,
                       const std::map<std::string, std::string>& options)
        : LMSceneHost(name, content, options, {"Resources/Base/Materials/Village"})
    {
    }
};
