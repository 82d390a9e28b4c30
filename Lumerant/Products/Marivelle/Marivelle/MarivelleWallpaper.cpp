#include "Marivelle/Marivelle/MarivelleWallpaper.h"

#include "Marivelle/Marivelle/CMarivelle.h"
#include "Marivelle/Marivelle/MarivelleKeys.h"
#include "Marivelle/Marivelle/MarivelleSettingsDialog.h"

#include "Common/Sound/SetSoundPlaying.h"

#include <BASSSoundManager.h>
#include <SettingsProvider.h>

#include <algorithm>
#include <mutex>

using namespace Marivelle3D;

namespace
{
// A looping sound follows its channel when the scene has it.
void FollowChannel(CMarivelle& scene, const char* soundName, bool on)
{
    if (scene.soundManager)
        SetSoundPlaying(scene.soundManager->GetSound(soundName), on);
}
}

MarivelleWallpaper::MarivelleWallpaper(const std::string& displayName, const std::filesystem::path& contentFolder,
                                       const std::map<std::string, std::string>& options)
    : LMScreensaver(displayName, contentFolder, options)
{
    m_SoundKeyFormat = m_ProductKey + "_%sSounds%s";
    SetUseDefaultSoundSettings(false);
}

CMarivelle* MarivelleWallpaper::Scene() const
{
    return dynamic_cast<CMarivelle*>(m_App);
}

bool MarivelleWallpaper::CreateApplication()
{
    DeleteApplication();
    auto* scene = new CMarivelle();
    if (m_Settings)
    {
        scene->m_unitCount = std::clamp(m_Settings->GetInt(Key(Keys::kUnitCount), Keys::kMostUnits), Keys::kFewestUnits,
                                        Keys::kMostUnits);
        scene->m_floorDetail = m_Settings->GetInt(Key(Keys::kFloorDetail), 0);
    }
    m_App = scene;
    return LMScreensaver::CreateApplication();
}

void MarivelleWallpaper::FillRenderWindowParams(std::map<std::string, std::string>& params)
{
    FillRenderWindowParamsWithSounds(params);
    params["DisableFadeIn"] = "True";
    const bool dynamic = m_Settings && m_Settings->GetBool(Key(Keys::kCameraInWallpaperMode), false);
    params["UseStaticCamera"] = m_Settings && !dynamic ? "True" : "False";
    params["UseHalfTextures"] = "False";
}

void MarivelleWallpaper::InitSoundVolumeController()
{
    StartSoundVolumeController();
    m_SoundVolume.AddChannel(Keys::kMusic, "", [this](float volume) {
        if (CMarivelle* scene = Scene())
        {
            scene->setMusicVolume(volume);
            scene->m_musicOn = IsAudible(volume);
            FollowChannel(*scene, "Music", scene->m_musicOn);
        }
    });
    m_SoundVolume.AddChannel(Keys::kBubbles, "", [this](float volume) {
        if (CMarivelle* scene = Scene())
        {
            scene->SetBubblesVolume(volume);
            scene->m_bubblesOn = IsAudible(volume);
            FollowChannel(*scene, "Bubbles", scene->m_bubblesOn);
        }
    });
    // The units' sounds keep their own volumes: the channel only switches them.
    m_SoundVolume.AddChannel(Keys::kUnits, "", [this](float volume) {
        if (CMarivelle* scene = Scene())
            scene->EnableCallSounds(IsAudible(volume));
    });
}

void MarivelleWallpaper::ObserveSettings()
{
    LMScreensaver::ObserveSettings();
    if (!m_Settings)
        return;
    for (const char* suffix : {Keys::kCameraInWallpaperMode, Keys::kCameraInScreensaverMode, Keys::kFloorDetail})
        m_Settings->AddObserver(this, Key(suffix), false);
}

void MarivelleWallpaper::SettingsChanged(const std::string& key)
{
    LMScreensaver::SettingsChanged(key);
    if (!Scene())
        return;
    if (key == Key(Keys::kCameraInWallpaperMode) || key == Key(Keys::kCameraInScreensaverMode))
        UpdateCameraMode();
    else if (key == Key(Keys::kFloorDetail))
        ChangeFloorDetail();
}

void MarivelleWallpaper::ChangeFloorDetail()
{
    CMarivelle* scene = Scene();
    std::lock_guard<std::recursive_mutex> frame(m_FrameMutex);
    scene->m_floorDetail = m_Settings ? m_Settings->GetInt(Key(Keys::kFloorDetail), 0) : 0;
    // A version shown for the first time loads its meshes: with the engine.
    if (scene->sceneLoaded)
        BetweenFrames([scene]() { scene->LoadOceanFloor(); });
}

void MarivelleWallpaper::UpdateCameraMode()
{
    CMarivelle* scene = Scene();
    if (!m_Settings || !scene)
        return;
    const int wanted =
        m_Settings->GetInt(Key(m_ScreensaverMode ? Keys::kCameraInScreensaverMode : Keys::kCameraInWallpaperMode), 0);
    std::lock_guard<std::recursive_mutex> frame(m_FrameMutex);
    if ((!scene->m_useStaticCamera && wanted == 0) || (scene->m_useStaticCamera && wanted == 1))
        scene->SwitchCameraMode();
}

void MarivelleWallpaper::OnWallpaperModeEntered()
{
    LMScreensaver::OnWallpaperModeEntered();
    UpdateCameraMode();
}

void MarivelleWallpaper::OnScreensaverModeEntered()
{
    LMScreensaver::OnScreensaverModeEntered();
    UpdateCameraMode();
}

void MarivelleWallpaper::OnLoadingFinished()
{
    // The scene took the camera the wallpaper key named when it was made.
    UpdateCameraMode();
    LMScreensaver::OnLoadingFinished();
}

LMScreensaverSettingsDialog* MarivelleWallpaper::CreateSettingsDialog(QWidget* parent)
{
    return new MarivelleSettingsDialog(parent, m_ProductKey);
}
