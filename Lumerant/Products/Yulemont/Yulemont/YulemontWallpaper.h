#pragma once

#include "Yulemont/Yulemont/Yulemont.h"

#include <LMSceneHost.h>

#include <filesystem>
#include <map>
#include <string>

// The village's host: the scene with the offscreen renderer, every feature
// switched on and its sounds made. GUI thread.
class YulemontWallpaper : public LMSceneHost<Yulemont>
{
public:
    YulemontWallpaper(const std::filesystem::path& contentFolder, const std::map<std::string, std::string>& options)
        : LMSceneHost("Yulemont", contentFolder, options, {})
    {
    }

protected:
    void FillRenderWindowParams(std::map<std::string, std::string>& params) override;
};
