#include "FixtureAlpha/FixtureAlpha/FixtureAlphaWallpaper.h"

#include "FixtureAlpha/FixtureAlpha/FixtureAlpha.h"

FixtureAlphaWallpaper::FixtureAlphaWallpaper(const std::string& displayName,
                                             const std::filesystem::path& contentFolder,
                                             const std::map<std::string, std::string>& options)
    : LMScreensaver(displayName, contentFolder, options)
{
}

bool FixtureAlphaWallpaper::CreateApplication()
{
    m_App = new FixtureAlpha();
    return LMScreensaver::CreateApplication();
}
