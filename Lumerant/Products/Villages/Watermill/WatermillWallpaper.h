#pragma once

#include <LMSceneHost.h>

// The host of a watermill scene: the scene on its content with the watermill
// templates, and the render-window parameters as the program fills them (no
// "EnableShadows": the watermills read their options without it).
template <typename Application>
class WatermillWallpaper : public LMSceneHost<Application>
{
public:
    WatermillWallpaper(const std::string& name, const std::filesystem::path& content,
                       const std::map<std::string, std::string>& options)
        : LMSceneHost<Application>(name, content, options, {"Resources/Base/Materials/Watermill"}, SceneShadows::None)
    {
    }
};
