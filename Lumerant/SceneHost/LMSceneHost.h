#pragma once

#include "LMScreensaver.h"

#include <BaseApplication.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

// What a scene host puts into the render-window parameters as "EnableShadows".
enum class SceneShadows
{
    On,  // "true"
    Off, // "false"
    None // no entry
};

// A family's resources in the program's folder (programFolder ends in "/"):
// its root, and those of its "Materials", "Textures" and "Sounds" that the
// installed content does not bring itself (a material script found in two
// places would be parsed twice and fail the load).
inline std::vector<std::string> ProgramFoldersBesides(const std::string& programFolder,
                                                      const std::filesystem::path& content)
{
    std::vector<std::string> folders = {programFolder};
    for (const char* sub : {"Materials", "Textures", "Sounds"})
    {
        std::error_code error;
        if (content.empty() || !std::filesystem::is_directory(content / sub, error))
            folders.push_back(programFolder + sub);
    }
    return folders;
}

// The host of a scene that needs no more of its host than its application
// class, a few resource folders of its own and the "EnableShadows" option:
// a scene's host class derives from it and passes its folders and its
// shadows, for example
//   class TarnwickWallpaper : public LMSceneHost<Tarnwick>
//   { public: using LMSceneHost::LMSceneHost; };
// The folders come before those of the scene's content. A host that sets
// members of its application overrides MakeApplication. GUI thread.
template <typename Application>
class LMSceneHost : public LMScreensaver
{
public:
    LMSceneHost(const std::string& displayName, const std::filesystem::path& contentFolder,
                const std::map<std::string, std::string>& options, std::vector<std::string> extraFolders = {},
                SceneShadows shadows = SceneShadows::On)
        : LMScreensaver(displayName, contentFolder, options)
        , m_ExtraFolders(std::move(extraFolders))
        , m_Shadows(shadows)
    {
    }

protected:
    // A new application, not yet initialised.
    virtual Application* MakeApplication() { return new Application(); }

    // Replaces the application: the engine keeps one application at a time,
    // so the previous one goes first (m_App is null while the new one is made).
    bool CreateApplication() override
    {
        DeleteApplication();
        m_App = MakeApplication();
        for (const std::string& folder : m_ExtraFolders)
            m_App->resourceLocations.push_back({folder, "FileSystem", false});
        return LMScreensaver::CreateApplication();
    }

    void FillRenderWindowParams(std::map<std::string, std::string>& params) override
    {
        LMScreensaver::FillRenderWindowParams(params);
        if (m_Shadows != SceneShadows::None)
            params["EnableShadows"] = m_Shadows == SceneShadows::On ? "true" : "false";
    }

private:
    std::vector<std::string> m_ExtraFolders;
    SceneShadows m_Shadows;
};
