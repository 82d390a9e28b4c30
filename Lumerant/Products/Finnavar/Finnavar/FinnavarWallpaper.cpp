#include "Finnavar/Finnavar/FinnavarWallpaper.h"

#include "Finnavar/Finnavar/Finnavar.h"
#include "Finnavar/Finnavar/FinnavarKeys.h"
#include "Finnavar/Finnavar/FinnavarSettingsDialog.h"

#include <BASSSoundManager.h>
#include <LMSceneHost.h>
#include <OgreBASSSound.h>
#include <SettingsProvider.h>

#include <OgreStringConverter.h>

#include <iterator>
#include <mutex>

namespace
{
using namespace FinnavarKeys;

// The seabed row and the two species rows of the scene's list files per edition.
const FinnavarWallpaper::Edition kEditions[] = {
    {"dunefloor", 1, 4, 5},
    {"skyrest", 2, 2, 0},
    {"hullmire", 3, 1, 3},
    {"pelagrine", 0, 0, 0},
};

const char* const kObservedKeys[] = {kCameraInWallpaperMode, kCameraInScreensaverMode, kSharkSelection, kSeaweeds,
                                     kFishSchools, kPilotFish, kRemoras};

const char* OnOff(bool on)
{
    return on ? "True" : "False";
}

// Plays a looping sound that should be heard, pauses one that should not.
void Follow(OgreBASS::CSound* sound, bool audible)
{
    if (!sound)
        return;
    if (audible && !sound->IsPlaying())
        sound->Play(false);
    else if (!audible && sound->IsPlaying())
        sound->Pause();
}
}

FinnavarWallpaper::FinnavarWallpaper(const std::filesystem::path& contentFolder,
                                     const std::map<std::string, std::string>& options)
    : LMScreensaver("Finnavar", contentFolder, options)
{
    m_ProductKey = std::string("Finnavar_") + GetEdition(GetEditionIndex()).id;
    m_SoundKeyFormat = m_ProductKey + "_%sSounds%s";
}

int FinnavarWallpaper::GetEditionIndex() const
{
    const auto scene = m_Options.find("scene");
    const int index = scene == m_Options.end() ? 0 : Ogre::StringConverter::parseInt(scene->second, 0);
    return index >= 0 && index < static_cast<int>(std::size(kEditions)) ? index : 0;
}

const FinnavarWallpaper::Edition& FinnavarWallpaper::GetEdition(int index)
{
    return kEditions[index];
}

bool FinnavarWallpaper::CreateApplication()
{
    const Edition& edition = GetEdition(GetEditionIndex());
    m_SeabedIndex = edition.seabed;
    if (m_Settings)
    {
        const int selection = m_Settings->GetInt(Key(kSharkSelection), 0);
        const int stored = m_Settings->GetInt(Key(kSharkSelectionStore), 0);
        // Without a fixed choice the two species take turns from start to start.
        const int species = selection == 1 || selection == 2 ? selection - 1 : (stored + 1) % 2;
        m_SharkIndex = species == 0 ? edition.sharkA : edition.sharkB;
        m_Settings->SetInt(Key(kSharkSelectionStore), species);
    }
    DeleteApplication();
    m_App = new Finnavar3D::CFinnavar();
    // The program's copy of the kit, without the script folders that the
    // installed content brings itself (a script found twice fails the load).
    for (const std::string& folder : ProgramFoldersBesides("Resources/Finnavar/", m_ContentFolder))
        m_App->resourceLocations.push_back({folder, "FileSystem", false});
    // The open sea's unit template, fader, water and plankton materials.
    AddProgramResources("Marivelle/Materials");
    return LMScreensaver::CreateApplication();
}

bool FinnavarWallpaper::SettingOn(const char* name, bool defaultValue)
{
    return m_Settings && m_Settings->GetBool(Key(name), defaultValue);
}

void FinnavarWallpaper::FillRenderWindowParams(std::map<std::string, std::string>& params)
{
    LMScreensaver::FillRenderWindowParams(params);
    params["DisableFadeIn"] = "True";
    // Without a settings store the camera is the dynamic one.
    params["UseStaticCamera"] = OnOff(m_Settings && !m_Settings->GetBool(Key(kCameraInWallpaperMode), false));
    params["PondNumber"] = std::to_string(m_SeabedIndex);
    params["SharkNumber"] = std::to_string(m_SharkIndex);
    params["EnableGrass"] = OnOff(SettingOn(kSeaweeds, true));
    params["EnableBoids"] = OnOff(SettingOn(kFishSchools, true));
    params["EnableRemore"] = OnOff(SettingOn(kRemoras, true));
    params["EnablePilotFish"] = OnOff(SettingOn(kPilotFish, true));
    params["UseHalfTextures"] = "False";
    params["GraphicsQuality"] = "1";
    params["BoidQuality"] = "1";
    params["ShrinkTextures"] = "False";
    params["EnableSounds"] = "True";
}

Finnavar3D::CFinnavar* FinnavarWallpaper::Scene() const
{
    return dynamic_cast<Finnavar3D::CFinnavar*>(m_App);
}

void FinnavarWallpaper::InitSoundVolumeController()
{
    StartSoundVolumeController();
    m_SoundVolume.AddChannel("Music", "", [this](float volume) { SetMusicVolume(volume); });
    m_SoundVolume.AddChannel("Ambient", "", [this](float volume) { SetAmbientVolume(volume); });
}

void FinnavarWallpaper::SetMusicVolume(float volume)
{
    // The render thread plays the same sounds: the frame mutex keeps them apart.
    std::lock_guard<std::recursive_mutex> frame(m_FrameMutex);
    Finnavar3D::CFinnavar* scene = Scene();
    if (!scene)
        return;
    scene->setMusicVolume(volume);
    scene->musicEnabled = IsAudible(volume);
    if (scene->soundManager)
        Follow(scene->soundManager->GetSound("Music"), scene->musicEnabled);
}

void FinnavarWallpaper::SetAmbientVolume(float volume)
{
    std::lock_guard<std::recursive_mutex> frame(m_FrameMutex);
    Finnavar3D::CFinnavar* scene = Scene();
    if (!scene)
        return;
    if (scene->soundManager)
    {
        for (const auto& [name, sound] : scene->soundManager->m_sounds)
        {
            if (name != "Music")
                sound->SetVolume(volume);
        }
    }
    scene->ambientEnabled = IsAudible(volume);
    if (scene->soundManager)
        Follow(scene->soundManager->GetSound("Bubbles"), scene->ambientEnabled);
}

LMScreensaverSettingsDialog* FinnavarWallpaper::CreateSettingsDialog(QWidget* parent)
{
    auto* dialog = new FinnavarSettingsDialog(parent, m_ProductKey);
    dialog->SetEditionIndex(GetEditionIndex());
    return dialog;
}

void FinnavarWallpaper::ObserveSettings()
{
    LMScreensaver::ObserveSettings();
    if (!m_Settings)
        return;
    for (const char* key : kObservedKeys)
        m_Settings->AddObserver(this, Key(key), false);
}

void FinnavarWallpaper::SettingsChanged(const std::string& key)
{
    LMScreensaver::SettingsChanged(key);
    Finnavar3D::CFinnavar* scene = Scene();
    if (!m_Settings || !scene)
        return;
    if (key == Key(kCameraInWallpaperMode) || key == Key(kCameraInScreensaverMode))
    {
        UpdateCameraMode();
    }
    else if (key == Key(kSharkSelection))
    {
        const int selection = m_Settings->GetInt(key, 0);
        if (selection != 1 && selection != 2)
            return;
        const Edition& edition = GetEdition(GetEditionIndex());
        m_SharkIndex = selection == 1 ? edition.sharkA : edition.sharkB;
        std::lock_guard<std::recursive_mutex> frame(m_FrameMutex);
        const auto& sets = scene->GetSceneSets();
        const auto species = sets.find("Finnavar");
        if (species == sets.end() || species->second.current != m_SharkIndex)
            scene->ChangeSceneSet(m_SharkIndex, "Finnavar");
    }
    else
    {
        const struct
        {
            const char* key;
            std::atomic<bool> Finnavar3D::CFinnavar::*enabled;
            std::atomic<bool> Finnavar3D::CFinnavar::*request;
        } features[] = {
            {kSeaweeds, &Finnavar3D::CFinnavar::grassEnabled, &Finnavar3D::CFinnavar::grassChangeRequest},
            {kFishSchools, &Finnavar3D::CFinnavar::schoolsEnabled, &Finnavar3D::CFinnavar::schoolsChangeRequest},
            {kPilotFish, &Finnavar3D::CFinnavar::pilotFishEnabled, &Finnavar3D::CFinnavar::pilotFishChangeRequest},
            {kRemoras, &Finnavar3D::CFinnavar::remorasEnabled, &Finnavar3D::CFinnavar::remorasChangeRequest},
        };
        for (const auto& feature : features)
        {
            if (key != Key(feature.key))
                continue;
            (scene->*feature.enabled) = m_Settings->GetBool(key, false);
            (scene->*feature.request) = true;
            return;
        }
    }
}

void FinnavarWallpaper::OnWallpaperModeEntered()
{
    LMScreensaver::OnWallpaperModeEntered();
    UpdateCameraMode();
}

void FinnavarWallpaper::OnScreensaverModeEntered()
{
    LMScreensaver::OnScreensaverModeEntered();
    UpdateCameraMode();
}

void FinnavarWallpaper::UpdateCameraMode()
{
    Finnavar3D::CFinnavar* scene = Scene();
    if (!m_Settings || !scene)
        return;
    std::lock_guard<std::recursive_mutex> frame(m_FrameMutex);
    const int camera = m_Settings->GetInt(Key(m_ScreensaverMode ? kCameraInScreensaverMode : kCameraInWallpaperMode), 0);
    if ((!scene->useStaticCamera && camera == 0) || (scene->useStaticCamera && camera == 1))
    {
        scene->useStaticCamera = !scene->useStaticCamera;
        scene->GetCameraControl().SwitchCameraMode();
    }
}
