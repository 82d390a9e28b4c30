#pragma once

#include "Elowmere/Elowmere/Elowmere.h"

#include <LMSceneHost.h>

#include <filesystem>
#include <map>
#include <string>

// The river valley's host: the scene with the glass, foam, sun and water-clip
// templates ("Resources/Base/Materials/Watermill") and the program's water and
// waterfall templates ("Resources/Base/Effects"); no options of its own and
// the default settings dialog. GUI thread.
class ElowmereWallpaper : public LMSceneHost<Elowmere>
{
public:
    ElowmereWallpaper(const std::string& displayName, const std::filesystem::path& contentFolder,
                      const std::map<std::string, std::string>& options)
        : LMSceneHost(displayName, contentFolder, options,
                      {"Resources/Base/Materials/Watermill", "Resources/Base/Effects"}, SceneShadows::None)
    {
    }
};
