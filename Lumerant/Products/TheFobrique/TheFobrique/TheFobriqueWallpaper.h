#pragma once

#include "TheFobrique/TheFobrique/TheFobrique.h"

#include <Common/ClockScenes/WaterStepThread.h>
#include <LMSceneHost.h>

#include <filesystem>
#include <map>
#include <string>

// The Fobrique's host: the scene always makes its sounds, and the host steps
// the scene's water on a thread of its own from the time the scene has
// loaded until the host goes (the thread is joined before the scene is
// deleted). GUI thread, but for ObserveSettings (load thread).
class TheFobriqueWallpaper : public LMSceneHost<TheFobrique>
{
public:
    TheFobriqueWallpaper(const std::filesystem::path& contentFolder, const std::map<std::string, std::string>& options);
    ~TheFobriqueWallpaper() override;

protected:
    void FillRenderWindowParams(std::map<std::string, std::string>& params) override;
    // The base's settings, then the water thread.
    void ObserveSettings() override;

private:
    WaterStepThread m_WaterThread;
};
