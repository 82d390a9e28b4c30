#pragma once

#include <LMScreensaver.h>

#include <filesystem>
#include <map>
#include <string>

// The FixtureAlpha host: the scene with the default sound settings; its
// content folder holds the kit.
class FixtureAlphaWallpaper : public LMScreensaver
{
public:
    FixtureAlphaWallpaper(const std::string& displayName, const std::filesystem::path& contentFolder,
                          const std::map<std::string, std::string>& options);

protected:
    bool CreateApplication() override;
};
