#pragma once

#include <LMScreensaver.h>

#include <filesystem>
#include <map>
#include <string>

class CMarivelle;

// The open sea's host: makes the scene with the stored number of dolphins and
// floor detail, asks for its sounds with fade-in off and full-size textures,
// and passes the settings on while it runs: the floor detail (under the frame
// mutex and with the engine, since a first showing loads the floor's
// meshes), the camera of the current mode (at start from the wallpaper key,
// then whenever a camera key changes or the mode does, and once more when the
// scene has loaded, for a change made while it loaded) and the channels
// Music, Bubbles and Marivelle (the units' samples and calls). GUI thread.
class MarivelleWallpaper : public LMScreensaver
{
public:
    MarivelleWallpaper(const std::string& displayName, const std::filesystem::path& contentFolder,
                       const std::map<std::string, std::string>& options);

    LMScreensaverSettingsDialog* CreateSettingsDialog(QWidget* parent) override;
    void SettingsChanged(const std::string& key) override;

protected:
    bool CreateApplication() override;
    void FillRenderWindowParams(std::map<std::string, std::string>& params) override;
    void InitSoundVolumeController() override;
    void ObserveSettings() override;
    void OnWallpaperModeEntered() override;
    void OnScreensaverModeEntered() override;
    // Load thread, once the scene is shown.
    void OnLoadingFinished() override;

    // Asks the scene for the camera of the current mode's key: 0 static, 1
    // dynamic. Any thread; the scene's frames carry it out.
    void UpdateCameraMode();
    // The running scene, or null.
    CMarivelle* Scene() const;

private:
    std::string Key(const char* suffix) const { return m_ProductKey + suffix; }
    void ChangeFloorDetail();
};
