#pragma once

#include "Cottage/Quillstead/Quillstead.h"

#include <LMSceneHost.h>

#include <filesystem>
#include <map>
#include <string>

// The Quillstead host: the scene with the metal and glass templates
// ("Resources/Base/Materials/Watermill") and the water's
// ("Resources/Base/Effects"), with projected shadows off. GUI thread.
class QuillsteadWallpaper : public LMSceneHost<Quillstead>
{
public:
    QuillsteadWallpaper(const std::string& displayName, const std::filesystem::path& contentFolder,
                        const std::map<std::string, std::string>& options)
        : LMSceneHost(displayName, contentFolder, options,
                      {"Resources/Base/Materials/Watermill", "Resources/Base/Effects"},
                      SceneShadows::Off)
    {
    }

    // The scene's own values in the kit both cottages share.
    static constexpr const char* kValuesFile = "Quillstead_values.txt";

protected:
    void FillRenderWindowParams(std::map<std::string, std::string>& params) override
    {
        LMSceneHost::FillRenderWindowParams(params);
        params["values.txt"] = kValuesFile;
    }
};
