#pragma once

#include "Vantscroft/Vantscroft/Vantscroft.h"

#include <LMSceneHost.h>

#include <filesystem>
#include <map>
#include <string>

// The croft's host: the scene with the program's water templates
// ("Resources/Base/Effects") and the chimney smoke's material
// ("Resources/Effects/Smoke"), shadows on ("EnableShadows"), the default
// sound channels and settings dialog. GUI thread.
class VantscroftWallpaper : public LMSceneHost<Vantscroft>
{
public:
    VantscroftWallpaper(const std::string& displayName, const std::filesystem::path& contentFolder,
                        const std::map<std::string, std::string>& options)
        : LMSceneHost(displayName, contentFolder, options, {"Resources/Base/Effects", "Resources/Effects/Smoke"})
    {
    }
};
