#pragma once

#include "Walks/Dornhallow/Dornhallow.h"

#include <LMSceneHost.h>

#include <filesystem>
#include <map>
#include <string>

// The Dornhallow host: the scene with the lantern and snow materials
// ("Resources/Base/Materials/Watermill", ".../Glimmerholt"), the program's
// waterfall templates ("Resources/Base/Effects") and the starry sky's
// ("Resources/Effects/StarrySky"), with shadows asked for. GUI thread.
class DornhallowWallpaper : public LMSceneHost<Dornhallow>
{
public:
    DornhallowWallpaper(const std::string& displayName, const std::filesystem::path& contentFolder,
                        const std::map<std::string, std::string>& options)
        : LMSceneHost(displayName, contentFolder, options,
                      {"Resources/Base/Materials/Watermill", "Resources/Base/Materials/Glimmerholt",
                       "Resources/Base/Effects", "Resources/Effects/StarrySky"})
    {
    }
};
