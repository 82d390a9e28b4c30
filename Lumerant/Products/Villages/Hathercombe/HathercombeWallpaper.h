#pragma once

#include "Villages/Hathercombe/Hathercombe.h"

#include <LMSceneHost.h>

// The Hathercombe host: the harbour village on its content, with the village
// templates and shadows asked for.
class HathercombeWallpaper : public LMSceneHost<Hathercombe>
{
public:
    HathercombeWallpaper(const std::string& name, const std::filesystem::path& content,
                         const std::map<std::string, std::string>& options)
        : LMSceneHost(name, content, options, {"Resources/Base/Materials/Village"})
    {
    }
};
