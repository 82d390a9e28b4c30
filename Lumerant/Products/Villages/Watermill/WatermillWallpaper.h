#pragma once

#include <LMSceneHost.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The host of a watermill scene: the scene on its content with the watermill
// templates, the program's water and waterfall templates and the effects'
// textures, and the render-window parameters as the program fills them (no
// "EnableShadows": the watermills read their options without it). GUI thread.
template <typename Application>
class WatermillWallpaper : public LMSceneHost<Application>
{
public:
    static const std::vector<std::string>& OwnFolders()
    {
        static const std::vector<std::string> folders = {"Resources/Base/Materials/Watermill", "Resources/Base/Effects"};
        return folders;
    }

    // A scene may add folders of its own after the watermill's.
    WatermillWallpaper(const std::string& name, const std::filesystem::path& content,
                       const std::map<std::string, std::string>& options,
                       const std::vector<std::string>& sceneFolders = {})
        : LMSceneHost<Application>(name, content, options, WithSceneFolders(sceneFolders), SceneShadows::None)
    {
    }

private:
    static std::vector<std::string> WithSceneFolders(const std::vector<std::string>& sceneFolders)
    {
        std::vector<std::string> folders = OwnFolders();
        folders.insert(folders.end(), sceneFolders.begin(), sceneFolders.end());
        return folders;
    }
};
