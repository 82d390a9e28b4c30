#include "TestSceneWallpaper.h"

#include <WallpaperFactory.h>

#include <sstream>

const char* const TestSceneWallpaper::kClassName = "TestSceneWallpaper";

TestSceneWallpaper::TestSceneWallpaper(const std::string& displayName, const std::filesystem::path& contentFolder,
                                       const std::map<std::string, std::string>& options)
    : LMScreensaver(displayName, contentFolder, options)
{
    // The host base adds the preload folder.
    m_SceneOptions.basePreload = false;
    const auto background = options.find("background");
    if (background != options.end())
    {
        std::istringstream colour(background->second);
        colour >> m_SceneOptions.background.r >> m_SceneOptions.background.g >> m_SceneOptions.background.b;
    }
    const auto on = [&options](const char* key) {
        const auto option = options.find(key);
        return option != options.end() && option->second == "1";
    };
    m_SceneOptions.waitForPermission = on("hold");
    m_SceneOptions.renderTexture = on("renderTexture");
    m_SceneOptions.offscreenRenderer = on("offscreen");
    const auto fail = options.find("fail");
    const std::string failure = fail != options.end() ? fail->second : std::string();
    m_SceneOptions.throwInCreateScene = failure == "engine";
    m_SceneOptions.throwStandardInCreateScene = failure == "standard";
    m_SceneOptions.failCreateScene = failure == "false";
}

void TestSceneWallpaper::Register()
{
    WallpaperFactory::Register(kClassName, WallpaperFactory::NamedCreator<TestSceneWallpaper>("Test Scene"));
}

bool TestSceneWallpaper::CreateApplication()
{
    m_App = new TestApplication(m_SceneOptions);
    return LMScreensaver::CreateApplication();
}

int64_t TestSceneWallpaper::ClockNow() const
{
    const int64_t now = clock;
    return now != 0 ? now : LMScreensaver::ClockNow();
}
