#pragma once

#include "Walks/Fennmarch/Fennmarch.h"

#include <LMSceneHost.h>

#include <filesystem>
#include <map>
#include <string>

// The Fennmarch host: the scene with the program's waterfall templates
// ("Resources/Base/Effects"), with shadows asked for. GUI thread.
class FennmarchWallpaper : public LMSceneHost<Fennmarch>
{
public:
    FennmarchWallpaper(const std::string& displayName, const std::filesystem::path& contentFolder,
                       const std::map<std::string, std::string>& options)
        : LMSceneHost(displayName, contentFolder, options, {"Resources/Base/Effects"})
    {
    }
};
