#pragma once

#include <LMScreensaver.h>

#include <filesystem>
#include <map>
#include <string>

// The Shoalmere host: makes the beach scene with its sounds, fade-in off and
// full-size textures, and keeps the scene's camera set in step with the
// monitor selection (the views for one display, or for a picture spanning
// two or three and more). Its settings dialog is the base one. GUI thread;
// ObserveSettings runs on the load thread. What it changes in the running
// scene (camera set, sound slots) it changes under the frame mutex.
class ShoalmereWallpaper : public LMScreensaver
{
public:
    ShoalmereWallpaper(const std::string& displayName, const std::filesystem::path& contentFolder,
                       const std::map<std::string, std::string>& options);

    void SettingsChanged(const std::string& key) override;
    // "MonitorSelection" 0 (one picture over every display): the camera set
    // for the number of displays; any other selection: the one-display set.
    // Nothing before the scene exists or without a settings store.
    void ApplyMonitorSelection();

protected:
    bool CreateApplication() override;
    void FillRenderWindowParams(std::map<std::string, std::string>& params) override;
    void InitSoundVolumeController() override;
    void ObserveSettings() override;
};
