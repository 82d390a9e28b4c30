#pragma once

#include "Nightharrow/Nightharrow/Nightharrow.h"

#include <LMSceneHost.h>

#include <filesystem>
#include <map>
#include <string>

// The haunted garden's host: the scene with the program's water and
// waterfall templates ("Resources/Base/Effects") and the starry sky's
// materials; no options of its own (no shadow switch either) and the default
// settings dialog. GUI thread.
class NightharrowWallpaper : public LMSceneHost<Nightharrow>
{
public:
    NightharrowWallpaper(const std::string& displayName, const std::filesystem::path& contentFolder,
                         const std::map<std::string, std::string>& options)
        : LMSceneHost(displayName, contentFolder, options, {"Resources/Base/Effects", "Resources/Effects/StarrySky"},
                      SceneShadows::None)
    {
    }
};
