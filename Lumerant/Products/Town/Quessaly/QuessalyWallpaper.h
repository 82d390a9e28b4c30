#pragma once

#include <LMScreensaver.h>

#include <filesystem>
#include <map>
#include <string>

// The snowy town's host: the scene with the program's effect templates
// ("Resources/Base/Effects": water, waterfall, ice), the town systems'
// materials ("Resources/Base/Materials/Town") and the starry sky's
// ("Resources/Effects/StarrySky"); the default settings dialog.
// GUI thread.
class QuessalyWallpaper : public LMScreensaver
{
public:
    QuessalyWallpaper(const std::string& displayName, const std::filesystem::path& contentFolder,
                      const std::map<std::string, std::string>& options);
    ~QuessalyWallpaper() override;

protected:
    bool CreateApplication() override;
};
