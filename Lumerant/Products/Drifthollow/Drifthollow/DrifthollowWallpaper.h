#pragma once

#include "Drifthollow/Drifthollow/Drifthollow.h"

#include <LMSceneHost.h>

#include <filesystem>
#include <map>
#include <string>

// The village's host: the scene with the offscreen renderer, the top
// hardware group and every feature but the birds. GUI thread.
class DrifthollowWallpaper : public LMSceneHost<Drifthollow>
{
public:
    DrifthollowWallpaper(const std::filesystem::path& contentFolder, const std::map<std::string, std::string>& options)
        : LMSceneHost("Drifthollow", contentFolder, options, {})
    {
    }

protected:
    void FillRenderWindowParams(std::map<std::string, std::string>& params) override;
};
