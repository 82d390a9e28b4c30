#pragma once

#include "Elowmere/Elowmere/Elowmere.h"

#include <LMSceneHost.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The river valley's host: the scene with the glass, foam, sun and water-clip
// templates ("Resources/Base/Materials/Watermill"), the program's water and
// waterfall templates ("Resources/Base/Effects") and the effects' textures,
// where the splashes find their drop by name; no options of its own and the
// default settings dialog. GUI thread.
class ElowmereWallpaper : public LMSceneHost<Elowmere>
{
public:
    static const std::vector<std::string>& OwnFolders()
    {
        static const std::vector<std::string> folders = {"Resources/Base/Materials/Watermill", "Resources/Base/Effects"};
        return folders;
    }

    ElowmereWallpaper(const std::string& displayName, const std::filesystem::path& contentFolder,
                      const std::map<std::string, std::string>& options)
        : LMSceneHost(displayName, contentFolder, options, OwnFolders(), SceneShadows::None)
    {
    }
};
