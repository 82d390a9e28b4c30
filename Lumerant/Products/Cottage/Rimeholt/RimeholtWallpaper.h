#pragma once

#include "Cottage/Rimeholt/Rimeholt.h"

#include <LMSceneHost.h>

#include <filesystem>
#include <map>
#include <string>

// The Rimeholt host: the scene with the lamp glass templates
// ("Resources/Base/Materials/Watermill"), the water's ("Resources/Base/Effects"),
// and the snow and ice materials of the snow cottages
// ("Resources/Base/Materials/Glimmerholt"), with the people's shadows on. GUI thread.
class RimeholtWallpaper : public LMSceneHost<Rimeholt>
{
public:
    RimeholtWallpaper(const std::string& displayName, const std::filesystem::path& contentFolder,
                      const std::map<std::string, std::string>& options)
        : LMSceneHost(displayName, contentFolder, options,
                      {"Resources/Base/Materials/Watermill", "Resources/Base/Effects",
                       "Resources/Base/Materials/Glimmerholt"},
                      SceneShadows::On)
    {
    }

    // The scene's own values in the kit the cottages share.
    static constexpr const char* kValuesFile = "Rimeholt_values.txt";

protected:
    void FillRenderWindowParams(std::map<std::string, std::string>& params) override
    {
        LMSceneHost::FillRenderWindowParams(params);
        params["values.txt"] = kValuesFile;
    }
};
