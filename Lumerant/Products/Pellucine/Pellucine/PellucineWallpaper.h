#pragma once

#include "Pellucine/Pellucine/CPellucine.h"

#include <LMScreensaver.h>

#include <filesystem>
#include <map>
#include <string>

// The Pellucine host: the desk of clock faces. Every setting reaches the
// running scene live: the faces through the scene's queue (next frame), the
// shuffle mode, period and 24-hour time at once under the frame mutex. At
// the lowest power policy the desk stands still: no switching, no camera
// drift. The "Music" and "Sounds" channels drive the desk's sounds. GUI thread but for
// ObserveSettings, which runs on the load thread.
class PellucineWallpaper : public LMScreensaver
{
public:
    PellucineWallpaper(const std::filesystem::path& contentFolder, const std::map<std::string, std::string>& options);

    void SettingsChanged(const std::string& key) override;
    LMScreensaverSettingsDialog* CreateSettingsDialog(QWidget* parent) override;

protected:
    bool CreateApplication() override;
    void FillRenderWindowParams(std::map<std::string, std::string>& params) override;
    void InitSoundVolumeController() override;
    void ObserveSettings() override;
    void OnPowerPolicyChanged() override;

private:
    // The running desk, or null when the application is not one.
    Pellucine3D::CPellucine* Scene() const;
    std::string Key(const char* suffix) const { return m_ProductKey + suffix; }
    // The stored period as the clock system's interval.
    void ApplyShufflingPeriod(Pellucine3D::CPellucine& scene);
    // A single display chosen ("MonitorSelection" 0) halves the camera's zoom.
    void ApplyMonitorSelection(Pellucine3D::CPellucine& scene);
    // The sound channels: the music, and the mechanical and flap sounds.
    static void SetMusicVolume(Pellucine3D::CPellucine& scene, float volume);
    static void SetSoundsVolume(Pellucine3D::CPellucine& scene, float volume);
};
