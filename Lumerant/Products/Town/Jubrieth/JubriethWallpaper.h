#pragma once

#include <LMScreensaver.h>

#include <filesystem>
#include <map>
#include <string>

// The seaside town's host: the scene with the program's water and waterfall
// templates ("Resources/Base/Effects") and the town systems' materials
// ("Resources/Base/Materials/Town"); the default settings dialog. GUI thread.
class JubriethWallpaper : public LMScreensaver
{
public:
    JubriethWallpaper(const std::string& displayName, const std::filesystem::path& contentFolder,
                      const std::map<std::string, std::string>& options);
    ~JubriethWallpaper() override;

protected:
    bool CreateApplication() override;
};
