#pragma once

#include "Cottage/Morrowick/Morrowick.h"

#include <LMSceneHost.h>

#include <filesystem>
#include <map>
#include <string>

// The Morrowick host: the scene with the lamp glass and metal templates
// ("Resources/Base/Materials/Watermill"), the water's
// ("Resources/Base/Effects") and the starry sky's ("Resources/Effects/StarrySky"),
// with the people's shadows on. GUI thread.
class MorrowickWallpaper : public LMSceneHost<Morrowick>
{
public:
    MorrowickWallpaper(const std::string& displayName, const std::filesystem::path& contentFolder,
                       const std::map<std::string, std::string>& options)
        : LMSceneHost(displayName, contentFolder, options,
                      {"Resources/Base/Materials/Watermill", "Resources/Base/Effects", "Resources/Effects/StarrySky"},
                      SceneShadows::On)
    {
    }

    // The scene's own values in the kit both cottages share.
    static constexpr const char* kValuesFile = "Morrowick_values.txt";

protected:
    void FillRenderWindowParams(std::map<std::string, std::string>& params) override
    {
        LMSceneHost::FillRenderWindowParams(params);
        params["values.txt"] = kValuesFile;
    }
};
