#pragma once

#include "Cairnfell/Cairnfell/Cairnfell.h"

#include <LMSceneHost.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The snowy valley's host: the scene with the landscape templates (the
// flakes' look, the sun's card: "Resources/Base/Materials/Watermill"), the
// program's water, waterfall and ice templates ("Resources/Base/Effects"); no
// options of its own and the default settings dialog. GUI thread.
class CairnfellWallpaper : public LMSceneHost<Cairnfell>
{
public:
    static const std::vector<std::string>& OwnFolders()
    {
        static const std::vector<std::string> folders = {"Resources/Base/Materials/Watermill", "Resources/Base/Effects"};
        return folders;
    }

    CairnfellWallpaper(const std::string& displayName, const std::filesystem::path& contentFolder,
                       const std::map<std::string, std::string>& options)
        : LMSceneHost(displayName, contentFolder, options, OwnFolders(), SceneShadows::None)
    {
    }
};
