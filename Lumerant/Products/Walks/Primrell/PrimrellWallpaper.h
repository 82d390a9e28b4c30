#pragma once

#include "Walks/Primrell/Primrell.h"

#include <LMSceneHost.h>

#include <filesystem>
#include <map>
#include <string>

// The Primrell host: the scene with the program's waterfall templates
// ("Resources/Base/Effects"), with shadows asked for. GUI thread.
class PrimrellWallpaper : public LMSceneHost<Primrell>
{
public:
    PrimrellWallpaper(const std::string& displayName, const std::filesystem::path& contentFolder,
                      const std::map<std::string, std::string>& options)
        : LMSceneHost(displayName, contentFolder, options, {"Resources/Base/Effects"})
    {
    }
};
