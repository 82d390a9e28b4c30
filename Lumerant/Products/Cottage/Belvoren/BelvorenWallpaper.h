#pragma once

#include "Cottage/Belvoren/Belvoren.h"

#include <LMSceneHost.h>

#include <filesystem>
#include <map>
#include <string>

// The Belvoren host: the scene with the lamp glass templates
// ("Resources/Base/Materials/Watermill"), the water's ("Resources/Base/Effects"),
// the starry sky's ("Resources/Effects/StarrySky") and the snow materials it
// shares with the night garden ("Resources/Base/Materials/Glimmerholt"), with
// the people's shadows on. GUI thread.
class BelvorenWallpaper : public LMSceneHost<Belvoren>
{
public:
    BelvorenWallpaper(const std::string& displayName, const std::filesystem::path& contentFolder,
                      const std::map<std::string, std::string>& options)
        : LMSceneHost(displayName, contentFolder, options,
                      {"Resources/Base/Materials/Watermill", "Resources/Base/Effects", "Resources/Effects/StarrySky",
                       "Resources/Base/Materials/Glimmerholt"},
                      SceneShadows::On)
    {
    }

    // The scene's own values in the kit the cottages share.
    static constexpr const char* kValuesFile = "Belvoren_values.txt";

protected:
    void FillRenderWindowParams(std::map<std::string, std::string>& params) override
    {
        LMSceneHost::FillRenderWindowParams(params);
        params["values.txt"] = kValuesFile;
    }
};
