#pragma once

#include <LMScreensaver.h>

#include <filesystem>
#include <map>
#include <string>

namespace Finnavar3D
{
class CFinnavar;
}

// The Finnavar host: one of four editions (the catalogue option "scene"),
// each a seabed with two shark species to choose from. Turns the edition's
// settings ("Finnavar_<edition>...") into the scene's options, switches the
// camera and the features of the running scene as they change, exchanges the
// species behind the scene's cover and drives the "Music" and "Ambient"
// channels. GUI thread; what it changes in the running scene it changes under
// the frame mutex or as the scene's atomic flags.
class FinnavarWallpaper : public LMScreensaver
{
public:
    struct Edition
    {
        const char* id;
        int seabed;
        int sharkA;
        int sharkB;
    };

    FinnavarWallpaper(const std::filesystem::path& contentFolder, const std::map<std::string, std::string>& options);

    // The option "scene" read as OGRE reads an integer ("0x2" and "2b" give
    // 2); 0 when missing, not a number or outside 0 to 3.
    int GetEditionIndex() const;
    static const Edition& GetEdition(int index);
    int GetSeabedIndex() const { return m_SeabedIndex; }
    int GetSharkIndex() const { return m_SharkIndex; }

    // The edition's settings panel (FinnavarSettingsDialog).
    LMScreensaverSettingsDialog* CreateSettingsDialog(QWidget* parent) override;
    void SettingsChanged(const std::string& key) override;
    // The camera setting of the current mode into the running scene.
    void UpdateCameraMode();

protected:
    bool CreateApplication() override;
    void FillRenderWindowParams(std::map<std::string, std::string>& params) override;
    void InitSoundVolumeController() override;
    void ObserveSettings() override;
    void OnWallpaperModeEntered() override;
    void OnScreensaverModeEntered() override;

private:
    // The full key of one of the scene's settings.
    std::string Key(const char* name) const { return m_ProductKey + name; }
    bool SettingOn(const char* name, bool defaultValue);
    Finnavar3D::CFinnavar* Scene() const;
    void SetMusicVolume(float volume);
    void SetAmbientVolume(float volume);

    int m_SeabedIndex = 0;
    int m_SharkIndex = 0;
};
