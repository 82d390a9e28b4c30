#include "Shoalmere/Shoalmere/ShoalmereWallpaper.h"

#include "Shoalmere/Shoalmere/CShoalmereApp.h"

#include <SettingsProvider.h>

#include <mutex>

ShoalmereWallpaper::ShoalmereWallpaper(const std::string& displayName, const std::filesystem::path& contentFolder,
                                       const std::map<std::string, std::string>& options)
    : LMScreensaver(displayName, contentFolder, options)
{
}

bool ShoalmereWallpaper::CreateApplication()
{
    BaseApplication* previous = m_App;
    m_App = new CShoalmereApp();
    delete previous;
    return LMScreensaver::CreateApplication();
}

void ShoalmereWallpaper::FillRenderWindowParams(std::map<std::string, std::string>& params)
{
    FillRenderWindowParamsWithSounds(params);
    params["DisableFadeIn"] = "True";
    params["UseHalfTextures"] = "False";
}

void ShoalmereWallpaper::InitSoundVolumeController()
{
    LMScreensaver::InitSoundVolumeController();
    // The scene's sound slots change what its frame update reads.
    for (SoundVolumeController::Channel& channel : m_SoundVolume.m_channels)
    {
        channel.callback = [this, slot = std::move(channel.callback)](float volume) {
            std::lock_guard<std::recursive_mutex> frame(m_FrameMutex);
            slot(volume);
        };
    }
}

void ShoalmereWallpaper::ObserveSettings()
{
    LMScreensaver::ObserveSettings();
    ApplyMonitorSelection();
}

void ShoalmereWallpaper::SettingsChanged(const std::string& key)
{
    LMScreensaver::SettingsChanged(key);
    if (key == "MonitorSelection")
        ApplyMonitorSelection();
}

void ShoalmereWallpaper::ApplyMonitorSelection()
{
    auto* scene = dynamic_cast<CShoalmereApp*>(m_App);
    if (!scene || !m_Settings)
        return;
    const int selection = m_Settings->GetInt("MonitorSelection", 0);
    // Every display showing the whole picture, or one display: the one-display
    // views. The load thread (the settings observed after the load) holds the
    // engine, before which the frame mutex may not be taken.
    BetweenFrames([this, scene, selection] {
        scene->SelectCameraControl(selection != 0 ? 1 : static_cast<int>(m_Displays.size()));
    });
}
